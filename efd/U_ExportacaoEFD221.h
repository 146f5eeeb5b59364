#pragma once

#include "efd/TelaLeiauteEFD.h"

namespace efd {
// The screen of layouts "012" and "011" (they differ only by caption and catalogue): the company alone, and an
// inventory grid and stock queries without ownership: one line per item over all the company's warehouses,
// stored without IND_PROP, COD_PART and warehouse.
ConfiguracaoTela configuracaoSemPropriedade(const QString& titulo, const Leiaute& (*catalogo)());
} // namespace efd

class TF_ExportacaoEFD221;
extern ui::ScreenRef<TF_ExportacaoEFD221> F_ExportacaoEFD221;

// The EFD ICMS/IPI generator screen of layout "012" (caption "Escrituração Fiscal Digital - V. 2.0.21"); the
// run writes the file of layout "012" (efd::leiaute012).
class TF_ExportacaoEFD221
    : public efd::TelaLeiauteEFD<TF_ExportacaoEFD221, F_ExportacaoEFD221, "F_ExportacaoEFD221"> {
    Q_OBJECT
public:
    using TelaLeiauteEFD::TelaLeiauteEFD;

    static const efd::ConfiguracaoTela& configuracao012();
    static constexpr auto configuracaoTela = &configuracao012;
};
