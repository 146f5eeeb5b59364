#pragma once

#include "efd/TelaLeiauteEFD.h"

class TF_ExportacaoEFD214;
extern ui::ScreenRef<TF_ExportacaoEFD214> F_ExportacaoEFD214;

// The EFD ICMS/IPI generator screen of layout "009" (caption "Escrituração Fiscal Digital - V. 2.0.14"): the
// screen of layout "010" (locked by the period's GERA_BLOCO_K, the base date always the period's last day,
// no ownership in the grid); the run writes the file of layout "009" (efd::leiaute009).
class TF_ExportacaoEFD214
    : public efd::TelaLeiauteEFD<TF_ExportacaoEFD214, F_ExportacaoEFD214, "F_ExportacaoEFD214"> {
    Q_OBJECT
public:
    using TelaLeiauteEFD::TelaLeiauteEFD;

    static const efd::ConfiguracaoTela& configuracao009();
    static constexpr auto configuracaoTela = &configuracao009;
};
