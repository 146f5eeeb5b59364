/*
 * Lets the user build criteria rows for a list's query and rewrites that query's conditions from
 * them. Filtro drives the whole cycle: it reads the columns, shows the dialog, splits the
 * statement, turns the rows into conditions and parameters, tries them on the server through
 * QryTeste and only then changes and reopens the list's query. The rows live in Q_Criterio, a
 * cached dataset that the controls edit directly. ParametersValues and clausula_ hold the state of
 * one run and are emptied at its end, so TestaCriterio depends on being called while Filtro is at
 * work.
 */
#include "framework/C_FiltroGlobal2.h"

#include "framework/ClausulasSQL.h"
#include "framework/DBCtrlGrid.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace {

// The criteria rows: no row, five columns of the criteria's sizes.
constexpr auto Q_Criterio_SQL = R"SQL(SELECT CAST(rpad(' ', 2) AS varchar(2)) AS CONECTOR,
       CAST(rpad(' ', 30) AS varchar(30)) AS CAMPO,
       CAST(rpad(' ', 15) AS varchar(15)) AS OPERADOR,
       CAST(rpad(' ', 40) AS varchar(40)) AS VALOR1,
       CAST(rpad(' ', 40) AS varchar(40)) AS VALOR2
 WHERE 1 = 0)SQL";

// Places of the row's controls in a criteria panel (pixels).
struct Lugar {
    // Left edge inside a criteria row; the header labels reuse it, so a caption stands above its
    // column.
    int x;
    int width;
};
// Each column starts 4 pixels after the one before it ends: 4 + 56 + 4 = 64, 64 + 190 + 4 = 258,
// and so on up to the right edge at 540 + 150 = 690. Changing one width means moving every column
// after it.
constexpr Lugar kConector{4, 56};
constexpr Lugar kCampo{64, 190};
constexpr Lugar kOperador{258, 124};
constexpr Lugar kValor1{386, 150};
constexpr Lugar kValor2{540, 150};

// Compared literally with the chosen operator, so both texts have to match the entries of
// OperadoresFiltro in spelling and case.
const QString kNulo = QStringLiteral("NULO");
const QString kEntre = QStringLiteral("ENTRE");

ui::SpeedButton* addButton(QWidget* parent, const char* name) {
    auto* button = new ui::SpeedButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The columns of the query's result; a closed query is described by its statement run with no rows.
QList<ColunaFiltro> colunasDe(db::Query& MTable, db::Query& descricao) {
    if (MTable.isOpen())
        return ColunasFiltro(MTable);
    // The statement becomes a derived table whose outer condition matches nothing, so the server
    // describes the columns without sending rows. It still needs the parameter values of MTable to
    // run. The caller passes QryTeste, which is closed again afterwards because the trials reuse
    // it.
    descricao.close();
    descricao.sql().setLines(QStringList{QStringLiteral("SELECT * FROM (")} + MTable.sql().lines() +
                             QStringList{QStringLiteral(") AS FILTRO WHERE 1 = 0")});
    descricao.params().assignValues(MTable.params());
    descricao.open();
    const QList<ColunaFiltro> colunas = ColunasFiltro(descricao);
    descricao.close();
    return colunas;
}

} // namespace

// The list becomes the Qt parent, while B_FiltroClick holds the pointer and deletes the dialog
// after one use.
FiltroDaLista* CriaFiltroGlobal2(TF_EntryGrid5& lista) {
    return new TF_FiltroGlobal2(&lista);
}

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* parent) : ui::Screen(parent) {
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // Ties the window to the size its layout asks for, so the user cannot resize it away from the
    // fixed column positions.
    root->setSizeConstraint(QLayout::SetFixedSize);

    ToolBar1 = new ui::ToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    B_OK = addButton(ToolBar1, "B_OK");
    ToolBar1->addWidget(B_OK);
    B_Cancela = addButton(ToolBar1, "B_Cancela");
    ToolBar1->addWidget(B_Cancela);
    root->addWidget(ToolBar1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    Label5 = new QLabel(Panel2);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label1 = new QLabel(Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(Panel2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(Panel2);
    Label3->setObjectName(QStringLiteral("Label3"));
    DBNavigator1 = new QWidget(Panel2);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto* navegador = new QHBoxLayout(DBNavigator1);
    navegador->setContentsMargins(0, 0, 0, 0);
    NavInsere = addButton(DBNavigator1, "NavInsere");
    NavInsere->setText(QStringLiteral("+"));
    NavExclui = addButton(DBNavigator1, "NavExclui");
    NavExclui->setText(QStringLiteral("-"));
    navegador->addWidget(NavInsere);
    navegador->addWidget(NavExclui);
    // Height of one text line plus spacing. With a label 16 pixels high linha is 22, the second
    // line of captions sits at 26 and the panel is 48 high.
    const int linha = Label5->sizeHint().height() + 6;
    Label5->move(kConector.x, 4);
    Label1->move(kCampo.x, 4 + linha);
    Label2->move(kOperador.x, 4 + linha);
    Label3->move(kValor1.x, 4 + linha);
    // Aligns the buttons with the right edge of the last column: a navigator 50 pixels wide starts
    // at 690 - 50 = 640.
    DBNavigator1->move(kValor2.x + kValor2.width - DBNavigator1->sizeHint().width(), 2);
    Panel2->setFixedHeight(4 + 2 * linha);
    root->addWidget(Panel2);

    Q_Criterio = new db::Query(this, QStringLiteral("Data_Base"));
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    Q_Criterio->sql().setText(QString::fromUtf8(Q_Criterio_SQL));
    Upd_Criterio = new db::UpdateSql(this);
    Upd_Criterio->setObjectName(QStringLiteral("Upd_Criterio"));
    // Comments only: the rows stay in the cache and never reach the database.
    Upd_Criterio->insertSql = QStringList{QStringLiteral("/* inserido para permitir inserir */")};
    Upd_Criterio->modifySql = QStringList{QStringLiteral("/* inserido para permitir alterar */")};
    Upd_Criterio->deleteSql = QStringList{QStringLiteral("/* inserido para permitir excluir */")};
    Q_Criterio->setCachedUpdates(true);
    Q_Criterio->setUpdateObject(Upd_Criterio);
    Q_Criterio->setHandler(db::DatasetEvent::AfterInsert,
                           [this](db::Dataset& ds) { Q_CriterioAfterInsert(ds); });
    DS_Criterio = new ui::DataSource(this, Q_Criterio);
    DS_Criterio->setObjectName(QStringLiteral("DS_Criterio"));

    // Scratch query for describing columns and trying conditions, so the list's own query stays
    // untouched until the criteria have passed.
    QryTeste = new db::Query(this, QStringLiteral("Data_Base"));
    QryTeste->setObjectName(QStringLiteral("QryTeste"));

    DBCtrlGrid1 = new DBCtrlGrid(this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->setRowCount(8);
    // Both helpers bind to DS_Criterio and use DBCtrlGrid1 as parent, so they can run only after
    // these two exist.
    const auto combo = [this](const char* name, const QString& campo, const QStringList& itens) {
        auto* c = new ui::DBComboBox(DBCtrlGrid1);
        c->setObjectName(QLatin1String(name));
        c->setEditable(false);
        c->setItems(itens);
        c->setDataSource(DS_Criterio);
        c->setDataField(campo);
        return c;
    };
    const auto edit = [this](const char* name, const QString& campo) {
        auto* e = new ui::DBEdit(DBCtrlGrid1);
        e->setObjectName(QLatin1String(name));
        e->setDataSource(DS_Criterio);
        e->setDataField(campo);
        // An event filter sees the mouse press before the edit does, which lets the read-only
        // state be settled before the click takes effect.
        e->installEventFilter(this);
        return e;
    };
    DBComboBox3 = combo("DBComboBox3", QStringLiteral("CONECTOR"), ConectoresFiltro());
    DBComboBox1 = combo("DBComboBox1", QStringLiteral("CAMPO"), {});
    DBComboBox2 = combo("DBComboBox2", QStringLiteral("OPERADOR"), OperadoresFiltro());
    DBEdit1 = edit("DBEdit1", QStringLiteral("VALOR1"));
    DBEdit2 = edit("DBEdit2", QStringLiteral("VALOR2"));
    // A new row starts with IGUAL, which has no second value, so the field begins locked;
    // DBEdit2Click opens it for ENTRE.
    DBEdit2->setReadOnly(true);
    ui::setNotAllowedCursor(DBEdit2, true);
    DBCtrlGrid1->addControl(DBComboBox3, QStringLiteral("CONECTOR"), kConector.x, kConector.width);
    DBCtrlGrid1->addControl(DBComboBox1, QStringLiteral("CAMPO"), kCampo.x, kCampo.width);
    DBCtrlGrid1->addControl(DBComboBox2, QStringLiteral("OPERADOR"), kOperador.x, kOperador.width);
    DBCtrlGrid1->addControl(DBEdit1, QStringLiteral("VALOR1"), kValor1.x, kValor1.width);
    DBCtrlGrid1->addControl(DBEdit2, QStringLiteral("VALOR2"), kValor2.x, kValor2.width);
    DBCtrlGrid1->setDataSource(DS_Criterio);
    root->addWidget(DBCtrlGrid1);

    ui::connectGuarded(B_OK, &QToolButton::clicked, this, &TF_FiltroGlobal2::B_OK1Click);
    ui::connectGuarded(B_Cancela, &QToolButton::clicked, this, &TF_FiltroGlobal2::B_Cancela1Click);
    // Qt emits activated only for a choice made by the user. Showing another row in the combo
    // therefore does not clear that row's values.
    ui::connectGuarded(DBComboBox2, &QComboBox::activated, this, &TF_FiltroGlobal2::DBComboBox2Change);
    DBEdit2->setOnEnter([this](QObject*) { DBEdit2Click(); });
    // Text still pending in a control is written to its row first, before the insertion moves on
    // to a new one.
    ui::connectGuarded(NavInsere, &QToolButton::clicked, this, [this] {
        ui::DataSource::updateRecord(Q_Criterio);
        Q_Criterio->open();
        Q_Criterio->insert();
    });
    // No confirmation before a criteria row goes.
    ui::connectGuarded(NavExclui, &QToolButton::clicked, this, [this] {
        if (Q_Criterio->isOpen() && !Q_Criterio->isEmpty())
            Q_Criterio->deleteRow();
    });

    TF_FiltroGlobal2::retranslateUi();
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() {
    // The criteria go before the grid that shows them: the grid lets go of them first.
    DBCtrlGrid1->setDataSource(nullptr);
}

void TF_FiltroGlobal2::retranslateUi() {
    setWindowTitle(tr("Filtro"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    Label5->setText(tr("Critério de Seleção"));
    Label1->setText(tr("Campo"));
    Label2->setText(tr("Operador"));
    Label3->setText(tr("Valor"));
    NavInsere->setToolTip(tr("Inserir critério"));
    NavExclui->setToolTip(tr("Excluir critério"));
    // These labels are placed with move and belong to no layout, so they have to be fitted to a
    // new text by hand.
    for (QLabel* label : {Label5, Label1, Label2, Label3})
        label->adjustSize();
}

void TF_FiltroGlobal2::changeEvent(QEvent* event) {
    ui::Screen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

// Updates the lock and then passes the event on, so the click still lands in the edit. The calls
// are guarded because Qt does not support exceptions leaving an event handler.
bool TF_FiltroGlobal2::eventFilter(QObject* watched, QEvent* event) {
    const bool clique =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (clique && watched == DBEdit1)
        ui::runGuarded([this] { DBEdit1Click(); });
    else if (clique && watched == DBEdit2)
        ui::runGuarded([this] { DBEdit2Click(); });
    return ui::Screen::eventFilter(watched, event);
}

db::Dataset& TF_FiltroGlobal2::criterios() {
    return *Q_Criterio;
}

// The current row decides, and the combo's text serves only when there is no row. Trimming lets a
// padded value match kNulo or kEntre.
QString TF_FiltroGlobal2::operadorAtual() const {
    if (Q_Criterio->isOpen() && !Q_Criterio->isEmpty())
        return Q_Criterio->fieldByName(QStringLiteral("OPERADOR")).asString().trimmed();
    return DBComboBox2->currentText();
}

// Does not write a pending edit itself; Filtro does that once the modal loop has ended.
void TF_FiltroGlobal2::B_OK1Click() {
    done(ui::ModalResult::Ok);
}

void TF_FiltroGlobal2::B_Cancela1Click() {
    done(ui::ModalResult::Cancel);
}

// CONECTOR and OPERADOR are set in every new row, CAMPO only when still blank. When saved criteria
// are copied in before Filtro runs, CampoDefault is still empty, and the copied values then
// replace all of these.
void TF_FiltroGlobal2::Q_CriterioAfterInsert(db::Dataset& DataSet) {
    DataSet.fieldByName(QStringLiteral("CONECTOR")).setAsString(QStringLiteral("E"));
    DataSet.fieldByName(QStringLiteral("OPERADOR")).setAsString(QStringLiteral("IGUAL"));
    db::Field& campo = DataSet.fieldByName(QStringLiteral("CAMPO"));
    if (campo.asString().trimmed().isEmpty())
        campo.setAsString(CampoDefault);
}

// Decided anew at each click because one edit serves rows with different operators. Only NULO
// locks the first value.
void TF_FiltroGlobal2::DBEdit1Click() {
    const bool nulo = operadorAtual() == kNulo;
    DBEdit1->setReadOnly(nulo);
    ui::setNotAllowedCursor(DBEdit1, nulo);
}

void TF_FiltroGlobal2::DBEdit2Click() {
    const bool entre = operadorAtual() == kEntre;
    DBEdit2->setReadOnly(!entre);
    ui::setNotAllowedCursor(DBEdit2, !entre);
}

// Drops the values the new operator has no use for: ENTRE keeps both, NULO neither, any other just
// the first. Going from ENTRE with 10 and 20 to IGUAL keeps 10 and clears 20.
void TF_FiltroGlobal2::DBComboBox2Change() {
    if (!Q_Criterio->isOpen() || Q_Criterio->isEmpty())
        return;
    const QString operador = DBComboBox2->currentText();
    if (operador == kEntre)
        return;
    // The fields can be changed only while the row is being edited; a row already in edit or
    // insert state is left in it.
    if (Q_Criterio->state() == db::DatasetState::Browse)
        Q_Criterio->edit();
    // A value typed but not yet written would come back at the post.
    DBEdit2->dataLink().reset();
    Q_Criterio->fieldByName(QStringLiteral("VALOR2")).clear();
    if (operador == kNulo) {
        DBEdit1->dataLink().reset();
        Q_Criterio->fieldByName(QStringLiteral("VALOR1")).clear();
    }
}

// Walks the dataset's own cursor and leaves it on the first row. Pending edits must have been
// posted before, as Filtro does. A closed dataset gives an empty list.
QList<CriterioFiltro> TF_FiltroGlobal2::leCriterios() {
    QList<CriterioFiltro> lista;
    if (!Q_Criterio->isOpen())
        return lista;
    const auto texto = [this](const char* campo) {
        return Q_Criterio->fieldByName(QLatin1String(campo)).asString();
    };
    for (Q_Criterio->first(); !Q_Criterio->eof(); Q_Criterio->next())
        lista << CriterioFiltro{texto("CONECTOR"), texto("CAMPO"), texto("OPERADOR"), texto("VALOR1"),
                                texto("VALOR2")};
    Q_Criterio->first();
    return lista;
}

// Adds a line to the SQL of the query it is given and does not remove it, so the caller should
// pass a statement it can spare.
bool TF_FiltroGlobal2::TestaCriterio(db::Query& Query) {
    return testa(Query, clausula_.condicoes.isEmpty(), clausula_.parametros);
}

bool TF_FiltroGlobal2::testa(db::Query& Query, bool semCondicoes,
                             const std::vector<ParametroFiltro>& parametros) {
    Query.close();
    // Without conditions the trial has to open its own WHERE, otherwise it extends the existing
    // one. Either way no row matches: the server checks the statement and the values but returns
    // no data.
    Query.sql().add(semCondicoes ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    // The list's own parameters come first, then those of the filter; the statement needs both to
    // open.
    Query.params().assignValues(ParametersValues);
    AplicaParametrosFiltro(Query, parametros);
    try {
        Query.open();
    } catch (const std::exception&) {
        // The refusal is the dialog's own message.
    }
    // The open state is the verdict, so a refusal becomes false instead of an exception.
    const bool passou = Query.isOpen();
    Query.close();
    return passou;
}

bool TF_FiltroGlobal2::testaCondicoes(const QStringList& antes, QStringList condicoes,
                                      const std::vector<ParametroFiltro>& parametros) {
    // The conditions as one term, so that the trial's "AND 1 = 0" holds for all of them, OR or not: the
    // trial never fetches rows.
    if (!condicoes.isEmpty()) {
        // AND binds tighter than OR. Without the parentheses, "A = 1 OR B = 2 AND 1 = 0" would
        // still return every row with A = 1.
        condicoes.prepend(QStringLiteral("("));
        condicoes.append(QStringLiteral(")"));
    }
    QryTeste->close();
    QryTeste->sql().setLines(antes + LinhasDoFiltro(condicoes));
    return testa(*QryTeste, condicoes.isEmpty(), parametros);
}

void TF_FiltroGlobal2::Filtro(db::Query& MTable) {
    const QList<ColunaFiltro> colunas = colunasDe(MTable, *QryTeste);
    QStringList nomes;
    for (const ColunaFiltro& coluna : colunas)
        nomes << coluna.nome;
    DBComboBox1->setItems(nomes);
    // Gives an empty name instead of failing when the query has no columns.
    CampoDefault = nomes.value(0);

    ParametersValues = MTable.params();
    // Runs on every way out, including the early returns and an exception, so nothing of this run
    // reaches the next one.
    const auto limpa = qScopeGuard([this] {
        ParametersValues = db::Params();
        clausula_ = ClausulaFiltro();
    });
    const QStringList trabalho = MTable.sql().lines();
    Q_Criterio->open();
    Q_Criterio->first();
    ok_ = false;

    if (ui::showModal(this) != ui::ModalResult::Ok)
        return;
    // Text still in a control goes into the row and the row's edit is then completed, so that
    // leCriterios reads what the user last saw.
    ui::DataSource::updateRecord(Q_Criterio);
    Q_Criterio->checkBrowseMode();

    const PartesFiltro partes = SeparaParaFiltro(trabalho);
    clausula_ = MontaClausulaFiltro(leCriterios(), colunas);

    // The rows are judged in their order and the first that fails gives the message: each row that passed
    // the dialog's own checks is tried on the server alone before a later row's refusal is shown.
    ErroFiltro erro = ErroFiltro::Nenhum;
    {
        // The block ends before the message boxes, so they appear with the normal cursor.
        ui::BusyCursor busy;
        for (qsizetype i = 0; i < clausula_.termos.size() && erro == ErroFiltro::Nenhum; ++i) {
            std::vector<ParametroFiltro> daLinha;
            // Terms count from 0 but linha from 1: the term at i = 0 is tried with the parameters
            // of linha 1. Each trial gets only the parameters its own condition uses.
            std::copy_if(clausula_.parametros.begin(), clausula_.parametros.end(),
                         std::back_inserter(daLinha),
                         [i](const ParametroFiltro& p) { return p.linha == i + 1; });
            if (!testaCondicoes(partes.antes, {clausula_.termos[i]}, daLinha))
                erro = ErroFiltro::Criterio;
        }
        // An error found while the clause was built counts only if every term passed on the
        // server. If row 1 is refused there and row 2 holds an invalid date, the user sees the
        // criteria message.
        if (erro == ErroFiltro::Nenhum)
            erro = clausula_.erro;
        // Conditions accepted one by one are tried once more together, joined by their connectors
        // as the list will use them.
        if (erro == ErroFiltro::Nenhum &&
            !testaCondicoes(partes.antes, clausula_.condicoes, clausula_.parametros))
            erro = ErroFiltro::Criterio;
    }
    if (erro == ErroFiltro::DataInvalida) {
        ui::messageBox(ui::MessageKind::Error, MensagemDataInvalida);
        return;
    }
    if (erro != ErroFiltro::Nenhum) {
        ui::messageBox(ui::MessageKind::Error, MensagemErroCriterio, ui::Button::Ok);
        return;
    }
    const QStringList linhas = partes.antes + LinhasDoFiltro(clausula_.condicoes);

    // Taken right before the change, so the handler below can put back exactly what the list had.
    const QStringList anteriores = MTable.sql().lines();
    const db::Params valoresAnteriores = MTable.params();
    try {
        MTable.close();
        // The ORDER BY was split off because SQL wants it after the conditions.
        MTable.sql().setLines(linhas + partes.orderBy);
        MTable.params().assignValues(ParametersValues);
        AplicaParametrosFiltro(MTable, clausula_.parametros);
        MTable.open();
    } catch (...) {
        // The list keeps the statement it had rather than one that was never shown.
        MTable.close();
        // Statement and values come back, but the query stays closed and the error goes on to the
        // caller with ok_ still false.
        MTable.sql().setLines(anteriores);
        MTable.params().assignValues(valoresAnteriores);
        throw;
    }
    // Reached only once the list has reopened with the new statement; B_FiltroClick relies on it
    // to decide whether to save the criteria.
    ok_ = true;
}
