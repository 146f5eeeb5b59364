#pragma once

#include <QString>

// What layout "005" (Leiaute005.cpp) takes of layout "006"'s own queries with its own indicators.
namespace efd {

// C100 of layout 007 with the payment and freight indicators of the SQL expressions `pagamento` and `frete`
// over the line written (c) and the document's note (nf), a cancelled document keeping them blank, and the
// access key of the expression `chave`.
QString sqlC100Indicadores(const char* pagamento, const char* frete, const char* chave);
// D100 of layout 006 (the CT-e key of the freight bill) with the freight indicator of the expression `frete`
// over the line written (c).
QString sqlD100Leiaute006(const char* frete);
// The candidate rows of layout 006's 0150 preparation.
QString sqlCandidatos0150Leiaute006();

} // namespace efd
