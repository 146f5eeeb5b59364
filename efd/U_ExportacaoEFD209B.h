#pragma once

#include "efd/TelaLeiauteEFD.h"

class TF_ExportacaoEFD209B;
extern ui::ScreenRef<TF_ExportacaoEFD209B> F_ExportacaoEFD209B;

// The EFD ICMS/IPI generator screen of layout "006" (caption "Escrituração Fiscal Digital - V. 2.0.9B"): the
// screen of layout "007" without the valuation and price-table controls (products at their product cost,
// raw materials at their average cost, else their market cost), the editor's insert and delete keys on the
// grid's menu, and product costs of 6 decimals in the editor. Created with the common constructor: the
// block-1010 flag and the account it hands over are not kept. After the file and the inconsistency report the
// run reminds the user that record 1010 is filled in the validator; the run writes the file of layout "006"
// (efd::leiaute006).
class TF_ExportacaoEFD209B
    : public efd::TelaLeiauteEFD<TF_ExportacaoEFD209B, F_ExportacaoEFD209B, "F_ExportacaoEFD209B"> {
    Q_OBJECT
public:
    using TelaLeiauteEFD::TelaLeiauteEFD;

    static const efd::ConfiguracaoTela& configuracao006();
    // The settings of this screen under another caption and catalogue (layout 005's screen takes them).
    static efd::ConfiguracaoTela configuracaoCom(const QString& titulo, const efd::Leiaute& (*catalogo)());
    static constexpr auto configuracaoTela = &configuracao006;

    // The reminder shown after a run that put its file in place.
    static QString avisoRegistro1010();

protected:
    void aposArquivo() override;
};
