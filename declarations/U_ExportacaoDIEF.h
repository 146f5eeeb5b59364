#pragma once

#include "declarations/AdaptadorDeclaracao.h"
#include "framework/C_Print_Form5.h"
#include "platform/ui/ScreenRef.h"

#include <QDate>
#include <QString>
#include <memory>

class ArquivoTexto;
class QTabWidget;

namespace db {
class Dataset;
class Query;
} // namespace db
namespace ui {
class CheckBox;
class DataSource;
class DBCheckBox;
class DBEdit;
class GridTableView;
class LookupCombo;
class SpeedButton;
} // namespace ui

// "DIEF - Declaração de Informações Econômico Fiscais": the DIEF of Pará for a closed period. The user reviews
// the declaration's header (proposed from the newest period of the company's group whose DIEF was generated),
// the previous year's expenses and stock (February periods), the period's ICMS summary and the Anexo III rows,
// then generates: the header is stored on the period row, the CFOPs of Anexo II are checked, the "88" lines are
// written from the screen's record queries, and the file is stored on the period row with the generation stamp.
class TF_ExportacaoDIEF : public TF_Print_Form5, public declaracoes::TelaDeclaracao {
    Q_OBJECT
public:
    explicit TF_ExportacaoDIEF(QWidget* AOwner = nullptr);
    ~TF_ExportacaoDIEF() override;

    static const QString MensagemSucesso;

    // The period row (ID_APURACAO_ICMS); company, dates and path are the base's.
    int v_idApuracaoIcms = 0;
    void recebeParametros(const geracao::ParametrosGeracao& parametros) override;
    void geraSemTela() override;

    // Header, bound to DS_DIEF.
    ui::LookupCombo* cbxTipoDeclaracao;
    ui::LookupCombo* cbxTributacaoImposto;
    ui::LookupCombo* cbxFormaTributacao;
    ui::LookupCombo* cbxTipoContribuinte;
    ui::DBCheckBox* cbxTrocaMunicipio;
    ui::DBEdit* dbeContador;
    ui::DBEdit* dbeCpf;
    ui::DBEdit* dbeCRC;
    ui::DBEdit* dbeEmail;
    ui::DBEdit* dbeTelefone;
    ui::DBEdit* dbeUF;
    // VERSAO_DIEF of the period list's row, when the list is there.
    ui::DBEdit* dbtVersao;

    QTabWidget* pgcImpostos;
    QWidget* tbsAnoAnterior;
    QWidget* tbsAnexoIII;
    QWidget* tbsApuracaoICMS;
    ui::CheckBox* cbxGeraDados;
    ui::GridTableView* grdDespesas;
    ui::GridTableView* grdEstoque;
    ui::GridTableView* grdAnexoIII;
    ui::GridTableView* grdDebitos;
    ui::GridTableView* grdCreditos;
    ui::GridTableView* grdApuracao;
    ui::SpeedButton* btnIncluirAnexoIII;
    ui::SpeedButton* btnAlteraAnexoIII;
    ui::SpeedButton* btnExcluirAnexoIII;

    db::Query* Q_Dief;
    ui::DataSource* DS_DIEF;
    db::Query* Q_VerificaParametros;
    db::Query* Q_Contador;
    db::Query* Q_Filiais;
    db::Query* Q_Despesas;
    db::Query* Q_Estoque;
    db::Query* Q_AnexoIII;
    ui::DataSource* DS_AnexoIII;
    db::Query* Q_88_Subtipo18_B;
    db::Query* Q_88_Subtipo19_B;
    db::Query* Q_88_Subtipo20_B;

    db::Query* Q_ValidaRegistro88A2;
    db::Query* Q_88_Subtipo10;
    db::Query* Q_88_Subtipo11;
    db::Query* Q_88_Subtipo13;
    db::Query* Q_88_Subtipo14;
    db::Query* Q_88_Subtipo15;
    db::Query* Q_88_Subtipo18;
    db::Query* Q_88_Subtipo19;
    db::Query* Q_88_Subtipo20;
    db::Query* Q_88_Subtipo21_A3;
    db::Query* Q_88_Subtipo23_A2;
    db::Query* Q_Soma14;
    db::Query* Q_Soma15;
    db::Query* Q8812Vazio;
    db::Query* Q8813Vazio;
    db::Query* Q8814Vazio;
    db::Query* Q8815Vazio;

    void FormShow(QObject* Sender) override;
    void SetaValoresDefault();
    // Stores the header on the period row (no transaction of its own).
    void AtualizaDIEF();
    void cbxGeraDadosClick();
    void pgcImpostosChange();
    void B_VisualizaClick(QObject* Sender) override;
    // True when CFOPs of Anexo II lack "Operação ST DIEF" (the message listing them was shown).
    bool ValidaCFOPRegistro8823();
    void ReabreConsultas();
    void CarregaFiliais();

    void btnIncluirAnexoIIIClick();
    void btnAlteraAnexoIIIClick();
    void btnExcluirAnexoIIIClick();

    // The previous year of the period: 1 January of the start's year − 1 to 31 December of the end's year − 1.
    QDate inicioAnoAnterior() const { return QDate(v_data_inicial.year() - 1, 1, 1); }
    QDate fimAnoAnterior() const { return QDate(v_data_final.year() - 1, 12, 31); }

protected:
    void retranslateUi() override;

private:
    void constroiTela();
    void constroiConsultas();
    QWidget* constroiCabecalho();
    void Q_AnexoIIINewRecord();
    void Q_AnexoIIIBeforePost();
    // Sets the parameters the statement names (company, period or previous year, period row) and opens it.
    void abre(db::Query* q);
    void GeraArquivoDIEF(ArquivoTexto& arquivo);
    void ArmazenaArquivoDIEF(const QString& Caminho);
    void abreDialogoAnexoIII(int acao);

    // Lists of the header's combos (code, text).
    std::unique_ptr<db::Dataset> listas_[4];
};

// The DIEF screen while it runs.
extern ui::ScreenRef<TF_ExportacaoDIEF> F_ExportacaoDIEF;
