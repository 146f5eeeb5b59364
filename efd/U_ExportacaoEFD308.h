#pragma once

#include "efd/TelaLeiauteEFD.h"

class TF_ExportacaoEFD308;
extern ui::ScreenRef<TF_ExportacaoEFD308> F_ExportacaoEFD308;

// The EFD ICMS/IPI generator screen of layout "016" (caption "Escrituração Fiscal Digital - V. 3.0.8"): the
// screen of layout "017" with its stock queries scoped to every company sharing the company's CNPJ; the run
// writes the file of layout "016" (efd::leiaute016).
class TF_ExportacaoEFD308
    : public efd::TelaLeiauteEFD<TF_ExportacaoEFD308, F_ExportacaoEFD308, "F_ExportacaoEFD308"> {
    Q_OBJECT
public:
    using TelaLeiauteEFD::TelaLeiauteEFD;

    static const efd::ConfiguracaoTela& configuracao016();
    static constexpr auto configuracaoTela = &configuracao016;
};
