#pragma once

#include "efd/TelaLeiauteEFD.h"

class TF_ExportacaoEFD213;
extern ui::ScreenRef<TF_ExportacaoEFD213> F_ExportacaoEFD213;

// The EFD ICMS/IPI generator screen of layout "008" (caption "Escrituração Fiscal Digital - V. 2.0.13"): the
// screen of layout "009" without a lock (the editor switch CheckBox1 is the user's alone and the grid always
// editable), 835 pixels wide, the generate button disabled while the editor is on and unprocessed, the grid's
// own insert and delete keys, the menu's delete following the delete button's enabled state, and a
// processing that replaces only the current base date's list; the run writes the file of layout "008"
// (efd::leiaute008).
class TF_ExportacaoEFD213
    : public efd::TelaLeiauteEFD<TF_ExportacaoEFD213, F_ExportacaoEFD213, "F_ExportacaoEFD213"> {
    Q_OBJECT
public:
    using TelaLeiauteEFD::TelaLeiauteEFD;

    static const efd::ConfiguracaoTela& configuracao008();
    // The settings of this screen under another caption and catalogue (layout 007's screen starts from them).
    static efd::ConfiguracaoTela configuracaoCom(const QString& titulo, const efd::Leiaute& (*catalogo)());
    static constexpr auto configuracaoTela = &configuracao008;
};
