#pragma once

#include "framework/C_DetailGrid5.h"

#include <QString>

class QLabel;
namespace ui {
class Edit;
class SpeedButton;
} // namespace ui

// "Alterar itens selecionados para": the document adjustment code, the assessment adjustment code and the
// ICMS history given at once to every invoice item marked on the detail screen (the ids under key 99 of the
// key list). No main query; "&Grava" writes the items and closes.
class TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito(QWidget* parent = nullptr);

    // "E" entry items, "S" exit items; set by the caller before showing.
    QString V_TipoNota;

    ui::Edit* Edt_CodigoAjuste;
    ui::Edit* Edt_CodigoAjusteApuracao;
    ui::Edit* Edt_Historico;
    ui::SpeedButton* Spb_Historico;
    QLabel* Lbl_Historico;

    void FormShow(QObject* Sender) override;
    void B_GravaClick();
    void Edt_HistoricoExit();
    void Spb_HistoricoClick();
    // Writes the three values into every marked item of the kind in V_TipoNota; no transaction of its own.
    void AtualizaItensSelecionados();

protected:
    bool closeQuery(int result) override;
    void retranslateUi() override;
};
