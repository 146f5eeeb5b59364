/*
 * Lists the adjustment entries of one assessment for one kind of tax and one group, and drives
 * their insertion, change and deletion. A kind word picks a row of the Tipos table, whose names
 * and fragments fill shared SQL templates, while the caption picks the group that filters the
 * list. The constructor builds the statements, binds the parameters, attaches the dataset
 * handlers, and then opens the list and creates the entry dialog. The New, Change and Delete
 * buttons first check that the period is open, then pass MainTable to that dialog; the dataset
 * handlers fill new records, check them before posting and remove dependent copies before a
 * delete. A refusal or a bad argument leaves by exception, so the code after such a check runs
 * when the check has passed.
 */
#include "assessment/U_ApuracaoICMSCadHistorico.h"

#include "assessment/U_ApuracaoICMSInserirCadHistorico.h"
#include "framework/HabilitaCampos.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "routines/Rotinas.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QVBoxLayout>
#include <stdexcept>

ui::ScreenRef<TF_ApuracaoICMSCadHistorico> F_ApuracaoICMSCadHistorico;

namespace {

// The list of a kind's entries: "Código" (the history), "Fundamentação Legal", "Observação", "Valor", the
// entry's key (%2), the list's identifier (%3) and the kind's own columns (%4), for the assessment
// :ID_APURACAO of company :CODIGO_EMPRESA and the group's :TIPO and :ESTORNO. %1 is the history's key, %5 the
// entries' table, %6 the joins that reach the period, %7 the history table, %8 the entry's period and %9 the
// kind's own conditions.
constexpr auto Q_Lista = R"SQL(SELECT I.%1 AS "Código", H.DESCRICAO_FUNDAMENTACAO_LEGAL AS "Fundamentação Legal",
       I.OBSERVACAO AS "Observação", I.VALOR AS "Valor", I.%2, I.%3, %4
  FROM %5 I%6
  JOIN %7 H ON H.%1 = I.%1
  JOIN KORVA_FIS.APURACAO_ICMS A ON A.ID_APURACAO_ICMS = %8
 WHERE I.%3 = :ID_APURACAO
   AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND H.TIPO = :TIPO
   AND H.ESTORNO = :ESTORNO%9
 ORDER BY I.%2)SQL";

// The writes of an entry: the history, note and value of every kind, then the kind's own columns.
constexpr auto Q_Insere = R"SQL(INSERT INTO %1
  (%2, OBSERVACAO, VALOR, %3, %4)
VALUES
  (:Código, :Observação, :Valor, :%3, %5))SQL";
// The row is found by the key as it was read (:OLD_), because the ICMS and DIFAL updates also
// assign the key column. %4 carries its own leading comma, so it can be empty.
constexpr auto Q_Altera = R"SQL(UPDATE %1
   SET %2 = :Código,
       OBSERVACAO = :Observação,
       VALOR = :Valor%4
 WHERE %3 = :OLD_%3)SQL";

// The four families of entries. An ST list is one state row's: :ID_APURACAO is its ID_APURACAO_ICMS_ST,
// whether the list was opened for the period or for a partial period.
const TipoAjusteApuracao Tipos[] = {
    {.Tipo = "ICMS",
     .Tabela = "KORVA_FIS.APURACAO_ICMS_ITEM",
     .Chave = "ID_APURACAO_ICMS_ITEM",
     .Sequencia = "KORVA_FIS.SQ_APURACAO_ICMS_ITEM",
     .Referencia = "ID_APURACAO_ICMS",
     .Historico = "KORVA_FIS.HISTORICO_ICMS",
     .ChaveHistorico = "ID_HISTORICO_ICMS",
     .Colunas = "I.CODIGO_AJUSTE, I.ORIGEM, I.ID_APURACAO_ICMS_ITEM_PARCIAL, H.EFD_GIA, H.DIEF,\n"
                "       COALESCE(I.AUTOMATICO, 0) AS AUTOMATICO",
     .Juncao = "",
     .PeriodoDaEntrada = "I.ID_APURACAO_ICMS",
     .Condicoes = "\n   AND COALESCE(H.EXTRA_APURACAO, 0) = :EXTRA_APURACAO"
                  "\n   AND COALESCE(I.ORIGEM, 'M') NOT IN ('F', 'U')",
     .ColunasInsere = "ORIGEM, ID_APURACAO_ICMS, CODIGO_AJUSTE",
     .ValoresInsere = "'M', :ID_APURACAO_ICMS, :CODIGO_AJUSTE",
     .Altera = "ID_APURACAO_ICMS_ITEM = :ID_APURACAO_ICMS_ITEM, CODIGO_AJUSTE = :CODIGO_AJUSTE",
     .Periodo = "CAST(:ID_APURACAO AS numeric)"},
    {.Tipo = "IPI",
     .Tabela = "KORVA_FIS.APURACAO_IPI_ITEM",
     .Chave = "ID_APURACAO_IPI_ITEM",
     .Sequencia = "KORVA_FIS.SQ_APURACAO_IPI_ITEM",
     .Referencia = "ID_APURACAO_IPI",
     .Historico = "KORVA_FIS.HISTORICO_IPI",
     .ChaveHistorico = "ID_HISTORICO_IPI",
     .Colunas = "I.CODIGO_AJUSTE, 0 AS AUTOMATICO",
     .Juncao = "",
     .PeriodoDaEntrada = "I.ID_APURACAO_IPI",
     .Condicoes = "",
     .ColunasInsere = "ID_APURACAO_IPI",
     .ValoresInsere = ":ID_APURACAO_IPI",
     .Altera = "",
     .Periodo = "CAST(:ID_APURACAO AS numeric)"},
    {.Tipo = "ST",
     .Tabela = "KORVA_FIS.APURACAO_ICMS_ST_ITEM",
     .Chave = "ID_APURACAO_ICMS_ST_ITEM",
     .Sequencia = "KORVA_FIS.SQ_APURACAO_ICMS_ST_ITEM",
     .Referencia = "ID_APURACAO_ICMS_ST",
     .Historico = "KORVA_FIS.HISTORICO_ICMS",
     .ChaveHistorico = "ID_HISTORICO_ICMS",
     .Colunas = "I.ID_APURACAO_ICMS, I.CODIGO_AJUSTE, 0 AS AUTOMATICO",
     .Juncao = "",
     .PeriodoDaEntrada = "I.ID_APURACAO_ICMS",
     .Condicoes = "",
     .ColunasInsere = "ID_APURACAO_ICMS_ST, ID_APURACAO_ICMS, CODIGO_AJUSTE",
     .ValoresInsere = ":ID_APURACAO_ICMS_ST, :ID_APURACAO_ICMS, :CODIGO_AJUSTE",
     .Altera = "CODIGO_AJUSTE = :CODIGO_AJUSTE, ID_APURACAO_ICMS = :ID_APURACAO_ICMS, "
               "ID_APURACAO_ICMS_ST = :ID_APURACAO_ICMS_ST",
     .Periodo = R"SQL((SELECT S.ID_APURACAO_ICMS FROM KORVA_FIS.APURACAO_ICMS_ST S
        WHERE S.ID_APURACAO_ICMS_ST = :ID_APURACAO))SQL"},
    {.Tipo = "DIFAL",
     .Tabela = "KORVA_FIS.APURACAO_DIFAL_ITEM",
     .Chave = "ID_APURACAO_DIFAL_ITEM",
     .Sequencia = "KORVA_FIS.SQ_APURACAO_DIFAL_ITEM",
     .Referencia = "ID_APURACAO_DIFAL",
     .Historico = "KORVA_FIS.HISTORICO_ICMS",
     .ChaveHistorico = "ID_HISTORICO_ICMS",
     .Colunas = "I.CODIGO_AJUSTE, 0 AS AUTOMATICO",
     .Juncao = "\n  JOIN KORVA_FIS.APURACAO_DIFAL D ON D.ID_APURACAO_DIFAL = I.ID_APURACAO_DIFAL",
     .PeriodoDaEntrada = "D.ID_APURACAO_ICMS",
     .Condicoes = "",
     .ColunasInsere = "ID_APURACAO_DIFAL, CODIGO_AJUSTE",
     .ValoresInsere = ":ID_APURACAO_DIFAL, :CODIGO_AJUSTE",
     .Altera = "ID_APURACAO_DIFAL_ITEM = :ID_APURACAO_DIFAL_ITEM, CODIGO_AJUSTE = :CODIGO_AJUSTE",
     .Periodo = R"SQL((SELECT D.ID_APURACAO_ICMS FROM KORVA_FIS.APURACAO_DIFAL D
        WHERE D.ID_APURACAO_DIFAL = :ID_APURACAO))SQL"},
};

// The period found from the list's identifier; %1 is the kind's period expression.
constexpr auto Q_Periodo = R"SQL(SELECT %1 AS ID_APURACAO_ICMS)SQL";

// A period counts as closed when both the closing user and the closing date are filled. %1 is an
// expression holding :ID_APURACAO, not a plain parameter, since an ST or DIFAL identifier must
// first be turned into its period.
constexpr auto Q_Fechada = R"SQL(SELECT count(*) AS QTDE
  FROM KORVA_FIS.APURACAO_ICMS
 WHERE ID_APURACAO_ICMS = %1
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND USUARIO_FECHAMENTO IS NOT NULL
   AND DATA_FECHAMENTO IS NOT NULL)SQL";

// Another entry of the same partial period with the same history.
constexpr auto Q_HistoricoParcial = R"SQL(SELECT 1
  FROM KORVA_FIS.APURACAO_ICMS_ITEM I
 WHERE I.ID_APURACAO_ICMS = :ID_APURACAO
   AND I.ID_APURACAO_ICMS_ITEM <> :ID_APURACAO_ICMS_ITEM
   AND I.ID_HISTORICO_ICMS = :ID_HISTORICO
   AND EXISTS (SELECT 1
                 FROM KORVA_FIS.RELACIONAMENTO_APURACAO_ICMS R
                WHERE R.ID_APURACAO_ICMS_PARCIAL = I.ID_APURACAO_ICMS)
 LIMIT 1)SQL";

// The principal's copies of a partial entry go with it.
constexpr auto Q_ExcluiCopias = R"SQL(DELETE FROM KORVA_FIS.APURACAO_ICMS_ITEM
 WHERE ID_APURACAO_ICMS_ITEM_PARCIAL = :ID_APURACAO_ICMS_ITEM)SQL";

// The update object takes each statement as a list of lines, so the templates are cut at their
// line breaks.
QStringList linhas(const QString& sql) {
    return sql.split(QLatin1Char('\n'));
}

// All nine pieces go in through one arg() call, so a percent sign inside a piece is not taken for
// another marker. Their order must follow the numbering described at Q_Lista. For IPI, %1 becomes
// ID_HISTORICO_IPI and %9 is empty, which leaves the WHERE at identifier, company, type and
// reversal.
QString sqlLista(const TipoAjusteApuracao& t) {
    return QString::fromUtf8(Q_Lista).arg(QLatin1String(t.ChaveHistorico), QLatin1String(t.Chave),
                                          QLatin1String(t.Referencia), QLatin1String(t.Colunas),
                                          QLatin1String(t.Tabela), QLatin1String(t.Juncao),
                                          QLatin1String(t.Historico), QLatin1String(t.PeriodoDaEntrada),
                                          QString::fromUtf8(t.Condicoes));
}

// ColunasInsere and ValoresInsere of a kind must list the same items in the same order, as they
// land in separate parentheses. %3 serves both as the key column and, after a colon, as its
// parameter: for IPI, ID_APURACAO_IPI_ITEM and :ID_APURACAO_IPI_ITEM.
QStringList sqlInsere(const TipoAjusteApuracao& t) {
    return linhas(QString::fromUtf8(Q_Insere)
                      .arg(QLatin1String(t.Tabela), QLatin1String(t.ChaveHistorico), QLatin1String(t.Chave),
                           QLatin1String(t.ColunasInsere), QLatin1String(t.ValoresInsere)));
}

QStringList sqlAltera(const TipoAjusteApuracao& t) {
    // The comma is added only when the kind has assignments of its own. IPI has none, and a fixed
    // comma would leave "VALOR = :Valor," right before the WHERE, which is not valid SQL.
    const QString proprias = *t.Altera ? QStringLiteral(",\n       ") + QLatin1String(t.Altera) : QString();
    return linhas(QString::fromUtf8(Q_Altera)
                      .arg(QLatin1String(t.Tabela), QLatin1String(t.ChaveHistorico), QLatin1String(t.Chave),
                           proprias));
}

// An entry of any kind goes by its key as it was read.
QStringList sqlExclui(const TipoAjusteApuracao& t) {
    return {QStringLiteral("DELETE FROM %1 WHERE %2 = :OLD_%2").arg(QLatin1String(t.Tabela), QLatin1String(t.Chave))};
}

// Used for arguments the screen cannot work with, unlike recusa(), which answers the user's input.
// Being [[noreturn]], it lets TipoAjuste() end without a return value.
[[noreturn]] void erro(const QString& texto) {
    throw std::runtime_error(texto.toStdString());
}

// A refusal: the message, the focus where the user corrects it, then the silent end.
[[noreturn]] void recusa(ui::MessageKind kind, const QString& texto, const QString& titulo = QString(),
                         QWidget* foco = nullptr) {
    ui::messageBox(kind, texto, ui::Button::Ok, titulo);
    // Focus moves only to a field that can take it at this moment; a hidden, disabled or
    // unfocusable one is passed over and the refusal goes on the same way.
    if (foco && foco->isVisible() && foco->isEnabled() && foco->focusPolicy() != Qt::NoFocus)
        foco->setFocus(Qt::OtherFocusReason);
    // The message has already been shown, so the exception carries no text. It also ends the
    // caller, so code placed after a call to recusa() does not run.
    throw ui::Abort();
}

} // namespace

// The reference points into the static Tipos table, so the list can keep its address in
// vTipoAjuste for its whole life. A word such as "FCP" matches none of the Tipo texts and reaches
// the DIFAL row through the second test.
const TipoAjusteApuracao& TipoAjuste(const QString& Tipo) {
    const QString tipo = Tipo.toUpper();
    // Tested in this order: a kind word holding "ICMS" and "ST" is ICMS; FCP entries live with DIFAL's.
    for (const TipoAjusteApuracao& t : Tipos)
        if (tipo.contains(QLatin1String(t.Tipo)) ||
            (QLatin1String(t.Tipo) == QLatin1String("DIFAL") && tipo.contains(QLatin1String("FCP"))))
            return t;
    erro(QStringLiteral("Os Tipos de Apuração só podem ser :\"ICMS,ST,IPI,DIFAL\". Por favor verifique!"));
}

// The first legend contained in the caption wins, and the comparison is case-sensitive. "Estorno
// de Créditos - ICMS" does not contain "Outros Débitos", matches the second row and gives type C,
// reversal 1, extra 0. A changed caption wording has to be changed here too, or the list falls
// into the last group.
GrupoAjusteApuracao GrupoAjuste(const QString& Detalhe) {
    const struct {
        const char* legenda;
        const char* tipo;
        int estorno;
        int extra;
    } grupos[] = {{"Outros Débitos", "D", 0, 0},
                  {"Estorno de Créditos", "C", 1, 0},
                  {"Outros Créditos", "C", 0, 0},
                  {"Estorno de Débitos", "D", 1, 0},
                  {"Valores recolhidos ou a recolher extra-apuração", "D", 0, 1}};
    for (const auto& g : grupos)
        if (Detalhe.contains(QString::fromUtf8(g.legenda)))
            return {QLatin1String(g.tipo), g.estorno, g.extra};
    // Reached by a caption that holds none of the legends; type E then filters the history table,
    // and NaturezaDoGrupo() turns it into '4'.
    return {QStringLiteral("E"), 0, 0};
}

QChar NaturezaDoGrupo(const GrupoAjusteApuracao& g) {
    // Tested before the type, because the extra-assessment group is also type D with reversal 0
    // and would otherwise come out as '0'.
    if (g.ExtraApuracao == 1)
        return QLatin1Char('5');
    if (g.Tipo == QLatin1String("D"))
        return g.Estorno == 1 ? QLatin1Char('3') : QLatin1Char('0');
    // For example, "Outros Créditos" gives type C with reversal 0 and so '2', while "Estorno de
    // Créditos" gives C with reversal 1 and so '1'.
    if (g.Tipo == QLatin1String("C"))
        return g.Estorno == 1 ? QLatin1Char('1') : QLatin1Char('2');
    return QLatin1Char('4');
}

// ---------------------------------------------------------------- building

TF_ApuracaoICMSCadHistorico::TF_ApuracaoICMSCadHistorico(QWidget* AOwner, const QString& Tipo,
                                                         const QString& Detalhe, int CodigoEmpresa,
                                                         int IdApuracao, int Parcial)
    : TF_EntryGrid5(AOwner) {
    setObjectName(QStringLiteral("F_ApuracaoICMSCadHistorico"));
    // The arguments are checked before any member is filled or the screen reference is set. An
    // exception here destroys the base part alone; this class's destructor does not run for an
    // object whose constructor failed.
    if (Tipo.isEmpty())
        erro(QStringLiteral("Campos não foram preenchidos.(Tipo)"));
    if (Detalhe.isEmpty())
        erro(QStringLiteral("Campos não foram preenchidos.(Detalhe)"));
    if (CodigoEmpresa <= 0)
        erro(QStringLiteral("Código da empresa é obrigatório"));
    if (IdApuracao <= 0)
        erro(QStringLiteral("Id da Apuração é obrigatório"));
    vTipo = Tipo.toUpper();
    vDetalhe = Detalhe;
    vCodigoEmpresa = CodigoEmpresa;
    vIdApuracao = IdApuracao;
    vParcial = Parcial;
    // Must be set before the statements are built below, and the handlers rely on it as well. A
    // kind word that matches nothing raises its error here, before any widget of this class
    // exists.
    vTipoAjuste = &TipoAjuste(vTipo);

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    dbgrid_Pricipal = new ui::GridTableView(clientArea());
    dbgrid_Pricipal->setObjectName(QStringLiteral("dbgrid_Pricipal"));
    dbgrid_Pricipal->setDataSource(DS_MainTable);
    // The grid does not edit in place: an entry is changed through the dialog that the buttons
    // open.
    dbgrid_Pricipal->setEditing(false);
    dbgrid_Pricipal->setColumnSorting(false);
    // Each name is both the field's alias in Q_Lista and the column's caption, so renaming an
    // alias there must be repeated here.
    const struct {
        const char* campo;
        int largura;
    } colunas[] = {{"Fundamentação Legal", 325}, {"Observação", 343}, {"Valor", 190}};
    for (const auto& c : colunas) {
        ui::GridColumn* coluna = dbgrid_Pricipal->createColumn(
            QString(), QString::fromUtf8(c.campo), QString::fromUtf8(c.campo));
        coluna->setWidth(c.largura);
        coluna->setHeaderAlignment(Qt::AlignCenter);
    }
    layout->addWidget(dbgrid_Pricipal, 1);
    cxGridTV = dbgrid_Pricipal;
    resize(900, 420);

    // The list has no search, filter nor print.
    B_Localiza->hide();
    B_Filtro->hide();
    B_Print->hide();
    ToolButton2->hide();
    B_Pesquisa_Principal->hide();

    // The caption decides which entries appear: its type and reversal become :TIPO and :ESTORNO of
    // the list.
    const GrupoAjusteApuracao grupo = GrupoAjuste(vDetalhe);
    // The text comes before the parameters, which are looked up by the names it contains.
    // :EXTRA_APURACAO appears in the ICMS conditions alone, which is why that one is searched for
    // with find() rather than taken for granted.
    MainTable->sql().setText(sqlLista(*vTipoAjuste));
    MainTable->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(vCodigoEmpresa);
    MainTable->paramByName(QStringLiteral("ID_APURACAO")).setAsFloat(vIdApuracao);
    MainTable->paramByName(QStringLiteral("TIPO")).setAsString(grupo.Tipo);
    MainTable->paramByName(QStringLiteral("ESTORNO")).setAsInteger(grupo.Estorno);
    // Bound for every kind; only the ICMS list restricts by it.
    if (db::Param* extra = MainTable->params().find(QStringLiteral("EXTRA_APURACAO")))
        extra->setAsInteger(grupo.ExtraApuracao);
    UPD_MainTable->insertSql = sqlInsere(*vTipoAjuste);
    UPD_MainTable->modifySql = sqlAltera(*vTipoAjuste);
    UPD_MainTable->deleteSql = sqlExclui(*vTipoAjuste);
    // The handlers are attached before open(), so that the first opening already runs
    // MainTableAfterOpen() and gives the value column its money format.
    MainTable->setHandler(db::DatasetEvent::OnNewRecord, [this](db::Dataset&) { MainTableNewRecord(); });
    MainTable->setHandler(db::DatasetEvent::AfterOpen, [this](db::Dataset&) { MainTableAfterOpen(); });
    MainTable->setHandler(db::DatasetEvent::BeforePost, [this](db::Dataset&) { MainTableBeforePost(); });
    MainTable->setHandler(db::DatasetEvent::BeforeDelete, [this](db::Dataset&) { MainTableBeforeDelete(); });
    MainTable->setHandler(db::DatasetEvent::AfterPost,
                          [this](db::Dataset& d) { TF_EntryGrid5::MainTableAfterPost(d); });
    MainTable->setHandler(db::DatasetEvent::AfterDelete,
                          [this](db::Dataset& d) { TF_EntryGrid5::MainTableAfterDelete(d); });

    ui::connectGuarded(B_Novo, &QToolButton::clicked, this, &TF_ApuracaoICMSCadHistorico::B_NovoClick);
    ui::connectGuarded(dbgrid_Pricipal, &ui::DatasetTableView::dblClick, this,
                       &TF_ApuracaoICMSCadHistorico::dbgrid_PricipalDblClick);
    // A click on a row, or a key that moves to another, applies the button-state rule.
    ui::connectGuarded(dbgrid_Pricipal, &ui::GridTableView::focusedRecordChanged, this,
                       &TF_ApuracaoICMSCadHistorico::AtualizaBotoes);

    // Runs after vDetalhe is filled, since the window title is made from it. Naming the class
    // makes plain that this class's version is the one called during construction.
    TF_ApuracaoICMSCadHistorico::retranslateUi();
    // The reference is set before the list opens and before the dialog is created, so code run by
    // either of them can already find this screen.
    F_ApuracaoICMSCadHistorico.set(this);
    MainTable->open();
    // The pointer is not kept: this list is the dialog's parent, and dialogo() finds it through
    // its own screen reference.
    new TF_ApuracaoICMSInserirCadHistorico(this, vTipo, vDetalhe, vCodigoEmpresa, vIdApuracao);
}

TF_ApuracaoICMSCadHistorico::~TF_ApuracaoICMSCadHistorico() {
    // The base closes the entries after this part is gone; the grid's row changes must not reach it then.
    disconnect(dbgrid_Pricipal, nullptr, this, nullptr);
    // The dialog goes first, while the list and its MainTable still exist.
    F_ApuracaoICMSInserirCadHistorico.destroy();
    if (F_ApuracaoICMSCadHistorico.get() == this)
        F_ApuracaoICMSCadHistorico.clear();
}

void TF_ApuracaoICMSCadHistorico::retranslateUi() {
    TF_EntryGrid5::retranslateUi();
    setWindowTitle(QStringLiteral("Detalhes ") + vDetalhe);
}

// MainTableBeforePost() allows for a null result and then skips the checks that depend on the
// dialog's fields.
TF_ApuracaoICMSInserirCadHistorico* TF_ApuracaoICMSCadHistorico::dialogo() const {
    return F_ApuracaoICMSInserirCadHistorico.get();
}

double TF_ApuracaoICMSCadHistorico::ChaveAtual() const {
    if (!MainTable->isOpen() || MainTable->isEmpty())
        return 0;
    return MainTable->fieldByName(QLatin1String(vTipoAjuste->Chave)).asFloat();
}

void TF_ApuracaoICMSCadHistorico::VaiParaEntrada(double chave) {
    if (!MainTable->isOpen() || MainTable->isEmpty())
        return;
    // The column index is looked up once. The loop then reads values by row number and leaves the
    // current row alone until the key is found, so moveTo() is the only move a successful search
    // makes.
    const int coluna = MainTable->fieldByName(QLatin1String(vTipoAjuste->Chave)).index();
    for (int linha = 0; linha < MainTable->recordCount(); ++linha)
        if (MainTable->valueAt(linha, coluna).toDouble() == chave) {
            MainTable->moveTo(linha);
            return;
        }
    MainTable->first();
}

// ---------------------------------------------------------------- closed period

bool TF_ApuracaoICMSCadHistorico::ApuracaoFechada() {
    // The database is asked on each call, so a period closed after the list was opened is noticed
    // at the next button click. For ST and DIFAL the identifier is resolved to its period inside
    // the same statement; for ICMS and IPI it is the period itself. A period not found for this
    // company gives a count of 0 and is treated as open.
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(Q_Fechada).arg(QString::fromUtf8(vTipoAjuste->Periodo)));
    q.paramByName(QStringLiteral("ID_APURACAO")).setAsFloat(vIdApuracao);
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(vCodigoEmpresa);
    q.open();
    return q.fieldByName(QStringLiteral("QTDE")).asInteger() != 0;
}

// Returns false when the period is open and otherwise does not return at all, because recusa()
// throws. That is why the button handlers ignore the result.
bool TF_ApuracaoICMSCadHistorico::recusaFechada() {
    if (!ApuracaoFechada())
        return false;
    recusa(ui::MessageKind::Information, QStringLiteral("Apuração já está fechada."),
           QStringLiteral("Informação"));
}

// ---------------------------------------------------------------- handlers

void TF_ApuracaoICMSCadHistorico::FormShow(QObject* Sender) {
    TF_EntryGrid5::FormShow(Sender);
    // Applied after the base's own work on showing, so that the rule for copied entries is the
    // last to act on the buttons.
    AtualizaBotoes();
}

void TF_ApuracaoICMSCadHistorico::B_NovoClick() {
    // Checked before the dialog starts a new record, so a closed period leaves MainTable
    // untouched.
    recusaFechada();
    dialogo()->NovoRegistro(*MainTable);
}

void TF_ApuracaoICMSCadHistorico::B_AlteraClick() {
    if (!MainTable->isOpen() || MainTable->isEmpty())
        return;
    recusaFechada();
    dialogo()->AlteraRegistro(*MainTable);
    // The change may have altered the current entry or row, so the button rule is applied again.
    AtualizaBotoes();
}

void TF_ApuracaoICMSCadHistorico::B_ExcluiClick() {
    if (!MainTable->isOpen() || MainTable->isEmpty())
        return;
    recusaFechada();
    // An extra question for entries made by the assessment process. Only the ICMS list reads a
    // real AUTOMATICO; the other kinds select a constant 0 and skip it. Any answer but Yes aborts
    // before the usual question is asked.
    if (MainTable->fieldByName(QStringLiteral("AUTOMATICO")).asInteger() == 1 &&
        ui::messageBox(ui::MessageKind::Confirmation,
                       QStringLiteral("Este registro foi gerado automaticamente pelo processo de apuração. "
                                      "Confirma a exclusão?"),
                       ui::Button::Yes | ui::Button::No) != ui::ModalResult::Yes)
        throw ui::Abort();
    // The base's question, with the entry it is about: its history code and legal basis, and its value.
    const QString pergunta =
        QCoreApplication::translate("TF_DetailGrid5", "Deseja excluir registro?") +
        QStringLiteral("\r\n\r\n%1: %2 - %3\r\n%4: %5")
            .arg(tr("Código"), MainTable->fieldByName(QStringLiteral("Código")).asString(),
                 MainTable->fieldByName(QStringLiteral("Fundamentação Legal")).asString(), tr("Valor"),
                 db::moneyText(MainTable->fieldByName(QStringLiteral("Valor")).value()));
    // The answer is not judged here but handed to the dialog, which carries out the deletion. An
    // automatic entry has therefore been asked about twice by this point.
    const int resposta =
        ui::messageBox(ui::MessageKind::Confirmation, pergunta, ui::Button::Yes | ui::Button::No);
    dialogo()->ExcluiRegistro(*MainTable, false, resposta);
}

void TF_ApuracaoICMSCadHistorico::dbgrid_PricipalDblClick() {
    // Goes through the button instead of calling the handler, because a disabled button ignores
    // click(); a double click thus obeys the same restrictions as the button.
    B_Altera->click();
}

void TF_ApuracaoICMSCadHistorico::AtualizaBotoes() {
    // Only the ICMS list selects ID_APURACAO_ICMS_ITEM_PARCIAL, so reading that field for another
    // kind must be avoided. The other kinds keep the state the base gave their buttons.
    if (QLatin1String(vTipoAjuste->Tipo) != QLatin1String("ICMS"))
        return;
    // An entry is a copy when the list was opened with Parcial 0 and the row names the partial
    // entry it came from. The open and empty tests stand before the field is read, so an empty
    // list counts as having no copy.
    const bool copia = vParcial == 0 && MainTable->isOpen() && !MainTable->isEmpty() &&
                       !MainTable->fieldByName(QStringLiteral("ID_APURACAO_ICMS_ITEM_PARCIAL")).isNull();
    if (copia) {
        // Everything is locked first, then Exit, Change and New are given back; the reverse order
        // would lock them again. Buttons and menu actions are separate objects and are each set,
        // so Delete cannot be reached through the menu.
        HabilitaCampos(this, false);
        for (QWidget* w : {static_cast<QWidget*>(B_Sair), static_cast<QWidget*>(B_Altera),
                           static_cast<QWidget*>(B_Novo)})
            w->setEnabled(true);
        for (QAction* a : {static_cast<QAction*>(Sair1), static_cast<QAction*>(Altera1),
                           static_cast<QAction*>(Novo1)})
            a->setEnabled(true);
        for (QAction* a : {static_cast<QAction*>(Exclui1), static_cast<QAction*>(Imprime1),
                           static_cast<QAction*>(Filtro1)})
            a->setEnabled(false);
        return;
    }
    // Undoes the lock left by a copied entry when the user moves to an ordinary one. It enables
    // broadly, so Ativa_Desativa_Botoes() must come after it to narrow the result.
    HabilitaCampos(this, true);
    for (QAction* a : {static_cast<QAction*>(Novo1), static_cast<QAction*>(Exclui1),
                       static_cast<QAction*>(Imprime1), static_cast<QAction*>(Filtro1)})
        a->setEnabled(true);
    // The user's rights and the current row still decide New, Change, Delete and Print.
    Ativa_Desativa_Botoes();
}

void TF_ApuracaoICMSCadHistorico::MainTableNewRecord() {
    db::Query& t = *MainTable;
    // The key is fetched when the record begins, not when it is posted, so MainTableBeforePost()
    // can already use it to leave the entry itself out of the duplicate search.
    t.fieldByName(QLatin1String(vTipoAjuste->Chave))
        .setAsFloat(BuscaSequencial(QLatin1String(vTipoAjuste->Sequencia)));
    t.fieldByName(QLatin1String(vTipoAjuste->Referencia)).setAsFloat(vIdApuracao);
    // An ST entry belongs to its state row and to that row's period.
    if (QLatin1String(vTipoAjuste->Tipo) == QLatin1String("ST")) {
        // The list's identifier is the state row here, so the period is looked up from it. Both
        // the insert and the list's join use this column; an entry without it would not appear in
        // the list.
        db::Query q(nullptr, QStringLiteral("Data_Base"));
        q.sql().setText(QString::fromUtf8(Q_Periodo).arg(QString::fromUtf8(vTipoAjuste->Periodo)));
        q.paramByName(QStringLiteral("ID_APURACAO")).setAsFloat(vIdApuracao);
        q.open();
        t.fieldByName(QStringLiteral("ID_APURACAO_ICMS"))
            .setValue(q.fieldByName(QStringLiteral("ID_APURACAO_ICMS")).value());
    }
    // Marks the entry as made by hand, so B_ExcluiClick() does not ask the question meant for
    // automatic ones.
    t.fieldByName(QStringLiteral("AUTOMATICO")).setAsInteger(0);
}

void TF_ApuracaoICMSCadHistorico::MainTableAfterOpen() {
    TF_EntryGrid5::MainTableAfterOpen(*MainTable);
    if (ui::GridColumn* valor = dbgrid_Pricipal->columnByFieldName(QStringLiteral("Valor")))
        valor->setMoney();
}

void TF_ApuracaoICMSCadHistorico::MainTableBeforePost() {
    db::Query& t = *MainTable;
    TF_ApuracaoICMSInserirCadHistorico* d = dialogo();
    // The checks run from the simplest to the one that needs the database, and the first that
    // fails ends the post with its message and, where possible, the focus on the field to correct.
    const db::Field& codigo = t.fieldByName(QStringLiteral("Código"));
    if (codigo.isNull())
        recusa(ui::MessageKind::Warning, QStringLiteral("Código é obrigatório."), QStringLiteral("Advertência"),
               d ? d->edt_Codigo : nullptr);
    // The adjustment code is required only when the dialog offers the field. isHidden() tells
    // whether the field itself was hidden, whereas isVisible() would also be false whenever the
    // dialog is not on screen.
    if (d && !d->edtCodAjuste->isHidden() &&
        t.fieldByName(QStringLiteral("CODIGO_AJUSTE")).asString().trimmed().isEmpty())
        recusa(ui::MessageKind::Warning, QStringLiteral("O campo Código Ajuste deve ser preenchido!"), QString(),
               d->edtCodAjuste);
    // The code's fourth character names its kind (E111's and E220's table); a code of another kind would
    // put the entry on the screen in one line and in the file's E110 in another.
    const QString codigoAjuste = t.fieldByName(QStringLiteral("CODIGO_AJUSTE")).asString().trimmed();
    // A code of fewer than four characters has no fourth one to compare and passes this test.
    if (d && !d->edtCodAjuste->isHidden() && codigoAjuste.size() >= 4) {
        // The expected character follows from the caption. In a list of "Estorno de Créditos" it
        // is '1', so SP010001, with '1' at index 3, is accepted and SP020001, with '2' there, is
        // refused.
        const QChar natureza = NaturezaDoGrupo(GrupoAjuste(vDetalhe));
        if (codigoAjuste[3] != natureza)
            recusa(ui::MessageKind::Warning,
                   QStringLiteral("O Código Ajuste %1 não é do tipo deste lançamento: o quarto caractere "
                                  "deve ser %2. Por favor verifique!")
                       .arg(codigoAjuste, natureza),
                   QStringLiteral("Advertência"), d->edtCodAjuste);
    }
    // Looks for the same history already used in this partial period. The entry's own key is
    // excluded, so saving an existing entry again without changing its history is not refused. In
    // a period not registered as partial the query finds nothing.
    if (d && !d->GroupBox1->isHidden() && QLatin1String(vTipoAjuste->Tipo) == QLatin1String("ICMS")) {
        db::Query q(nullptr, QStringLiteral("Data_Base"));
        q.sql().setText(QString::fromUtf8(Q_HistoricoParcial));
        q.paramByName(QStringLiteral("ID_APURACAO")).setAsFloat(vIdApuracao);
        q.paramByName(QStringLiteral("ID_APURACAO_ICMS_ITEM"))
            .setAsFloat(t.fieldByName(QStringLiteral("ID_APURACAO_ICMS_ITEM")).asFloat());
        q.paramByName(QStringLiteral("ID_HISTORICO")).setAsFloat(codigo.asFloat());
        q.open();
        if (!q.isEmpty()) {
            // The description comes from the dialog's history query and only completes the
            // message; if that query is closed or empty, the refusal still happens with the
            // description left blank.
            const QString historico =
                d->Q_Historico->isOpen() && !d->Q_Historico->isEmpty()
                    ? d->Q_Historico->fieldByName(QStringLiteral("Descrição Fundamentação Legal")).asString()
                    : QString();
            recusa(ui::MessageKind::Warning,
                   QStringLiteral("Já existe uma apuração parcial com esse Código do Histórico!, Código:") +
                       codigo.asString() + QStringLiteral(", Histórico: ") + historico,
                   QString(), d->edt_Codigo);
        }
    }
}

void TF_ApuracaoICMSCadHistorico::MainTableBeforeDelete() {
    if (QLatin1String(vTipoAjuste->Tipo) != QLatin1String("ICMS"))
        return;
    // Runs before the entry itself is deleted, while it is still the current row and ChaveAtual()
    // returns its key. Copies left behind would keep pointing to an entry that no longer exists.
    // An entry without copies matches no row, and the statement changes nothing.
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(Q_ExcluiCopias));
    q.paramByName(QStringLiteral("ID_APURACAO_ICMS_ITEM")).setAsFloat(ChaveAtual());
    q.execSql();
}
