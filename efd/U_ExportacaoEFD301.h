#pragma once

#include "efd/TelaLeiauteEFD.h"

class TF_ExportacaoEFD301;
extern ui::ScreenRef<TF_ExportacaoEFD301> F_ExportacaoEFD301;

// The EFD ICMS/IPI generator screen of layout "013" (caption "Escrituração Fiscal Digital - V. 3.0.1"): the
// screen of layout "017" with its stock queries scoped to the company alone; the run writes the file of
// layout "013" (efd::leiaute013).
class TF_ExportacaoEFD301
    : public efd::TelaLeiauteEFD<TF_ExportacaoEFD301, F_ExportacaoEFD301, "F_ExportacaoEFD301"> {
    Q_OBJECT
public:
    using TelaLeiauteEFD::TelaLeiauteEFD;

    static const efd::ConfiguracaoTela& configuracao013();
    static constexpr auto configuracaoTela = &configuracao013;
};
