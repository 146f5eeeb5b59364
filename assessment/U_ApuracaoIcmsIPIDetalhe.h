#pragma once

#include "framework/C_DetailGrid5.h"
#include "routines/GeradorArquivo.h"
#include "platform/ui/ScreenRef.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QTabWidget;
class QWidget;

namespace db {
class Query;
class UpdateSql;
} // namespace db
namespace ui {
class CheckBox;
class DataSource;
class DateEdit;
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBRadioGroup;
class Edit;
class GridColumn;
class GridTableView;
class GridView;
class LookupCombo;
class PushButton;
class SpeedButton;
} // namespace ui

// The statements of the period's summaries and invoice grids; the screen's queries of the same names run
// them (the tests run them on fixtures of their own).
namespace resumo_apuracao {
extern const char* const QryResumo;
extern const char* const Q_ResumoIcmsST;
extern const char* const Q_ResumoDIFAL;
extern const char* const Q_ResumoFCP;
extern const char* const Q_ResumoFundersul;
extern const char* const Q_ResumoFundeinfra;
extern const char* const Q_TabelaObrigacaoIcms;
extern const char* const Q_EFDClassificacaoEstabelecimento;
extern const char* const Q_NotaSaidaICMS;
extern const char* const Q_NotaEntradaICMS;
extern const char* const Q_UF_SAIDA;
extern const char* const Q_CFOP_SAIDA;
extern const char* const Q_UF_ENTRADA;
extern const char* const Q_CFOP_ENTRADA;
} // namespace resumo_apuracao

// The statements of the partial-assessment screen's summaries.
namespace resumo_apuracao_parcial {
extern const char* const QryResumo;
extern const char* const Q_ResumoIcmsST;
extern const char* const Q_ResumoDIFAL;
} // namespace resumo_apuracao_parcial

// "Apuração ICMS e IPI - Detalhe": the one edit screen of the period list. Its data-bound controls are bound
// to the list's DS_MainTable, so it edits the list's current period row in place; it shows the period's
// parameters, invoice items, partial periods and the summaries of the closing tab.
class TF_ApuracaoIcmsIPIDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ApuracaoIcmsIPIDetalhe(QWidget* parent = nullptr);
    ~TF_ApuracaoIcmsIPIDetalhe() override;

    // Header.
    ui::DBEdit* edtIdApuracao;
    ui::DBDateEdit* dtpDataInicial;
    ui::DBDateEdit* dtpDataFinal;
    QGroupBox* GpB_ApuracaoConsolidada;
    QLabel* lblCNPJ;
    QLabel* lblEmpresas;

    QTabWidget* PageControl1;
    QWidget* TbsParametros;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QWidget* TabApuracaoParcial;
    QWidget* TabSheet4;

    // Parameters.
    ui::DBEdit* edtNomeContador;
    ui::DBEdit* edtCpfContador;
    ui::DBEdit* edtCrcContador;
    ui::DBEdit* edtEscritorioContabilidade;
    ui::SpeedButton* b_entidade;
    ui::DBEdit* edtNomeEscritorio;
    ui::DBEdit* edtPerfilEfd;
    ui::DBEdit* edtVersaoEfd;
    ui::DBEdit* edtGeraBloco1010;
    ui::DBCheckBox* chkRegistro1400;
    ui::DBCheckBox* chkGeraBlocoK;
    QGroupBox* gbBlocoK;
    ui::DBRadioGroup* rdgBlocoKCompleto;
    ui::DBRadioGroup* rdgTipoDocBlocoK;
    ui::SpeedButton* BTN_Informacao;
    ui::DBRadioGroup* rgpAtividade;
    QFrame* pnlClassificacaoEstabelecimento;
    ui::LookupCombo* cmbClassificacaoEstabelecimento;
    ui::DBRadioGroup* rdgRegistro1100;
    ui::DBCheckBox* chkConsideracao1105_1110;
    ui::DBCheckBox* CK_GeraRegistro_c197;
    ui::DBCheckBox* CK_SaidaCreditoRegistro_e110;
    ui::DBCheckBox* CK_SaidaRegistro_e111;
    ui::DBCheckBox* CK_DevolucaoSaidaDebito_e110;
    ui::DBCheckBox* CK_DevolucaoSaidaCredito_e110;
    ui::DBCheckBox* CK_DevolucaoSaida_e111;
    QLabel* lblHistoricoDevolucaoSaida;
    ui::DBEdit* DBEdt_HistoricoDevolucaoSaida;
    ui::SpeedButton* SpB_HistoricoDevolucaoSaida;
    ui::DBEdit* edtDescricaoHistoricoDevolucaoSaida;

    // Outputs and inputs.
    QTabWidget* pgDebitos;
    QTabWidget* PageControlEntradas;
    ui::GridTableView* cxGridNotasSaida;
    ui::GridTableView* cxGridNotasEntrada;
    ui::GridTableView* cxGridUFSaida;
    ui::GridTableView* cxGridCFOPSaida;
    ui::GridTableView* cxGridUFEntrada;
    ui::GridTableView* cxGridCFOPEntrada;
    ui::SpeedButton* SpdB_SelecionarTodos_Debito;
    ui::SpeedButton* SpdB_DesmarcarTodos_Debito;
    ui::SpeedButton* SpdB_InverterSelecao_Debito;
    ui::SpeedButton* SpdB_CreditoPresumido_Debito;
    ui::SpeedButton* SpdB_SelecionarTodos_Credito;
    ui::SpeedButton* SpdB_DesmarcarTodos_Credito;
    ui::SpeedButton* SpdB_InverterSelecao_Credito;
    ui::SpeedButton* SpdB_CreditoPresumido_Credito;

    // Partial periods.
    ui::GridTableView* cxGridApuracaoParcial;
    ui::SpeedButton* B_IncluiApuracaoParcial;
    ui::SpeedButton* B_ModificaApuracaoParcial;
    ui::SpeedButton* B_ExcluiApuracaoParcial;

    // Closing.
    ui::PushButton* btnApurar;
    ui::PushButton* btnImprimirApuracao;
    ui::DBEdit* edtDataApuracao;
    ui::DBEdit* edtUsuarioApuracao;
    QLabel* pnlPeriodoInconsistencia;
    ui::PushButton* btnVisualizarDocInconsistencias;
    ui::DBEdit* edtUsuarioFechamento;
    ui::DBEdit* edtDataFechamento;
    ui::PushButton* btnReabrir;
    QTabWidget* PgcArquivos;
    ui::Edit* EdtSalvarEmEFD;
    ui::Edit* EdtSalvarEmSintegra;
    ui::Edit* EdtSalvarEmGIA;
    ui::Edit* EdtSalvarEmDma;
    ui::Edit* EdtSalvarEmDIME;
    ui::Edit* EdtSalvarEmPGVAT;
    ui::Edit* edtSalvarEmDIEF;
    // The path pickers' dialog.
    QFileDialog* SaveDialog1;
    QWidget* Panel12;
    QGroupBox* GrpResultadoApuracao;
    ui::LookupCombo* rcbCodigoObrigacaoIcms;
    ui::DBEdit* dbeCodigoReceita;
    ui::DBDateEdit* ddeDataVencimentoIcms;
    QTabWidget* cxPageControl1;
    QWidget* tbsICMSST;
    QWidget* tbsDIFAL;
    QWidget* tbsFCP;
    QWidget* tbsFundersul;
    QWidget* tbsFundeInfra;
    QGroupBox* pnlResumoST;
    QGroupBox* pnlResumoDIFAL;
    QGroupBox* pnlResumoFCP;
    QGroupBox* pnlResumoFundersul;
    QGroupBox* pnlResumoFundeinfra;
    ui::GridTableView* grdResumoST;
    ui::GridTableView* grdResumoDIFAL;
    ui::GridTableView* grdResumoFCP;
    ui::GridTableView* grdResumoFundersul;
    ui::GridTableView* grdResumoFundeinfra;
    ui::LookupCombo* rcbCodigoObrigacaoSt;
    ui::DBEdit* dbeCodigoReceitaSt;
    ui::DBDateEdit* ddeDataVencimentoST;
    ui::LookupCombo* cmbCodigoObrigadoDIFAL;
    ui::DBEdit* edtCodigoReceitaDIFAL;
    ui::DBDateEdit* edtDataVencimentoDIFAL;
    ui::LookupCombo* cmbCodigoObrigadoFCP;
    ui::DBEdit* edtCodigoReceitaFCP;
    ui::DBDateEdit* edtDataVencimentoFCP;
    ui::LookupCombo* RxDBComboBox1;
    ui::DBEdit* DBEdit1;
    ui::DBDateEdit* DBDateEdit1;
    ui::LookupCombo* cmbCodigoObrigacaoFundeinfra;
    ui::DBDateEdit* DBDateEdit2;

    // Queries.
    db::Query* QryResumo;
    db::Query* Q_ResumoIcmsST;
    db::Query* Q_ResumoDIFAL;
    db::Query* Q_ResumoFCP;
    db::Query* Q_ResumoFundersul;
    db::UpdateSql* UPD_ResumoFundersul;
    db::Query* Q_ResumoFundeinfra;
    db::Query* Q_TabelaObrigacaoIcms;
    db::Query* Q_EFDClassificacaoEstabelecimento;
    db::Query* Q_NotaSaidaICMS;
    db::Query* Q_NotaEntradaICMS;
    db::Query* Q_CFOP_SAIDA;
    db::Query* Q_UF_SAIDA;
    db::Query* Q_CFOP_ENTRADA;
    db::Query* Q_UF_ENTRADA;
    db::Query* Q_ApuracaoParcial;
    db::UpdateSql* Upd_ApuracaoParcial;
    ui::DataSource* DsResumo;
    ui::DataSource* DsResumoIcmsST;
    ui::DataSource* DsResumoDIFAL;
    ui::DataSource* DsResumoFCP;
    ui::DataSource* DsResumoFundersul;
    ui::DataSource* DsResumoFundeinfra;
    ui::DataSource* DsTabelaObrigacaoIcms;
    ui::DataSource* DsEFDClassificacaoEstabelecimento;
    ui::DataSource* DsNotaSaidaICMS;
    ui::DataSource* DsNotaEntradaICMS;
    ui::DataSource* DsCFOP_SAIDA;
    ui::DataSource* DsUF_SAIDA;
    ui::DataSource* DsCFOP_ENTRADA;
    ui::DataSource* DsUF_ENTRADA;
    ui::DataSource* DsApuracaoParcial;

    // Operations the other parts of the screen use.
    void CarregaTela();
    // True while the period of that id is open (also for an id without a row yet).
    bool ApuracaoFechada(double idApuracao);
    // "Reabrir" when the current period's row is closed in the database, else "Fechar".
    QString ReabrirOuFechar(double idApuracao);
    // The closing button's action ("Fechar" or "Reabrir"), shown in the session's language; the screen's
    // rules read the action, never the caption.
    void mostraAcaoFechamento(const QString& acao);
    bool acaoEhFechar() const { return acaoFechamento_ == QLatin1String("Fechar"); }
    void AtivaDesativaCampos(const QString& Tipo, bool ativa);
    bool ExisteInconsistenciaFiscal(const QString& Filtro);
    bool ExisteNotaContingencia();
    void AtualizaPainelInconsistencia();
    bool GeraContribuicaoFundeinfra();
    void AtualizaListTabelaObrigacao(ui::LookupCombo* comBo);
    void MarcaNotas(int Modo, const QString& Grade);
    int CarregaItensSelecionados(const QString& Grade);
    // The delete of the list's current period: refused for a closed period; the period goes with
    // everything that belongs to it in one transaction.
    void ExcluiRegistro(db::Query& MTable);

    // Seams of the work still to come on this screen: each button and link is connected to its handler,
    // which does nothing until that work fills it.
    // The assessment run, closing and reopening, the assessment book and the inconsistent documents.
    void btnApurarClick();
    void btnReabrirClick();
    // The assessment steps: each saves a row being edited, calls its procedure and stamps the period row in
    // a transaction of its own, then refreshes the summary it changed. A partial id of 0 is the whole period.
    void GerarApuracaoIcmsFeef(int codigo_empresa, int idCodigoApuracaoICMS, int idCodigoApuracaoParcial,
                               const QDate& DataInicial, const QDate& DataFinal);
    void GerarApuracaoFundersul(int codigo_empresa, int idCodigoApuracaoICMS, int idCodigoApuracaoParcial,
                                const QDate& DataInicial, const QDate& DataFinal);
    void GerarApuracaoFundeinfra(int codigo_empresa, int idCodigoApuracaoICMS, int idCodigoApuracaoParcial,
                                 const QDate& DataInicial, const QDate& DataFinal,
                                 const QDate& DataVencimento);
    void Pr_GerarApuracaoCreditoPresumido(int P_CodigoEmpresa, int P_IdCodigoApuracaoICMS,
                                          int P_IdCodigoApuracaoParcial, const QDate& P_DataInicial,
                                          const QDate& P_DataFinal);
    void GerarApuracaoIcmsST(int idCodigoApuracao);
    void GerarApuracaoDIFAL(int idCodigoApuracao);
    // Writes the period's IPI row from the summary read for the current row (read again first unless
    // releResumo is false, when the summary already open is the one to store); no transaction of its own.
    void GravaAtualizaApuracaoIPI(int idCodigoApuracao, const QDateTime& dataApuracao,
                                  bool releResumo = true);
    // The presumed-credit choice of one invoice item (an empty code or a history id of 0 clears it).
    void AtualizaCreditoPresumidoEntrada(double idItemNota, const QString& codAjuste, double idHistorico,
                                         const QString& codAjusteApuracao);
    void AtualizaCreditoPresumidoSaida(double idItemNota, const QString& codAjuste, double idHistorico,
                                       const QString& codAjusteApuracao);
    // The closing checks of the company's other principal periods.
    bool ExisteApuracaoAnterior(const QDateTime& dataInicial);
    bool ExisteApuracaoPosterior(const QDateTime& dataFinal);
    bool ExisteApuracaoAnteriorDataFechamento();
    // The ST, DIFAL and FCP rows take the totals of their summaries as they are open (inside the closing's
    // transaction).
    void GravaAtualizaApuracaoIcmsST();
    void GravaAtualizaApuracaoDIFAL();
    // "S" closed, "N" open, empty when the database knows no such period.
    QString VerificaFechamento(double CodigoEmpresa, double IdApuracao, const QString& Tipo,
                               const QDateTime& Data);
    // The base's New, then the server's current month and no office nor activity.
    void B_NovoClick();
    void btnImprimirApuracaoClick();
    void btnVisualizarDocInconsistenciasClick();
    // The files of the "Arquivos" tabs (U_ApuracaoIcmsIPIDetalheArquivos.cpp): Arquivo is the tab's name
    // ("EFD", "Sintegra", "GIA", "DMA", "DIME", "PGVAT", "DIEF"). Each button checks the period, hands it to
    // the generator registered for its file and layout and, when that run put its file in place, stamps the
    // generation and keeps a copy of the file in the period row, in one save.
    void GerarArquivoClick(const QString& Arquivo);
    void DiretorioClick(const QString& Arquivo);
    // Reads every summary of the period again (own ICMS, ST, DIFAL, FCP).
    void releResumos();
    // The picker's proposed file name: the tab's name ("%1" its two-digit month), the company's CNPJ and the
    // period's year and month.
    QString nomeProposto(const char* arquivoProposto, const QDate& inicio) const;
    void SpeedButton10Click();
    void SpeedButton12Click();
    void b_GerarArquivoGIAClick();
    void b_GerarArquivoDMAClick();
    void b_GerarArquivoDIMEClick();
    void b_GerarArquivoPGVATClick();
    void b_GerarArquivoDIEFClick();
    // The EFD and PGVAT generators of the layout code, after the company and path checks; what the run
    // reported (nothing generated after a refusal or without a generator).
    geracao::ResultadoGeracao GerenciarExportacaoEFD(int idApuracaoIcms, int codigoEmpresa, int geraBloco1010,
                                                     const QDate& dataInicial, const QDate& dataFinal,
                                                     const QString& versaoEFD, const QString& caminhoArquivo);
    geracao::ResultadoGeracao GerenciarExportacaoPGVAT(int idApuracaoIcms, int codigoEmpresa,
                                                       const QDate& dataInicial, const QDate& dataFinal,
                                                       const QString& versaoEFD, const QString& caminhoArquivo);
    // The entity's name; empty when there is no such entity.
    QString ObterNomeEntidade(double idEntidade);
    // The office and return-history lookups and the block K information.
    void b_entidadeClick();
    // The office typed by hand: its name from the entities (a text that is no number is refused).
    void edtEscritorioContabilidadeExit();
    void SpB_HistoricoDevolucaoSaidaClick();
    void BTN_InformacaoClick();
    // The partial periods.
    void B_IncluiApuracaoParcialClick();
    void B_ModificaApuracaoParcialClick();
    void B_ExcluiApuracaoParcialClick();
    // The new partial row's identifier and zeros, then the principal's dates.
    void Q_ApuracaoParcialNewRecord();
    // The principal's identifier, parameters and accountant, and the list's company.
    void Q_ApuracaoParcialAfterInsert();
    // Saves a principal being edited, then refuses a partial outside the principal, equal to it, ending before
    // it starts, or meeting another partial period of the company; sets ANO and MES.
    void Q_ApuracaoParcialBeforePost();
    // The link to the principal, once the partial row is written, in the same transaction.
    void Q_ApuracaoParcialAfterPost();
    // The partial's payable titles and their cost lines.
    void Q_ApuracaoParcialBeforeDelete();
    // The presumed credit of the marked invoice items ("S" outputs, "E" inputs), and of one item in the grids
    // (U_ApuracaoIcmsIPIDetalheCreditoPresumido.cpp).
    void CreditoPresumidoClick(const QString& Grade);
    void NotasAfterOpen(db::Query& q);
    // Writes an item's presumed-credit fields when the posted row changed one of them.
    void NotasAfterPost(db::Query& q);
    void HistoricoDaGradeClick(db::Query& q);
    void ValidaHistoricoDaGrade(db::Query& q, ui::GridTableView& grade, ui::GridColumn& coluna, QVariant& valor);
    // The history of returns of exits: its check, and the return flags' rule.
    void DBEdt_HistoricoDevolucaoSaidaExit();
    void CK_DevolucaoSaidaClick(ui::DBCheckBox* caixa);
    // The adjustment-entry list behind a "Detalhes" link, by the link's name (Label15, lblDetalheDebitosST,
    // ...).
    void DetalheAjusteClick(const QString& Rotulo);

    void FormShow(QObject* Sender) override;
    void dtpDataInicialExit();
    void rgpAtividadeClick();
    void chkGeraBlocoKClick();
    void rdgBlocoKCompletoClick();
    void PageControl1Change();
    void TabSheet4Show();
    void B_GravaClick();
    void DBDateEdit1Exit();

protected:
    bool closeQuery(int result) override;
    void retranslateUi() override;

private:
    void montaParametros();
    void montaNotas();
    void montaParcial();
    // Opens the partial periods of the current principal.
    void abreParciais();
    void montaFechamento();
    void montaResumos();
    void montaCreditoPresumido();
    void criaConsultas();
    // The period row's id, company and dates as the list holds them.
    double idAtual() const;
    int empresaAtual() const;
    bool periodoFechadoNaLinha() const;
    void travaPeriodoFechado(bool fechado);
    void reabreNotas();
    // The EFD layout code of the start date on the screen (the row's own is read only when it was loaded).
    QString versaoEfd();
    void atualizaHistoricoDevolucao();
    // The assessment run and the closing (U_ApuracaoIcmsIPIDetalheFechamento.cpp).
    void executaEtapa(const QString& sql, const std::function<void(db::Query&)>& parametros);
    void reabreResumo();
    void mostraAbaResumo(QWidget* aba, bool visivel);
    void atualizaCreditoPresumido(const char* tabela, double idItemNota, const QString& codAjuste,
                                  double idHistorico, const QString& codAjusteApuracao);
    void releNotas(db::Query* q);
    void avisaParametrosDifal();
    void atualizaBotoesApuracao(double id);
    bool existe(const char* sql, const std::function<void(db::Query&)>& parametros);
    QString ufEmpresa() const;
    void verificaDeducoes();
    // The payment fields the ST, DIFAL and FCP rows with tax to pay lack, as refusal texts.
    QStringList pagamentosFaltando();
    void fechaApuracao();
    void reabreApuracao();
    // Reads the period again from the database (the list with it) and shows it, with no change pending.
    void releRegistro();

    // The file hand-off (U_ApuracaoIcmsIPIDetalheArquivos.cpp).
    ui::Edit* caminhoDe(const QString& Arquivo) const;
    void verificaFechada(const QString& TipoArquivo);
    void verificaOrdensProducao();
    void verificaContador();
    void postaApuracao();
    bool caminhoInformado(ui::Edit* caminho, const QString& texto);
    bool podeSubstituir(ui::Edit* caminho);
    geracao::ParametrosGeracao parametrosGeracao(const QString& caminhoArquivo);
    QVariant empresaDaLista(const QString& coluna) const;
    void geraDeclaracao(geracao::TipoArquivo tipo, ui::Edit* caminho, bool modal);
    void concluiGeracao(const geracao::ResultadoGeracao& resultado, const QString& TipoArquivo,
                        const QString& Caminho);
    // Keeps the produced file at Caminho (trimmed) in the period row and saves the row with the stamp, in
    // one transaction; a silent abort when no file is there.
    void GravaArquivoGerado(double IdApuracao, const QString& Caminho, const QString& TipoArquivo);
    // The account chosen on the generator screen of layouts 008 and 009 during this click.
    std::optional<QVariant> contaDaGeracao;

    QString NewDataInicial;
    QString OldDataInicial;
    QList<QLabel*> rotulosResumo;
    QString acaoFechamento_ = QStringLiteral("Fechar");
};

// The detail screen of the period list.
extern ui::ScreenRef<TF_ApuracaoIcmsIPIDetalhe> F_ApuracaoIcmsIPIDetalhe;
