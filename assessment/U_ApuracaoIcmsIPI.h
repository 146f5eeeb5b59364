#pragma once

#include <QPointer>

#include "framework/C_EntryGrid5.h"
#include "platform/ui/ScreenRef.h"

#include <QDate>

class QFrame;
class QLabel;

namespace ui {
class LookupCombo;
class GridView;
} // namespace ui

// The period list "Apuração ICMS e IPI": the principal assessment periods of the chosen company, newest
// first. New, Change and Delete go through the one detail screen, which edits the list's current row in
// place. Companies that share a CNPJ are offered once, under their lowest code.
class TF_ApuracaoIcmsIPIDetalhe;

class TF_ApuracaoIcmsIPI : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_ApuracaoIcmsIPI(QWidget* parent = nullptr);
    ~TF_ApuracaoIcmsIPI() override;

    // This list's detail screen. Naming it makes this list and its detail the module's current ones
    // (F_ApuracaoIcmsIPI, F_ApuracaoIcmsIPIDetalhe): another list opened and closed meanwhile took them.
    TF_ApuracaoIcmsIPIDetalhe* detalhe();

    QFrame* pnlEmpresa;
    QLabel* lblEmpresa;
    ui::LookupCombo* cmbEmpresa;
    db::Query* QryEmpresa;
    ui::DataSource* DsEmpresa;
    ui::GridView* cxGrid1;
    ui::GridTableView* cxGrid1DBTableView1;

    // The month to propose for a new period of the company: the server's current month when it is free,
    // else the month after the start of the company's latest period.
    QDate BuscaPeriodoCadastrar(int vCodigoEmpresa);
    // True when no period of the company (principal or partial) overlaps the calendar month of vData.
    bool VerificaSeDataDisponivel(int vCodigoEmpresa, const QDate& vData);

    void FormShow(QObject* Sender) override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void B_NovoClick();
    void QryEmpresaAfterScroll();
    void MainTableBeforeOpen();
    void MainTableNewRecord();
    void MainTableAfterInsert();
    void MainTableBeforePost();
    void MainTableAfterPost();
    // Removes what belongs to the period being deleted, inside the delete's transaction.
    void MainTableBeforeDelete();
    void cxGrid1DBTableView1CellDblClick();

protected:
    void retranslateUi() override;
    // Enter on the list of periods opens the current one, as a double click does.
    void formKeyPress(QKeyEvent* event) override;

private:
    int empresaAtual() const;
    void ajustaLarguraDaGrade();

private:
    QPointer<TF_ApuracaoIcmsIPIDetalhe> m_detalhe;
};

// The period list currently open.
extern ui::ScreenRef<TF_ApuracaoIcmsIPI> F_ApuracaoIcmsIPI;
