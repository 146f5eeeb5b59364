#pragma once

#include "efd/TelaLeiauteEFD.h"

class TF_ExportacaoEFD306;
extern ui::ScreenRef<TF_ExportacaoEFD306> F_ExportacaoEFD306;

// The EFD ICMS/IPI generator screen of layout "015" (caption "Escrituração Fiscal Digital - V. 3.0.6"): the
// screen of layout "017" with its stock queries scoped to the company alone; the run writes the file of
// layout "015" (efd::leiaute015).
class TF_ExportacaoEFD306
    : public efd::TelaLeiauteEFD<TF_ExportacaoEFD306, F_ExportacaoEFD306, "F_ExportacaoEFD306"> {
    Q_OBJECT
public:
    using TelaLeiauteEFD::TelaLeiauteEFD;

    static const efd::ConfiguracaoTela& configuracao015();
    static constexpr auto configuracaoTela = &configuracao015;
};
