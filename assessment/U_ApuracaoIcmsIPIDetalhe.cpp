/*
 * Drives the detail screen of one principal ICMS and IPI period. The constructor creates the
 * queries first, then the pages bound to them, then the handlers. The period's own controls sit on
 * the list screen's data source, so typing changes the list's current row, while invoices,
 * summaries and partial periods come from queries made here. FormShow, or leaving a changed start
 * date, leads to CarregaTela, which reopens those queries for the company and dates on the screen
 * and then locks or frees controls by the closing columns. Posting a partial period first saves a
 * principal still in edit, then checks the partial's dates; its link is written after its row.
 */
#include "assessment/U_ApuracaoIcmsIPIDetalhe.h"

#include "assessment/ResumoApuracao.h"
#include "assessment/U_ApuracaoICMSCadHistorico.h"

#include "assessment/U_ApuracaoIcmsIPI.h"
#include "assessment/U_ApuracaoIcmsIPIDetalheApuracaoParcial.h"
#include "assessment/U_ApuracaoIcmsIPIDetalheBlocoK.h"
#include "assessment/U_Apuracao_icms_ipi.h"
#include "assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/CriaControles.h"
#include "framework/ExportaGridExcel.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ScrollPage.h"
#include "routines/GravarRegistro.h"
#include "routines/Rotinas.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

// Names the current detail screen for the rest of the program. The destructor clears it only while
// it still refers to the object being destroyed, so a second detail screen that has taken the name
// meanwhile keeps it.
ui::ScreenRef<TF_ApuracaoIcmsIPIDetalhe> F_ApuracaoIcmsIPIDetalhe;

namespace {

// The partial periods of a principal: the link's principal, the whole partial row, and what the tab shows of
// it. Partial periods of a company missing from KORVA_FIS.EMPRESA are not listed.
constexpr auto Q_ApuracaoParcial_SQL =
    R"SQL(SELECT R.ID_APURACAO_ICMS_PRINCIPAL, A.*,
       COALESCE(NULLIF(trim(A.UF), ''), ' <Todos>') AS "Estado",
       COALESCE(X.VALOR_OUTROS_DEBITOS, 0) AS VALOR_OUTROS_DEBITOS,
       COALESCE(X.VALOR_OUTROS_CREDITOS, 0) AS VALOR_OUTROS_CREDITOS,
       CASE A.TIPO WHEN 'P' THEN 'Operações Próprias' WHEN 'S' THEN 'Substituição Tributária' END AS DESC_TIPO,
       COALESCE(A.VALOR_ENTRADA, 0) + COALESCE(X.VALOR_OUTROS_CREDITOS, 0) + COALESCE(A.ESTORNO_DEBITO, 0)
           AS SUBTOTAL_CREDITO
  FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R
  JOIN KORVA_FIS.APURACAO_ICMS A ON A.ID_APURACAO_ICMS = R.ID_APURACAO_ICMS_PARCIAL
  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = A.CODIGO_EMPRESA
  LEFT JOIN LATERAL (SELECT sum(CASE WHEN H.TIPO = 'D' THEN I.VALOR END) AS VALOR_OUTROS_DEBITOS,
                            sum(CASE WHEN H.TIPO = 'C' THEN I.VALOR END) AS VALOR_OUTROS_CREDITOS
                       FROM KORVA_FIS.APURACAO_ICMS_ITEM I
                       JOIN KORVA_FIS.HISTORICO_ICMS H ON H.ID_HISTORICO_ICMS = I.ID_HISTORICO_ICMS
                      WHERE I.ID_APURACAO_ICMS = A.ID_APURACAO_ICMS
                        AND H.ESTORNO = 0) X ON TRUE
 WHERE R.ID_APURACAO_ICMS_PRINCIPAL = :id_apuracao_icms_principal
 ORDER BY A.CODIGO_EMPRESA, A.ANO, A.MES, A.DATA_INICIAL)SQL";

// One column list for both halves of the INSERT below. P is glued to each name by string literal
// concatenation, so it must itself be a literal: with "" the entry ANO gives ANO, with ":" it
// gives :ANO. Because both halves come from the same text, a column added here lands at the same
// position among the names and among the values.
#define KORVA_COLUNAS_PARCIAL(P)                                                                             \
    P "ID_APURACAO_ICMS, " P "CODIGO_EMPRESA, " P "ESTORNO_CREDITO, " P "ESTORNO_DEBITO, " P                 \
      "SALDO_CREDOR_PERIODO_ANTERIOR, " P "DEDUCAO, " P "IMPOSTO_RECOLHER, " P                               \
      "SALDO_CREDOR_TRANSPORTAR, " P "VALOR_SAIDA, " P "VALOR_ENTRADA, " P "SALDO_DEVEDOR, " P               \
      "TOTAL_DEBITO, " P "TOTAL_CREDITO, " P "ANO, " P "MES, " P "DATA_INICIAL, " P "DATA_FINAL, " P         \
      "VALOR_SAIDA_SUBST, " P "VALOR_ENTRADA_SUBST, " P "TIPO, " P "UF, " P "TIPO_ESCRITURACAO, " P          \
      "NUMERO_RECIBO_ANTERIOR, " P "ATIVIDADE_PREPONDERANTE, " P "NOME_CONTADOR, " P "CPF_CONTADOR, " P      \
      "CRC_CONTADOR, " P "ID_ENTIDADE_ESCRITORIO, " P "USUARIO_APURACAO, " P "DATA_APURACAO, " P             \
      "USUARIO_FECHAMENTO, " P "DATA_FECHAMENTO, " P "DATA_GERACAO_EFD, " P "USUARIO_GERACAO_EFD, " P        \
      "DATA_GERACAO_SINTEGRA, " P "USUARIO_GERACAO_SINTEGRA, " P "DATA_GERACAO_GIA, " P                      \
      "USUARIO_GERACAO_GIA, " P "DATA_VENCIMENTO_RECOLHER, " P "CODIGO_RECEITA_EFD, " P                      \
      "ID_TABELA_OBRIGACAO_ICMS, " P "DATA_GERACAO_DMA, " P "USUARIO_GERACAO_DMA, " P                        \
      "DATA_GERACAO_DIME, " P "USUARIO_GERACAO_DIME, " P "DATA_GERACAO_PGVAT, " P                            \
      "USUARIO_GERACAO_PGVAT, " P "UTILIZA_DATA_AVERBACAO_1100, " P "GERA_BLOCO_1400, " P "GERA_BLOCO_K"

// Upd_ApuracaoParcial: the partial row of KORVA_FIS.APURACAO_ICMS by its identifier.
constexpr auto Upd_ApuracaoParcial_Insere = "INSERT INTO KORVA_FIS.APURACAO_ICMS (" KORVA_COLUNAS_PARCIAL(
    "") ")\nVALUES (" KORVA_COLUNAS_PARCIAL(":") ")";
// The WHERE clause works with the values as they were read. IS NOT DISTINCT FROM treats two nulls
// as equal, which a plain = does not: a row read with a null DATA_FECHAMENTO still matches while
// it stays null, and matches nothing once it has been closed meanwhile. The CAST gives the
// parameter a type even when its value is null.
constexpr auto Upd_ApuracaoParcial_Altera = R"SQL(UPDATE KORVA_FIS.APURACAO_ICMS
   SET ID_APURACAO_ICMS = :ID_APURACAO_ICMS, CODIGO_EMPRESA = :CODIGO_EMPRESA, ESTORNO_CREDITO = :ESTORNO_CREDITO,
       ESTORNO_DEBITO = :ESTORNO_DEBITO, SALDO_CREDOR_PERIODO_ANTERIOR = :SALDO_CREDOR_PERIODO_ANTERIOR,
       DEDUCAO = :DEDUCAO, IMPOSTO_RECOLHER = :IMPOSTO_RECOLHER, SALDO_CREDOR_TRANSPORTAR = :SALDO_CREDOR_TRANSPORTAR,
       VALOR_SAIDA = :VALOR_SAIDA, VALOR_ENTRADA = :VALOR_ENTRADA, SALDO_DEVEDOR = :SALDO_DEVEDOR,
       TOTAL_DEBITO = :TOTAL_DEBITO, TOTAL_CREDITO = :TOTAL_CREDITO, ANO = :ANO, MES = :MES,
       DATA_INICIAL = :DATA_INICIAL, DATA_FINAL = :DATA_FINAL, VALOR_SAIDA_SUBST = :VALOR_SAIDA_SUBST,
       VALOR_ENTRADA_SUBST = :VALOR_ENTRADA_SUBST, TIPO = :TIPO, UF = :UF, TIPO_ESCRITURACAO = :TIPO_ESCRITURACAO,
       NUMERO_RECIBO_ANTERIOR = :NUMERO_RECIBO_ANTERIOR, ATIVIDADE_PREPONDERANTE = :ATIVIDADE_PREPONDERANTE,
       NOME_CONTADOR = :NOME_CONTADOR, CPF_CONTADOR = :CPF_CONTADOR, CRC_CONTADOR = :CRC_CONTADOR,
       ID_ENTIDADE_ESCRITORIO = :ID_ENTIDADE_ESCRITORIO, USUARIO_APURACAO = :USUARIO_APURACAO,
       DATA_APURACAO = :DATA_APURACAO, USUARIO_FECHAMENTO = :USUARIO_FECHAMENTO, DATA_FECHAMENTO = :DATA_FECHAMENTO,
       DATA_GERACAO_EFD = :DATA_GERACAO_EFD, USUARIO_GERACAO_EFD = :USUARIO_GERACAO_EFD,
       DATA_GERACAO_SINTEGRA = :DATA_GERACAO_SINTEGRA, USUARIO_GERACAO_SINTEGRA = :USUARIO_GERACAO_SINTEGRA,
       DATA_GERACAO_GIA = :DATA_GERACAO_GIA, USUARIO_GERACAO_GIA = :USUARIO_GERACAO_GIA,
       DATA_VENCIMENTO_RECOLHER = :DATA_VENCIMENTO_RECOLHER, CODIGO_RECEITA_EFD = :CODIGO_RECEITA_EFD,
       ID_TABELA_OBRIGACAO_ICMS = :ID_TABELA_OBRIGACAO_ICMS, DATA_GERACAO_DMA = :DATA_GERACAO_DMA,
       USUARIO_GERACAO_DMA = :USUARIO_GERACAO_DMA, DATA_GERACAO_DIME = :DATA_GERACAO_DIME,
       USUARIO_GERACAO_DIME = :USUARIO_GERACAO_DIME, DATA_GERACAO_PGVAT = :DATA_GERACAO_PGVAT,
       USUARIO_GERACAO_PGVAT = :USUARIO_GERACAO_PGVAT, UTILIZA_DATA_AVERBACAO_1100 = :UTILIZA_DATA_AVERBACAO_1100,
       GERA_BLOCO_1400 = :GERA_BLOCO_1400, GERA_BLOCO_K = :GERA_BLOCO_K,
       CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL
 WHERE ID_APURACAO_ICMS = :OLD_ID_APURACAO_ICMS
   -- Only the row as it was read: a stale copy must not undo an assessment, closing or reopening.
   AND DATA_APURACAO IS NOT DISTINCT FROM CAST(:OLD_DATA_APURACAO AS timestamp)
   AND DATA_FECHAMENTO IS NOT DISTINCT FROM CAST(:OLD_DATA_FECHAMENTO AS timestamp))SQL";
// Finds the row by its identifier alone, where the update above also compares the assessment and
// closing dates. The partial's payable titles and their cost lines have their own statements, run
// earlier from Q_ApuracaoParcialBeforeDelete.
constexpr auto Upd_ApuracaoParcial_Exclui =
    "DELETE FROM KORVA_FIS.APURACAO_ICMS WHERE ID_APURACAO_ICMS = :OLD_ID_APURACAO_ICMS";
#undef KORVA_COLUNAS_PARCIAL

// Another partial period of the company whose days meet the given ones (bounds included).
constexpr auto Q_ParcialSobreposta = R"SQL(SELECT 1
  FROM KORVA_FIS.APURACAO_ICMS A
 WHERE A.ID_APURACAO_ICMS <> :id_apuracao_icms
   AND A.CODIGO_EMPRESA = :codigo_empresa
   AND A.TIPO = 'P'
   AND A.ID_APURACAO_ICMS IN (SELECT R.ID_APURACAO_ICMS_PARCIAL FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R)
   AND (CAST(:data_inicial AS timestamp) BETWEEN A.DATA_INICIAL AND A.DATA_FINAL
        OR CAST(:data_final AS timestamp) BETWEEN A.DATA_INICIAL AND A.DATA_FINAL
        OR A.DATA_INICIAL BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp)
        OR A.DATA_FINAL BETWEEN CAST(:data_inicial AS timestamp) AND CAST(:data_final AS timestamp))
 LIMIT 1)SQL";

// The link of the partial to its principal: moved when it names another principal, made when there is none.
constexpr auto Q_GravaRelacionamento = R"SQL(WITH MOVE AS (
    UPDATE KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS
       SET ID_APURACAO_ICMS_PRINCIPAL = :id_apuracao_icms_principal
     WHERE ID_APURACAO_ICMS_PARCIAL = :id_apuracao_icms_parcial
       AND ID_APURACAO_ICMS_PRINCIPAL <> :id_apuracao_icms_principal
    RETURNING 1)
INSERT INTO KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS
       (ID_RELACIONAMENTO_APURACAO, ID_APURACAO_ICMS_PARCIAL, ID_APURACAO_ICMS_PRINCIPAL)
SELECT nextval('korva_fis.sq_relaciona_apuracao_icms'), :id_apuracao_icms_parcial, :id_apuracao_icms_principal
 WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R
                    WHERE R.ID_APURACAO_ICMS_PARCIAL = :id_apuracao_icms_parcial))SQL";

// The payable titles of a partial period and their cost lines, every one of them.
constexpr auto Q_ExcluiCustosParcial = R"SQL(DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR
 WHERE SEQUENCIAL_TITULO_PAGAR IN (SELECT T.SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.TITULO_PAGAR T
                                    WHERE T.ID_APURACAO_ICMS = :id_apuracao_parcial))SQL";
// Has to run after Q_ExcluiCustosParcial. The cost lines are found through the titles of the
// partial, so with the titles gone first that statement would find no title and leave the cost
// lines behind.
constexpr auto Q_ExcluiTitulosParcial =
    "DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE ID_APURACAO_ICMS = :id_apuracao_parcial";

// Shared by ApuracaoFechada and ReabrirOuFechar, which judge the result differently: the first
// looks at both columns, the second at DATA_FECHAMENTO alone. Both read the stored row, so edits
// still pending on the screen do not influence the answer.
constexpr auto Q_Fechamento = R"SQL(SELECT USUARIO_FECHAMENTO, DATA_FECHAMENTO
  FROM KORVA_FIS.APURACAO_ICMS
 WHERE ID_APURACAO_ICMS = :id_apuracao_icms)SQL";

// Counts the ICMS/IPI inconsistencies of a company and a span of days. With :filtro = 'S' the
// contingency forms of issue are left out; with another value such as 'N' they count too. COALESCE
// turns a missing form into a blank, since NULL NOT IN (...) is not true and would silently drop
// the row from the 'S' count.
constexpr auto Q_Inconsistencias = R"SQL(SELECT count(*) AS QTDE
  FROM pkg_inconsistencia_fiscal.ppl_inconsistencia_fiscal(CAST(:codigo_empresa AS numeric),
                                                           CAST(:data_inicial AS timestamp),
                                                           CAST(:data_final AS timestamp), 1) I
 WHERE I.APURACAO = 'ICMS/IPI'
   AND (:filtro <> 'S' OR COALESCE(I.FORMA_EMISSAO, ' ') NOT IN ('Contigencia', 'SCAN', 'DPEC', 'FS-DA')))SQL";

// The complement of the 'S' filter above: it counts just the documents that filter leaves out. If
// the function returns five ICMS/IPI rows, two of them 'SCAN', then 'N' counts 5, 'S' counts 3 and
// this statement counts 2.
constexpr auto Q_NotasContingencia = R"SQL(SELECT count(*) AS QTDE
  FROM pkg_inconsistencia_fiscal.ppl_inconsistencia_fiscal(CAST(:codigo_empresa AS numeric),
                                                           CAST(:data_inicial AS timestamp),
                                                           CAST(:data_final AS timestamp), 1) I
 WHERE I.APURACAO = 'ICMS/IPI'
   AND I.FORMA_EMISSAO IN ('Contigencia', 'SCAN', 'DPEC', 'FS-DA'))SQL";

// A null flag reads as 0. A company with no parameter row gives an empty result instead, which
// GeraContribuicaoFundeinfra has to test for separately.
constexpr auto Q_Fundeinfra = R"SQL(SELECT COALESCE(GERAR_CONTRIBUICAO_FUNDEINFRA, 0) AS GERA
  FROM KORVA_VEN.PARAMETROS
 WHERE CODIGO_EMPRESA = :codigo_empresa)SQL";

// The cached edits of an invoice grid (selection, presumed credit) stay in the grid until the work that
// writes them takes them: these statements store nothing.
const QStringList SemGravacao{QStringLiteral("/* os itens são gravados pelo crédito presumido */")};

using tela::cria;
using tela::ligado;

// A text edit bound to one field. somenteLeitura locks this control alone; that is separate from
// travaPeriodoFechado, which locks the fields of the period row and so reaches whatever is bound
// to them.
ui::DBEdit* campo(QWidget* pai, const char* nome, ui::DataSource* ds, const char* field,
                  bool somenteLeitura = false) {
    auto* e = ligado<ui::DBEdit>(pai, nome, ds, field);
    e->setReadOnly(somenteLeitura);
    return e;
}

ui::DBCheckBox* caixa(QWidget* pai, const char* nome, ui::DataSource* ds, const char* field) {
    auto* c = ligado<ui::DBCheckBox>(pai, nome, ds, field);
    return c;
}

// A radio group whose stored value is the position of the choice, written as text: itens = 3 gives
// the values "0", "1" and "2". The captions start blank and are filled by retranslateUi, which
// must list them in this same order, because moving a caption there would change the meaning of
// values already stored.
ui::DBRadioGroup* radios(QWidget* pai, const char* nome, ui::DataSource* ds, const char* field, int itens,
                         int colunas = 1) {
    auto* r = cria<ui::DBRadioGroup>(pai, nome);
    QStringList valores, textos;
    for (int i = 0; i < itens; ++i) {
        valores << QString::number(i);
        textos << QString();
    }
    r->setItems(textos);
    r->setValues(valores);
    r->setColumns(colunas);
    r->setDataSource(ds);
    r->setDataField(QLatin1String(field));
    return r;
}

// A combo that stores its choice in ID_TABELA_OBRIGACAO_ICMS of the summary row behind ds. It has
// no list of its own yet: CarregaTela supplies one through AtualizaListTabelaObrigacao once the
// obligation query is open.
ui::LookupCombo* obrigacao(QWidget* pai, const char* nome, ui::DataSource* ds) {
    auto* c = cria<ui::LookupCombo>(pai, nome);
    c->setDataSource(ds);
    c->setDataField(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"));
    return c;
}

ui::DBDateEdit* campoData(QWidget* pai, const char* nome, ui::DataSource* ds, const char* field) {
    auto* d = ligado<ui::DBDateEdit>(pai, nome, ds, field);
    d->setMaximumWidth(110);
    return d;
}

// Changes the background role alone, so the text colour stays as it was. The colour does not
// follow the read-only or enabled state by itself: code that locks or unlocks a control has to
// paint it again.
void pinta(QWidget* w, const QColor& fundo) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, fundo);
    w->setPalette(p);
}

using resumo_apuracao::corDaFonte;

const QColor CorCinza(0xC8, 0xC8, 0xC8); // the scroll-bar grey of a read-only field

// Editing and inserting both count as open for writing. A null dataset answers false, so callers
// may pass MainTable before it has been assigned.
bool emEdicao(const db::Dataset* q) {
    return q && (q->state() == db::DatasetState::Edit || q->state() == db::DatasetState::Insert);
}

// Closing first makes the statement run again with fresh parameters. For the ST, DIFAL, FCP and
// FUNDERSUL summaries the BeforeOpen handler supplies the current period's identifier at that
// moment. CarregaTela puts the summaries back in edit itself after such a reopening.
void reabre(db::Query* q) {
    q->close();
    q->open();
}

// A grid that cannot be edited until a caller turns editing on. The titles are looked up in the
// translation context TF_ApuracaoIcmsIPIDetalhe, which is why the literals passed in are marked
// with QT_TRANSLATE_NOOP for that same context; a title marked for another context would stay
// untranslated.
ui::GridTableView* grade(QWidget* pai, const char* nome, ui::DataSource* ds,
                         std::initializer_list<std::pair<const char*, const char*>> colunas) {
    auto* g = cria<ui::GridTableView>(pai, nome);
    g->setDataSource(ds);
    g->setEditing(false);
    for (const auto& [campo, titulo] : colunas)
        g->createColumn(QString(), QLatin1String(campo),
                        QCoreApplication::translate("TF_ApuracaoIcmsIPIDetalhe", titulo));
    return g;
}

} // namespace

// ---------------------------------------------------------------- building

TF_ApuracaoIcmsIPIDetalhe::TF_ApuracaoIcmsIPIDetalhe(QWidget* parent) : TF_DetailGrid5(parent) {
    setObjectName(QStringLiteral("F_ApuracaoIcmsIPIDetalhe"));
    // Runs before any page is built: the grids and combos take the Ds... sources by pointer value,
    // so a source created later would never reach them.
    criaConsultas();
    // The source belongs to the list screen, not to this one, which is how the detail edits the
    // list's current row in place. The list should be open before this screen is made: without it
    // the period's controls are built with a null source.
    ui::DataSource* ds = F_ApuracaoIcmsIPI ? F_ApuracaoIcmsIPI->DS_MainTable : nullptr;

    auto* raiz = new QVBoxLayout(clientArea());
    raiz->setContentsMargins(6, 6, 6, 6);
    auto* cabecalho = new QHBoxLayout;
    auto* lblApuracao = cria<QLabel>(clientArea(), "lblApuracao");
    edtIdApuracao = campo(clientArea(), "edtIdApuracao", ds, "ID_APURACAO_ICMS", true);
    QFont negrito = edtIdApuracao->font();
    negrito.setBold(true);
    edtIdApuracao->setFont(negrito);
    edtIdApuracao->setMaximumWidth(90);
    auto* lblDataInicial = cria<QLabel>(clientArea(), "lblDataInicial");
    dtpDataInicial = campoData(clientArea(), "dtpDataInicial", ds, "DATA_INICIAL");
    auto* lblDataFinal = cria<QLabel>(clientArea(), "lblDataFinal");
    dtpDataFinal = campoData(clientArea(), "dtpDataFinal", ds, "DATA_FINAL");
    // The end date follows from the start date by default. FormShow lifts this lock when
    // PERMITE_ALT_PERIODO_APURACAO is 1.
    dtpDataFinal->setReadOnly(true);
    GpB_ApuracaoConsolidada = cria<QGroupBox>(clientArea(), "GpB_ApuracaoConsolidada");
    auto* consolidada = new QHBoxLayout(GpB_ApuracaoConsolidada);
    lblCNPJ = cria<QLabel>(GpB_ApuracaoConsolidada, "lblCNPJ");
    lblEmpresas = cria<QLabel>(GpB_ApuracaoConsolidada, "lblEmpresas");
    consolidada->addWidget(lblCNPJ);
    consolidada->addWidget(lblEmpresas);
    // Stays out of sight until FormShow finds a company whose QTDE_CGC is above 1.
    GpB_ApuracaoConsolidada->hide();
    cabecalho->addWidget(lblApuracao);
    cabecalho->addWidget(edtIdApuracao);
    cabecalho->addSpacing(12);
    cabecalho->addWidget(lblDataInicial);
    cabecalho->addWidget(dtpDataInicial);
    cabecalho->addWidget(lblDataFinal);
    cabecalho->addWidget(dtpDataFinal);
    cabecalho->addSpacing(12);
    cabecalho->addWidget(GpB_ApuracaoConsolidada);
    cabecalho->addStretch(1);
    raiz->addLayout(cabecalho);
    rotulosResumo << lblApuracao << lblDataInicial << lblDataFinal;

    PageControl1 = cria<QTabWidget>(clientArea(), "PageControl1");
    raiz->addWidget(PageControl1, 1);
    TbsParametros = cria<QWidget>(PageControl1, "TbsParametros");
    TabSheet2 = cria<QWidget>(PageControl1, "TabSheet2");
    TabSheet3 = cria<QWidget>(PageControl1, "TabSheet3");
    TabApuracaoParcial = cria<QWidget>(PageControl1, "TabApuracaoParcial");
    TabSheet4 = cria<QWidget>(PageControl1, "TabSheet4");
    // retranslateUi titles these tabs by index, 0 for TbsParametros up to 4 for TabSheet4, so this
    // order and the setTabText calls have to change together.
    for (QWidget* aba : {TbsParametros, TabSheet2, TabSheet3, TabApuracaoParcial, TabSheet4})
        PageControl1->addTab(aba, QString());

    montaParametros();
    montaNotas();
    montaParcial();
    montaFechamento();
    // PageControl1Change is not connected yet, so this switch loads nothing. FormShow later moves
    // to TbsParametros.
    PageControl1->setCurrentWidget(TabSheet4);

    // Handlers.
    dtpDataInicial->setOnExit([this](QObject*) { dtpDataInicialExit(); });
    // Keeps the start date as the row holds it when the field is entered, before anything is
    // typed. With no dataset assigned yet the text is empty.
    dtpDataInicial->setOnEnter([this](QObject*) {
        OldDataInicial =
            MainTable ? MainTable->fieldByName(QStringLiteral("DATA_INICIAL")).asString() : QString();
    });
    // Leaving the ICMS due date runs the start date's handler too. The end date is therefore
    // derived again when it is not free, and a new period has its whole screen loaded again.
    ddeDataVencimentoIcms->setOnExit([this](QObject*) { dtpDataInicialExit(); });
    DBDateEdit1->setOnExit([this](QObject*) { DBDateEdit1Exit(); });
    ui::connectGuarded(rgpAtividade, &ui::RadioGroup::clicked, this,
                       &TF_ApuracaoIcmsIPIDetalhe::rgpAtividadeClick);
    ui::connectGuarded(chkGeraBlocoK, &QCheckBox::clicked, this,
                       &TF_ApuracaoIcmsIPIDetalhe::chkGeraBlocoKClick);
    ui::connectGuarded(rdgBlocoKCompleto, &ui::RadioGroup::clicked, this,
                       &TF_ApuracaoIcmsIPIDetalhe::rdgBlocoKCompletoClick);
    ui::connectGuarded(PageControl1, &QTabWidget::currentChanged, this,
                       [this](int) { PageControl1Change(); });
    for (ui::DBCheckBox* c : {CK_DevolucaoSaidaDebito_e110, CK_DevolucaoSaidaCredito_e110})
        ui::connectGuarded(c, &QCheckBox::clicked, this, [this, c] { CK_DevolucaoSaidaClick(c); });
    // The base's save is replaced: the invoice grids' pending edits are posted first.
    disconnect(B_Grava, &QToolButton::clicked, nullptr, nullptr);
    // Must follow the disconnect. With a null receiver and slot the disconnect removes whatever is
    // attached to the button's clicked signal, so in the reverse order this handler would be lost
    // as well.
    ui::connectGuarded(B_Grava, &QToolButton::clicked, this, &TF_ApuracaoIcmsIPIDetalhe::B_GravaClick);
    // So is its New: the new period takes the server's current month.
    disconnect(B_Novo, &QToolButton::clicked, nullptr, nullptr);
    ui::connectGuarded(B_Novo, &QToolButton::clicked, this, &TF_ApuracaoIcmsIPIDetalhe::B_NovoClick);

    // Ties a button to MarcaNotas. modo 0 marks the items, 1 unmarks them and 2 inverts them; "S"
    // stands for the outbound notes and "E" for the inbound ones. The button is passed by value,
    // so montaNotas has to have created it already.
    auto marca = [this](ui::SpeedButton* b, int modo, const char* grade) {
        ui::connectGuarded(b, &QToolButton::clicked, this,
                           [this, modo, grade] { MarcaNotas(modo, QLatin1String(grade)); });
    };
    marca(SpdB_SelecionarTodos_Debito, 0, "S");
    marca(SpdB_DesmarcarTodos_Debito, 1, "S");
    marca(SpdB_InverterSelecao_Debito, 2, "S");
    marca(SpdB_SelecionarTodos_Credito, 0, "E");
    marca(SpdB_DesmarcarTodos_Credito, 1, "E");
    marca(SpdB_InverterSelecao_Credito, 2, "E");

    // The work still to come on this screen fills these handlers.
    using D = TF_ApuracaoIcmsIPIDetalhe;
    ui::connectGuarded(btnApurar, &QPushButton::clicked, this, &D::btnApurarClick);
    ui::connectGuarded(btnReabrir, &QPushButton::clicked, this, &D::btnReabrirClick);
    ui::connectGuarded(btnImprimirApuracao, &QPushButton::clicked, this, &D::btnImprimirApuracaoClick);
    ui::connectGuarded(btnVisualizarDocInconsistencias, &QPushButton::clicked, this,
                       &D::btnVisualizarDocInconsistenciasClick);
    ui::connectGuarded(b_entidade, &QToolButton::clicked, this, &D::b_entidadeClick);
    ui::connectGuarded(SpB_HistoricoDevolucaoSaida, &QToolButton::clicked, this,
                       &D::SpB_HistoricoDevolucaoSaidaClick);
    ui::connectGuarded(BTN_Informacao, &QToolButton::clicked, this, &D::BTN_InformacaoClick);
    edtEscritorioContabilidade->setOnExit([this](QObject*) { edtEscritorioContabilidadeExit(); });
    // F3 in the office code does what the "..." button does. Going through click() keeps the
    // button's own state in force: Qt ignores click() on a disabled button, so when
    // AtivaDesativaCampos has disabled b_entidade the key opens nothing either.
    ui::connectGuarded(edtEscritorioContabilidade, &ui::CustomEdit::keyDown, this,
                       [this](QKeyEvent* event, bool*) {
                           if (event->key() == Qt::Key_F3)
                               b_entidade->click();
                       });
    ui::connectGuarded(B_IncluiApuracaoParcial, &QToolButton::clicked, this,
                       &D::B_IncluiApuracaoParcialClick);
    ui::connectGuarded(B_ModificaApuracaoParcial, &QToolButton::clicked, this,
                       &D::B_ModificaApuracaoParcialClick);
    ui::connectGuarded(B_ExcluiApuracaoParcial, &QToolButton::clicked, this,
                       &D::B_ExcluiApuracaoParcialClick);
    ui::connectGuarded(Adiciona1, &QAction::triggered, this, &D::B_IncluiApuracaoParcialClick);
    ui::connectGuarded(Modifica1, &QAction::triggered, this, &D::B_ModificaApuracaoParcialClick);
    ui::connectGuarded(Exclui1, &QAction::triggered, this, &D::B_ExcluiApuracaoParcialClick);
    // A double click on empty space or on an empty list does no harm, as the handler checks that
    // there is a partial period before it opens the screen.
    ui::connectGuarded(cxGridApuracaoParcial, &QAbstractItemView::doubleClicked, this,
                       [this](const QModelIndex&) { B_ModificaApuracaoParcialClick(); });
    ui::connectGuarded(SpdB_CreditoPresumido_Debito, &QToolButton::clicked, this,
                       [this] { CreditoPresumidoClick(QStringLiteral("S")); });
    ui::connectGuarded(SpdB_CreditoPresumido_Credito, &QToolButton::clicked, this,
                       [this] { CreditoPresumidoClick(QStringLiteral("E")); });

    montaCreditoPresumido();

    // The partial-assessment screen lives as long as this screen; the link of a partial it saves goes into
    // the same transaction, once the partial row is written.
    auto* parcial = new TF_ApuracaoIcmsIPIDetalheApuracaoParcial(this);
    F_ApuracaoIcmsIPIDetalheApuracaoParcial.set(parcial);
    parcial->OnCommit = [this](bool Excluindo) {
        // After a deletion there is no partial row left for a link to name, so the link is written
        // for inserts and changes alone.
        if (!Excluindo)
            Q_ApuracaoParcialAfterPost();
    };

    // Comes after all the pages have been built, because it sets the captions of their controls
    // and reaches many of them directly through the members. The class name is spelled out since a
    // constructor cannot dispatch to a derived class's version in any case.
    TF_ApuracaoIcmsIPIDetalhe::retranslateUi();
    // The pages were measured while they were being built; the screen opens at the size they have now.
    ui::refreshLayoutSizes(this);
}

TF_ApuracaoIcmsIPIDetalhe::~TF_ApuracaoIcmsIPIDetalhe() {
    if (F_ApuracaoIcmsIPIDetalhe.get() == this)
        F_ApuracaoIcmsIPIDetalhe.clear();
}

// Creates the queries, their update statements and handlers, and last the sources, each of which
// needs its dataset to exist. Nothing is opened here: CarregaTela, TabSheet4Show and abreParciais
// do that once a period is known. Where a member and a SQL text share a name, this-> marks the
// member and resumo_apuracao:: the text.
void TF_ApuracaoIcmsIPIDetalhe::criaConsultas() {
    const auto consulta = [this](const char* nome, const char* sql) {
        return tela::consulta(this, nome, sql);
    };
    const auto fonte = [this](const char* nome, db::Dataset* d) { return tela::fonte(this, nome, d); };
    using namespace resumo_apuracao;
    QryResumo = consulta("QryResumo", resumo_apuracao::QryResumo);
    this->Q_ResumoIcmsST = consulta("Q_ResumoIcmsST", resumo_apuracao::Q_ResumoIcmsST);
    this->Q_ResumoDIFAL = consulta("Q_ResumoDIFAL", resumo_apuracao::Q_ResumoDIFAL);
    this->Q_ResumoFCP = consulta("Q_ResumoFCP", resumo_apuracao::Q_ResumoFCP);
    this->Q_ResumoFundersul = consulta("Q_ResumoFundersul", resumo_apuracao::Q_ResumoFundersul);
    this->Q_ResumoFundeinfra = consulta("Q_ResumoFundeinfra", resumo_apuracao::Q_ResumoFundeinfra);
    this->Q_TabelaObrigacaoIcms = consulta("Q_TabelaObrigacaoIcms", resumo_apuracao::Q_TabelaObrigacaoIcms);
    this->Q_EFDClassificacaoEstabelecimento =
        consulta("Q_EFDClassificacaoEstabelecimento", resumo_apuracao::Q_EFDClassificacaoEstabelecimento);
    this->Q_NotaSaidaICMS = consulta("Q_NotaSaidaICMS", resumo_apuracao::Q_NotaSaidaICMS);
    this->Q_NotaEntradaICMS = consulta("Q_NotaEntradaICMS", resumo_apuracao::Q_NotaEntradaICMS);
    this->Q_CFOP_SAIDA = consulta("Q_CFOP_SAIDA", resumo_apuracao::Q_CFOP_SAIDA);
    this->Q_UF_SAIDA = consulta("Q_UF_SAIDA", resumo_apuracao::Q_UF_SAIDA);
    this->Q_CFOP_ENTRADA = consulta("Q_CFOP_ENTRADA", resumo_apuracao::Q_CFOP_ENTRADA);
    this->Q_UF_ENTRADA = consulta("Q_UF_ENTRADA", resumo_apuracao::Q_UF_ENTRADA);
    Q_ApuracaoParcial = consulta("Q_ApuracaoParcial", Q_ApuracaoParcial_SQL);
    // The list of partial periods is a join with totals, so a changed row cannot be written back
    // from its SELECT. These statements name the one table to write, KORVA_FIS.APURACAO_ICMS, and
    // leave out joined and computed columns such as Estado or DESC_TIPO.
    Upd_ApuracaoParcial = new db::UpdateSql(this);
    Upd_ApuracaoParcial->setObjectName(QStringLiteral("Upd_ApuracaoParcial"));
    Upd_ApuracaoParcial->insertSql = QStringList{QString::fromUtf8(Upd_ApuracaoParcial_Insere)};
    Upd_ApuracaoParcial->modifySql = QStringList{QString::fromUtf8(Upd_ApuracaoParcial_Altera)};
    Upd_ApuracaoParcial->deleteSql = QStringList{QString::fromUtf8(Upd_ApuracaoParcial_Exclui)};
    // Posting a partial period keeps the change in the cache until it is applied, so the date
    // checks in BeforePost run before the row is written.
    Q_ApuracaoParcial->setCachedUpdates(true);
    Q_ApuracaoParcial->setUpdateObject(Upd_ApuracaoParcial);
    Q_ApuracaoParcial->setHandler(db::DatasetEvent::OnNewRecord,
                                  [this](db::Dataset&) { Q_ApuracaoParcialNewRecord(); });
    Q_ApuracaoParcial->setHandler(db::DatasetEvent::AfterInsert,
                                  [this](db::Dataset&) { Q_ApuracaoParcialAfterInsert(); });
    Q_ApuracaoParcial->setHandler(db::DatasetEvent::BeforePost,
                                  [this](db::Dataset&) { Q_ApuracaoParcialBeforePost(); });
    Q_ApuracaoParcial->setHandler(db::DatasetEvent::BeforeDelete,
                                  [this](db::Dataset&) { Q_ApuracaoParcialBeforeDelete(); });

    // The summaries are edited only for their payment fields, which their own statements write.
    for (db::Query* q : {this->Q_ResumoIcmsST, this->Q_ResumoDIFAL, this->Q_ResumoFCP,
                         this->Q_ResumoFundeinfra, this->Q_NotaSaidaICMS, this->Q_NotaEntradaICMS}) {
        // Each query owns its update object. The statements in it change no table, so applying the
        // cache of these queries is harmless. For ST, DIFAL and FCP the payment fields are stored
        // on another path, by the gravaPagamento calls in the BeforePost handlers below.
        auto* upd = new db::UpdateSql(q);
        upd->insertSql = SemGravacao;
        upd->modifySql = SemGravacao;
        upd->deleteSql = SemGravacao;
        q->setCachedUpdates(true);
        q->setUpdateObject(upd);
    }
    // FUNDERSUL differs from the other summaries: its due date belongs to an adjustment entry, so
    // a real UPDATE writes DATA_VENCIMENTO of that one APURACAO_ICMS_ITEM. There is no insert or
    // delete statement, as its rows are not created or removed from this screen.
    UPD_ResumoFundersul = new db::UpdateSql(this);
    UPD_ResumoFundersul->setObjectName(QStringLiteral("UPD_ResumoFundersul"));
    UPD_ResumoFundersul->modifySql = QStringList{
        QStringLiteral("UPDATE KORVA_FIS.APURACAO_ICMS_ITEM SET DATA_VENCIMENTO = :DATA_VENCIMENTO "
                       "WHERE ID_APURACAO_ICMS_ITEM = :OLD_ID_APURACAO_ICMS_ITEM")};
    this->Q_ResumoFundersul->setCachedUpdates(true);
    this->Q_ResumoFundersul->setUpdateObject(UPD_ResumoFundersul);

    // Builds a BeforeOpen handler that fills the named parameter with the current period. idAtual
    // is called when the query opens, not when the handler is installed, so moving to another
    // period needs no new wiring. The cast holds because the handler is installed on db::Query
    // objects alone. With no current period the parameter becomes 0.
    auto idDoPeriodo = [this](const char* parametro) {
        return [this, parametro](db::Dataset& ds) {
            static_cast<db::Query&>(ds).paramByName(QLatin1String(parametro)).setAsFloat(idAtual());
        };
    };
    this->Q_ResumoIcmsST->setHandler(db::DatasetEvent::BeforeOpen, idDoPeriodo("p_id_apuracao_icms"));
    this->Q_ResumoDIFAL->setHandler(db::DatasetEvent::BeforeOpen, idDoPeriodo("p_id_apuracao_icms"));
    this->Q_ResumoFCP->setHandler(db::DatasetEvent::BeforeOpen, idDoPeriodo("p_id_apuracao_icms"));
    // This query's parameter has no p_ prefix. Q_ResumoFundeinfra gets no such handler, since it
    // also needs the company and the dates; CarregaTela sets its parameters by hand.
    this->Q_ResumoFundersul->setHandler(db::DatasetEvent::BeforeOpen, idDoPeriodo("id_apuracao_icms"));
    this->Q_ResumoIcmsST->setHandler(db::DatasetEvent::BeforePost, [this](db::Dataset&) {
        resumo_apuracao::gravaPagamento(*this->Q_ResumoIcmsST, "KORVA_FIS.APURACAO_ICMS_ST",
                                        "ID_APURACAO_ICMS_ST");
    });
    this->Q_ResumoDIFAL->setHandler(db::DatasetEvent::BeforePost, [this](db::Dataset&) {
        resumo_apuracao::gravaPagamento(*this->Q_ResumoDIFAL, "KORVA_FIS.APURACAO_DIFAL",
                                        "ID_APURACAO_DIFAL");
    });
    // FCP rows live in the same table as the DIFAL ones and have the same key, so both summaries
    // save through KORVA_FIS.APURACAO_DIFAL. A change of that table or key has to be made in both
    // handlers.
    this->Q_ResumoFCP->setHandler(db::DatasetEvent::BeforePost, [this](db::Dataset&) {
        resumo_apuracao::gravaPagamento(*this->Q_ResumoFCP, "KORVA_FIS.APURACAO_DIFAL", "ID_APURACAO_DIFAL");
    });
    // Copies the date from the control into the row just before it is posted. An empty or invalid
    // date is skipped, so the row keeps the due date it had. DBDateEdit1 is created later by
    // montaResumos, which is fine because the handler reads the member when it runs.
    this->Q_ResumoFundersul->setHandler(db::DatasetEvent::BeforePost, [this](db::Dataset&) {
        if (DBDateEdit1->date().isValid())
            this->Q_ResumoFundersul->fieldByName(QStringLiteral("DATA_VENCIMENTO"))
                .setAsDate(DBDateEdit1->date());
    });
    // The due date is stored as soon as the row is posted, without waiting for the period's own
    // save. This works because UPD_ResumoFundersul holds a real statement, unlike the update
    // objects of the other summaries.
    this->Q_ResumoFundersul->setHandler(db::DatasetEvent::AfterPost, [this](db::Dataset&) {
        this->Q_ResumoFundersul->applyUpdates();
        this->Q_ResumoFundersul->commitUpdates();
    });

    DsResumo = fonte("DsResumo", QryResumo);
    DsResumoIcmsST = fonte("DsResumoIcmsST", this->Q_ResumoIcmsST);
    DsResumoDIFAL = fonte("DsResumoDIFAL", this->Q_ResumoDIFAL);
    DsResumoFCP = fonte("DsResumoFCP", this->Q_ResumoFCP);
    DsResumoFundersul = fonte("DsResumoFundersul", this->Q_ResumoFundersul);
    DsResumoFundeinfra = fonte("DsResumoFundeinfra", this->Q_ResumoFundeinfra);
    DsTabelaObrigacaoIcms = fonte("DsTabelaObrigacaoIcms", this->Q_TabelaObrigacaoIcms);
    DsEFDClassificacaoEstabelecimento =
        fonte("DsEFDClassificacaoEstabelecimento", this->Q_EFDClassificacaoEstabelecimento);
    DsNotaSaidaICMS = fonte("DsNotaSaidaICMS", this->Q_NotaSaidaICMS);
    DsNotaEntradaICMS = fonte("DsNotaEntradaICMS", this->Q_NotaEntradaICMS);
    DsCFOP_SAIDA = fonte("DsCFOP_SAIDA", this->Q_CFOP_SAIDA);
    DsUF_SAIDA = fonte("DsUF_SAIDA", this->Q_UF_SAIDA);
    DsCFOP_ENTRADA = fonte("DsCFOP_ENTRADA", this->Q_CFOP_ENTRADA);
    DsUF_ENTRADA = fonte("DsUF_ENTRADA", this->Q_UF_ENTRADA);
    DsApuracaoParcial = fonte("DsApuracaoParcial", Q_ApuracaoParcial);
}

// Builds the parameters page. Labels and group boxes get no text here: retranslateUi looks them up
// by object name, so renaming one in this method without changing it there leaves it blank.
void TF_ApuracaoIcmsIPIDetalhe::montaParametros() {
    ui::DataSource* ds = F_ApuracaoIcmsIPI ? F_ApuracaoIcmsIPI->DS_MainTable : nullptr;
    QWidget* pagina = ui::makeScrollPage(TbsParametros);
    auto* grid = new QGridLayout(pagina);

    auto* gbResponsavel = cria<QGroupBox>(pagina, "gbResponsavel");
    auto* resp = new QFormLayout(gbResponsavel);
    edtNomeContador = campo(gbResponsavel, "edtNomeContador", ds, "NOME_CONTADOR");
    edtCpfContador = campo(gbResponsavel, "edtCpfContador", ds, "CPF_CONTADOR");
    edtCrcContador = campo(gbResponsavel, "edtCrcContador", ds, "CRC_CONTADOR");
    // The code is typed or chosen here and the name beside it is read only. b_entidadeClick and
    // edtEscritorioContabilidadeExit fill NOME from the code.
    edtEscritorioContabilidade =
        campo(gbResponsavel, "edtEscritorioContabilidade", ds, "ID_ENTIDADE_ESCRITORIO");
    edtEscritorioContabilidade->setMaximumWidth(100);
    b_entidade = cria<ui::SpeedButton>(gbResponsavel, "b_entidade");
    b_entidade->setText(QStringLiteral("..."));
    edtNomeEscritorio = campo(gbResponsavel, "edtNomeEscritorio", ds, "NOME", true);
    auto* escritorio = new QHBoxLayout;
    escritorio->addWidget(edtEscritorioContabilidade);
    escritorio->addWidget(b_entidade);
    escritorio->addWidget(edtNomeEscritorio, 1);
    // A label without text, also added to rotulosResumo. montaFechamento has a twin of this lambda
    // for its own page.
    auto rotulo = [this](QWidget* pai, const char* nome) {
        auto* l = cria<QLabel>(pai, nome);
        rotulosResumo << l;
        return l;
    };
    resp->addRow(rotulo(gbResponsavel, "lblNomeContador"), edtNomeContador);
    resp->addRow(rotulo(gbResponsavel, "lblCpfContador"), edtCpfContador);
    resp->addRow(rotulo(gbResponsavel, "lblCrcContador"), edtCrcContador);
    resp->addRow(rotulo(gbResponsavel, "lblEscritorioContabilidade"), escritorio);

    auto* gbEFD = cria<QGroupBox>(pagina, "gbEFD");
    auto* efd = new QFormLayout(gbEFD);
    edtPerfilEfd = campo(gbEFD, "edtPerfilEfd", ds, "PERFIL_EFD", true);
    edtVersaoEfd = campo(gbEFD, "edtVersaoEfd", ds, "VERSAO_EFD", true);
    edtGeraBloco1010 = campo(gbEFD, "edtGeraBloco1010", ds, "GERA_BLOCO_1010", true);
    for (QWidget* w : {static_cast<QWidget*>(edtPerfilEfd), static_cast<QWidget*>(edtVersaoEfd),
                       static_cast<QWidget*>(edtGeraBloco1010)}) {
        w->setMaximumWidth(80);
        pinta(w, CorCinza);
    }
    efd->addRow(rotulo(gbEFD, "lblPerfilEfd"), edtPerfilEfd);
    efd->addRow(rotulo(gbEFD, "lblVersaoEfd"), edtVersaoEfd);
    efd->addRow(rotulo(gbEFD, "lblGeraBloco1010"), edtGeraBloco1010);
    chkRegistro1400 = caixa(gbEFD, "chkRegistro1400", ds, "GERA_BLOCO_1400");
    efd->addRow(chkRegistro1400);
    chkGeraBlocoK = caixa(gbEFD, "chkGeraBlocoK", ds, "GERA_BLOCO_K");
    efd->addRow(chkGeraBlocoK);
    gbBlocoK = cria<QGroupBox>(gbEFD, "gbBlocoK");
    auto* blocoK = new QVBoxLayout(gbBlocoK);
    // Stores 0, 1 or 2, captioned Completo, Simplificado and Apenas registro de Saldos. The value
    // 2 matters elsewhere: rdgBlocoKCompletoClick locks the production grouping below it,
    // rdgTipoDocBlocoK, when that choice is made.
    rdgBlocoKCompleto = radios(gbBlocoK, "rdgBlocoKCompleto", ds, "BLOCO_K_COMPLETO", 3);
    rdgTipoDocBlocoK = radios(gbBlocoK, "rdgTipoDocBlocoK", ds, "TIPO_DOC_BLOCO_K", 3);
    BTN_Informacao = cria<ui::SpeedButton>(gbBlocoK, "BTN_Informacao");
    BTN_Informacao->setText(QStringLiteral("?"));
    auto* linhaK = new QHBoxLayout;
    linhaK->addWidget(rdgBlocoKCompleto);
    linhaK->addWidget(BTN_Informacao, 0, Qt::AlignTop);
    blocoK->addLayout(linhaK);
    blocoK->addWidget(rotulo(gbBlocoK, "lblProducaoPor"));
    blocoK->addWidget(rdgTipoDocBlocoK);
    efd->addRow(gbBlocoK);

    auto* gbAtividade = cria<QGroupBox>(pagina, "gbAtividade");
    auto* atividade = new QVBoxLayout(gbAtividade);
    rgpAtividade = radios(gbAtividade, "rgpAtividade", ds, "ATIVIDADE_PREPONDERANTE", 5);
    rgpAtividade->setFlat(true);
    atividade->addWidget(rgpAtividade);
    // The label and the combo share a panel so that rgpAtividadeClick can show or hide them
    // together. They appear for the first activity, and only under EFD layout 014.
    pnlClassificacaoEstabelecimento = cria<QFrame>(gbAtividade, "pnlClassificacaoEstabelecimento");
    auto* classificacao = new QVBoxLayout(pnlClassificacaoEstabelecimento);
    classificacao->setContentsMargins(0, 0, 0, 0);
    cmbClassificacaoEstabelecimento =
        cria<ui::LookupCombo>(pnlClassificacaoEstabelecimento, "cmbClassificacaoEstabelecimento");
    cmbClassificacaoEstabelecimento->setListSource(DsEFDClassificacaoEstabelecimento);
    cmbClassificacaoEstabelecimento->setKeyField(QStringLiteral("CODIGO"));
    cmbClassificacaoEstabelecimento->setListField(QStringLiteral("DESCRICAO_CLASSIFICACAO"));
    cmbClassificacaoEstabelecimento->setDataSource(ds);
    cmbClassificacaoEstabelecimento->setDataField(QStringLiteral("EFD_CLAS_ESTAB_IND"));
    classificacao->addWidget(rotulo(pnlClassificacaoEstabelecimento, "lblClassificacaoEstabelecimento"));
    classificacao->addWidget(cmbClassificacaoEstabelecimento);
    atividade->addWidget(pnlClassificacaoEstabelecimento);

    auto* gbRegistro1100 = cria<QGroupBox>(pagina, "gbRegistro1100");
    auto* r1100 = new QVBoxLayout(gbRegistro1100);
    rdgRegistro1100 = radios(gbRegistro1100, "rdgRegistro1100", ds, "UTILIZA_DATA_AVERBACAO_1100", 2, 2);
    rdgRegistro1100->setFlat(true);
    chkConsideracao1105_1110 =
        caixa(gbRegistro1100, "chkConsideracao1105_1110", ds, "CONSIDERA_NOTA_CANCELADA_1100");
    r1100->addWidget(rdgRegistro1100);
    r1100->addWidget(chkConsideracao1105_1110);

    auto* gbCreditoPresumido = cria<QGroupBox>(pagina, "gbCreditoPresumido");
    auto* presumido = new QVBoxLayout(gbCreditoPresumido);
    CK_GeraRegistro_c197 = caixa(gbCreditoPresumido, "CK_GeraRegistro_c197", ds, "GERA_REGISTRO_C197");
    presumido->addWidget(CK_GeraRegistro_c197);
    auto* gbSaidas = cria<QGroupBox>(gbCreditoPresumido, "gbSaidas");
    auto* saidas = new QVBoxLayout(gbSaidas);
    CK_SaidaCreditoRegistro_e110 =
        caixa(gbSaidas, "CK_SaidaCreditoRegistro_e110", ds, "SAIDA_CREDITO_REGISTRO_E110");
    CK_SaidaRegistro_e111 = caixa(gbSaidas, "CK_SaidaRegistro_e111", ds, "SAIDA_REGISTRO_E111");
    saidas->addWidget(CK_SaidaCreditoRegistro_e110);
    saidas->addWidget(CK_SaidaRegistro_e111);
    presumido->addWidget(gbSaidas);
    auto* gbDevolucoes = cria<QGroupBox>(gbCreditoPresumido, "gbDevolucoesSaida");
    auto* devolucoes = new QGridLayout(gbDevolucoes);
    // Each box stores the column its caption names.
    CK_DevolucaoSaidaDebito_e110 =
        caixa(gbDevolucoes, "CK_DevolucaoSaidaDebito_e110", ds, "DEVOLUCAO_SAIDA_CREDITO_E110");
    CK_DevolucaoSaidaCredito_e110 =
        caixa(gbDevolucoes, "CK_DevolucaoSaidaCredito_e110", ds, "DEVOLUCAO_SAIDA_DEBITO_E110");
    CK_DevolucaoSaida_e111 = caixa(gbDevolucoes, "CK_DevolucaoSaida_e111", ds, "DEVOLUCAO_SAIDA_E111");
    lblHistoricoDevolucaoSaida = cria<QLabel>(gbDevolucoes, "lblHistoricoDevolucaoSaida");
    // Open for typing when both return boxes, CK_DevolucaoSaidaDebito_e110 and
    // CK_DevolucaoSaidaCredito_e110, are ticked; atualizaHistoricoDevolucao decides it.
    DBEdt_HistoricoDevolucaoSaida =
        campo(gbDevolucoes, "DBEdt_HistoricoDevolucaoSaida", ds, "ID_HISTORICO_ICMS");
    DBEdt_HistoricoDevolucaoSaida->setMaximumWidth(80);
    SpB_HistoricoDevolucaoSaida = cria<ui::SpeedButton>(gbDevolucoes, "SpB_HistoricoDevolucaoSaida");
    SpB_HistoricoDevolucaoSaida->setText(QStringLiteral("..."));
    edtDescricaoHistoricoDevolucaoSaida =
        campo(gbDevolucoes, "edtDescricaoHistoricoDevolucaoSaida", ds, "DESCRICAO_HISTORICO_ICMS", true);
    pinta(edtDescricaoHistoricoDevolucaoSaida, CorCinza);
    devolucoes->addWidget(CK_DevolucaoSaidaDebito_e110, 0, 0, 1, 4);
    devolucoes->addWidget(CK_DevolucaoSaidaCredito_e110, 1, 0, 1, 4);
    devolucoes->addWidget(CK_DevolucaoSaida_e111, 2, 0, 1, 4);
    devolucoes->addWidget(lblHistoricoDevolucaoSaida, 3, 0);
    devolucoes->addWidget(DBEdt_HistoricoDevolucaoSaida, 3, 1);
    devolucoes->addWidget(SpB_HistoricoDevolucaoSaida, 3, 2);
    devolucoes->addWidget(edtDescricaoHistoricoDevolucaoSaida, 3, 3);
    devolucoes->setColumnStretch(3, 1);
    presumido->addWidget(gbDevolucoes);

    // Three columns, so that the page fits the height of a 768-pixel desktop.
    grid->addWidget(gbResponsavel, 0, 0);
    grid->addWidget(gbAtividade, 1, 0);
    grid->addWidget(gbRegistro1100, 2, 0);
    grid->addWidget(gbEFD, 0, 1, 3, 1);
    grid->addWidget(gbCreditoPresumido, 0, 2, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
}

// One lambda builds both invoice tabs, outbound on TabSheet2 and inbound on TabSheet3. It receives
// the members by reference or by address and fills them, so the grids, inner tabs and buttons
// named in the two calls at the end exist only after this method. saida chooses the date column:
// DATA_EMISSAO for outbound notes, DATA_SAIDA_ENTRADA for inbound ones.
void TF_ApuracaoIcmsIPIDetalhe::montaNotas() {
    auto monta = [this](QWidget* aba, const char* nomePagina, QTabWidget*& paginas, ui::GridTableView*& notas,
                        const char* nomeNotas, ui::DataSource* dsNotas, ui::GridTableView*& porUF,
                        const char* nomeUF, ui::DataSource* dsUF, ui::GridTableView*& porCFOP,
                        const char* nomeCFOP, ui::DataSource* dsCFOP, bool saida,
                        std::array<ui::SpeedButton**, 4> botoes, std::array<const char*, 4> nomesBotoes,
                        std::array<const char*, 3> exportar) {
        // "Exportar": the grid beside the button to a spreadsheet, when it has rows.
        const auto botaoExportar = [this](QWidget* pai, const char* nome, ui::GridTableView* const* grade) {
            // grade is the address of the member, not the grid itself, because the button is
            // created before the grid it exports. The pointer is followed at the click, when the
            // member has been filled; passing its value here would capture a grid that does not
            // exist yet.
            auto* b = cria<ui::SpeedButton>(pai, nome);
            b->setText(tr("Exportar"));
            b->setToolTip(tr("Exportar"));
            ui::connectGuarded(b, &QToolButton::clicked, this, [grade] {
                db::Dataset* ds = (*grade)->dataset();
                // A grid with no open dataset or no rows is passed over without a message.
                if (ds && ds->isOpen() && !ds->isEmpty())
                    ExportaGridExcel(*grade);
            });
            return b;
        };
        auto* layout = new QVBoxLayout(aba);
        paginas = cria<QTabWidget>(aba, nomePagina);
        layout->addWidget(paginas);
        auto* pagNotas = new QWidget(paginas);
        pagNotas->setObjectName(QLatin1String(nomePagina) + QStringLiteral("Notas"));
        auto* lNotas = new QVBoxLayout(pagNotas);
        auto* barra = new QHBoxLayout;
        // botoes holds addresses of members and nomesBotoes their object names, matched by
        // position: mark, unmark, invert, presumed credit. The constructor connects these buttons
        // afterwards.
        for (size_t i = 0; i < botoes.size(); ++i) {
            *botoes[i] = cria<ui::SpeedButton>(pagNotas, nomesBotoes[i]);
            barra->addWidget(*botoes[i]);
        }
        barra->addStretch(1);
        barra->addWidget(botaoExportar(pagNotas, exportar[0], &notas));
        lNotas->addLayout(barra);
        std::initializer_list<std::pair<const char*, const char*>> comuns = {
            {"SELECIONADO", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Sel.")},
            {"CONFERIDO_ICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Conferido")},
            {"DOCUMENTO", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Documento")},
            {"SERIE", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Série")},
            {"MODELO", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Modelo")},
            {saida ? "DATA_EMISSAO" : "DATA_SAIDA_ENTRADA", "Data"},
            {"COD_PART", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Participante")},
            {"UF", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "UF")},
            {"CFOP", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "CFOP")},
            {"NUMERO_ITEM", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Item")},
            {"CODIGO_PRODUTO", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Produto")},
            {"DESCRICAO", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Descrição")},
            {"VALOR_CONTABIL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Valor Contábil")},
            {"BASE_CALCULO_ICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Base ICMS")},
            {"ALIQUOTA_ICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Alíq. ICMS")},
            {"VALOR_ICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Valor ICMS")},
            {"VALOR_ICMS_ISENTAS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Isentas")},
            {"VALOR_ICMS_OUTRAS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Outras")},
            {"VLR_IPI_ITEM", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Valor IPI")},
            {"VALOR_ICMS_ST", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Valor ICMS ST")},
            {"BASE_CREDITO_PRESUMIDO",
             QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Base Créd. Presumido")},
            {"ALIQUOTA_CREDITO_PRESUMIDO",
             QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Alíq. Créd. Presumido")},
            {"VALOR_CREDITO_PRESUMIDO",
             QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Valor Créd. Presumido")},
            {"COD_AJUSTE_CREDITO_PRESUMIDO",
             QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Cód. Ajuste Créd. Presumido")},
            {"ID_HISTORICO_CRED_PRESUMIDO", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Histórico")},
            {"DESCRICAO_HIST_CRED_PRESUMIDO",
             QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Descrição Histórico")},
            {"COD_AJUSTE_PRESUMIDO_APURACAO",
             QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Cód. Ajuste Apuração")},
            {"CONTA_CONTABIL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Conta Contábil")}};
        notas = grade(pagNotas, nomeNotas, dsNotas, comuns);
        // Editing is turned on for the grid and then taken back column by column, which leaves the
        // selection box as the one cell open to the user. For an open period PageControl1Change
        // later opens the three presumed-credit code columns as well.
        notas->setEditing(true);
        for (ui::GridColumn* c : notas->columns())
            c->setReadOnly(c->fieldName() != QLatin1String("SELECIONADO"));
        // The column found is used without a test for null, so each name here has to be present in
        // comuns; removing a column from that list means removing it here too.
        for (const char* valor : {"VALOR_CONTABIL", "BASE_CALCULO_ICMS", "VALOR_ICMS", "VALOR_ICMS_ISENTAS",
                                  "VALOR_ICMS_OUTRAS", "VLR_IPI_ITEM", "VALOR_ICMS_ST", "BASE_CREDITO_PRESUMIDO",
                                  "VALOR_CREDITO_PRESUMIDO"})
            notas->columnByFieldName(QLatin1String(valor))->setMoney();
        // Addressed by position: SELECIONADO and CONFERIDO_ICMS must stay the first two entries of
        // comuns, or other columns would turn into check boxes.
        notas->column(0)->setCheckBox(true);
        notas->column(1)->setCheckBox(true);
        lNotas->addWidget(notas, 1);
        paginas->addTab(pagNotas, QString());

        auto* pagResumo = new QWidget(paginas);
        pagResumo->setObjectName(QLatin1String(nomePagina) + QStringLiteral("Resumo"));
        auto* lResumo = new QVBoxLayout(pagResumo);
        // A summary of the notes by one key (UF, CFOP): its group box and grid, with the same figures.
        const auto resumoPor = [pagResumo, &botaoExportar](const char* nome, ui::DataSource* ds,
                                                           const char* chave, const char* titulo,
                                                           QGroupBox*& grupo, const char* nomeExportar,
                                                           ui::GridTableView*& destino) {
            // The name is built from the grid's, for example cxGridUFSaida gives
            // cxGridUFSaidaGrupo. retranslateUi finds the box under that name to give it its
            // title.
            grupo = new QGroupBox(pagResumo);
            grupo->setObjectName(QLatin1String(nome) + QStringLiteral("Grupo"));
            auto* layout = new QVBoxLayout(grupo);
            auto* barra = new QHBoxLayout;
            barra->addStretch(1);
            barra->addWidget(botaoExportar(grupo, nomeExportar, &destino));
            layout->addLayout(barra);
            ui::GridTableView* g =
                grade(grupo, nome, ds,
                      {{chave, titulo},
                       {"VALOR_CONTABIL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Valor Contábil")},
                       {"BASE_CALCULO_ICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Base Cálculo")},
                       {"VALOR_ICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "ICMS")},
                       {"VALOR_ICMS_ISENTAS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Isentas")},
                       {"VALOR_ICMS_OUTRAS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Outras")},
                       {"VLR_IPI_ITEM", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "IPI")},
                       {"VALOR_ICMS_ST", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "ICMS ST")}});
            // The key column, UF or CFOP, is shown as it is and the rest as money. A CFOP
            // formatted as an amount would read as a figure.
            for (ui::GridColumn* c : g->columns())
                c->setMoney(c->fieldName() != QLatin1String(chave));
            g->setColumnAutoWidth(true);
            layout->addWidget(g);
            return g;
        };
        QGroupBox* gbUF = nullptr;
        QGroupBox* gbCFOP = nullptr;
        // porUF goes in twice for a reason: the last argument gives the export button the member's
        // address, while the grid itself comes back as the return value and is stored in that
        // member.
        porUF = resumoPor(nomeUF, dsUF, "UF", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "UF"), gbUF,
                          exportar[1], porUF);
        porCFOP = resumoPor(nomeCFOP, dsCFOP, "CFOP", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "CFOP"),
                            gbCFOP, exportar[2], porCFOP);
        lResumo->addWidget(gbUF);
        lResumo->addWidget(gbCFOP);
        paginas->addTab(pagResumo, QString());
    };
    // The last list names the export buttons in a fixed order: the notes grid, the summary by UF,
    // the summary by CFOP. The flag before the button lists marks this call as the outbound side.
    monta(TabSheet2, "pgDebitos", pgDebitos, cxGridNotasSaida, "cxGridNotasSaida", DsNotaSaidaICMS,
          cxGridUFSaida, "cxGridUFSaida", DsUF_SAIDA, cxGridCFOPSaida, "cxGridCFOPSaida", DsCFOP_SAIDA, true,
          {&SpdB_SelecionarTodos_Debito, &SpdB_DesmarcarTodos_Debito, &SpdB_InverterSelecao_Debito,
           &SpdB_CreditoPresumido_Debito},
          {"SpdB_SelecionarTodos_Debito", "SpdB_DesmarcarTodos_Debito", "SpdB_InverterSelecao_Debito",
           "SpdB_CreditoPresumido_Debito"},
          {"btnExportaExcel", "SpeedButton2", "SpeedButton1"});
    monta(TabSheet3, "PageControlEntradas", PageControlEntradas, cxGridNotasEntrada, "cxGridNotasEntrada",
          DsNotaEntradaICMS, cxGridUFEntrada, "cxGridUFEntrada", DsUF_ENTRADA, cxGridCFOPEntrada,
          "cxGridCFOPEntrada", DsCFOP_ENTRADA, false,
          {&SpdB_SelecionarTodos_Credito, &SpdB_DesmarcarTodos_Credito, &SpdB_InverterSelecao_Credito,
           &SpdB_CreditoPresumido_Credito},
          {"SpdB_SelecionarTodos_Credito", "SpdB_DesmarcarTodos_Credito", "SpdB_InverterSelecao_Credito",
           "SpdB_CreditoPresumido_Credito"},
          {"SpeedButton6", "SpeedButton7", "SpeedButton8"});
}

// Builds the tab with the partial periods of this principal. The buttons, the context menu and a
// double click lead to the same handlers, and the rows come from Q_ApuracaoParcial, opened by
// abreParciais.
void TF_ApuracaoIcmsIPIDetalhe::montaParcial() {
    auto* layout = new QVBoxLayout(TabApuracaoParcial);
    auto* barra = new QHBoxLayout;
    B_IncluiApuracaoParcial = cria<ui::SpeedButton>(TabApuracaoParcial, "B_IncluiApuracaoParcial");
    B_ModificaApuracaoParcial = cria<ui::SpeedButton>(TabApuracaoParcial, "B_ModificaApuracaoParcial");
    B_ExcluiApuracaoParcial = cria<ui::SpeedButton>(TabApuracaoParcial, "B_ExcluiApuracaoParcial");
    barra->addWidget(B_IncluiApuracaoParcial);
    barra->addWidget(B_ModificaApuracaoParcial);
    barra->addWidget(B_ExcluiApuracaoParcial);
    barra->addStretch(1);
    layout->addLayout(barra);
    cxGridApuracaoParcial =
        grade(TabApuracaoParcial, "cxGridApuracaoParcial", DsApuracaoParcial,
              {{"ID_APURACAO_ICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Código")},
               {"TIPO", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Tipo")},
               {"DATA_INICIAL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Data Inicial")},
               {"DATA_FINAL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Data Final")},
               {"VALOR_SAIDA", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Valor Saída")},
               {"TOTAL_DEBITO", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Total Débito")},
               {"VALOR_ENTRADA", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Valor Entrada")},
               {"TOTAL_CREDITO", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Total Crédito")},
               {"SALDO_DEVEDOR", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Saldo Devedor")},
               {"DEDUCAO", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Dedução")},
               {"IMPOSTO_RECOLHER", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Imposto Recolher")},
               {"Estado", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Estado")}});
    for (int i = 0; i < cxGridApuracaoParcial->columnCount(); ++i) {
        ui::GridColumn* c = cxGridApuracaoParcial->column(i);
        c->setReadOnly(true);
        c->setHeaderAlignment(Qt::AlignCenter);
    }
    // These amounts are also totalled in the footer, so the sum of the partials can be compared
    // with the principal. columnByFieldName is used without a null test: a name listed here must
    // be among the columns above.
    for (const char* soma : {"VALOR_SAIDA", "TOTAL_DEBITO", "VALOR_ENTRADA", "TOTAL_CREDITO", "SALDO_DEVEDOR",
                             "DEDUCAO", "IMPOSTO_RECOLHER"}) {
        ui::GridColumn* c = cxGridApuracaoParcial->columnByFieldName(QLatin1String(soma));
        c->setMoney();
        c->setFooterSum(true);
    }
    cxGridApuracaoParcial->setColumnAutoWidth(true);
    cxGridApuracaoParcial->setContextMenuPolicy(Qt::CustomContextMenu);
    // For an item view the requested point is relative to the viewport, not to the widget with its
    // header, so it is mapped through the viewport. Mapping it through the grid would open the
    // menu too high by the height of the header.
    ui::connectGuarded(
        cxGridApuracaoParcial, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { PopupMenu2->popup(cxGridApuracaoParcial->viewport()->mapToGlobal(at)); });
    layout->addWidget(cxGridApuracaoParcial, 1);
}

// Builds the closing page. montaResumos and montaResultado supply the state summaries and the ICMS
// and IPI result; this method places them and keeps the controls that have to be locked later. As
// on the other pages, most captions wait for retranslateUi.
void TF_ApuracaoIcmsIPIDetalhe::montaFechamento() {
    ui::DataSource* ds = F_ApuracaoIcmsIPI ? F_ApuracaoIcmsIPI->DS_MainTable : nullptr;
    QWidget* pagina = ui::makeScrollPage(TabSheet4);
    auto* colunas = new QHBoxLayout(pagina);

    // Left column: the run, the closing, the files and, under them, the state summaries; right column: the
    // ICMS and IPI summary and the warning of inconsistent documents. So every figure and every closing
    // button shows at once on a 1366 x 768 desktop.
    auto* esquerda = new QVBoxLayout;
    auto* botoes = new QHBoxLayout;
    btnApurar = cria<ui::PushButton>(pagina, "btnApurar");
    btnImprimirApuracao = cria<ui::PushButton>(pagina, "btnImprimirApuracao");
    botoes->addWidget(btnApurar);
    botoes->addWidget(btnImprimirApuracao);
    auto* gbUltima = cria<QGroupBox>(pagina, "gbUltimaApuracao");
    auto* ultima = new QHBoxLayout(gbUltima);
    edtDataApuracao = campo(gbUltima, "edtDataApuracao", ds, "DATA_APURACAO", true);
    edtUsuarioApuracao = campo(gbUltima, "edtUsuarioApuracao", ds, "USUARIO_APURACAO", true);
    ultima->addWidget(edtDataApuracao);
    ultima->addWidget(edtUsuarioApuracao);
    botoes->addWidget(gbUltima, 1);
    esquerda->addLayout(botoes);
    auto* gbFechamento = cria<QGroupBox>(pagina, "gbFechamento");
    auto* fechamento = new QHBoxLayout(gbFechamento);
    auto rotulo = [this](QWidget* pai, const char* nome) {
        auto* l = cria<QLabel>(pai, nome);
        rotulosResumo << l;
        return l;
    };
    edtUsuarioFechamento = campo(gbFechamento, "edtUsuarioFechamento", ds, "USUARIO_FECHAMENTO", true);
    edtDataFechamento = campo(gbFechamento, "edtDataFechamento", ds, "DATA_FECHAMENTO", true);
    btnReabrir = cria<ui::PushButton>(gbFechamento, "btnReabrir");
    fechamento->addWidget(rotulo(gbFechamento, "lblUsuarioFechamento"));
    fechamento->addWidget(edtUsuarioFechamento);
    fechamento->addWidget(rotulo(gbFechamento, "lblDataFechamento"));
    fechamento->addWidget(edtDataFechamento);
    fechamento->addWidget(btnReabrir);
    esquerda->addWidget(gbFechamento);
    auto* gbArquivos = cria<QGroupBox>(pagina, "gbArquivos");
    auto* arquivos = new QVBoxLayout(gbArquivos);
    PgcArquivos = cria<QTabWidget>(gbArquivos, "PgcArquivos");
    // Describes one file tab. caminho is the address of the member that receives the path edit;
    // diretorio and gerar are the object names of the two buttons. titulo does triple duty: tab
    // caption, ending of the label names, and the kind handed to GerarArquivoClick and
    // DiretorioClick, so changing it changes what those handlers receive.
    struct Aba {
        const char* nome;
        const char* titulo;
        ui::Edit** caminho;
        const char* nomeCaminho;
        const char* diretorio;
        const char* gerar;
        const char* carimbo; // the kind word of the row's USUARIO_GERACAO_/DATA_GERACAO_ columns
    };
    const Aba abas[] = {
        {"tbsEFD", "EFD", &EdtSalvarEmEFD, "EdtSalvarEmEFD", "b_diretorioEFD", "SpeedButton10", "EFD"},
        {"tbsSintegra", "Sintegra", &EdtSalvarEmSintegra, "EdtSalvarEmSintegra", "b_diretorioSintegra",
         "SpeedButton12", "SINTEGRA"},
        {"tbsGIA", "GIA", &EdtSalvarEmGIA, "EdtSalvarEmGIA", "b_diretorioGIA", "b_GerarArquivoGIA", "GIA"},
        {"tbsDMA", "DMA", &EdtSalvarEmDma, "EdtSalvarEmDma", "b_diretorioDMA", "b_GerarArquivoDMA", "DMA"},
        {"tbsDIME", "DIME", &EdtSalvarEmDIME, "EdtSalvarEmDIME", "b_diretorioDIME", "b_GerarArquivoDIME",
         "DIME"},
        {"tbsPGVAT", "PGVAT", &EdtSalvarEmPGVAT, "EdtSalvarEmPGVAT", "b_diretorioPGVAT",
         "b_GerarArquivoPGVAT", "PGVAT"},
        {"tbsDIEF", "DIEF", &edtSalvarEmDIEF, "edtSalvarEmDIEF", "b_DiretorioDIEF", "b_GerarArquivoDIEF",
         "DIEF"},
    };
    // A new kind of file takes one more row in abas, plus its two stamp columns in the period's
    // query. The Sintegra row, for instance, yields the label lblSalvarEm_Sintegra and, from its
    // stamp word, the fields USUARIO_GERACAO_SINTEGRA and DATA_GERACAO_SINTEGRA.
    for (const Aba& a : abas) {
        auto* aba = cria<QWidget>(PgcArquivos, a.nome);
        auto* g = new QGridLayout(aba);
        auto* l = new QHBoxLayout;
        g->addLayout(l, 0, 0);
        l->addWidget(rotulo(aba, (std::string("lblSalvarEm_") + a.titulo).c_str()));
        *a.caminho = cria<ui::Edit>(aba, a.nomeCaminho);
        l->addWidget(*a.caminho, 1);
        auto* dir = cria<ui::SpeedButton>(aba, a.diretorio);
        dir->setText(QStringLiteral("..."));
        l->addWidget(dir);
        auto* gerar = cria<ui::PushButton>(aba, a.gerar);
        l->addWidget(gerar);
        // "Última geração": who generated the file last, and when.
        auto* carimbo = new QHBoxLayout;
        g->addLayout(carimbo, 1, 0);
        carimbo->addWidget(rotulo(aba, (std::string("lblUltimaGeracao_") + a.titulo).c_str()));
        // The column names are put together from the stamp word and not from titulo, because the
        // two may differ in case: Sintegra on the tab, SINTEGRA in the columns.
        const std::string usuario = std::string("USUARIO_GERACAO_") + a.carimbo;
        const std::string data = std::string("DATA_GERACAO_") + a.carimbo;
        carimbo->addWidget(campo(aba, ("edt" + usuario).c_str(), ds, usuario.c_str(), true), 1);
        carimbo->addWidget(campo(aba, ("edt" + data).c_str(), ds, data.c_str(), true), 1);
        // The click handlers outlive abas, which is local to this method. They capture this copy
        // by value instead of a reference to the entry.
        const QString arquivo = QString::fromUtf8(a.titulo);
        ui::connectGuarded(gerar, &QPushButton::clicked, this,
                           [this, arquivo] { GerarArquivoClick(arquivo); });
        ui::connectGuarded(dir, &QToolButton::clicked, this, [this, arquivo] { DiretorioClick(arquivo); });
        PgcArquivos->addTab(aba, QString::fromUtf8(a.titulo));
    }
    arquivos->addWidget(PgcArquivos);
    SaveDialog1 = cria<QFileDialog>(this, "SaveDialog1");
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setDefaultSuffix(QStringLiteral("TXT"));
    SaveDialog1->setNameFilters({QStringLiteral("Arquivo Texto (*.txt *.TXT)"), QStringLiteral("Todos (*)")});
    // The generators replace an older file without asking.
    SaveDialog1->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    esquerda->addWidget(gbArquivos);
    // Creates cxPageControl1, which the next line places, so the call cannot move below it.
    montaResumos();
    esquerda->addWidget(cxPageControl1, 1);
    colunas->addLayout(esquerda, 1);

    auto* direita = new QVBoxLayout;
    GrpResultadoApuracao = cria<QGroupBox>(pagina, "GrpResultadoApuracao");
    auto* resultado = new QVBoxLayout(GrpResultadoApuracao);
    Panel12 = cria<QWidget>(GrpResultadoApuracao, "Panel12");
    auto* painel = new QGridLayout(Panel12);
    painel->setContentsMargins(0, 0, 0, 0);
    painel->setVerticalSpacing(2);
    // The result panel is built by code shared through resumo_apuracao. The first callback
    // collects its labels, the second sends a click on one of its "Detalhes" links to
    // DetalheAjusteClick. The returned payment controls are kept in members because
    // AtivaDesativaCampos enables and colours them.
    const resumo_apuracao::PagamentoIcms pagamento = resumo_apuracao::montaResultado(
        Panel12, painel, DsResumo, ds, DsTabelaObrigacaoIcms, "Label32",
        [this](QLabel* l) { rotulosResumo << l; }, [this](const QString& nome) { DetalheAjusteClick(nome); });
    dbeCodigoReceita = pagamento.dbeCodigoReceita;
    ddeDataVencimentoIcms = pagamento.ddeDataVencimentoIcms;
    rcbCodigoObrigacaoIcms = pagamento.rcbCodigoObrigacaoIcms;
    resultado->addWidget(Panel12);
    direita->addWidget(GrpResultadoApuracao);
    // The warning that the run found inconsistent documents stands under the result it concerns.
    pnlPeriodoInconsistencia = cria<QLabel>(pagina, "pnlPeriodoInconsistencia");
    corDaFonte(pnlPeriodoInconsistencia, Qt::red);
    btnVisualizarDocInconsistencias = cria<ui::PushButton>(pagina, "btnVisualizarDocInconsistencias");
    auto* inconsistencia = new QHBoxLayout;
    inconsistencia->addWidget(pnlPeriodoInconsistencia);
    inconsistencia->addWidget(btnVisualizarDocInconsistencias);
    inconsistencia->addStretch(1);
    direita->addLayout(inconsistencia);
    // Both start hidden. PageControl1Change shows them through AtualizaPainelInconsistencia when
    // the closing tab is opened for a period that has been assessed and has inconsistent
    // documents.
    pnlPeriodoInconsistencia->hide();
    btnVisualizarDocInconsistencias->hide();
    direita->addStretch(1);
    colunas->addLayout(direita);
}

// Builds the state summary tabs with one lambda. Its optional parts cover the differences:
// FUNDEINFRA passes no revenue code, and neither FUNDERSUL nor FUNDEINFRA passes adjustment links.
// TabSheet4Show later hides the tabs that do not apply to the period.
void TF_ApuracaoIcmsIPIDetalhe::montaResumos() {
    cxPageControl1 = cria<QTabWidget>(TabSheet4, "cxPageControl1");
    auto aba = [this](const char* nome, const char* titulo, QGroupBox*& painel, const char* nomePainel) {
        auto* w = cria<QWidget>(cxPageControl1, nome);
        auto* l = new QVBoxLayout(w);
        // The tab's frame already sets the summary apart: its rows get the room of the page's margins.
        l->setContentsMargins(3, 0, 3, 3);
        painel = cria<QGroupBox>(w, nomePainel);
        l->addWidget(painel);
        cxPageControl1->addTab(w, QString::fromUtf8(titulo));
        return w;
    };
    tbsICMSST = aba("tbsICMSST", "ICMS ST", pnlResumoST, "pnlResumoST");
    tbsDIFAL = aba("tbsDIFAL", "DIFAL", pnlResumoDIFAL, "pnlResumoDIFAL");
    tbsFCP = aba("tbsFCP", "FCP", pnlResumoFCP, "pnlResumoFCP");
    tbsFundersul = aba("tbsFundersul", "FUNDERSUL", pnlResumoFundersul, "pnlResumoFundersul");
    tbsFundeInfra = aba("tbsFundeInfra", "FUNDEINFRA", pnlResumoFundeinfra, "pnlResumoFundeinfra");

    // Each summary: its rows (one per state) and, below, the payment fields of the current row.
    auto resumo = [this](QGroupBox* painel, ui::GridTableView*& g, const char* nomeGrade, ui::DataSource* ds,
                         std::initializer_list<std::pair<const char*, const char*>> colunas,
                         ui::LookupCombo*& combo, const char* nomeCombo, ui::DBEdit** receita,
                         const char* nomeReceita, ui::DBDateEdit*& vencimento, const char* nomeVencimento,
                         const char* campoVencimento,
                         std::initializer_list<std::pair<const char*, const char*>> links = {}) {
        // The rows take the whole width of the page, so that most amounts show without scrolling sideways;
        // the "Detalhes" links follow in two lines (the debit side's adjustments and the deductions, then the
        // credit side's), and the payment fields under them.
        auto* l = new QVBoxLayout(painel);
        g = grade(painel, nomeGrade, ds, colunas);
        // The amounts as money; the state and the due date are shown as they are.
        for (ui::GridColumn* c : g->columns())
            if (c->fieldName() != QLatin1String("UF") && c->fieldName() != QLatin1String("DATA_VENCIMENTO"))
                c->setMoney();
        // Each column as wide as its title and a large amount, the last one filling the rest: a summary of
        // many columns scrolls sideways instead of cutting its figures short.
        g->horizontalHeader()->setMinimumSectionSize(
            g->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999,99")) + 12);
        g->applyBestFit();
        g->horizontalHeader()->setStretchLastSection(true);
        // A state summary's state stays beside its amounts when they scroll sideways.
        if (g->column(0) && g->column(0)->fieldName() == QLatin1String("UF"))
            g->setFixedColumns(1);
        l->addWidget(g, 1);
        if (links.size() > 0) {
            auto* detalhes = new QGridLayout;
            detalhes->setVerticalSpacing(2);
            // Where each link stands: line and pair.
            static constexpr std::pair<int, int> lugar[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 2}};
            // A summary passes either no links or exactly as many as there are places in lugar.
            // The assertion works in debug builds alone; in a release build a longer list would
            // read past the end of the table.
            Q_ASSERT(links.size() == std::size(lugar));
            int i = 0;
            for (const auto& [nome, titulo] : links) {
                // A pair takes two columns and a gap: label at 3 * par, link at 3 * par + 1. The
                // fifth link, the deductions, stands at {0, 2}, so its label goes to column 6 and
                // its link to column 7 of the first line.
                const auto [linha, par] = lugar[i++];
                detalhes->addWidget(
                    new QLabel(QCoreApplication::translate("TF_ApuracaoIcmsIPIDetalhe", titulo), painel),
                    linha, 3 * par);
                // The link's object name is also the key that linkAjuste looks up after a click.
                // The name is copied into the lambda by an init capture, since a structured
                // binding cannot be captured directly before C++20. The pointer stays valid
                // because the names are string literals.
                detalhes->addWidget(
                    new LinkDetalhes(painel, nome,
                                     [this, nome = nome] { DetalheAjusteClick(QLatin1String(nome)); }),
                    linha, 3 * par + 1);
            }
            // A gap between the pairs of a line.
            for (const int vao : {2, 5})
                detalhes->setColumnMinimumWidth(vao, 12);
            // Column 8 lies just past the last pair, in columns 6 and 7, and takes the spare
            // width, which keeps the pairs together on the left.
            detalhes->setColumnStretch(8, 1);
            l->addLayout(detalhes);
        }
        auto* pagamento = new QGridLayout;
        combo = obrigacao(painel, nomeCombo, ds);
        combo->setMinimumWidth(320);
        pagamento->addWidget(new QLabel(tr("Código Obrigação"), painel), 0, 0);
        pagamento->addWidget(combo, 0, 1, 1, 3);
        // The next free column of the second line. With a revenue code its label and edit take 0
        // and 1 and the due date 2 and 3; without one, as for FUNDEINFRA, the due date moves to 0
        // and 1.
        int coluna = 0;
        if (receita) {
            *receita = campo(painel, nomeReceita, ds, "CODIGO_RECEITA_EFD");
            (*receita)->setMaximumWidth(110);
            pagamento->addWidget(new QLabel(tr("Código Receita"), painel), 1, coluna++);
            pagamento->addWidget(*receita, 1, coluna++);
        }
        // The field differs by summary: ST, DIFAL and FCP keep the date in
        // DATA_VENCIMENTO_RECOLHER, the two funds in DATA_VENCIMENTO.
        vencimento = campoData(painel, nomeVencimento, ds, campoVencimento);
        pagamento->addWidget(new QLabel(tr("Data Vencimento"), painel), 1, coluna++);
        pagamento->addWidget(vencimento, 1, coluna);
        pagamento->setColumnStretch(4, 1);
        l->addLayout(pagamento);
    };
    resumo(pnlResumoST, grdResumoST, "grdResumoST", DsResumoIcmsST,
           {{"UF", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "UF")},
            {"VALOR_IMPOSTO_ICMS_DEBITO", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Débito")},
            {"OUTROS_DEBITOS_ICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Outros Débitos")},
            {"ESTORNOS_CREDITO_ICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Estorno Créditos")},
            {"TOTAL_DEBITO_IMPOSTO_ICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Total Débito")},
            {"VALOR_IMPOSTO_ICMS_CREDITO", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Crédito")},
            {"OUTROS_CREDITO_ICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Outros Créditos")},
            {"ESTORNOS_DEBITO_ICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Estorno Débitos")},
            {"DEVOLUCAO_ICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Devoluções")},
            {"SALDO_CREDOR_ICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Saldo Credor Anterior")},
            {"TOTAL_CREDITO_IMPOSTO_ICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Total Crédito")},
            {"SALDO_DEVEDOR_ICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Saldo Devedor")},
            {"DEDUCAO_ICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Deduções")},
            {"IMPOSTO_RECOLHER_ICMS", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Imposto a Recolher")},
            {"SALDOCR_TRANS_SEGUINTE_ICMS",
             QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Saldo Credor a Transportar")}},
           rcbCodigoObrigacaoSt, "rcbCodigoObrigacaoSt", &dbeCodigoReceitaSt, "dbeCodigoReceitaSt",
           ddeDataVencimentoST, "ddeDataVencimentoST", "DATA_VENCIMENTO_RECOLHER",
           {{"lblDetalheDebitosST", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Outros Débitos")},
            {"lblDetalheEstornoCreditoST",
             QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Estorno de Créditos")},
            {"lblDetalheCreditosST", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Outros Créditos")},
            {"lblDetalheEstornoCreditosST",
             QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Estorno de Débitos")},
            {"lblDetalheDeducoesST", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Deduções")}});
    // Used for both DIFAL and FCP, as their queries return the same column names. That is why
    // CarregaTela reads IMPOSTO_RECOLHER_DIFAL from the FCP query too.
    const std::initializer_list<std::pair<const char*, const char*>> difal = {
        {"UF", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "UF")},
        {"VALOR_IMPOSTO_DIFAL_DEBITO", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Débito")},
        {"OUTROS_DEBITOS_DIFAL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Outros Débitos")},
        {"ESTORNOS_CREDITO_DIFAL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Estorno Créditos")},
        {"TOTAL_DEBITO_IMPOSTO_DIFAL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Total Débito")},
        {"VALOR_IMPOSTO_DIFAL_CREDITO", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Crédito")},
        {"OUTROS_CREDITO_DIFAL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Outros Créditos")},
        {"ESTORNOS_DEBITO_DIFAL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Estorno Débitos")},
        {"DEVOLUCAO_DIFAL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Devoluções")},
        {"SALDO_CREDOR_DIFAL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Saldo Credor Anterior")},
        {"TOTAL_CREDITO_IMPOSTO_DIFAL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Total Crédito")},
        {"SALDO_DEVEDOR_DIFAL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Saldo Devedor")},
        {"DEDUCAO_DIFAL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Deduções")},
        {"IMPOSTO_RECOLHER_DIFAL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Imposto a Recolher")},
        {"SALDOCR_TRANS_SEGUINTE_DIFAL",
         QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Saldo Credor a Transportar")}};
    resumo(
        pnlResumoDIFAL, grdResumoDIFAL, "grdResumoDIFAL", DsResumoDIFAL, difal, cmbCodigoObrigadoDIFAL,
        "cmbCodigoObrigadoDIFAL", &edtCodigoReceitaDIFAL, "edtCodigoReceitaDIFAL", edtDataVencimentoDIFAL,
        "edtDataVencimentoDIFAL", "DATA_VENCIMENTO_RECOLHER",
        {{"lblDetalheDebitoDIFAL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Outros Débitos")},
         {"lblDetalheEstornoCreditoDIFAL",
          QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Estorno de Créditos")},
         {"lblDetalheOutrosCreditosDIFAL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Outros Créditos")},
         {"lblDetalheEstornoDebitoDIFAL",
          QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Estorno de Débitos")},
         {"lblDetalheDeducoesDIFAL", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Deduções")}});
    // Plain as they look, Label27 to Label31 are the keys by which linkAjuste recognises the FCP
    // lists. Renaming one here alone would make its link do nothing, because DetalheAjusteClick
    // ignores an unknown name.
    resumo(pnlResumoFCP, grdResumoFCP, "grdResumoFCP", DsResumoFCP, difal, cmbCodigoObrigadoFCP,
           "cmbCodigoObrigadoFCP", &edtCodigoReceitaFCP, "edtCodigoReceitaFCP", edtDataVencimentoFCP,
           "edtDataVencimentoFCP", "DATA_VENCIMENTO_RECOLHER",
           {{"Label27", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Outros Débitos")},
            {"Label28", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Estorno de Créditos")},
            {"Label29", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Outros Créditos")},
            {"Label30", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Estorno de Débitos")},
            {"Label31", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Deduções")}});
    resumo(pnlResumoFundersul, grdResumoFundersul, "grdResumoFundersul", DsResumoFundersul,
           {{"VALOR", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Valor")},
            {"DATA_VENCIMENTO", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Data Vencimento")}},
           RxDBComboBox1, "RxDBComboBox1", &DBEdit1, "DBEdit1", DBDateEdit1, "DBDateEdit1",
           "DATA_VENCIMENTO");
    resumo(pnlResumoFundeinfra, grdResumoFundeinfra, "grdResumoFundeinfra", DsResumoFundeinfra,
           {{"VALOR", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Valor")},
            {"DATA_VENCIMENTO", QT_TRANSLATE_NOOP("TF_ApuracaoIcmsIPIDetalhe", "Data Vencimento")}},
           cmbCodigoObrigacaoFundeinfra, "cmbCodigoObrigacaoFundeinfra", nullptr, nullptr, DBDateEdit2,
           "DBDateEdit2", "DATA_VENCIMENTO");
    // The FUNDERSUL revenue code and obligation come from the company's parameters.
    RxDBComboBox1->setEnabled(false);
    // AtivaDesativaCampos leaves this control and RxDBComboBox1 out when it enables the payment
    // fields, so the locks set here last.
    DBEdit1->setReadOnly(true);
    cmbCodigoObrigacaoFundeinfra->setEnabled(false);
    for (ui::LookupCombo* c : {cmbCodigoObrigadoDIFAL, cmbCodigoObrigadoFCP})
        c->view()->setMinimumWidth(500);
}

// Sets the texts that the building methods left blank and can run again at a change of language.
// Titles of grid columns are not set here: grade translates them once, when the grid is made.
void TF_ApuracaoIcmsIPIDetalhe::retranslateUi() {
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Apuração ICMS e IPI - Detalhe"));
    // Looks for a label with that name first, then for a group box. A name that matches neither is
    // passed over silently, so a mistyped name shows up as a missing caption and not as an error.
    auto texto = [this](const char* nome, const QString& t) {
        if (auto* l = findChild<QLabel*>(QLatin1String(nome)))
            l->setText(t);
        else if (auto* g = findChild<QGroupBox*>(QLatin1String(nome)))
            g->setTitle(t);
    };
    texto("lblApuracao", tr("Apuração"));
    texto("lblDataInicial", tr("Data Inicial"));
    texto("lblDataFinal", tr("Data Final"));
    GpB_ApuracaoConsolidada->setTitle(tr("  Apuração Consolidada por CNPJ"));
    PageControl1->setTabText(0, tr("Parâmetros"));
    PageControl1->setTabText(1, tr("Débitos"));
    PageControl1->setTabText(2, tr("Créditos"));
    PageControl1->setTabText(3, tr("Apuração Parcial"));
    PageControl1->setTabText(4, tr("Fechamento"));

    texto("gbResponsavel", tr("Responsável"));
    texto("lblNomeContador", tr("Contador"));
    texto("lblCpfContador", tr("CPF"));
    texto("lblCrcContador", tr("CRC"));
    texto("lblEscritorioContabilidade", tr("Escritório Contabilidade"));
    texto("gbEFD", tr(" EFD "));
    texto("lblPerfilEfd", tr("Perfil"));
    texto("lblVersaoEfd", tr("Versão"));
    texto("lblGeraBloco1010", tr("Gera Bloco 1010"));
    chkRegistro1400->setText(tr("Gera Registro 1400"));
    chkGeraBlocoK->setText(tr("Gerar Bloco K"));
    rdgBlocoKCompleto->setItems({tr("Completo"), tr("Simplificado"), tr("Apenas registro de Saldos")});
    texto("lblProducaoPor", tr("   Gerar registros de Produção por"));
    rdgTipoDocBlocoK->setItems({tr("Período"), tr("Dia"), tr("Ordem de Produção")});
    BTN_Informacao->setToolTip(
        tr("Visualizar Registros previstos nas opções: Completo, Simplificado e Apenas registros de Saldos"));
    texto("gbAtividade", tr("  Atividade Predominante  "));
    // The position is the stored value of ATIVIDADE_PREPONDERANTE. The first entry has to stay
    // first: rgpAtividadeClick tests index 0 for the industrial activity.
    rgpAtividade->setItems({tr("Industrial ou Equiparado Industrial"), tr("Prestador de Serviços"),
                            tr("Atividade de Comércio"), tr("Atividade Financeira"),
                            tr("Atividade Imobiliária")});
    texto("lblClassificacaoEstabelecimento", tr("Classificação Estabelecimento"));
    texto("gbRegistro1100", tr(" Registro 1100 "));
    rdgRegistro1100->setItems({tr("Utilizar Data BL"), tr("Utilizar Data Averbação")});
    chkConsideracao1105_1110->setText(tr("Considerar notas Canceladas e Denegadas no 1105 e 1110"));
    texto("gbCreditoPresumido", tr("Crédito Presumido / Crédito Outorgado"));
    CK_GeraRegistro_c197->setText(tr("Gera Registro C197"));
    texto("gbSaidas", tr("Saídas"));
    CK_SaidaCreditoRegistro_e110->setText(tr("Gera ajuste automático em Outros Créditos - Registro E110"));
    CK_SaidaRegistro_e111->setText(tr("Gera Registro E111"));
    texto("gbDevolucoesSaida", tr("Devoluções de Saída"));
    CK_DevolucaoSaidaDebito_e110->setText(
        tr("Gera ajuste automático em Estorno de Créditos - Registro E110"));
    CK_DevolucaoSaidaCredito_e110->setText(tr("Gera ajuste automático em Outros Débitos - Registro E110"));
    CK_DevolucaoSaida_e111->setText(tr("Gera Registro E111"));
    lblHistoricoDevolucaoSaida->setText(tr("Histórico"));

    pgDebitos->setTabText(0, tr("Notas Saídas"));
    pgDebitos->setTabText(1, tr("Resumo"));
    PageControlEntradas->setTabText(0, tr("Notas Entradas"));
    PageControlEntradas->setTabText(1, tr("Resumo"));
    texto("cxGridUFSaidaGrupo", tr("Demonstrativo de Saídas por Unidade de Federação"));
    texto("cxGridCFOPSaidaGrupo", tr("Demonstrativo de Saídas por CFOP"));
    texto("cxGridUFEntradaGrupo", tr("Demonstrativo de Entradas por Unidade de Federação"));
    texto("cxGridCFOPEntradaGrupo", tr("Demonstrativo de Entradas por CFOP"));
    for (ui::SpeedButton* b : {SpdB_SelecionarTodos_Debito, SpdB_SelecionarTodos_Credito})
        b->setText(tr("Selecionar Todos"));
    for (ui::SpeedButton* b : {SpdB_DesmarcarTodos_Debito, SpdB_DesmarcarTodos_Credito})
        b->setText(tr("Desmarcar Todos"));
    for (ui::SpeedButton* b : {SpdB_InverterSelecao_Debito, SpdB_InverterSelecao_Credito})
        b->setText(tr("Inverter Seleção"));
    for (ui::SpeedButton* b : {SpdB_CreditoPresumido_Debito, SpdB_CreditoPresumido_Credito})
        b->setText(tr("Crédito Presumido"));

    B_IncluiApuracaoParcial->setText(tr("&Inclui"));
    B_ModificaApuracaoParcial->setText(tr("&Modifica"));
    B_ExcluiApuracaoParcial->setText(tr("&Exclui"));

    btnApurar->setText(tr("&Apurar"));
    btnImprimirApuracao->setText(tr("&Imprimir"));
    texto("gbUltimaApuracao", tr("Última apuração"));
    pnlPeriodoInconsistencia->setText(tr("Periodo com Inconsistências"));
    btnVisualizarDocInconsistencias->setText(tr("Visualizar Documentos"));
    texto("gbFechamento", tr("Fechamento"));
    texto("lblUsuarioFechamento", tr("Usuário"));
    texto("lblDataFechamento", tr("Data"));
    // The caption is derived again from the remembered action. Reading it back from the button
    // would not work, since the text there is already translated.
    mostraAcaoFechamento(acaoFechamento_);
    texto("gbArquivos", tr("Arquivos"));
    // The labels of the file tabs are found by the beginning of their names, so a new kind of file
    // in montaFechamento gets its captions without a change here.
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l->objectName().startsWith(QLatin1String("lblSalvarEm_")))
            l->setText(tr("Salvar em"));
        else if (l->objectName().startsWith(QLatin1String("lblUltimaGeracao_")))
            l->setText(tr("Última geração"));
    }
    for (ui::PushButton* b : PgcArquivos->findChildren<ui::PushButton*>())
        b->setText(b->objectName() == QLatin1String("SpeedButton10") ? tr("G&erar Arquivo")
                                                                     : tr("Gerar &Arquivo"));
    GrpResultadoApuracao->setTitle(tr("Resultado da Apuração"));
    resumo_apuracao::retraduzResultado(Panel12);
    pnlResumoST->setTitle(tr("ICMS ST"));
    pnlResumoDIFAL->setTitle(tr("DIFAL"));
    pnlResumoFCP->setTitle(tr("Fundo Combate Pobreza"));
    pnlResumoFundersul->setTitle(tr("FUNDERSUL"));
    pnlResumoFundeinfra->setTitle(tr("FUNDEINFRA"));
}

// ---------------------------------------------------------------- state of the period

double TF_ApuracaoIcmsIPIDetalhe::idAtual() const {
    // With no open row the identifier is 0. CarregaTela takes 0 as "no period" and stops, and the
    // summary queries opened with it ask for period 0.
    if (!MainTable || !MainTable->isOpen() || MainTable->isEmpty())
        return 0;
    return MainTable->fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asFloat();
}

// The company is the one chosen on the list screen, not the CODIGO_EMPRESA of the period row. It
// is 0 when the list is not open or has no company.
int TF_ApuracaoIcmsIPIDetalhe::empresaAtual() const {
    if (!F_ApuracaoIcmsIPI)
        return 0;
    db::Query* e = F_ApuracaoIcmsIPI->QryEmpresa;
    return e->isOpen() && !e->isEmpty() ? e->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() : 0;
}

// Judges by the row in memory, where either closing column is enough to call the period closed. It
// costs no query, so it suits the click handlers, but a closing made elsewhere shows only after
// the row is read again; ApuracaoFechada asks the database. A failure while reading the fields
// counts as open.
bool TF_ApuracaoIcmsIPIDetalhe::periodoFechadoNaLinha() const {
    try {
        return MainTable && MainTable->isOpen() &&
               (!MainTable->fieldByName(QStringLiteral("USUARIO_FECHAMENTO")).isNull() ||
                !MainTable->fieldByName(QStringLiteral("DATA_FECHAMENTO")).isNull());
    } catch (const std::exception&) {
        return false;
    }
}

void TF_ApuracaoIcmsIPIDetalhe::travaPeriodoFechado(bool fechado) {
    // A closed period belongs to its closing: no control bound to its row may change it, so a closed
    // period's fields are all read-only and nothing of them reaches a save. The flags go with the row
    // shown; the next row shown sets them again.
    if (!MainTable || !MainTable->isOpen())
        return;
    // The same loop releases the fields again when fechado is false. closeQuery depends on that,
    // because the dataset belongs to the list and goes on being used after this screen has closed.
    for (int i = 0; i < MainTable->fieldCount(); ++i)
        MainTable->field(i).setReadOnly(fechado);
}

// Returns true when the period is open: both closing columns are null in the database, or no such
// row is stored, as for a period still being inserted. Callers keep the result in a variable named
// aberto and lock the screen when it is false. Read the value, not the name, before using it in a
// new condition.
bool TF_ApuracaoIcmsIPIDetalhe::ApuracaoFechada(double idApuracao) {
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(Q_Fechamento));
    q.paramByName(QStringLiteral("id_apuracao_icms")).setAsFloat(idApuracao);
    q.open();
    return q.isEmpty() || (q.fieldByName(QStringLiteral("USUARIO_FECHAMENTO")).isNull() &&
                           q.fieldByName(QStringLiteral("DATA_FECHAMENTO")).isNull());
}

// Keeps the untranslated word, so that other code can compare it and retranslateUi can redo the
// caption. Anything other than "Reabrir", the empty initial value included, shows Fechar.
void TF_ApuracaoIcmsIPIDetalhe::mostraAcaoFechamento(const QString& acao) {
    acaoFechamento_ = acao;
    btnReabrir->setText(acao == QLatin1String("Reabrir") ? tr("Reabrir") : tr("Fechar"));
}

// Tells what the closing button offers, from the stored row: "Reabrir" when a closing date exists,
// "Fechar" otherwise. A period not stored yet has no row and so gives "Fechar". The words are
// fixed keys for comparison, not texts for the screen.
QString TF_ApuracaoIcmsIPIDetalhe::ReabrirOuFechar(double) {
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(Q_Fechamento));
    q.paramByName(QStringLiteral("id_apuracao_icms")).setAsFloat(idAtual());
    q.open();
    const bool fechado = !q.isEmpty() && !q.fieldByName(QStringLiteral("DATA_FECHAMENTO")).isNull();
    return fechado ? QStringLiteral("Reabrir") : QStringLiteral("Fechar");
}

// Takes company and dates from the period row, not from the date controls, so an unsaved date that
// has not reached the row is not considered. The query counts without grouping and so always
// returns one row; the result needs no test for emptiness. Filtro "S" leaves contingency documents
// out.
bool TF_ApuracaoIcmsIPIDetalhe::ExisteInconsistenciaFiscal(const QString& Filtro) {
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(Q_Inconsistencias));
    q.paramByName(QStringLiteral("codigo_empresa"))
        .setAsFloat(MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    q.paramByName(QStringLiteral("data_inicial"))
        .setAsDate(MainTable->fieldByName(QStringLiteral("DATA_INICIAL")).asDate());
    q.paramByName(QStringLiteral("data_final"))
        .setAsDate(MainTable->fieldByName(QStringLiteral("DATA_FINAL")).asDate());
    q.paramByName(QStringLiteral("filtro")).setAsString(Filtro);
    q.open();
    return q.fieldByName(QStringLiteral("QTDE")).asInteger() >= 1;
}

// Asks the opposite half of the question that ExisteInconsistenciaFiscal("S") asks: whether the
// period has inconsistent documents issued in contingency. It reads the same row values.
bool TF_ApuracaoIcmsIPIDetalhe::ExisteNotaContingencia() {
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(Q_NotasContingencia));
    q.paramByName(QStringLiteral("codigo_empresa"))
        .setAsFloat(MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    q.paramByName(QStringLiteral("data_inicial"))
        .setAsDate(MainTable->fieldByName(QStringLiteral("DATA_INICIAL")).asDate());
    q.paramByName(QStringLiteral("data_final"))
        .setAsDate(MainTable->fieldByName(QStringLiteral("DATA_FINAL")).asDate());
    q.open();
    return q.fieldByName(QStringLiteral("QTDE")).asInteger() >= 1;
}

// "N" makes contingency documents count as well, so the warning also appears for a period whose
// inconsistencies are all of that kind. The label and its button are shown and hidden together.
void TF_ApuracaoIcmsIPIDetalhe::AtualizaPainelInconsistencia() {
    const bool existe = ExisteInconsistenciaFiscal(QStringLiteral("N"));
    pnlPeriodoInconsistencia->setVisible(existe);
    btnVisualizarDocInconsistencias->setVisible(existe);
}

// False for a company without a parameter row and for a null or zero flag. TabSheet4Show uses the
// answer to decide whether the FUNDEINFRA tab exists for the user.
bool TF_ApuracaoIcmsIPIDetalhe::GeraContribuicaoFundeinfra() {
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(Q_Fundeinfra));
    q.paramByName(QStringLiteral("codigo_empresa"))
        .setAsFloat(MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    q.open();
    return !q.isEmpty() && q.fieldByName(QStringLiteral("GERA")).asInteger() == 1;
}

void TF_ApuracaoIcmsIPIDetalhe::AtualizaListTabelaObrigacao(ui::LookupCombo* comBo) {
    resumo_apuracao::listaObrigacoes(comBo, *Q_TabelaObrigacaoIcms, DsTabelaObrigacaoIcms);
}

// Applies one of the selection buttons to each row of a notes grid. For rows holding 0 and 1, mode
// 0 gives 1 and 1, mode 1 gives 0 and 0, and mode 2 gives 1 and 0. The marks stay in the query's
// cache: the update statements attached to these queries store nothing.
void TF_ApuracaoIcmsIPIDetalhe::MarcaNotas(int Modo, const QString& Grade) {
    db::Query* q = Grade == QLatin1String("S") ? Q_NotaSaidaICMS : Q_NotaEntradaICMS;
    if (!q->isOpen())
        return;
    // The loop moves the dataset's cursor, and with it the grid's current row. The bookmark brings
    // the user back to the row that was current before the button was pressed.
    const auto marcador = q->bookmark();
    q->first();
    while (!q->eof()) {
        db::Field& f = q->fieldByName(QStringLiteral("SELECIONADO"));
        const int atual = f.asInteger();
        int novo = atual;
        if (Modo == 0 && atual == 0)
            novo = 1;
        else if (Modo == 1)
            novo = 0;
        else if (Modo == 2)
            novo = atual == 0 ? 1 : 0;
        // Each row is edited and posted by itself, even when its value does not change. The post
        // comes before next(), so that moving on does not leave a row in edit.
        q->edit();
        f.setAsInteger(novo);
        q->post();
        q->next();
    }
    q->gotoBookmark(marcador);
}

// Puts the identifiers of the marked items into the shared IN list and returns how many there
// were. Callers can take 0 as nothing marked.
int TF_ApuracaoIcmsIPIDetalhe::CarregaItensSelecionados(const QString& Grade) {
    db::Query* q = Grade == QLatin1String("S") ? Q_NotaSaidaICMS : Q_NotaEntradaICMS;
    // The list is cleared before the test for an open query, so an early return leaves it empty
    // and not holding the items of an earlier run. The number given here and the one given to
    // InsereClausulaIN must stay the same.
    LimpaClausulaIN(99);
    int inseridos = 0;
    if (!q->isOpen())
        return 0;
    const int idItem = q->fieldByName(QStringLiteral("ID_ITEM_NOTA")).index();
    const int selecionado = q->fieldByName(QStringLiteral("SELECIONADO")).index();
    // Reads by row number without moving the cursor, so the grid keeps its current row and no
    // bookmark is needed, unlike in MarcaNotas. The column positions are looked up once, ahead of
    // the loop.
    for (int linha = 0; linha < q->recordCount(); ++linha) {
        if (q->valueAt(linha, selecionado).toInt() != 1)
            continue;
        InsereClausulaIN(99, q->valueAt(linha, idItem).toDouble());
        ++inseridos;
    }
    return inseridos;
}

// ---------------------------------------------------------------- loading

void TF_ApuracaoIcmsIPIDetalhe::reabreNotas() {
    // The dates come from the controls, not from the row, so they must be set before this method
    // runs; FormShow does that before it calls CarregaTela. Both the invoice lists and their
    // summaries use this one pair of dates and therefore cover the same days.
    const QDate inicio = dtpDataInicial->date();
    const QDate fim = dtpDataFinal->date();
    for (db::Query* q : {Q_NotaSaidaICMS, Q_NotaEntradaICMS}) {
        q->close();
        q->paramByName(QStringLiteral("CodigoEmpresa")).setAsInteger(empresaAtual());
        q->paramByName(QStringLiteral("DataInicial")).setAsDate(inicio);
        q->paramByName(QStringLiteral("DataFinal")).setAsDate(fim);
        q->open();
    }
    // The four summaries use other parameter names than the invoice queries above, which is why
    // they have a loop of their own.
    for (db::Query* q : {Q_CFOP_SAIDA, Q_UF_SAIDA, Q_CFOP_ENTRADA, Q_UF_ENTRADA}) {
        q->close();
        q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresaAtual());
        q->paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(inicio);
        q->paramByName(QStringLiteral("DATA_FINAL")).setAsDate(fim);
        q->open();
    }
}

// Loads the screen for the dates in the controls. It settles the start date and the block K box,
// sets the lock of the row, reopens the queries, and last enables controls according to what the
// queries returned. The order matters: the later steps read the dates, rows and amounts that the
// earlier ones set. FormShow and dtpDataInicialExit call it.
void TF_ApuracaoIcmsIPIDetalhe::CarregaTela() {
    // A period starts on the first day of its month: the row takes it too, or the save would keep the
    // typed day.
    if (dtpDataInicial->date().isValid()) {
        const QDate primeiro = PrimeiroDiaMes(dtpDataInicial->date());
        // The row is written only while it is being edited or inserted, and only when the day
        // really changes, so merely showing a stored period does not put a change into it. A start
        // typed as the 10th becomes the 1st in both the row and the control.
        if (emEdicao(MainTable) &&
            MainTable->fieldByName(QStringLiteral("DATA_INICIAL")).asDate() != primeiro)
            MainTable->fieldByName(QStringLiteral("DATA_INICIAL")).setAsDate(primeiro);
        dtpDataInicial->setDate(primeiro);
    }
    reabre(Q_EFDClassificacaoEstabelecimento);

    const db::Field* vigencia =
        F_ApuracaoIcmsIPI ? F_ApuracaoIcmsIPI->QryEmpresa->findField(QStringLiteral("DATA_VIGENCIA_BLOCO_K"))
                          : nullptr;
    // Three cases follow. A closed period keeps its stored choice. If the company's block K date
    // has been reached by the start of the period, the box is ticked and locked: in force since
    // January, a period starting in March has it fixed. Otherwise the user decides, and a new
    // period starts unticked.
    if (periodoFechadoNaLinha()) {
        // A closed period keeps what its closing stored.
        chkGeraBlocoK->setEnabled(false);
    } else if (vigencia && !vigencia->isNull() && dtpDataInicial->date().isValid() &&
               vigencia->asDate() <= dtpDataInicial->date()) {
        chkGeraBlocoK->setChecked(true);
        chkGeraBlocoK->setEnabled(false);
    } else {
        chkGeraBlocoK->setEnabled(true);
        if (MainTable && MainTable->state() == db::DatasetState::Insert)
            chkGeraBlocoK->setChecked(false);
    }
    // Comes after the row's start date and the block K box have been settled above, so the lock
    // does not stand in the way of those changes. It is called for open periods too, which clears
    // flags left by a closed one.
    travaPeriodoFechado(periodoFechadoNaLinha());
    // Lets the window draw its header and block K state before the slower queries below keep the
    // thread busy.
    ui::processPendingMessages();
    repaint();

    reabreNotas();
    reabre(Q_ResumoIcmsST);
    reabre(Q_ResumoDIFAL);
    reabre(Q_ResumoFCP);
    reabre(Q_ResumoFundersul);
    // Needs company and dates besides the identifier, so its parameters are set here and not in a
    // BeforeOpen handler as for the other summaries.
    Q_ResumoFundeinfra->close();
    Q_ResumoFundeinfra->paramByName(QStringLiteral("id_apuracao_icms")).setAsFloat(idAtual());
    Q_ResumoFundeinfra->paramByName(QStringLiteral("codigo_empresa")).setAsInteger(empresaAtual());
    Q_ResumoFundeinfra->paramByName(QStringLiteral("data_inicial")).setAsDate(dtpDataInicial->date());
    Q_ResumoFundeinfra->paramByName(QStringLiteral("data_final")).setAsDate(dtpDataFinal->date());
    Q_ResumoFundeinfra->open();
    // Opens the current row of each summary for its payment fields. An empty summary is left
    // alone: edit on a dataset without rows has nothing to edit.
    for (db::Query* q : {Q_ResumoIcmsST, Q_ResumoDIFAL, Q_ResumoFCP, Q_ResumoFundersul})
        if (!q->isEmpty())
            q->edit();
    // The obligation query is reopened first, because each combo below takes its list from it.
    reabre(Q_TabelaObrigacaoIcms);
    for (ui::LookupCombo* c : {rcbCodigoObrigacaoSt, cmbCodigoObrigadoDIFAL, cmbCodigoObrigadoFCP,
                               RxDBComboBox1, cmbCodigoObrigacaoFundeinfra})
        AtualizaListTabelaObrigacao(c);

    // The steps below read fields of the period row and would have nothing to read without one.
    // The invoices and summaries above have been reopened by then.
    const double id = idAtual();
    if (id == 0)
        return;
    atualizaBotoesApuracao(id);

    QryResumo->close();
    // A period still being inserted has no stored assessment, so the query gets the dates on the
    // screen and 0 for company and identifier. A stored period is asked for with the values of its
    // own row.
    if (MainTable->state() == db::DatasetState::Insert) {
        QryResumo->paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(dtpDataInicial->date());
        QryResumo->paramByName(QStringLiteral("DATA_FINAL")).setAsDate(dtpDataFinal->date());
        QryResumo->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(0);
        QryResumo->paramByName(QStringLiteral("ID_APURACAO")).setAsFloat(0);
    } else {
        QryResumo->paramByName(QStringLiteral("DATA_INICIAL"))
            .setAsDate(MainTable->fieldByName(QStringLiteral("DATA_INICIAL")).asDate());
        QryResumo->paramByName(QStringLiteral("DATA_FINAL"))
            .setAsDate(MainTable->fieldByName(QStringLiteral("DATA_FINAL")).asDate());
        QryResumo->paramByName(QStringLiteral("CODIGO_EMPRESA"))
            .setAsFloat(MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
        QryResumo->paramByName(QStringLiteral("ID_APURACAO")).setAsFloat(id);
    }
    QryResumo->open();
    abreParciais();

    // A summary without rows is disabled as a whole, and the calls below then skip it, since they
    // read an amount from its current row.
    GrpResultadoApuracao->setEnabled(!QryResumo->isEmpty());
    pnlResumoST->setEnabled(!Q_ResumoIcmsST->isEmpty());
    pnlResumoDIFAL->setEnabled(!Q_ResumoDIFAL->isEmpty());
    pnlResumoFCP->setEnabled(!Q_ResumoFCP->isEmpty());
    const bool aberta = MainTable->fieldByName(QStringLiteral("DATA_FECHAMENTO")).isNull();
    auto valor = [](db::Query* q, const char* campo) {
        return q->fieldByName(QLatin1String(campo)).asFloat();
    };
    // Payment details are needed when there is something to pay and the period is still open: with
    // 150.00 to collect and no closing date the fields become active; with 0, or once closed, they
    // do not. The FCP call reads the DIFAL column name because the two queries share their column
    // names.
    if (GrpResultadoApuracao->isEnabled())
        AtivaDesativaCampos(QStringLiteral("ICMS"), valor(QryResumo, "IMPOSTO_RECOLHER_ICMS") > 0 && aberta);
    if (pnlResumoST->isEnabled())
        AtivaDesativaCampos(QStringLiteral("ST"),
                            valor(Q_ResumoIcmsST, "IMPOSTO_RECOLHER_ICMS") > 0 && aberta);
    if (pnlResumoDIFAL->isEnabled())
        AtivaDesativaCampos(QStringLiteral("DIFAL"),
                            valor(Q_ResumoDIFAL, "IMPOSTO_RECOLHER_DIFAL") > 0 && aberta);
    if (pnlResumoFCP->isEnabled())
        AtivaDesativaCampos(QStringLiteral("FCP"),
                            valor(Q_ResumoFCP, "IMPOSTO_RECOLHER_DIFAL") > 0 && aberta);
    // Runs last and without regard to amounts: the accountant's data, the activity and the
    // classification depend only on whether the period can still be closed.
    AtivaDesativaCampos(QStringLiteral("PARAMETROS"), acaoEhFechar());
    ui::processPendingMessages();
    repaint();
}

// Switches a group of controls between active and inactive. TipoDado is compared in upper case, so
// its spelling does not matter. Whatever the group, the method ends by applying the closing lock
// to the result panels, so a call for PARAMETROS also refreshes the lock on the payment fields.
void TF_ApuracaoIcmsIPIDetalhe::AtivaDesativaCampos(const QString& TipoDado, bool ativa) {
    const QString Tipo = TipoDado.toUpper();
    // Taken from the palette of the window and not fixed as white, so an active field matches the
    // user's colour scheme.
    const QColor janela = palette().color(QPalette::Base);
    QColor C;
    if (ativa) {
        static const QStringList pretos{QStringLiteral("ST"), QStringLiteral("ICMS"), QStringLiteral("DIFAL"),
                                        QStringLiteral("FCP"), QStringLiteral("FUNDERSUL")};
        C = pretos.contains(Tipo) ? QColor(Qt::black) : janela;
        const bool aberta = !MainTable || MainTable->fieldByName(QStringLiteral("DATA_FECHAMENTO")).isNull();
        // An activating call covers the payment controls of all the listed summaries together;
        // TipoDado decides only the colour. For a closed period travaMenosLinks, at the end of the
        // method, still locks the panels that hold them.
        const QList<QWidget*> pagamento{rcbCodigoObrigacaoIcms,
                                        dbeCodigoReceita,
                                        ddeDataVencimentoIcms,
                                        rcbCodigoObrigacaoSt,
                                        dbeCodigoReceitaSt,
                                        ddeDataVencimentoST,
                                        cmbCodigoObrigadoDIFAL,
                                        edtCodigoReceitaDIFAL,
                                        edtDataVencimentoDIFAL,
                                        cmbCodigoObrigadoFCP,
                                        edtCodigoReceitaFCP,
                                        edtDataVencimentoFCP,
                                        RxDBComboBox1,
                                        DBEdit1,
                                        DBDateEdit1};
        for (QWidget* w : pagamento) {
            // The FUNDERSUL revenue code and obligation stay read only.
            if (w != RxDBComboBox1 && w != DBEdit1)
                w->setEnabled(true);
            corDaFonte(w, aberta ? QColor(Qt::black) : C);
        }
    } else {
        // The grey reaches the screen through the PARAMETROS branch alone. For the other groups an
        // inactive call leaves the controls' colours as they are.
        C = CorCinza;
    }
    if (Tipo == QLatin1String("PARAMETROS")) {
        // The text fields become read only and stay enabled, so their content can still be
        // selected and copied. The combo, the button and the radio group have no such state here
        // and are disabled.
        for (ui::DBEdit* e : {edtNomeContador, edtCpfContador, edtCrcContador, edtEscritorioContabilidade})
            e->setReadOnly(!ativa);
        cmbClassificacaoEstabelecimento->setEnabled(ativa);
        b_entidade->setEnabled(ativa);
        rgpAtividade->setEnabled(ativa);
        for (QWidget* w :
             {static_cast<QWidget*>(edtNomeContador), static_cast<QWidget*>(edtCpfContador),
              static_cast<QWidget*>(edtCrcContador), static_cast<QWidget*>(edtEscritorioContabilidade),
              static_cast<QWidget*>(cmbClassificacaoEstabelecimento)})
            pinta(w, ativa ? janela : C);
    }
    // True means open, as ApuracaoFechada defines it. The answer comes from the database, so a
    // closing stored since the row was read counts here.
    const bool aberto = ApuracaoFechada(idAtual());
    // A closed period's summaries are locked, yet their "Detalhes" links open the lists to be read.
    for (QWidget* painel : {GrpResultadoApuracao, pnlResumoST, pnlResumoDIFAL, pnlResumoFCP})
        resumo_apuracao::travaMenosLinks(painel, !aberto);
    // Kept enabled whatever the closing state. Its due date is guarded instead in DBDateEdit1Exit,
    // which leaves without writing unless the period can still be closed.
    pnlResumoFundersul->setEnabled(true);
}

// ---------------------------------------------------------------- handlers

void TF_ApuracaoIcmsIPIDetalhe::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    setWindowState(windowState() | Qt::WindowMaximized);
    // The constructor left TabSheet4 in front, so the first showing changes the page and fires
    // PageControl1Change. For the parameters page that handler does no more than reset the inner
    // invoice tabs.
    PageControl1->setCurrentWidget(TbsParametros);
    PgcArquivos->setCurrentIndex(0);
    pgDebitos->setCurrentIndex(0);
    PageControlEntradas->setCurrentIndex(0);
    for (ui::Edit* e : {EdtSalvarEmEFD, EdtSalvarEmGIA, EdtSalvarEmSintegra, EdtSalvarEmDIME, EdtSalvarEmDma})
        e->clear();
    // Both texts start equal to the stored start date. dtpDataInicialExit compares them to see
    // whether the period has moved, so merely passing through the date field of an existing period
    // does not reload the screen.
    NewDataInicial = MainTable->fieldByName(QStringLiteral("DATA_INICIAL")).asString();
    OldDataInicial = NewDataInicial;

    // The stored closing date decides, through the same method that names the closing button, so
    // the start date is locked exactly when that button would offer to reopen.
    const bool fechado = ReabrirOuFechar(idAtual()) == QLatin1String("Reabrir");
    dtpDataInicial->setReadOnly(fechado);
    pinta(dtpDataInicial, fechado ? CorCinza : palette().color(QPalette::Base));
    // CarregaTela and reabreNotas read the dates from these controls. They have to hold this
    // period's dates before the load, or the invoices of the period shown earlier would be
    // fetched.
    dtpDataInicial->setDate(MainTable->fieldByName(QStringLiteral("DATA_INICIAL")).asDate());
    dtpDataFinal->setDate(MainTable->fieldByName(QStringLiteral("DATA_FINAL")).asDate());
    CarregaTela();
    rgpAtividade->setEnabled(MainTable->fieldByName(QStringLiteral("DATA_FECHAMENTO")).isNull());
    if (dtpDataInicial->isEnabled())
        dtpDataInicial->setFocus(Qt::OtherFocusReason);

    // Two of the files belong to single states: the DIME tab appears for companies in SC, the DMA
    // tab for those in BA. The pages are looked up by object name and stay in the tab widget when
    // hidden, so the other tabs keep their indexes.
    const QString uf = ufEmpresa();
    PgcArquivos->setTabVisible(PgcArquivos->indexOf(findChild<QWidget*>(QStringLiteral("tbsDIME"))),
                               uf == QLatin1String("SC"));
    PgcArquivos->setTabVisible(PgcArquivos->indexOf(findChild<QWidget*>(QStringLiteral("tbsDMA"))),
                               uf == QLatin1String("BA"));

    // True for an open period. The button and menu entry that change a partial period are not in
    // this group, so the partials of a closed period can still be opened from the list.
    const bool aberto = ApuracaoFechada(idAtual());
    for (QWidget* w :
         {static_cast<QWidget*>(B_IncluiApuracaoParcial), static_cast<QWidget*>(B_ExcluiApuracaoParcial),
          static_cast<QWidget*>(chkRegistro1400), static_cast<QWidget*>(rdgRegistro1100),
          static_cast<QWidget*>(chkConsideracao1105_1110)})
        w->setEnabled(aberto);
    Adiciona1->setEnabled(aberto);
    Exclui1->setEnabled(aberto);
    // The state is handed down in a chain: the 1100 box passes it to the C197 box, and that one to
    // the five boxes below. The order of these statements therefore matters.
    CK_GeraRegistro_c197->setEnabled(chkConsideracao1105_1110->isEnabled());
    for (ui::DBCheckBox* c :
         {CK_SaidaCreditoRegistro_e110, CK_SaidaRegistro_e111, CK_DevolucaoSaidaDebito_e110,
          CK_DevolucaoSaidaCredito_e110, CK_DevolucaoSaida_e111})
        c->setEnabled(CK_GeraRegistro_c197->isEnabled());
    atualizaHistoricoDevolucao();

    // The end date was built read only and is freed here for installations that allow periods of
    // other than a whole month. dtpDataInicialExit then stops deriving it from the start date,
    // provided the setting is not 0.
    if (BuscaConfiguracao(QStringLiteral("PERMITE_ALT_PERIODO_APURACAO")).toInt() == 1)
        dtpDataFinal->setReadOnly(false);

    // Called by hand because Qt emits clicked for a user's action and not for setChecked, so the
    // state loaded from the row would otherwise not reach the dependent controls. The general step
    // goes first: rdgBlocoKCompletoClick may lock again what chkGeraBlocoKClick has just enabled.
    chkGeraBlocoKClick();
    if (chkGeraBlocoK->isChecked())
        rdgBlocoKCompletoClick();
    rgpAtividadeClick();

    // The warning belongs to the period shown before. It comes back when the closing tab is
    // opened, and only for a period that has been assessed.
    pnlPeriodoInconsistencia->hide();
    btnVisualizarDocInconsistencias->hide();
    db::Query* empresa = F_ApuracaoIcmsIPI ? F_ApuracaoIcmsIPI->QryEmpresa : nullptr;
    const db::Field* qtde =
        empresa && empresa->isOpen() ? empresa->findField(QStringLiteral("QTDE_CGC")) : nullptr;
    // Shown when more than one company shares the CNPJ, because the figures are then consolidated:
    // QTDE_CGC = 1 hides the box, 2 shows it with the list of companies. A list query without that
    // column hides it as well.
    GpB_ApuracaoConsolidada->setVisible(qtde && !empresa->isEmpty() && qtde->asInteger() > 1);
    // isVisibleTo asks whether the box would be visible once this window is. isVisible would
    // answer false while the window is still on its way to the screen, and the labels would stay
    // empty.
    if (GpB_ApuracaoConsolidada->isVisibleTo(this)) {
        lblCNPJ->setText(tr("CNPJ:") + QLatin1Char(' ') +
                         empresa->fieldByName(QStringLiteral("CGC")).asString());
        lblEmpresas->setText(tr("Empresas:") + QLatin1Char(' ') +
                             empresa->fieldByName(QStringLiteral("LISTA_EMPRESA")).asString());
    }
}

// The return history is needed when returns adjust both sides, so both boxes must be ticked while
// the C197 box is enabled. If one of them is cleared, the code, its label and its lookup button
// are disabled together; the code already entered stays in the row.
void TF_ApuracaoIcmsIPIDetalhe::atualizaHistoricoDevolucao() {
    const bool ativo = CK_GeraRegistro_c197->isEnabled() && CK_DevolucaoSaidaDebito_e110->isChecked() &&
                       CK_DevolucaoSaidaCredito_e110->isChecked();
    DBEdt_HistoricoDevolucaoSaida->setEnabled(ativo);
    lblHistoricoDevolucaoSaida->setEnabled(ativo);
    SpB_HistoricoDevolucaoSaida->setEnabled(ativo);
    pinta(DBEdt_HistoricoDevolucaoSaida, ativo ? QColor(Qt::white) : CorCinza);
}

// Reacts to a changed start date: it derives the end date, reloads the screen when the period has
// moved, and checks the establishment classification again. An empty or invalid date ends the
// method early, leaving the end date and the loaded data as they were.
void TF_ApuracaoIcmsIPIDetalhe::dtpDataInicialExit() {
    OldDataInicial = MainTable->fieldByName(QStringLiteral("DATA_INICIAL")).asString();
    if (!dtpDataInicial->date().isValid())
        return;
    // With the setting at 0 a period is a whole month, so the end becomes the last day of the
    // start's month: a start in April gives the 30th. The row gets the date only when it is being
    // edited or inserted; otherwise the control alone changes.
    if (BuscaConfiguracao(QStringLiteral("PERMITE_ALT_PERIODO_APURACAO")).toInt() == 0) {
        dtpDataFinal->setDate(UltimoDiaMes(dtpDataInicial->date()));
        if (MainTable->state() == db::DatasetState::Edit || MainTable->state() == db::DatasetState::Insert)
            MainTable->fieldByName(QStringLiteral("DATA_FINAL")).setAsDate(dtpDataFinal->date());
    }
    // NewDataInicial is the start read by FormShow and OldDataInicial the one in the row now. A
    // new period is reloaded at every leave, even with an unchanged date, because it has no stored
    // state to compare with.
    if (OldDataInicial != NewDataInicial || MainTable->state() == db::DatasetState::Insert)
        CarregaTela();
    // The EFD layout depends on the start date, so the classification panel may have to appear or
    // disappear after the change.
    rgpAtividadeClick();
}

// The layout code in force on the start date shown, cut to its first three characters for
// comparison with codes such as "014". Without a valid date on the screen the code stored in the
// row is returned and no query is run.
QString TF_ApuracaoIcmsIPIDetalhe::versaoEfd() {
    if (!dtpDataInicial->date().isValid())
        return MainTable->fieldByName(QStringLiteral("VERSAO_EFD")).asString();
    db::Query v(nullptr, QStringLiteral("Data_Base"));
    v.sql().setText(QStringLiteral("SELECT substr(pkg_apuracao_icms.buscaversaoefdfiscal(CAST(:data_inicial "
                                   "AS date)), 1, 3) AS VERSAO_EFD"));
    v.paramByName(QStringLiteral("data_inicial")).setAsDate(dtpDataInicial->date());
    v.open();
    return v.fieldByName(QStringLiteral("VERSAO_EFD")).asString();
}

// The classification applies to the first activity under layout 014. The index is tested first, so
// for the other activities versaoEfd and its query are not run at all.
void TF_ApuracaoIcmsIPIDetalhe::rgpAtividadeClick() {
    // A new period or a changed start date has no layout code read yet: the date on the screen decides.
    const bool industrial = rgpAtividade->itemIndex() == 0 && versaoEfd() == QLatin1String("014");
    pnlClassificacaoEstabelecimento->setEnabled(industrial);
    pnlClassificacaoEstabelecimento->setVisible(industrial);
}

void TF_ApuracaoIcmsIPIDetalhe::chkGeraBlocoKClick() {
    BTN_Informacao->setEnabled(true);
    // A closed period keeps these choices locked even with the box ticked. The test uses the row
    // in memory, so a click costs no query.
    const bool ativo = chkGeraBlocoK->isChecked() && !periodoFechadoNaLinha();
    gbBlocoK->setEnabled(ativo);
    rdgBlocoKCompleto->setEnabled(ativo);
    rdgTipoDocBlocoK->setEnabled(ativo);
}

// The production grouping makes no sense when balances alone are written. Choices 0 and 1 leave
// rdgTipoDocBlocoK open, choice 2 locks it, and a closed period locks it for any choice.
void TF_ApuracaoIcmsIPIDetalhe::rdgBlocoKCompletoClick() {
    BTN_Informacao->setEnabled(true);
    rdgTipoDocBlocoK->setEnabled(!(rdgBlocoKCompleto->itemIndex() > 1 || periodoFechadoNaLinha()));
}

// Prepares the page that has just come to the front: the closing page refreshes its summaries and
// warning, the invoice pages set which columns may be edited, and the partial page reads its list
// again. Without an open period row it only returns the inner tabs to their first page.
void TF_ApuracaoIcmsIPIDetalhe::PageControl1Change() {
    pgDebitos->setCurrentIndex(0);
    PageControlEntradas->setCurrentIndex(0);
    if (!MainTable || !MainTable->isOpen())
        return;
    QWidget* atual = PageControl1->currentWidget();
    if (atual == TabSheet4) {
        TabSheet4Show();
        if (btnReabrir->isVisible() && btnReabrir->isEnabled())
            btnReabrir->setFocus(Qt::OtherFocusReason);
        // Documents are checked for inconsistencies only after a first assessment. For a period
        // never assessed the query is spared and the warning stays hidden.
        if (!MainTable->fieldByName(QStringLiteral("DATA_APURACAO")).isNull())
            AtualizaPainelInconsistencia();
        // post puts a value still being typed into the query's cache, and edit opens the row again
        // so the grid goes on accepting input. Nothing reaches the database here, because these
        // queries have update statements that store nothing.
        for (db::Query* q : {Q_NotaSaidaICMS, Q_NotaEntradaICMS})
            if (emEdicao(q)) {
                q->post();
                q->edit();
            }
    } else if (atual == TabSheet2 || atual == TabSheet3) {
        const bool editavel =
            MainTable->fieldByName(QStringLiteral("USUARIO_FECHAMENTO")).asString().isEmpty();
        ui::GridTableView* g = atual == TabSheet2 ? cxGridNotasSaida : cxGridNotasEntrada;
        // montaNotas made these columns read only; they are opened here for a period without a
        // closing user and locked again for a closed one. The null test lets a grid without one of
        // them pass.
        for (const char* coluna :
             {"COD_AJUSTE_CREDITO_PRESUMIDO", "ID_HISTORICO_CRED_PRESUMIDO", "COD_AJUSTE_PRESUMIDO_APURACAO"})
            if (ui::GridColumn* c = g->columnByFieldName(QLatin1String(coluna)))
                c->setReadOnly(!editavel);
        (atual == TabSheet2 ? SpdB_CreditoPresumido_Debito : SpdB_CreditoPresumido_Credito)
            ->setEnabled(editavel);
    } else if (atual == TabApuracaoParcial) {
        // Read again at each visit, so the list shows what an assessment has written to the
        // partials in the meantime.
        abreParciais();
    }
}

// Reopens the state summaries and shows the tabs that have something to say. ST comes to the front
// when it has rows, else DIFAL when it has; FUNDEINFRA is brought forward when the other four are
// hidden.
void TF_ApuracaoIcmsIPIDetalhe::TabSheet4Show() {
    auto mostra = [this](QWidget* aba, bool visivel) {
        cxPageControl1->setTabVisible(cxPageControl1->indexOf(aba), visivel);
    };
    reabre(Q_ResumoIcmsST);
    const bool st = !Q_ResumoIcmsST->isEmpty();
    mostra(tbsICMSST, st);
    if (st)
        cxPageControl1->setCurrentWidget(tbsICMSST);
    reabre(Q_ResumoDIFAL);
    const bool difal = !Q_ResumoDIFAL->isEmpty();
    mostra(tbsDIFAL, difal);
    if (difal && !st)
        cxPageControl1->setCurrentWidget(tbsDIFAL);
    reabre(Q_ResumoFCP);
    reabre(Q_ResumoFundersul);
    const bool fcp = !Q_ResumoFCP->isEmpty();
    const bool fundersul = !Q_ResumoFundersul->isEmpty();
    mostra(tbsFCP, fcp);
    mostra(tbsFundersul, fundersul);
    // Visible by the company's parameter and not by rows, unlike the other four: a company that
    // pays the contribution sees the tab even while it is empty.
    const bool fundeinfra = GeraContribuicaoFundeinfra();
    mostra(tbsFundeInfra, fundeinfra);
    if (fundeinfra && !st && !difal && !fcp && !fundersul)
        cxPageControl1->setCurrentWidget(tbsFundeInfra);
}

// Stores the FUNDERSUL due date when the field is left, provided the period can still be closed
// and the row is in edit. post runs the BeforePost and AfterPost handlers, which send the UPDATE
// at once, and edit opens the row for a further change.
void TF_ApuracaoIcmsIPIDetalhe::DBDateEdit1Exit() {
    if (!acaoEhFechar() || !emEdicao(Q_ResumoFundersul))
        return;
    Q_ResumoFundersul->fieldByName(QStringLiteral("DATA_VENCIMENTO")).setAsDate(DBDateEdit1->date());
    Q_ResumoFundersul->post();
    Q_ResumoFundersul->edit();
}

// Values typed in the invoice grids go into their caches before the base class saves the period; a
// cell still in edit would otherwise be missing from what is saved or applied. edit afterwards
// leaves the grids ready for more input.
void TF_ApuracaoIcmsIPIDetalhe::B_GravaClick() {
    for (db::Query* q : {Q_NotaSaidaICMS, Q_NotaEntradaICMS})
        if (emEdicao(q)) {
            q->post();
            q->edit();
        }
    TF_DetailGrid5::B_GravaClick();
}

// The base class has the first word and may refuse the closing, in which case nothing here is
// undone and the screen stays usable. After that the row's read-only flags are lifted, since the
// list keeps the dataset, and the two invoice queries are closed.
bool TF_ApuracaoIcmsIPIDetalhe::closeQuery(int result) {
    if (!TF_DetailGrid5::closeQuery(result))
        return false;
    travaPeriodoFechado(false);
    Q_NotaSaidaICMS->close();
    Q_NotaEntradaICMS->close();
    return true;
}

// ---------------------------------------------------------------- seams of the work still to come

// The assessment run, closing and reopening live in U_ApuracaoIcmsIPIDetalheFechamento.cpp.
// The assessment book.
void TF_ApuracaoIcmsIPIDetalhe::btnImprimirApuracaoClick() {
    // Without a loaded summary there is nothing to print, and the click is ignored without a
    // message.
    if (!QryResumo->isOpen() || QryResumo->isEmpty())
        return;
    // The summary is the period being edited: its dates, company and id are the period row's.
    TF_Apuracao_icms_ipi livro(this);
    livro.setDataInicial(MainTable->fieldByName(QStringLiteral("DATA_INICIAL")).asDate());
    livro.setDataFinal(MainTable->fieldByName(QStringLiteral("DATA_FINAL")).asDate());
    livro.setCodigoEmpresa(MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    livro.setCodigoApuracao(MainTable->fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asFloat());
    ui::showModal(&livro);
}
// The inconsistent-documents report.
void TF_ApuracaoIcmsIPIDetalhe::btnVisualizarDocInconsistenciasClick() {
    TF_Documentos_Inconsistentes documentos(this);
    ui::showModal(&documentos);
}
// The office lookup, the return-history lookup and the block K information dialog.
void TF_ApuracaoIcmsIPIDetalhe::b_entidadeClick() {
    edtEscritorioContabilidade->setFocus(Qt::OtherFocusReason);
    const QVariant id = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT ID_ENTIDADE AS \"ID Entidade\", CODIGO_ENTIDADE AS \"Código Entidade\", "
            "NOME AS \"Razão Social\", NOME_FANTASIA AS \"Nome Fantasia\" FROM KORVA_VEN.ENTIDADE"),
        1, 3, 3, pgWordSearch, QString());
    // A null identifier means that nothing was chosen. The row is then not even put into edit, so
    // cancelling the lookup does not make the period look changed.
    if (id.isNull())
        return;
    if (!emEdicao(MainTable))
        MainTable->edit();
    // The identifier and the name are set together. NOME is just the display of the office, so
    // setting the code alone would leave the former office's name beside it.
    MainTable->fieldByName(QStringLiteral("ID_ENTIDADE_ESCRITORIO")).setValue(id);
    MainTable->fieldByName(QStringLiteral("NOME")).setAsString(ObterNomeEntidade(id.toDouble()));
}
// Refreshes the office name after a code has been typed. The code itself reaches the row through
// the bound edit, so only NOME is written here. An empty field returns at once and leaves the name
// as it is.
void TF_ApuracaoIcmsIPIDetalhe::edtEscritorioContabilidadeExit() {
    const QString texto = edtEscritorioContabilidade->text().trimmed();
    if (texto.isEmpty())
        return;
    bool ok = false;
    const int id = texto.toInt(&ok);
    // A code such as "12a" is rejected by an exception, before the row is put into edit or the
    // name is looked up.
    if (!ok)
        throw std::runtime_error(
            QStringLiteral("'%1' is not a valid integer value").arg(texto).toStdString());
    if (!emEdicao(MainTable))
        MainTable->edit();
    MainTable->fieldByName(QStringLiteral("NOME")).setAsString(ObterNomeEntidade(id));
}
void TF_ApuracaoIcmsIPIDetalhe::BTN_InformacaoClick() {
    TF_ApuracaoIcmsIPIDetalheBlocoK detalhes(this);
    ui::showModal(&detalhes);
}
// ---------------------------------------------------------------- partial periods

void TF_ApuracaoIcmsIPIDetalhe::abreParciais() {
    // The query is closed first so that the parameter takes effect at the next opening. With no
    // current period the identifier is 0.
    Q_ApuracaoParcial->close();
    Q_ApuracaoParcial->paramByName(QStringLiteral("id_apuracao_icms_principal")).setAsFloat(idAtual());
    Q_ApuracaoParcial->open();
}

// Adds a partial period through its own screen. The list is opened first if its tab has not been
// visited yet, as a record can only be inserted into an open dataset. The date controls start from
// the principal's dates, and the summary is read again afterwards.
void TF_ApuracaoIcmsIPIDetalhe::B_IncluiApuracaoParcialClick() {
    TF_ApuracaoIcmsIPIDetalheApuracaoParcial* parcial = F_ApuracaoIcmsIPIDetalheApuracaoParcial.get();
    if (!parcial || !MainTable)
        return;
    if (!Q_ApuracaoParcial->isOpen())
        abreParciais();
    parcial->dtpDataInicial->setDate(MainTable->fieldByName(QStringLiteral("DATA_INICIAL")).asDate());
    parcial->dtpDataFinal->setDate(MainTable->fieldByName(QStringLiteral("DATA_FINAL")).asDate());
    parcial->NovoRegistro(*Q_ApuracaoParcial);
    reabreResumo();
}

// Opens the current partial for change; the double click and the menu entry come here too, hence
// the test for an empty list. Both the summary and the list are read again afterwards, even if
// nothing was changed, so their totals agree with the database.
void TF_ApuracaoIcmsIPIDetalhe::B_ModificaApuracaoParcialClick() {
    TF_ApuracaoIcmsIPIDetalheApuracaoParcial* parcial = F_ApuracaoIcmsIPIDetalheApuracaoParcial.get();
    if (!parcial || !MainTable || !Q_ApuracaoParcial->isOpen() || Q_ApuracaoParcial->isEmpty())
        return;
    parcial->AlteraRegistro(*Q_ApuracaoParcial);
    QryResumo->close();
    reabreResumo();
    abreParciais();
}

// Deletes the current partial through the partial screen, which works on Q_ApuracaoParcial and so
// triggers Q_ApuracaoParcialBeforeDelete. For a closed period FormShow has already disabled the
// button and its menu entry.
void TF_ApuracaoIcmsIPIDetalhe::B_ExcluiApuracaoParcialClick() {
    TF_ApuracaoIcmsIPIDetalheApuracaoParcial* parcial = F_ApuracaoIcmsIPIDetalheApuracaoParcial.get();
    if (!parcial || !MainTable || !Q_ApuracaoParcial->isOpen() || Q_ApuracaoParcial->isEmpty())
        return;
    parcial->ExcluiRegistro(*Q_ApuracaoParcial, true, 0);
    reabreResumo();
}

// Default values of a new partial period. The identifier is drawn from the sequence now, not at
// the save, so the link can name it later. TIPO 'P' is also what the overlap query filters by. The
// dates are those of the principal, which BeforePost refuses if left unchanged, so the user has to
// narrow them.
void TF_ApuracaoIcmsIPIDetalhe::Q_ApuracaoParcialNewRecord() {
    db::Query& p = *Q_ApuracaoParcial;
    auto f = [&p](const char* nome) -> db::Field& { return p.fieldByName(QLatin1String(nome)); };
    f("ID_APURACAO_ICMS").setAsFloat(BuscaSequencial(QStringLiteral("KORVA_FIS.SQ_APURACAO_ICMS")));
    // The amounts start at 0 and not at null, so a partial that has not been assessed yet adds
    // cleanly to the totals.
    for (const char* zero :
         {"VALOR_SAIDA_SUBST", "VALOR_ENTRADA_SUBST", "ESTORNO_CREDITO", "ESTORNO_DEBITO",
          "SALDO_CREDOR_PERIODO_ANTERIOR", "DEDUCAO", "IMPOSTO_RECOLHER", "SALDO_CREDOR_TRANSPORTAR",
          "VALOR_SAIDA", "VALOR_ENTRADA", "TOTAL_DEBITO", "TOTAL_CREDITO"})
        f(zero).setAsFloat(0);
    f("TIPO").setAsString(QStringLiteral("P"));
    f("TIPO_ESCRITURACAO").setAsInteger(0);
    f("SALDO_DEVEDOR").setAsFloat(0);
    f("ATIVIDADE_PREPONDERANTE").setAsInteger(0);
    f("DATA_INICIAL").setValue(MainTable->fieldByName(QStringLiteral("DATA_INICIAL")).value());
    f("DATA_FINAL").setValue(MainTable->fieldByName(QStringLiteral("DATA_FINAL")).value());
}

// Copies from the principal what its partials share: the EFD options, the activity and the
// accountant. ID_APURACAO_ICMS_PRINCIPAL is not a column of the partial's own table and is absent
// from its INSERT; the link itself is written by Q_ApuracaoParcialAfterPost.
void TF_ApuracaoIcmsIPIDetalhe::Q_ApuracaoParcialAfterInsert() {
    db::Query& p = *Q_ApuracaoParcial;
    auto f = [&p](const char* nome) -> db::Field& { return p.fieldByName(QLatin1String(nome)); };
    auto principal = [this](const char* nome) { return MainTable->fieldByName(QLatin1String(nome)).value(); };
    f("ID_APURACAO_ICMS_PRINCIPAL").setValue(principal("ID_APURACAO_ICMS"));
    for (const char* c : {"GERA_BLOCO_1400", "GERA_BLOCO_K", "UTILIZA_DATA_AVERBACAO_1100"})
        f(c).setValue(principal(c));
    f("CODIGO_EMPRESA").setAsInteger(empresaAtual());
    for (const char* c : {"ATIVIDADE_PREPONDERANTE", "NOME_CONTADOR", "CRC_CONTADOR"})
        f(c).setValue(principal(c));
    f("CPF_CONTADOR").setAsFloat(MainTable->fieldByName(QStringLiteral("CPF_CONTADOR")).asFloat());
}

namespace {
// Shows the reason and then throws, so it does not return: the checks after a refusal do not run
// and the post is given up. Abort carries no message of its own, as the user has already been
// told.
void recusaParcial(const char* texto) {
    ui::messageBox(ui::MessageKind::Error, QString::fromUtf8(texto), ui::Button::Ok);
    throw ui::Abort();
}
} // namespace

// Guards the rules of a partial period: it lies within the principal, is not equal to it, does not
// end before it starts and does not meet another partial of the company. A principal with pending
// edits is saved beforehand, since the checks below must use dates that will stand.
void TF_ApuracaoIcmsIPIDetalhe::Q_ApuracaoParcialBeforePost() {
    db::Query& p = *Q_ApuracaoParcial;
    // The principal is saved first, on its own: this save's transaction has written nothing yet, and starts
    // again for the partial row and its link.
    if (MainTable->state() == db::DatasetState::Edit || MainTable->state() == db::DatasetState::Insert) {
        // Taken before the principal is saved, because that save ends the transaction the partial
        // was to be written in. The test below starts a new one only if none is running, so
        // partial row and link still share a transaction.
        db::Database& database = p.database();
        TGravacao gravacao;
        gravacao.ContinuaEditando = true;
        GravaEmTransacao(gravacao);
        if (!database.inTransaction())
            database.startTransaction();
    }
    const QDateTime inicioPrincipal = MainTable->fieldByName(QStringLiteral("DATA_INICIAL")).asDateTime();
    const QDateTime fimPrincipal = MainTable->fieldByName(QStringLiteral("DATA_FINAL")).asDateTime();
    const QDateTime inicio = p.fieldByName(QStringLiteral("DATA_INICIAL")).asDateTime();
    const QDateTime fim = p.fieldByName(QStringLiteral("DATA_FINAL")).asDateTime();
    // The bounds belong to the period and an invalid date is never inside. With a principal from
    // day 1 to day 30, a partial from 1 to 15 passes, while one from 25 to day 5 of the next month
    // is refused for its end.
    const auto dentro = [&](const QDateTime& d) {
        return d.isValid() && inicioPrincipal <= d && d <= fimPrincipal;
    };
    if (!dentro(inicio) || !dentro(fim))
        recusaParcial(
            "Não é permitido informar um período que não esteja dentro do período da Apuração Principal! "
            "Por favor, verifique!");
    // Sharing one bound with the principal is allowed; sharing both is not. For a principal of
    // days 1 to 30, days 1 to 29 pass and days 1 to 30 are refused.
    if (inicio == inicioPrincipal && fim == fimPrincipal)
        recusaParcial(
            "Não é permitido informar um período parcial que seja igual ao da Apuração Principal! Por "
            "favor, verifique!");
    // Still needed after the checks above: from day 20 to day 10 both dates lie inside the
    // principal and differ from its bounds.
    if (fim < inicio)
        recusaParcial("Período Inválido! Data Inicial maior que a Data Final! Por favor, verifique!");
    // Looks for another partial of the company that shares a day with this one. The partial's own
    // identifier is excluded, so saving a change does not collide with its stored version. Bounds
    // count: with days 1 to 10 taken, 10 to 20 is refused and 11 to 20 accepted. A span that
    // encloses the other is caught as well.
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(Q_ParcialSobreposta));
    q.paramByName(QStringLiteral("id_apuracao_icms"))
        .setAsFloat(p.fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asFloat());
    q.paramByName(QStringLiteral("codigo_empresa"))
        .setAsFloat(p.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    q.paramByName(QStringLiteral("data_inicial")).setAsDateTime(inicio);
    q.paramByName(QStringLiteral("data_final")).setAsDateTime(fim);
    q.open();
    if (!q.isEmpty())
        recusaParcial("Já existe Apuração Parcial para o Período Informado! Por favor, verifique!");
    // Year and month follow the start of the partial, and are set last, after the dates have been
    // accepted.
    p.fieldByName(QStringLiteral("ANO")).setAsInteger(inicio.date().year());
    p.fieldByName(QStringLiteral("MES")).setAsInteger(inicio.date().month());
}

// Writes the link between partial and principal. It is called from the partial screen's OnCommit
// and not by a dataset event, so it joins the transaction of the row just written, and a failure
// here undoes both. Saving the same partial again adds no second link: the statement moves an
// existing one or leaves it.
void TF_ApuracaoIcmsIPIDetalhe::Q_ApuracaoParcialAfterPost() {
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(Q_GravaRelacionamento));
    q.paramByName(QStringLiteral("id_apuracao_icms_principal"))
        .setAsFloat(MainTable->fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asFloat());
    q.paramByName(QStringLiteral("id_apuracao_icms_parcial"))
        .setAsFloat(Q_ApuracaoParcial->fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asFloat());
    q.execSql();
}

void TF_ApuracaoIcmsIPIDetalhe::Q_ApuracaoParcialBeforeDelete() {
    // The rest of the partial (entries and the principal's copies of them, ST, DIFAL and FCP, IPI, link) goes
    // with its row, by the schema's cascade, in the same transaction.
    for (const char* sql : {Q_ExcluiCustosParcial, Q_ExcluiTitulosParcial}) {
        // A fresh query for each statement, in the order of the list: cost lines first, then the
        // titles through which they are found. The identifier is read from the row about to be
        // deleted, which is still current at this point.
        db::Query q(nullptr, QStringLiteral("Data_base"));
        q.sql().setText(QString::fromUtf8(sql));
        q.paramByName(QStringLiteral("id_apuracao_parcial"))
            .setAsFloat(Q_ApuracaoParcial->fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asFloat());
        q.execSql();
    }
}
// The presumed credit and return history of the marked invoice items.
// The adjustment-entry lists.
void TF_ApuracaoIcmsIPIDetalhe::DetalheAjusteClick(const QString& Rotulo) {
    // Every ST list is one state row's, ST deductions included.
    using resumo_apuracao::ResumoDoLink;
    // The name of the clicked link says which list to open and which summary it belongs to. An
    // unknown name gives no entry and the click is ignored.
    const resumo_apuracao::LinkAjuste* link = resumo_apuracao::linkAjuste(Rotulo);
    if (!link || !MainTable)
        return;
    // Picks the query that the list's entries feed. It serves twice: its current row supplies the
    // state's key, and it is the one reopened after the list closes. Lists of the whole period use
    // QryResumo.
    db::Query* resumo = link->resumo == ResumoDoLink::ST      ? Q_ResumoIcmsST
                        : link->resumo == ResumoDoLink::DIFAL ? Q_ResumoDIFAL
                        : link->resumo == ResumoDoLink::FCP   ? Q_ResumoFCP
                                                              : QryResumo;
    // The ICMS, IPI and ST lists see the period row as stored.
    if (link->resumo != ResumoDoLink::DIFAL && link->resumo != ResumoDoLink::FCP &&
        (MainTable->state() == db::DatasetState::Edit || MainTable->state() == db::DatasetState::Insert)) {
        // Saves the pending period before the list opens, while asking to continue in edit. DIFAL
        // and FCP are exempt from this, as the condition above shows.
        TGravacao gravacao;
        gravacao.ContinuaEditando = true;
        GravaEmTransacao(gravacao);
    }
    double id = idAtual();
    // Lists of the whole period hang on the period's identifier, the others on the state row
    // selected in the summary. DIFAL and FCP share a key because they share a table. With no state
    // row the identifier is 0, not the period's, so entries cannot be attached to the wrong
    // record.
    if (link->resumo != ResumoDoLink::Periodo) {
        const char* chave = link->resumo == ResumoDoLink::ST ? "ID_APURACAO_ICMS_ST" : "ID_APURACAO_DIFAL";
        id = resumo->isOpen() && !resumo->isEmpty() ? resumo->fieldByName(QLatin1String(chave)).asFloat()
                                                    : 0.0;
    }
    {
        // The inner block destroys the list screen before the summary is reopened below, so
        // nothing of it is still alive when the new totals are read.
        const std::unique_ptr<TF_ApuracaoICMSCadHistorico> lista(new TF_ApuracaoICMSCadHistorico(
            this, QLatin1String(link->tipo), QString::fromUtf8(link->detalhe),
            MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), int(id), 0));
        ui::showModal(lista.get());
    }
    // Entries may have been added or removed in the list, which changes the totals. A state
    // summary then returns to edit so its payment fields accept input again; QryResumo is left
    // out, being a display of the period's figures.
    resumo->close();
    resumo->open();
    if (resumo != QryResumo && !resumo->isEmpty())
        resumo->edit();
}

// ---------------------------------------------------------------- delete

void TF_ApuracaoIcmsIPIDetalhe::ExcluiRegistro(db::Query& MTable) {
    // A closed period is refused before the user is asked to confirm a deletion that cannot happen.
    if (MTable.state() == db::DatasetState::Browse &&
        !MTable.fieldByName(QStringLiteral("DATA_FECHAMENTO")).isNull())
        throw std::runtime_error(QStringLiteral("Operação não permitida! %1 O Registro de Apuração está fechado.")
                                     .arg(QChar(13))
                                     .toStdString());
    // Anything but an explicit Yes, closing the message box included, leaves without touching the
    // row.
    if (ui::messageBox(ui::MessageKind::Confirmation, tr("Deseja excluir registro?"),
                       ui::Button::Yes | ui::Button::No) != ui::ModalResult::Yes)
        return;
    // The deletion may be asked for from the list, so the dataset handed in becomes this screen's
    // row first. It then takes the same path as a save, GravaEmTransacao, with Excluindo set, so
    // that the row and what belongs to it are removed in one transaction.
    MainTable = &MTable;
    TGravacao gravacao;
    gravacao.Excluindo = true;
    GravaEmTransacao(gravacao);
}
