#pragma once

#include "efd/TelaLeiauteEFD.h"

class TF_ExportacaoEFD204B;
extern ui::ScreenRef<TF_ExportacaoEFD204B> F_ExportacaoEFD204B;

// The EFD ICMS/IPI generator screen of layout "005" (caption "Escrituração Fiscal Digital - V. 2.0.4B"): the
// screen of layout "006" without its reminder of record 1010; the run writes the file of layout "005"
// (efd::leiaute005).
class TF_ExportacaoEFD204B
    : public efd::TelaLeiauteEFD<TF_ExportacaoEFD204B, F_ExportacaoEFD204B, "F_ExportacaoEFD204B"> {
    Q_OBJECT
public:
    using TelaLeiauteEFD::TelaLeiauteEFD;

    static const efd::ConfiguracaoTela& configuracao005();
    static constexpr auto configuracaoTela = &configuracao005;
};
