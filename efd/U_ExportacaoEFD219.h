#pragma once

#include "efd/TelaLeiauteEFD.h"

class TF_ExportacaoEFD219;
extern ui::ScreenRef<TF_ExportacaoEFD219> F_ExportacaoEFD219;

// The EFD ICMS/IPI generator screen of layout "011" (caption "Escrituração Fiscal Digital - V. 2.0.19"): the
// screen of layout "012" (efd::configuracaoSemPropriedade); the run writes the file of layout "011"
// (efd::leiaute011).
class TF_ExportacaoEFD219
    : public efd::TelaLeiauteEFD<TF_ExportacaoEFD219, F_ExportacaoEFD219, "F_ExportacaoEFD219"> {
    Q_OBJECT
public:
    using TelaLeiauteEFD::TelaLeiauteEFD;

    static const efd::ConfiguracaoTela& configuracao011();
    static constexpr auto configuracaoTela = &configuracao011;
};
