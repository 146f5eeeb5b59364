#pragma once

#include "efd/TelaLeiauteEFD.h"

class TF_ExportacaoEFD303;
extern ui::ScreenRef<TF_ExportacaoEFD303> F_ExportacaoEFD303;

// The EFD ICMS/IPI generator screen of layout "014" (caption "Escrituração Fiscal Digital - V. 3.0.3"): the
// screen of layout "017" with its stock queries scoped to the company alone; the run writes the file of
// layout "014" (efd::leiaute014).
class TF_ExportacaoEFD303
    : public efd::TelaLeiauteEFD<TF_ExportacaoEFD303, F_ExportacaoEFD303, "F_ExportacaoEFD303"> {
    Q_OBJECT
public:
    using TelaLeiauteEFD::TelaLeiauteEFD;

    static const efd::ConfiguracaoTela& configuracao014();
    static constexpr auto configuracaoTela = &configuracao014;
};
