#pragma once

#include "efd/C_ExportacaoEFD.h"

class QFileDialog;
class QKeyEvent;
class QLabel;

namespace db {
class Query;
}
namespace ui {
class DateEdit;
class Edit;
class Memo;
class SpeedButton;
} // namespace ui

namespace efd {

// The period a layout's screen accepts: a first or last day before `inicio` is refused with `antes`, one
// after `fim` with `depois` (the limit days themselves pass); an invalid date sets no limit.
struct JanelaDatas {
    QDate inicio;
    QString antes;
    QDate fim;
    QString depois;
};

// What the screens with a company list (layouts 002 to 004) have of their own.
struct ConfiguracaoEmpresas {
    JanelaDatas janela;
    // F3 in the company list opens the company lookup and F3 in the path edit the path dialog, each only
    // while its button is enabled.
    bool teclasF3 = false;
};

// The base of the screens whose run takes a list of companies and the period's dates instead of an
// assessment period: above the block H and purpose groups, the company list (MemoEmpresa, one company code a
// line, with its lookup b_empresa), the period (Edit_Data_Inicial, Edit_Data_Final) and the path (Edit1, with
// its dialog SpeedButton2). The hand-off enters it through GerenciarExportacaoEFD, which fills and locks
// those controls (HabilitarParametros(false)) and shows it; nothing on the screen unlocks them again.
//
// A run checks its parameters before anything is written, each refusal with its own message alone: the date
// window, an empty company list ("É necessário informar a empresa!"), each line of the list as a company the
// user may access ("Empresa (<line>) não cadastrada!", also for a line that is no number), stored in key 1 of
// KORVA.CLAUSULA_IN, and an empty path. The layout's catalogue then writes the file for the companies of key
// 1 (its scope EscopoEmpresas::Listadas); 0000, 0005 and block H's stored list name the company handed over
// (without a hand-off, the list's first company), never the session's current one. A failure shows no message
// of its own: its error passes on (the module's error handler shows it), and neither the report nor
// "Processamento Concluído!" follows.
class TelaEmpresasEFD : public TF_ExportacaoEFD {
    Q_OBJECT
public:
    TelaEmpresasEFD(const ConfiguracaoTela& configuracao, const ConfiguracaoEmpresas& empresas,
                    QWidget* AOwner);
    ~TelaEmpresasEFD() override;

    // Adds the company as a line of the list, shows the dates and the path (the path as given; the run writes
    // to it trimmed) and locks them.
    void preencheExportacaoEFD(int CodigoEmpresa, const QDate& dataInicial, const QDate& dataFinal,
                               const QString& caminhoArquivo) override;

    void FormShow(QObject* Sender) override;
    void b_empresaClick(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void MemoEmpresaKeyDown(QKeyEvent* event, bool* handled);
    void Edit1KeyDown(QKeyEvent* event, bool* handled);
    void Edit_Data_FinalExit(QObject* Sender);

    // Whether company, dates and path are editable (false once the hand-off has filled them).
    bool parametrosHabilitados() const { return m_habilitados; }

    // Label1 of the company list (the base's Label1 is the account's, which these screens do not have).
    QLabel* lblEmpresa;
    ui::Memo* MemoEmpresa;
    ui::SpeedButton* b_empresa;
    QLabel* Label3;
    ui::DateEdit* Edit_Data_Inicial;
    QLabel* Label2;
    ui::DateEdit* Edit_Data_Final;
    QLabel* Label8;
    ui::Edit* Edit1;
    ui::SpeedButton* SpeedButton2;
    QFileDialog* SaveDialog1;
    db::Query* Q_Empresa;

protected:
    void retranslateUi() override;
    void verificaParametros() override;
    QVariantMap valoresDaExecucao() const override;
    // The editor box's handler; the company, date and path edits stay locked when the hand-off locked them.
    void chkRegistroH010Click(QObject* Sender) override;

private:
    // True makes company list, dates and path editable (window colour), false locks them (menu colour).
    void HabilitarParametros(bool a);
    void montaPainel();
    // Refuses a first or last day outside the layout's window.
    void verificaJanela() const;
    // Key 1 from the list's lines; refuses a line that is no company the user may access.
    void preencheEmpresas();
    // The assessment period of the company and dates (0 when there is none).
    int periodoDaEmpresa() const;

    ConfiguracaoEmpresas m_empresas;
    bool m_habilitados = true;
    // The company came from the hand-off (otherwise the list's first company is the run's).
    bool m_entregue = false;
};

} // namespace efd
