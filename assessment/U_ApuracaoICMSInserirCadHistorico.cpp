/*
 * Edits one entry of an ICMS, IPI, ST, DIFAL or FCP assessment, together with the reimbursements,
 * additional information and documents that hang from an ICMS entry. The constructor picks the
 * history lookup and picker from the kind and caption it receives, and binds the entry's fields to
 * the data source of the list screen. FormShow then looks up the history, opens the three child
 * lists by the entry's key and decides what may be changed. The sub-item of the history found
 * decides which reimbursement fields are used. Child rows go through cached updates, and closing
 * the screen reloads the list on the same entry.
 */
#include "assessment/U_ApuracaoICMSInserirCadHistorico.h"

#include "assessment/U_ApuracaoICMSCadHistorico.h"
#include "assessment/U_ApuracaoICMSInserirDocumentos.h"
#include "assessment/U_ApuracaoICMSInserirInfoAdicional.h"
#include "assessment/U_ApuracaoIcmsIPI.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/HabilitaCampos.h"
#include "framework/CriaControles.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "routines/Rotinas.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <memory>
#include <stdexcept>

// The constructor points this at the new screen, and the destructor clears it only while it still
// points at the screen being destroyed. A second instance created meanwhile therefore keeps its
// reference.
ui::ScreenRef<TF_ApuracaoICMSInserirCadHistorico> F_ApuracaoICMSInserirCadHistorico;

namespace {

// The history lookup and picker of each kind, on the kind's history table and among the histories its
// filter admits: the lookup finds :ID_HISTORICO among those of the group's :TIPO and :ESTORNO, the picker
// offers those its own conditions choose (the group's type %1 and reversal %2, both from code).
struct HistoricoDoTipo {
    const char* Tipos;   // kind words, comma separated, tested by containment
    bool ExtraApuracao;  // only for the "Valores recolhidos ou a recolher extra-apuração" caption
    bool MostraCodigos;  // the adjustment-code and sub-item controls are shown
    const char* Tabela;  // KORVA_FIS.HISTORICO_ICMS or KORVA_FIS.HISTORICO_IPI
    const char* Chave;   // its key
    const char* Colunas; // the lookup's columns besides the description, sub-item and legal basis
    const char* Filtro;  // the histories the kind admits; empty for all
    const char* Escolha; // the picker's own conditions
};

// %1 is the key column, %2 the table, %3 extra columns and %4 extra conditions. %3 and %4 bring
// their own leading comma or AND, so an absent part leaves the statement well formed. The key is
// renamed ID_HISTORICO so that both history tables answer with the same column names.
constexpr auto Q_Consulta = R"SQL(SELECT %1 AS ID_HISTORICO, DESCRICAO AS "Descrição", CODIGO_SUBITEM AS "Código SubItem",
       DESCRICAO_FUNDAMENTACAO_LEGAL AS "Descrição Fundamentação Legal"%3
  FROM %2
 WHERE TIPO = :TIPO
   AND ESTORNO = :ESTORNO
   AND %1 = :ID_HISTORICO%4)SQL";

constexpr auto Q_Picker = R"SQL(SELECT %1 AS "Código", DESCRICAO AS "Descrição",
       DESCRICAO_FUNDAMENTACAO_LEGAL AS "Descrição Fundamentação Legal", CODIGO_SUBITEM AS "Código SubItem"
  FROM %2
 WHERE %3)SQL";

const char* const MaisUma = "\n   AND "; // joins one more condition

// The first row that fits wins, so the order matters. The extra-assessment row must stay ahead of
// the plain ICMS row: both look for the word ICMS, and in the opposite order the plain row would
// take the extra-assessment caption too. For the same reason a kind whose text held both ICMS and
// ST would take an ICMS row.
const HistoricoDoTipo Historicos[] = {
    {"ICMS", true, true, "KORVA_FIS.HISTORICO_ICMS", "ID_HISTORICO_ICMS", ", EFD_GIA, DIEF",
     "EFD_GIA = 1\n   AND TIPO IN ('D', 'E')\n   AND COALESCE(EXTRA_APURACAO, 0) = 1", "ESTORNO = 0"},
    {"ICMS", false, true, "KORVA_FIS.HISTORICO_ICMS", "ID_HISTORICO_ICMS", ", EFD_GIA, DIEF", "EFD_GIA = 1",
     "TIPO = '%1'\n   AND ESTORNO = %2"},
    {"IPI", false, false, "KORVA_FIS.HISTORICO_IPI", "ID_HISTORICO_IPI", "", "", "TIPO = '%1'\n   AND ESTORNO = %2"},
    {"ST,DIFAL,FCP", false, true, "KORVA_FIS.HISTORICO_ICMS", "ID_HISTORICO_ICMS", "", "EFD_GIA = 1",
     "TIPO = '%1'\n   AND ESTORNO = %2"},
};

// The four texts are replaced in one pass. For IPI the filter is empty, so no AND is added and the
// statement ends at ID_HISTORICO_IPI = :ID_HISTORICO. For plain ICMS it ends with AND EFD_GIA = 1.
QString sqlConsulta(const HistoricoDoTipo& h) {
    const QString filtro = *h.Filtro ? QLatin1String(MaisUma) + QLatin1String(h.Filtro) : QString();
    return QString::fromUtf8(Q_Consulta)
        .arg(QLatin1String(h.Chave), QLatin1String(h.Tabela), QLatin1String(h.Colunas), filtro);
}

// The picker's text still holds the group's type (%1) and reversal (%2).
QString sqlPicker(const HistoricoDoTipo& h) {
    // Here the joining AND comes after the filter, because the picker's own conditions follow it.
    // For plain ICMS the WHERE becomes EFD_GIA = 1 AND TIPO = '%1' AND ESTORNO = %2. The one-pass
    // replacement does not look inside the text it inserts, so those two markers survive for the
    // constructor to fill.
    const QString filtro = *h.Filtro ? QLatin1String(h.Filtro) + QLatin1String(MaisUma) : QString();
    return QString::fromUtf8(Q_Picker)
        .arg(QLatin1String(h.Chave), QLatin1String(h.Tabela), filtro + QLatin1String(h.Escolha));
}

// The caption has accented letters and is stored as UTF-8, so it must be converted with fromUtf8
// before the comparison. Reading it as Latin-1 would never match.
const char* const CaptionExtraApuracao = "Valores recolhidos ou a recolher extra-apuração";

// The kind is matched by containment, so a longer text such as "Ajuste ICMS" still finds the ICMS
// rows. The result points into the constant table and needs no release. It is null when no word
// fits, and the caller must test for that.
const HistoricoDoTipo* historicoDoTipo(const QString& tipo, const QString& detalhe) {
    for (const HistoricoDoTipo& h : Historicos) {
        if (h.ExtraApuracao && !detalhe.contains(QString::fromUtf8(CaptionExtraApuracao)))
            continue;
        for (const QString& palavra : QString::fromLatin1(h.Tipos).split(QLatin1Char(',')))
            if (tipo.contains(palavra))
                return &h;
    }
    return nullptr;
}

// Each row holds the group's code, its sub-items in hundredths, the I.E. caption, the visible grid
// columns and the enabled entries. The two lists of flags have different orders. The five columns
// run I.E., invoice, date, authorization, value; the six entries run I.E., invoice, start, end,
// value, authorization. No sub-item appears in two groups, so the order of the rows does not
// affect a search.
const GrupoRessarcimento Grupos[] = {
    {"Q25", {218, 219, 704, 705, 706, 707, 729, 730}, "I.E.", {true, false, false, false, true},
     {true, false, false, false, true, false}},
    {"Q26", {210, 211}, "I.E.Substituído", {true, true, true, false, true}, {true, true, true, true, true, false}},
    {"Q27", {701, 702}, "I.E.Substituído", {true, true, false, false, true}, {true, true, false, false, true, false}},
    {"Q28", {220, 221, 223, 740, 741, 744, 745}, "", {false, false, false, true, true},
     {false, false, false, false, true, true}},
};

// The order by key matters beyond display: when the list opens, the group of the row it stands on
// decides which grid columns are shown.
constexpr auto Q_Ressarcimento_SQL = R"SQL(SELECT *
  FROM KORVA_FIS.RESSARCIMENTO
 WHERE ID_APURACAO_ICMS_ITEM = :ID_APURACAO_ICMS_ITEM
 ORDER BY ID_RESSARCIMENTO)SQL";
constexpr auto Q_Adicional_SQL = R"SQL(SELECT *
  FROM KORVA_FIS.HISTORICO_ICMS_INF_ADICIONAIS
 WHERE ID_APURACAO_ICMS_ITEM = :ID_APURACAO_ICMS_ITEM
 ORDER BY ID_HIST_ICMS_ADICIONAIS)SQL";
// The left joins keep a document in the list even when its issuer or model is not found.
// RAZAO_SOCIAL, MODELO_DESCRICAO, DESC_TIPO and COD_MODELO are worked out by this query and are
// not stored in the document's table, so the list must be reopened to show them for a new or
// changed row.
constexpr auto Q_Documentos_SQL = R"SQL(SELECT D.*, E.NOME AS RAZAO_SOCIAL, M.DESCRICAO AS MODELO_DESCRICAO,
       CASE D.TIPO WHEN 'E' THEN 'Entrada' WHEN 'S' THEN 'Saída' END AS DESC_TIPO, M.CODIGO AS COD_MODELO
  FROM KORVA_FIS.HISTORICO_ICMS_DOC D
  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = D.ID_ENTIDADE_EMITENTE
  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = D.MODELO
 WHERE D.ID_APURACAO_ICMS_ITEM = :ID_APURACAO_ICMS_ITEM
 ORDER BY D.ID_HISTORICO_ICMS_DOC)SQL";
constexpr auto Q_PermiteDocumentos =
    R"SQL(SELECT ORIGEM FROM KORVA_FIS.APURACAO_ICMS_ITEM WHERE ID_APURACAO_ICMS_ITEM = :ID_APURACAO_ICMS_ITEM)SQL";

using tela::cria;

using tela::consulta;

// How a list of the entry writes its table: a new row names the key, the entry and the columns fixed at
// insertion besides the ones a change may alter; a change and a deletion find the row by its old key.
struct GravacaoDaLista {
    const char* Nome;
    const char* Tabela;
    const char* Chave;
    const char* SoNaInclusao; // comma separated, after ID_APURACAO_ICMS_ITEM
    const char* Alteraveis;   // comma separated
};

// TIPO_TABELA is written at insertion and left out of the changes, so a reimbursement stays in the
// group under which it was created.
const GravacaoDaLista GravaRessarcimento{"Upd_Ressarcimento", "KORVA_FIS.RESSARCIMENTO", "ID_RESSARCIMENTO",
                                         "TIPO_TABELA",
                                         "IE,NOTA_FISCAL,DATA_INICIAL,DATA_FINAL,VALOR,CODIGO_AUTORIZACAO"};
const GravacaoDaLista GravaAdicional{
    "UPD_Adicional", "KORVA_FIS.HISTORICO_ICMS_INF_ADICIONAIS", "ID_HIST_ICMS_ADICIONAIS", "",
    "DOCUMENTO_ARRECADACAO,NUMERO_PROCESSO,ORIGEM_PROCESSO,DESCRICAO,DESCRICAO_COMPLEMENTAR"};
// The columns taken from the joined tables must stay out of this list, since HISTORICO_ICMS_DOC is
// the only table written here.
const GravacaoDaLista GravaDocumentos{
    "UPD_Documentos", "KORVA_FIS.HISTORICO_ICMS_DOC", "ID_HISTORICO_ICMS_DOC", "",
    "ID_ENTIDADE_EMITENTE,NUMERO_DOCUMENTO,TIPO,SERIE,SUBSERIE,EMISSAO,CHAVE_ACESSO,MODELO"};

// Empty parts are skipped so that an empty list gives no columns. Otherwise it would give one
// nameless column and break the INSERT built from it.
QStringList colunas(const char* lista) {
    return QString::fromLatin1(lista).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

constexpr auto Upd_Inclui = R"SQL(INSERT INTO %1
  (%2)
VALUES
  (%3))SQL";
// %3 is used twice, as the column and inside the parameter name. For reimbursements the condition
// becomes ID_RESSARCIMENTO = :OLD_ID_RESSARCIMENTO, which compares with the key the row had before
// the change.
constexpr auto Upd_Altera = R"SQL(UPDATE %1
   SET %2
 WHERE %3 = :OLD_%3)SQL";
constexpr auto Upd_Exclui = R"SQL(DELETE FROM %1 WHERE %2 = :OLD_%2)SQL";

QStringList linhas(const QString& sql) {
    return sql.split(QLatin1Char('\n'));
}

// Builds the three statements from one description, so the column names and their parameters
// cannot drift apart. For additional information the INSERT names ID_HIST_ICMS_ADICIONAIS,
// ID_APURACAO_ICMS_ITEM and the five changeable columns, while the UPDATE sets just those five.
// Parameters carry the names of the fields, so a column added to a list must also exist in the
// query's SELECT.
db::UpdateSql* gravacao(db::Query* q, const GravacaoDaLista& g) {
    const QString tabela = QLatin1String(g.Tabela), chave = QLatin1String(g.Chave);
    const QStringList alteraveis = colunas(g.Alteraveis);
    const QStringList inseridas =
        QStringList{chave, QStringLiteral("ID_APURACAO_ICMS_ITEM")} + colunas(g.SoNaInclusao) + alteraveis;
    QStringList valores, atribuicoes;
    for (const QString& c : inseridas)
        valores << QLatin1Char(':') + c;
    for (const QString& c : alteraveis)
        atribuicoes << c + QStringLiteral(" = :") + c;
    const QString separador = QStringLiteral(", ");

    auto* u = new db::UpdateSql(q);
    u->setObjectName(QLatin1String(g.Nome));
    u->insertSql =
        linhas(QString::fromUtf8(Upd_Inclui).arg(tabela, inseridas.join(separador), valores.join(separador)));
    u->modifySql = linhas(QString::fromUtf8(Upd_Altera).arg(tabela, atribuicoes.join(separador), chave));
    u->deleteSql = linhas(QString::fromUtf8(Upd_Exclui).arg(tabela, chave));
    // With cached updates a posted row waits in the query until applyUpdates runs these
    // statements. Code that posts a row must therefore also apply and commit it.
    q->setCachedUpdates(true);
    q->setUpdateObject(u);
    return u;
}

using tela::fonte;

// The data source goes in before the field name. It may be null, as happens to the entry's own
// controls when the list screen is not open.
template <typename T> T* ligado(QWidget* pai, const char* nome, ui::DataSource* ds, const QString& campo) {
    auto* w = cria<T>(pai, nome);
    w->setDataSource(ds);
    w->setDataField(campo);
    return w;
}

// A missing dataset counts as not being edited, so callers can pass a table that has not been set.
bool emEdicao(const db::Dataset* d) {
    return d && (d->state() == db::DatasetState::Edit || d->state() == db::DatasetState::Insert);
}

} // namespace

// Besides enabling the control, paints its background: a locked entry takes the window colour and
// an open one the normal field colour. The colours come from the application's palette, not from
// the control's current one, so turning an entry off and on again brings back the original look.
void HabilitaEntrada(QWidget* w, bool on) {
    w->setEnabled(on);
    QPalette p = w->palette();
    const QPalette padrao = QApplication::palette(w);
    p.setColor(QPalette::Base, padrao.color(on ? QPalette::Base : QPalette::Window));
    w->setPalette(p);
}

// Sub-items are decimals such as 2.18, which have no exact binary form. Rounding makes a product
// like 217.9999 give 218, where plain truncation would give 217 and miss its group. Whole
// hundredths can then be compared exactly.
int CentesimosSubItem(double CodigoSubItem) {
    return int(std::lround(CodigoSubItem * 100.0));
}

// Finds the group for a new reimbursement: 2.18 arrives as 218 and gives Q25, 7.01 arrives as 701
// and gives Q27. A sub-item outside the groups, such as 100, gives null, which callers treat as no
// reimbursement allowed.
const GrupoRessarcimento* GrupoRessarcimentoDe(int Centesimos) {
    for (const GrupoRessarcimento& g : Grupos)
        if (g.SubItens.contains(Centesimos))
            return &g;
    return nullptr;
}

// Finds the group of a reimbursement already stored, by the code kept in TIPO_TABELA. An unknown
// or empty code gives null, and the grid then hides its columns.
const GrupoRessarcimento* GrupoRessarcimentoDaTabela(const QString& TipoTabela) {
    for (const GrupoRessarcimento& g : Grupos)
        if (TipoTabela == QLatin1String(g.TipoTabela))
            return &g;
    return nullptr;
}

// ---------------------------------------------------------------- building

TF_ApuracaoICMSInserirCadHistorico::TF_ApuracaoICMSInserirCadHistorico(QWidget* AOwner, const QString& Tipo,
                                                                       const QString& Detalhe,
                                                                       int CodigoEmpresa, int IdApuracao)
    : TF_DetailGrid5(AOwner) {
    // Order matters in this constructor: the queries come before the controls bound to them, and
    // the controls before the handlers that use them. No query is opened here. FormShow does that,
    // once the current entry is known.
    setObjectName(QStringLiteral("F_ApuracaoICMSInserirCadHistorico"));
    F_ApuracaoICMSInserirCadHistorico.set(this);
    vTipoApuracao = Tipo;
    vDetalhe = Detalhe;
    vCodigoEmpresa = CodigoEmpresa;
    vIdApuracao = IdApuracao;
    // The code, note, value and adjustment code are edited directly in the list screen's record,
    // not in a copy. Without a list screen these controls have no data source.
    ui::DataSource* ds = F_ApuracaoICMSCadHistorico ? F_ApuracaoICMSCadHistorico->DS_MainTable : nullptr;

    // The statement stays empty until the kind has been resolved at the end of the constructor.
    Q_Historico = consulta(this, "Q_Historico", "");
    ds_Historico = fonte(this, "ds_Historico", Q_Historico);
    Q_Ressarcimento = consulta(this, "Q_Ressarcimento", Q_Ressarcimento_SQL);
    Upd_Ressarcimento = gravacao(Q_Ressarcimento, GravaRessarcimento);
    DS_Ressarcimento = fonte(this, "DS_Ressarcimento", Q_Ressarcimento);
    Q_Adicional = consulta(this, "Q_Adicional", Q_Adicional_SQL);
    UPD_Adicional = gravacao(Q_Adicional, GravaAdicional);
    DS_Adicional = fonte(this, "DS_Adicional", Q_Adicional);
    Q_Documentos = consulta(this, "Q_Documentos", Q_Documentos_SQL);
    UPD_Documentos = gravacao(Q_Documentos, GravaDocumentos);
    DS_Documentos = fonte(this, "DS_Documentos", Q_Documentos);

    // The entry.
    auto* raiz = new QVBoxLayout(clientArea());
    auto* entrada = new QGridLayout;
    raiz->addLayout(entrada);
    auto* lblCodigo = cria<QLabel>(clientArea(), "lblCodigo");
    lblCodigo->setText(tr("Código"));
    edt_Codigo = ligado<ui::DBEdit>(clientArea(), "edt_Codigo", ds, QStringLiteral("Código"));
    edt_Codigo->setMaximumWidth(110);
    b_Historico = cria<ui::SpeedButton>(clientArea(), "b_Historico");
    b_Historico->setText(QStringLiteral("..."));
    txt_DescricaoHistorico = cria<QLabel>(clientArea(), "txt_DescricaoHistorico");
    txt_DescricaoHistorico->setWordWrap(true);
    lblSubItem = cria<QLabel>(clientArea(), "lblSubItem");
    lblSubItem->setText(tr("SubItem"));
    txtSubItem = cria<QLabel>(clientArea(), "txtSubItem");
    lblObservacao = cria<QLabel>(clientArea(), "lblObservacao");
    lblObservacao->setText(tr("Observação"));
    memo_Observacao = ligado<ui::DBMemo>(clientArea(), "memo_Observacao", ds, QStringLiteral("Observação"));
    memo_Observacao->setMinimumHeight(70);
    lblValor = cria<QLabel>(clientArea(), "lblValor");
    lblValor->setText(tr("Valor"));
    edt_Valor = ligado<ui::DBEdit>(clientArea(), "edt_Valor", ds, QStringLiteral("Valor"));
    edt_Valor->setMoney();
    edt_Valor->setMaximumWidth(150);
    lblCodAjuste = cria<QLabel>(clientArea(), "lblCodAjuste");
    lblCodAjuste->setText(tr("Código Ajuste"));
    edtCodAjuste = ligado<ui::DBEdit>(clientArea(), "edtCodAjuste", ds, QStringLiteral("CODIGO_AJUSTE"));
    edtCodAjuste->setMaximumWidth(150);
    edtCodAjuste->setToolTip(tr("Código do ajuste da apuração e dedução, conforme a tabela 5.1.1 "
                                "de Códigos de Ajustes da Apuração do ICMS"));
    entrada->addWidget(lblCodigo, 0, 0);
    entrada->addWidget(edt_Codigo, 0, 1);
    entrada->addWidget(b_Historico, 0, 2);
    entrada->addWidget(txt_DescricaoHistorico, 0, 3, 1, 4);
    entrada->addWidget(lblObservacao, 1, 0);
    entrada->addWidget(memo_Observacao, 1, 1, 1, 6);
    entrada->addWidget(lblValor, 2, 0);
    entrada->addWidget(edt_Valor, 2, 1);
    entrada->addWidget(lblCodAjuste, 2, 3);
    entrada->addWidget(edtCodAjuste, 2, 4);
    entrada->addWidget(lblSubItem, 2, 5);
    entrada->addWidget(txtSubItem, 2, 6);
    entrada->setColumnStretch(6, 1);

    PGC_Informacoes = cria<QTabWidget>(clientArea(), "PGC_Informacoes");
    raiz->addWidget(PGC_Informacoes, 1);
    TBS_Ressarcimento = cria<QWidget>(PGC_Informacoes, "TBS_Ressarcimento");
    TBS_InfoAdicional = cria<QWidget>(PGC_Informacoes, "TBS_InfoAdicional");
    TBS_Documentos = cria<QWidget>(PGC_Informacoes, "TBS_Documentos");
    PGC_Informacoes->addTab(TBS_Ressarcimento, tr("Ressarcimento"));
    PGC_Informacoes->addTab(TBS_InfoAdicional, tr("Informações Adicionais"));
    PGC_Informacoes->addTab(TBS_Documentos, tr("Documentos"));

    // Reimbursement.
    auto* abaRessarcimento = new QVBoxLayout(TBS_Ressarcimento);
    GroupBox1 = cria<QGroupBox>(TBS_Ressarcimento, "GroupBox1");
    abaRessarcimento->addWidget(GroupBox1);
    auto* ressarcimento = new QGridLayout(GroupBox1);
    DBGrid1 = cria<ui::GridTableView>(GroupBox1, "DBGrid1");
    DBGrid1->setDataSource(DS_Ressarcimento);
    DBGrid1->setColumnSorting(false);
    // The positions are relied on elsewhere: column 0 receives the I.E. mask and column 4 the
    // money format, and each group's column flags follow this order. A column inserted or moved
    // here requires the same change in those places.
    const char* const colunas[][2] = {{"IE", QT_TR_NOOP("I.E.")},
                                      {"NOTA_FISCAL", QT_TR_NOOP("Nota Fiscal")},
                                      {"DATA_INICIAL", QT_TR_NOOP("Data")},
                                      {"CODIGO_AUTORIZACAO", QT_TR_NOOP("Código Autorização")},
                                      {"VALOR", QT_TR_NOOP("Valor")}};
    for (const auto& c : colunas)
        DBGrid1->createColumn(QStringLiteral("DBGrid1") + QLatin1String(c[0]), QLatin1String(c[0]), tr(c[1]));
    ressarcimento->addWidget(DBGrid1, 0, 0, 1, 8);
    auto rotulo = [this](const char* texto) {
        auto* l = new QLabel(tr(texto), GroupBox1);
        return l;
    };
    edt_IE = ligado<ui::DBEdit>(GroupBox1, "edt_IE", DS_Ressarcimento, QStringLiteral("IE"));
    edt_NF = ligado<ui::DBEdit>(GroupBox1, "edt_NF", DS_Ressarcimento, QStringLiteral("NOTA_FISCAL"));
    edt_NF->setMaxLength(6);
    dte_Inicial = ligado<ui::DBDateEdit>(GroupBox1, "dte_Inicial", DS_Ressarcimento, QStringLiteral("DATA_INICIAL"));
    dte_Final = ligado<ui::DBDateEdit>(GroupBox1, "dte_Final", DS_Ressarcimento, QStringLiteral("DATA_FINAL"));
    edt_ValorRessarcimento =
        ligado<ui::DBEdit>(GroupBox1, "edt_ValorRessarcimento", DS_Ressarcimento, QStringLiteral("VALOR"));
    edt_ValorRessarcimento->setMoney();
    edt_ValorRessarcimento->setAlignment(Qt::AlignRight);
    edt_CodAutorizacao =
        ligado<ui::DBEdit>(GroupBox1, "edt_CodAutorizacao", DS_Ressarcimento, QStringLiteral("CODIGO_AUTORIZACAO"));
    ressarcimento->addWidget(rotulo(QT_TR_NOOP("I.E.")), 1, 0);
    ressarcimento->addWidget(edt_IE, 1, 1);
    ressarcimento->addWidget(rotulo(QT_TR_NOOP("NF")), 1, 2);
    ressarcimento->addWidget(edt_NF, 1, 3);
    ressarcimento->addWidget(rotulo(QT_TR_NOOP("Inicial")), 1, 4);
    ressarcimento->addWidget(dte_Inicial, 1, 5);
    ressarcimento->addWidget(rotulo(QT_TR_NOOP("Final")), 1, 6);
    ressarcimento->addWidget(dte_Final, 1, 7);
    ressarcimento->addWidget(rotulo(QT_TR_NOOP("Valor")), 2, 0);
    ressarcimento->addWidget(edt_ValorRessarcimento, 2, 1);
    ressarcimento->addWidget(rotulo(QT_TR_NOOP("Código de Autorização")), 2, 2);
    ressarcimento->addWidget(edt_CodAutorizacao, 2, 3, 1, 3);
    auto* botoes = new QHBoxLayout;
    B_Adiciona = cria<ui::SpeedButton>(GroupBox1, "B_Adiciona");
    B_Adiciona->setText(QStringLiteral("+"));
    B_Adiciona->setToolTip(tr("Inclui Ressarcimento"));
    B_Exclui = cria<ui::SpeedButton>(GroupBox1, "B_Exclui");
    B_Exclui->setText(QStringLiteral("-"));
    B_Exclui->setToolTip(tr("Exclui Ressarcimento"));
    B_GravaRessarcimento = cria<ui::SpeedButton>(GroupBox1, "B_GravaRessarcimento");
    B_GravaRessarcimento->setText(tr("Gravar"));
    B_GravaRessarcimento->setToolTip(tr("Gravar Ressarcimento"));
    botoes->addWidget(B_Adiciona);
    botoes->addWidget(B_Exclui);
    botoes->addWidget(B_GravaRessarcimento);
    botoes->addStretch(1);
    ressarcimento->addLayout(botoes, 3, 0, 1, 8);
    auto* obs = new QLabel(tr("Obs: o ressarcimento só é incluído para os históricos cujo Código "
                              "SubItem pertence aos grupos CR25, CR26, CR27 e CR28."),
                           GroupBox1);
    obs->setWordWrap(true);
    ressarcimento->addWidget(obs, 4, 0, 1, 8);
    // The entries start locked. B_AdicionaClick opens those the group uses, and saving or deleting
    // locks them again.
    for (QWidget* w : {static_cast<QWidget*>(edt_IE), static_cast<QWidget*>(edt_NF),
                       static_cast<QWidget*>(dte_Inicial), static_cast<QWidget*>(dte_Final),
                       static_cast<QWidget*>(edt_ValorRessarcimento), static_cast<QWidget*>(edt_CodAutorizacao)})
        HabilitaEntrada(w, false);

    // Additional information and documents: a read-only grid and three buttons each.
    auto grade = [](QWidget* aba, ui::GridView*& g, const char* nome, ui::GridTableView*& v, const char* nomeView,
                    ui::DataSource* ds, std::initializer_list<std::pair<const char*, const char*>> cols,
                    ui::SpeedButton*& b1, const char* n1, ui::SpeedButton*& b2, const char* n2,
                    ui::SpeedButton*& b3, const char* n3) {
        auto* l = new QVBoxLayout(aba);
        auto* bs = new QHBoxLayout;
        for (auto [b, n, t] :
             {std::tuple{&b1, n1, QT_TR_NOOP("Adicionar")}, std::tuple{&b2, n2, QT_TR_NOOP("Alterar")},
              std::tuple{&b3, n3, QT_TR_NOOP("Excluir")}}) {
            *b = cria<ui::SpeedButton>(aba, n);
            (*b)->setText(tr(t));
            bs->addWidget(*b);
        }
        bs->addStretch(1);
        l->addLayout(bs);
        g = cria<ui::GridView>(aba, nome);
        v = cria<ui::GridTableView>(g, nomeView);
        g->addView(v);
        v->setDataSource(ds);
        // Rows are changed through the dialogs, which is where a document or piece of information
        // is entered, so the grid itself takes no typing.
        v->setEditing(false);
        v->setColumnAutoWidth(true);
        for (const auto& [campo, titulo] : cols)
            v->createColumn(QString(), QLatin1String(campo), tr(titulo));
        l->addWidget(g, 1);
    };
    grade(TBS_InfoAdicional, CXG_InfoAdicional, "CXG_InfoAdicional", CXG_InfoAdicionalDBTableView1,
          "CXG_InfoAdicionalDBTableView1", DS_Adicional,
          {{"DOCUMENTO_ARRECADACAO", QT_TR_NOOP("Documento Arrecadação")},
           {"NUMERO_PROCESSO", QT_TR_NOOP("Número Processo")},
           {"ORIGEM_PROCESSO", QT_TR_NOOP("Origem Processo")},
           {"DESCRICAO", QT_TR_NOOP("Descrição")}},
          B_AddInfo, "B_AddInfo", B_AlteraInfo, "B_AlteraInfo", B_ExcluiInfo, "B_ExcluiInfo");
    grade(TBS_Documentos, cxGridDocumentos, "cxGridDocumentos", cxGridDocumentosDBTableView1,
          "cxGridDocumentosDBTableView1", DS_Documentos,
          {{"NUMERO_DOCUMENTO", QT_TR_NOOP("Documento")},
           {"DESC_TIPO", QT_TR_NOOP("Tipo")},
           {"COD_MODELO", QT_TR_NOOP("Modelo")},
           {"SERIE", QT_TR_NOOP("Série")},
           {"EMISSAO", QT_TR_NOOP("Emissão")},
           {"ID_ENTIDADE_EMITENTE", QT_TR_NOOP("Emitente")},
           {"RAZAO_SOCIAL", QT_TR_NOOP("Razão Social")}},
          B_AddDoc, "B_AddDoc", B_AlteraDoc, "B_AlteraDoc", B_RemoveDoc, "B_RemoveDoc");

    // Handlers.
    using D = TF_ApuracaoICMSInserirCadHistorico;
    edt_Codigo->setOnExit([this](QObject*) { edt_CodigoExit(); });
    // F3 in the code field acts as a click on the picker button. It is ignored while the button is
    // disabled, so the key cannot open the picker on a locked entry.
    ui::connectGuarded(edt_Codigo, &ui::CustomEdit::keyDown, this, [this](QKeyEvent* e, bool* handled) {
        if (e->key() == Qt::Key_F3 && b_Historico->isEnabled()) {
            *handled = true;
            b_Historico->click();
        }
    });
    ui::connectGuarded(b_Historico, &QToolButton::clicked, this, &D::b_HistoricoClick);
    ui::connectGuarded(B_Adiciona, &QToolButton::clicked, this, &D::B_AdicionaClick);
    ui::connectGuarded(B_Exclui, &QToolButton::clicked, this, &D::B_ExcluiClick);
    ui::connectGuarded(B_GravaRessarcimento, &QToolButton::clicked, this, &D::B_GravaRessarcimentoClick);
    ui::connectGuarded(B_AddDoc, &QToolButton::clicked, this, &D::B_AddDocClick);
    ui::connectGuarded(B_AlteraDoc, &QToolButton::clicked, this, &D::B_AlteraDocClick);
    ui::connectGuarded(B_RemoveDoc, &QToolButton::clicked, this, &D::B_RemoveDocClick);
    ui::connectGuarded(B_AddInfo, &QToolButton::clicked, this, &D::B_AddInfoClick);
    ui::connectGuarded(B_AlteraInfo, &QToolButton::clicked, this, &D::B_AlteraInfoClick);
    ui::connectGuarded(B_ExcluiInfo, &QToolButton::clicked, this, &D::B_ExcluiInfoClick);
    // A double click goes through the button's own click, which does nothing while the button is
    // disabled. Opening the dialog directly would get round the lock on automatic and copied
    // entries.
    ui::connectGuarded(cxGridDocumentosDBTableView1, &ui::DatasetTableView::dblClick, B_AlteraDoc,
                       &QToolButton::click);
    ui::connectGuarded(CXG_InfoAdicionalDBTableView1, &ui::DatasetTableView::dblClick, B_AlteraInfo,
                       &QToolButton::click);
    Q_Ressarcimento->setHandler(db::DatasetEvent::AfterOpen, [this](db::Dataset&) { Q_RessarcimentoAfterOpen(); });
    Q_Ressarcimento->setHandler(db::DatasetEvent::AfterInsert,
                                [this](db::Dataset&) { Q_RessarcimentoAfterInsert(); });
    // The group code is stamped at posting, not in AfterInsert, because B_AdicionaClick sets
    // Tipo_Tabela after insert() has returned. Rows being changed keep the code they were read
    // with.
    Q_Ressarcimento->setHandler(db::DatasetEvent::BeforePost, [this](db::Dataset& d) {
        if (d.state() == db::DatasetState::Insert)
            d.fieldByName(QStringLiteral("TIPO_TABELA")).setAsString(Tipo_Tabela);
    });
    Q_Adicional->setHandler(db::DatasetEvent::AfterInsert, [this](db::Dataset&) { Q_AdicionalAfterInsert(); });
    // Sets the key on any opening of the documents, including one that does not pass through
    // reabre, so the list follows the current entry.
    Q_Documentos->setHandler(db::DatasetEvent::BeforeOpen, [this](db::Dataset&) {
        Q_Documentos->paramByName(QStringLiteral("ID_APURACAO_ICMS_ITEM")).setAsFloat(ChaveEntrada());
    });
    Q_Documentos->setHandler(db::DatasetEvent::AfterInsert, [this](db::Dataset&) { Q_DocumentosAfterInsert(); });
    Q_Documentos->setHandler(db::DatasetEvent::BeforePost, [this](db::Dataset&) { Q_DocumentosBeforePost(); });

    // Creation: the kind's lookup and picker.
    lblCodAjuste->hide();
    edtCodAjuste->hide();
    lblSubItem->hide();
    txtSubItem->hide();
    const HistoricoDoTipo* h = historicoDoTipo(vTipoApuracao, vDetalhe);
    if (h) {
        SQLHistorico = sqlConsulta(*h);
        for (QWidget* w : {static_cast<QWidget*>(lblCodAjuste), static_cast<QWidget*>(edtCodAjuste),
                           static_cast<QWidget*>(lblSubItem), static_cast<QWidget*>(txtSubItem)})
            w->setVisible(h->MostraCodigos);
    }
    Q_Historico->sql().setText(SQLHistorico);
    // The caption gives the group's type and reversal flag. They must be known before the picker's
    // text is completed, and edt_CodigoExit later passes the same two values to the lookup, so
    // typing a code and picking one search under the same group.
    const GrupoAjusteApuracao grupo = GrupoAjuste(vDetalhe);
    vTipo = grupo.Tipo;
    vEstorno = grupo.Estorno;
    if (h)
        SQLConsulta = sqlPicker(*h).arg(vTipo).arg(vEstorno);

    // Only ICMS entries carry reimbursements, information and documents.
    const bool completo = vTipoApuracao.contains(QLatin1String("ICMS"));
    GroupBox1->setVisible(completo);
    PGC_Informacoes->setVisible(completo);
    PGC_Informacoes->setCurrentWidget(TBS_Ressarcimento);
    resize(699, 606);
    // The class is named because a virtual call made in a constructor does not reach a derived
    // class. It runs last, as the title needs vDetalhe.
    TF_ApuracaoICMSInserirCadHistorico::retranslateUi();
}

TF_ApuracaoICMSInserirCadHistorico::~TF_ApuracaoICMSInserirCadHistorico() {
    if (F_ApuracaoICMSInserirCadHistorico.get() == this)
        F_ApuracaoICMSInserirCadHistorico.clear();
}

void TF_ApuracaoICMSInserirCadHistorico::retranslateUi() {
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Detalhes ") + vDetalhe);
}

// The key that links the child rows to the entry. It is 0 when the table is missing, closed or has
// no current row, and a search by 0 then stands for no entry.
double TF_ApuracaoICMSInserirCadHistorico::ChaveEntrada() const {
    if (!MainTable || !MainTable->isOpen() || MainTable->currentIndex() < 0)
        return 0;
    const TF_ApuracaoICMSCadHistorico* lista = F_ApuracaoICMSCadHistorico.get();
    // The key column depends on the kind of adjustment, so its name comes from the list screen.
    // The ICMS item's key is the fallback when that screen is not open.
    const char* chave = lista ? lista->vTipoAjuste->Chave : "ID_APURACAO_ICMS_ITEM";
    return MainTable->fieldByName(QLatin1String(chave)).asFloat();
}

// Stores the entry without leaving the screen, so that child rows can refer to it. An entry that
// is being neither edited nor inserted has nothing pending, and nothing is done.
void TF_ApuracaoICMSInserirCadHistorico::GravaEntrada() {
    if (!emEdicao(MainTable))
        return;
    TGravacao gravacao;
    gravacao.ContinuaEditando = true;
    GravaEmTransacao(gravacao);
}

// Tells whether the information and documents tabs apply. An entry whose ORIGEM is U is refused.
// An entry not yet stored returns no row and is accepted, so the empty test must come before the
// field is read.
bool TF_ApuracaoICMSInserirCadHistorico::PermiteDocumentos(double Chave) {
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(Q_PermiteDocumentos));
    q.paramByName(QStringLiteral("ID_APURACAO_ICMS_ITEM")).setAsFloat(Chave);
    q.open();
    return q.isEmpty() || q.field(0).asString() != QLatin1String("U");
}

// Reloads a child list for the current entry. The query is closed first so that the new key takes
// effect at the next opening. A query without that parameter is simply reopened.
void TF_ApuracaoICMSInserirCadHistorico::reabre(db::Query* q) {
    q->close();
    if (db::Param* p = q->params().find(QStringLiteral("ID_APURACAO_ICMS_ITEM")))
        p->setAsFloat(ChaveEntrada());
    q->open();
}

// ---------------------------------------------------------------- history

void TF_ApuracaoICMSInserirCadHistorico::mostraHistorico() {
    const bool achou = Q_Historico->isOpen() && !Q_Historico->isEmpty();
    txt_DescricaoHistorico->setText(
        achou ? Q_Historico->fieldByName(QStringLiteral("Descrição Fundamentação Legal")).asString() : QString());
    txtSubItem->setText(achou ? Q_Historico->fieldByName(QStringLiteral("Código SubItem")).asString() : QString());
}

// Checks the code against the histories of this group, when the field is left, when the picker
// closes and when the screen is shown. It also leaves Q_Historico open on the history found, which
// is where B_AdicionaClick reads the sub-item. A blank code is accepted and just clears the
// labels.
void TF_ApuracaoICMSInserirCadHistorico::edt_CodigoExit() {
    if (edt_Codigo->text().trimmed().isEmpty()) {
        Q_Historico->close();
        mostraHistorico();
        return;
    }
    // The search uses the value in the record, not the text in the edit. While the record still
    // has no code there is nothing to search for, and the lookup stays as it was.
    if (!MainTable || MainTable->fieldByName(QStringLiteral("Código")).isNull())
        return;
    Q_Historico->close();
    Q_Historico->paramByName(QStringLiteral("TIPO")).setAsString(vTipo);
    Q_Historico->paramByName(QStringLiteral("ESTORNO")).setAsFloat(vEstorno);
    Q_Historico->paramByName(QStringLiteral("ID_HISTORICO"))
        .setAsFloat(MainTable->fieldByName(QStringLiteral("Código")).asFloat());
    Q_Historico->open();
    mostraHistorico();
    if (Q_Historico->isEmpty()) {
        ui::messageBox(ui::MessageKind::Information, QStringLiteral("Histórico não cadastrado."), ui::Button::Ok,
                       QStringLiteral("Advertência"));
        // Sends the user back to the code. The test avoids giving focus to a field that is hidden
        // or locked, as it is on an automatic entry.
        if (edt_Codigo->isVisible() && edt_Codigo->isEnabled())
            edt_Codigo->setFocus(Qt::OtherFocusReason);
    }
}

void TF_ApuracaoICMSInserirCadHistorico::b_HistoricoClick() {
    if (edt_Codigo->isVisible())
        edt_Codigo->setFocus(Qt::OtherFocusReason);
    const QVariant escolhido = F_PesquisaGlobal5->Open(SQLConsulta, 1, 3, 3, pgWordSearch, QString());
    // A null answer means nothing was picked, and the present code is kept.
    if (!escolhido.isNull()) {
        edt_Codigo->dataLink().reset();
        // The record must be in edit before the field is written. A row being inserted already
        // accepts the value, so only browsing calls for edit().
        if (MainTable->state() == db::DatasetState::Browse)
            MainTable->edit();
        MainTable->fieldByName(QStringLiteral("Código")).setAsFloat(escolhido.toDouble());
    }
    // Runs even when nothing was picked, so the labels always match the code now in the record.
    edt_CodigoExit();
}

// ---------------------------------------------------------------- showing and closing

void TF_ApuracaoICMSInserirCadHistorico::FormShow(QObject* Sender) {
    // An automatic entry leaves the note read-only, so this is undone before the state of the
    // present entry is decided. The rules below run from general to specific and later ones
    // override earlier ones.
    memo_Observacao->setReadOnly(false);
    edt_Codigo->setEnabled(true);
    Grava1->setEnabled(edt_Codigo->isEnabled());
    edt_Valor->setEnabled(edt_Codigo->isEnabled());
    edtCodAjuste->setEnabled(edt_Codigo->isEnabled());
    TF_DetailGrid5::FormShow(Sender);
    // Closing first ensures that a history left from an earlier showing is not taken for the
    // present one when edt_CodigoExit returns without searching.
    Q_Historico->close();
    edt_CodigoExit();
    if (edt_Codigo->isVisible())
        edt_Codigo->setFocus(Qt::OtherFocusReason);

    const TF_ApuracaoICMSCadHistorico* lista = F_ApuracaoICMSCadHistorico.get();
    // The list's vTipo is the kind of assessment, tested here for the word ICMS. It is not this
    // screen's own vTipo, which is the type passed to the history search.
    const QString tipoLista = lista ? lista->vTipo : vTipoApuracao;
    if (!tipoLista.contains(QLatin1String("ICMS"))) {
        GroupBox1->hide();
        PGC_Informacoes->hide();
        resize(642, 245);
    } else {
        GroupBox1->show();
        PGC_Informacoes->show();
        resize(699, 606);
        const bool documentos = PermiteDocumentos(ChaveEntrada());
        PGC_Informacoes->setTabVisible(PGC_Informacoes->indexOf(TBS_InfoAdicional), documentos);
        PGC_Informacoes->setTabVisible(PGC_Informacoes->indexOf(TBS_Documentos), documentos);
        for (db::Query* q : {Q_Ressarcimento, Q_Adicional, Q_Documentos})
            reabre(q);
        // True when the list has vParcial at 0 and the entry refers to an item of a partial
        // assessment. Such an entry can be looked at but not changed here.
        const bool copia = lista && lista->vParcial == 0 && MainTable &&
                           !MainTable->fieldByName(QStringLiteral("ID_APURACAO_ICMS_ITEM_PARCIAL")).isNull();
        if (!copia) {
            // This general call comes first and the exceptions after it. In the opposite order it
            // would unlock the two dates again.
            HabilitaCampos(this, true);
            Grava1->setEnabled(true);
            HabilitaEntrada(dte_Inicial, false);
            HabilitaEntrada(dte_Final, false);
        } else {
            HabilitaCampos(this, false);
            // Locking the whole screen also locks the ways out, so these are turned back on.
            B_Sair->setEnabled(true);
            Sair1->setEnabled(true);
            Grava1->setEnabled(false);
        }
    }
    // Comes last because it also overrides the ICMS branch above, which may just have enabled
    // everything. It applies to the other kinds as well.
    if (MainTable && MainTable->fieldByName(QStringLiteral("AUTOMATICO")).asInteger() == 1) {
        HabilitaCampos(this, false);
        B_Sair->setEnabled(true);
        Sair1->setEnabled(B_Sair->isEnabled());
        edt_Codigo->setEnabled(false);
        edt_Valor->setEnabled(false);
        edtCodAjuste->setEnabled(false);
        Grava1->setEnabled(false);
        // The note can be read and scrolled, not changed.
        memo_Observacao->setEnabled(true);
        memo_Observacao->setReadOnly(true);
    }
}

bool TF_ApuracaoICMSInserirCadHistorico::closeQuery(int result) {
    // The base class decides first. If it refuses to close, the list is left untouched and the
    // entry being edited is not lost by reloading its table.
    if (!TF_DetailGrid5::closeQuery(result))
        return false;
    // The list shows what is stored, on the entry that was just saved or looked at.
    if (TF_ApuracaoICMSCadHistorico* lista = F_ApuracaoICMSCadHistorico.get()) {
        // The key is read before the table closes, because reopening loses the position.
        const double chave = lista->ChaveAtual();
        lista->MainTable->close();
        lista->MainTable->open();
        lista->VaiParaEntrada(chave);
    }
    return true;
}

// ---------------------------------------------------------------- reimbursement

void TF_ApuracaoICMSInserirCadHistorico::mostraGrupo(const GrupoRessarcimento* grupo) {
    for (int i = 0; i < DBGrid1->columnCount(); ++i)
        DBGrid1->column(i)->setVisible(grupo && grupo->Colunas[i]);
    if (grupo && *grupo->TituloIE)
        DBGrid1->column(0)->setCaption(QString::fromUtf8(grupo->TituloIE));
}

void TF_ApuracaoICMSInserirCadHistorico::habilitaEntradasRessarcimento(const bool (&entradas)[6]) {
    // This order must match the entry flags of the groups and the field names in B_AdicionaClick.
    // Here the value comes before the authorization code, the opposite of the grid.
    QWidget* const campos[] = {edt_IE, edt_NF, dte_Inicial, dte_Final, edt_ValorRessarcimento, edt_CodAutorizacao};
    for (int i = 0; i < 6; ++i)
        HabilitaEntrada(campos[i], entradas[i]);
}

// Runs at each opening, including the reload after a deletion, so the columns follow what is left
// in the list. An empty list shows none until a reimbursement is added.
void TF_ApuracaoICMSInserirCadHistorico::Q_RessarcimentoAfterOpen() {
    edt_IE->setInputMask(QStringLiteral("000.000.000.000"));
    DBGrid1->column(0)->setEditMask(QStringLiteral("000.000.000.000"));
    DBGrid1->column(4)->setMoney();
    DBGrid1->column(4)->setReadOnly(false);
    mostraGrupo(Q_Ressarcimento->isEmpty() ? nullptr
                                           : GrupoRessarcimentoDaTabela(Q_Ressarcimento->fieldByName(
                                                 QStringLiteral("TIPO_TABELA")).asString()));
    B_Adiciona->setEnabled(true);
    B_Exclui->setEnabled(true);
}

// Adds a reimbursement in a fixed order: read the sub-item, store the entry, insert the row, then
// shape it to the group. For sub-item 2.18 the code is 218 and the group Q25, so I.E. and value
// are opened and the other four fields are cleared.
void TF_ApuracaoICMSInserirCadHistorico::B_AdicionaClick() {
    const double subItem = Q_Historico->isOpen() && !Q_Historico->isEmpty()
                               ? Q_Historico->fieldByName(QStringLiteral("Código SubItem")).asFloat()
                               : 0.0;
    CodSubItem = CentesimosSubItem(subItem);
    // A history without a sub-item, or no history at all, ends here, before the entry is stored or
    // a row inserted. Abort stops the rest of the click after the message.
    if (CodSubItem == 0) {
        ui::messageBox(ui::MessageKind::Error, QStringLiteral("Não existe SubItem para ressarcimento!"));
        throw ui::Abort();
    }
    // Enabled before the focus is moved, because a disabled control cannot receive it. The group
    // decides the final state further down.
    HabilitaEntrada(edt_IE, true);
    HabilitaEntrada(edt_ValorRessarcimento, true);
    edt_IE->setFocus(Qt::OtherFocusReason);
    // The entry is stored before the reimbursement that points to it.
    GravaEntrada();
    // The key is taken from the entry after it has been stored. Inserting fires
    // Q_RessarcimentoAfterInsert, which fills in the keys and the period.
    if (!Q_Ressarcimento->isOpen())
        reabre(Q_Ressarcimento);
    Q_Ressarcimento->insert();

    const GrupoRessarcimento* grupo = GrupoRessarcimentoDe(CodSubItem);
    db::Query& r = *Q_Ressarcimento;
    // The sub-item exists but belongs to no group, for example 1.00, which gives 100. The new row
    // is dropped and the entries locked; the entry stored just before remains stored.
    if (!grupo) {
        mostraGrupo(nullptr);
        habilitaEntradasRessarcimento({false, false, false, false, false, false});
        for (const char* campo : {"DATA_INICIAL", "DATA_FINAL", "NOTA_FISCAL", "CODIGO_AUTORIZACAO", "VALOR"})
            r.fieldByName(QLatin1String(campo)).clear();
        r.cancel();
        return;
    }
    // Must be set before the row is posted, since BeforePost copies it into TIPO_TABELA.
    Tipo_Tabela = QLatin1String(grupo->TipoTabela);
    mostraGrupo(grupo);
    habilitaEntradasRessarcimento(grupo->Entradas);
    const char* const campos[] = {"IE", "NOTA_FISCAL", "DATA_INICIAL", "DATA_FINAL", "VALOR", "CODIGO_AUTORIZACAO"};
    // AfterInsert has already filled in both dates, so a group that does not use them must have
    // them cleared. Q25 and Q27 lose them here, while Q26 keeps the period as its starting value.
    for (int i = 0; i < 6; ++i)
        if (!grupo->Entradas[i])
            r.fieldByName(QLatin1String(campos[i])).clear();
    // Only Q28 opens the authorization code, and it locks the I.E. that received the focus
    // earlier, so the focus moves on.
    if (grupo->Entradas[5])
        edt_CodAutorizacao->setFocus(Qt::OtherFocusReason);
}

// Gives the new row its key from the sequence and links it to the entry. A cancelled row leaves a
// gap in the numbers, so they must not be expected to be consecutive.
void TF_ApuracaoICMSInserirCadHistorico::Q_RessarcimentoAfterInsert() {
    db::Query& r = *Q_Ressarcimento;
    r.fieldByName(QStringLiteral("ID_RESSARCIMENTO"))
        .setAsFloat(BuscaSequencial(QStringLiteral("KORVA_FIS.SQ_RESSARCIMENTO")));
    r.fieldByName(QStringLiteral("ID_APURACAO_ICMS_ITEM")).setAsFloat(ChaveEntrada());
    // The dates start from the period of the open assessment. When that screen is closed or has no
    // record, they stay empty.
    if (F_ApuracaoIcmsIPI && F_ApuracaoIcmsIPI->MainTable->isOpen() && !F_ApuracaoIcmsIPI->MainTable->isEmpty()) {
        const db::Query& periodo = *F_ApuracaoIcmsIPI->MainTable;
        r.fieldByName(QStringLiteral("DATA_INICIAL"))
            .setAsDate(periodo.fieldByName(QStringLiteral("DATA_INICIAL")).asDate());
        r.fieldByName(QStringLiteral("DATA_FINAL")).setAsDate(periodo.fieldByName(QStringLiteral("DATA_FINAL")).asDate());
    }
}

// Saves in the order the cached updates need: the controls' text into the record, the record into
// the cache, the cache into the database.
void TF_ApuracaoICMSInserirCadHistorico::B_GravaRessarcimentoClick() {
    // Takes the focus away from the entry being typed in before its content is collected.
    DBGrid1->setFocus(Qt::OtherFocusReason);
    if (emEdicao(Q_Ressarcimento)) {
        ui::DataSource::updateRecord(Q_Ressarcimento);
        Q_Ressarcimento->post();
        Q_Ressarcimento->applyUpdates();
        // Comes after applyUpdates, once the statements have run, to settle the cached changes so
        // that they are not applied again.
        Q_Ressarcimento->commitUpdates();
    } else if (Q_Ressarcimento->isOpen() && Q_Ressarcimento->updatesPending()) {
        Q_Ressarcimento->applyUpdates();
        Q_Ressarcimento->commitUpdates();
    }
    habilitaEntradasRessarcimento({false, false, false, false, false, false});
}

void TF_ApuracaoICMSInserirCadHistorico::B_ExcluiClick() {
    if (!Q_Ressarcimento->isOpen() || Q_Ressarcimento->isEmpty())
        return;
    // The row leaves the cache first, and applyUpdates then runs the DELETE by its old key. The
    // reload at the end lets AfterOpen choose the columns again.
    Q_Ressarcimento->deleteRow();
    Q_Ressarcimento->applyUpdates();
    Q_Ressarcimento->commitUpdates();
    habilitaEntradasRessarcimento({false, false, false, false, false, false});
    reabre(Q_Ressarcimento);
}

// ---------------------------------------------------------------- documents and additional information

template <typename Dialogo> void TF_ApuracaoICMSInserirCadHistorico::abreDialogo(db::Query* q, int acao) {
    // The dialog also has this screen as its parent, but it is destroyed on leaving the function,
    // even by an exception. Otherwise one dialog per click would pile up until the screen closed.
    const std::unique_ptr<Dialogo> dialogo(new Dialogo(this));
    switch (acao) {
    case 0:
        dialogo->NovoRegistro(*q);
        break;
    case 1:
        dialogo->AlteraRegistro(*q);
        break;
    default:
        if (q->isOpen() && !q->isEmpty())
            dialogo->ExcluiRegistro(*q, true, 0);
        break;
    }
}

void TF_ApuracaoICMSInserirCadHistorico::B_AddDocClick() {
    abreDialogo<TF_ApuracaoICMSInserirDocumentos>(Q_Documentos, 0);
    // The issuer's name, the type's text and the model's code come from the query's joins, so the
    // reload is what shows them for the new document. The information grid shows only columns of
    // its own table, and its handlers do not reload.
    reabre(Q_Documentos);
}

// With an empty list no dialog opens, but the list is still reloaded.
void TF_ApuracaoICMSInserirCadHistorico::B_AlteraDocClick() {
    if (Q_Documentos->isOpen() && !Q_Documentos->isEmpty())
        abreDialogo<TF_ApuracaoICMSInserirDocumentos>(Q_Documentos, 1);
    reabre(Q_Documentos);
}

void TF_ApuracaoICMSInserirCadHistorico::B_RemoveDocClick() {
    abreDialogo<TF_ApuracaoICMSInserirDocumentos>(Q_Documentos, 2);
    reabre(Q_Documentos);
}

void TF_ApuracaoICMSInserirCadHistorico::B_AddInfoClick() {
    abreDialogo<TF_ApuracaoICMSInserirInfoAdicional>(Q_Adicional, 0);
}

void TF_ApuracaoICMSInserirCadHistorico::B_AlteraInfoClick() {
    if (Q_Adicional->isOpen() && !Q_Adicional->isEmpty())
        abreDialogo<TF_ApuracaoICMSInserirInfoAdicional>(Q_Adicional, 1);
}

void TF_ApuracaoICMSInserirCadHistorico::B_ExcluiInfoClick() {
    abreDialogo<TF_ApuracaoICMSInserirInfoAdicional>(Q_Adicional, 2);
}

// Runs when the dialog inserts a row through this query, so the dialog finds the key and the link
// to the entry already filled in.
void TF_ApuracaoICMSInserirCadHistorico::Q_AdicionalAfterInsert() {
    db::Query& a = *Q_Adicional;
    a.fieldByName(QStringLiteral("ID_HIST_ICMS_ADICIONAIS"))
        .setAsFloat(BuscaSequencial(QStringLiteral("KORVA_FIS.SQ_HIST_ICMS_INF_ADICIONAL")));
    a.fieldByName(QStringLiteral("ID_APURACAO_ICMS_ITEM")).setAsFloat(ChaveEntrada());
    a.fieldByName(QStringLiteral("ORIGEM_PROCESSO")).setAsInteger(0);
}

// Fills in the key, the link to the entry and two starting values the user may change: type E,
// which the list shows as Entrada, and today's date.
void TF_ApuracaoICMSInserirCadHistorico::Q_DocumentosAfterInsert() {
    db::Query& d = *Q_Documentos;
    d.fieldByName(QStringLiteral("ID_HISTORICO_ICMS_DOC"))
        .setAsFloat(BuscaSequencial(QStringLiteral("KORVA_FIS.SQ_HIST_ICMS_DOCS")));
    d.fieldByName(QStringLiteral("ID_APURACAO_ICMS_ITEM")).setAsFloat(ChaveEntrada());
    d.fieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("E"));
    d.fieldByName(QStringLiteral("EMISSAO")).setAsDate(QDate::currentDate());
}

// Checks the required fields in turn and stops at the first that fails, so the user sees one
// message at a time. It runs for new and changed documents alike.
void TF_ApuracaoICMSInserirCadHistorico::Q_DocumentosBeforePost() {
    const db::Query& d = *Q_Documentos;
    auto recusa = [](const char* texto) {
        ui::messageBox(ui::MessageKind::Warning, QString::fromUtf8(texto));
        // The exception leaves before the row is posted, so nothing reaches the cache and the user
        // can go on correcting the same row.
        throw ui::Abort();
    };
    const db::Field& numero = d.fieldByName(QStringLiteral("NUMERO_DOCUMENTO"));
    // Null is tested apart from the value. Zero and negative numbers are refused; 1 is accepted.
    if (numero.isNull() || numero.asFloat() <= 0)
        recusa("O Número do Documento é obrigatório e/ou não pode ser zero.");
    if (d.fieldByName(QStringLiteral("MODELO")).isNull())
        recusa("Atenção. É obrigatório informar o Modelo do documento. Por Favor, Verifique!");
    if (d.fieldByName(QStringLiteral("ID_ENTIDADE_EMITENTE")).isNull())
        recusa("É obrigatorio informar o Emitente/Destinatário. Por Favor, Verifique!");
    if (d.fieldByName(QStringLiteral("EMISSAO")).isNull())
        recusa("É obrigatório informar a Data de Emissão. Por Favor, Verifique!");
}
