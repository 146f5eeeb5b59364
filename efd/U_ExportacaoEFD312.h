#pragma once

#include "efd/TelaLeiauteEFD.h"

class TF_ExportacaoEFD312;
extern ui::ScreenRef<TF_ExportacaoEFD312> F_ExportacaoEFD312;

// The EFD ICMS/IPI generator of layout "017" (caption "Escrituração Fiscal Digital - V. 3.1.2"). The detail
// screen creates it for one period, shows it modally and releases it; the user starts the run with
// "&Gerar Arquivo".
class TF_ExportacaoEFD312
    : public efd::TelaLeiauteEFD<TF_ExportacaoEFD312, F_ExportacaoEFD312, "F_ExportacaoEFD312"> {
    Q_OBJECT
public:
    using TelaLeiauteEFD::TelaLeiauteEFD;

    static const efd::ConfiguracaoTela& configuracao017();
    static constexpr auto configuracaoTela = &configuracao017;
};
