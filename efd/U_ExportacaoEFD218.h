#pragma once

#include "efd/TelaLeiauteEFD.h"

class TF_ExportacaoEFD218;
extern ui::ScreenRef<TF_ExportacaoEFD218> F_ExportacaoEFD218;

// The EFD ICMS/IPI generator screen of layout "010" (caption "Escrituração Fiscal Digital - V. 2.0.18"): the
// screen of layout "014" whose editor is locked by the period's GERA_BLOCO_K alone, whose base date always
// becomes the period's last day when block H is ticked (it has no exit handler), and whose inventory grid
// keeps no ownership or third party; the run writes the file of layout "010" (efd::leiaute010).
class TF_ExportacaoEFD218
    : public efd::TelaLeiauteEFD<TF_ExportacaoEFD218, F_ExportacaoEFD218, "F_ExportacaoEFD218"> {
    Q_OBJECT
public:
    using TelaLeiauteEFD::TelaLeiauteEFD;

    static const efd::ConfiguracaoTela& configuracao010();
    static constexpr auto configuracaoTela = &configuracao010;
};
