#pragma once

#include "efd/TelaLeiauteEFD.h"

class TF_ExportacaoEFD211;
extern ui::ScreenRef<TF_ExportacaoEFD211> F_ExportacaoEFD211;

// The EFD ICMS/IPI generator screen of layout "007" (caption "Escrituração Fiscal Digital - V. 2.0.11"): the
// screen of layout "008" without the account and inactive-items controls (it chooses no account: the
// account handed over is not kept), its computed item values truncated to cents; the run writes the file of
// layout "007" (efd::leiaute007).
class TF_ExportacaoEFD211
    : public efd::TelaLeiauteEFD<TF_ExportacaoEFD211, F_ExportacaoEFD211, "F_ExportacaoEFD211"> {
    Q_OBJECT
public:
    using TelaLeiauteEFD::TelaLeiauteEFD;

    static const efd::ConfiguracaoTela& configuracao007();
    static constexpr auto configuracaoTela = &configuracao007;
};
