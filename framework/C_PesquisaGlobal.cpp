/*
 * Runs a lookup over the statement loaded in Query and hands back the values of the row the user
 * confirms. FormShow opens the query, binding a search pattern first when WordSearch is set; a
 * later search rebinds the pattern and reopens it. On confirmation the current row is copied into
 * Results before the query closes. A click on a column title goes to OrdenaTitulo, which splits
 * the statement at its own WHERE and ORDER BY, rebuilds it with a new order and goes back to the
 * old text if opening fails.
 */
#include "framework/C_PesquisaGlobal.h"

#include "framework/ClausulasSQL.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : TF_PesquisaBase(parent, QStringLiteral("F_PesquisaGlobal"), QSize(640, 420),
                      QStringLiteral("&Pesquisar")) {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QHBoxLayout(Panel1);
    Word_Search = new ui::Edit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setText(QStringLiteral("%"));
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The three radio buttons exclude one another because they share Panel1 as parent.
    RadioButton1 = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setToolTip(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setToolTip(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton3->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    B_Pesquisa = addButton(Panel1, "B_Pesquisa", QStringLiteral("&Pesquisar"));
    panel->addWidget(Word_Search, 1);
    panel->addWidget(Label1);
    panel->addWidget(RadioButton1);
    panel->addWidget(RadioButton2);
    panel->addWidget(RadioButton3);
    panel->addWidget(B_Pesquisa);
    root_->addWidget(Panel1);

    DBGrid1 = criaGrade();

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Pesquisar2 = addItem(PopupMenu2, "Pesquisar2", QStringLiteral("&Localizar"));
    menuDeContexto(Panel1, PopupMenu2);

    ui::connectGuarded(B_Pesquisa, &QToolButton::clicked, this, &TF_PesquisaGlobal::B_PesquisaClick);
    ui::connectGuarded(DBGrid1, &ui::DataGrid::dblClick, this, &TF_PesquisaGlobal::DBGrid1DblClick);
    ui::connectGuarded(DBGrid1, &ui::DataGrid::titleClick, this, &TF_PesquisaGlobal::DBGrid1TitleClick);
    ui::connectGuarded(Pesquisar2, &QAction::triggered, this, &TF_PesquisaGlobal::Pesquisar2Click);
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

QVariant TF_PesquisaGlobal::Open() {
    // Closes the query on every way out, exceptions included. The guard runs after the return
    // value is built, so the fields are still readable while they are copied below.
    const auto fechaQuery = qScopeGuard([this] { Query->close(); });
    if (!confirmado())
        return QVariant();
    Results.clear();
    for (int i = 0; i < Query->fieldCount(); ++i)
        Results.append(Query->field(i).value());
    // ResultField counts from 1 and the list from 0; a position outside the row gives an invalid
    // QVariant instead of failing.
    return Results.value(ResultField - 1);
}

QVariant TF_PesquisaGlobal::GetResults(int index) const {
    return Results.value(index - 1);
}

// Turns the typed word into the LIKE pattern: " ana " becomes "%ANA%" by content, "ANA%" as a
// beginning and "%ANA" as an ending. An empty word leaves only wildcards. The content mode is the
// fallback branch, so RadioButton1 is not consulted.
void TF_PesquisaGlobal::defineParametro() {
    const QString t = Word_Search->text().trimmed().toUpper();
    QString pattern;
    if (RadioButton2->isChecked())
        pattern = t + QLatin1Char('%');
    else if (RadioButton3->isChecked())
        pattern = QLatin1Char('%') + t;
    else
        pattern = QLatin1Char('%') + t + QLatin1Char('%');
    Query->paramByName(QStringLiteral("WordSearch")).setAsString(pattern);
}

void TF_PesquisaGlobal::FormShow(QObject*) {
    // The menu item and the panel are available only with WordSearch, since a search binds that
    // parameter without checking the flag.
    Pesquisar1->setEnabled(WordSearch);
    // Emptied before defineParametro reads it, so a new showing does not start filtered by the
    // previous word; the chosen radio button is kept.
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        defineParametro();
    }
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    defineParametro();
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(ui::DataGridColumn* Column) {
    OrdenaTitulo(DBGrid1, Column);
}

// Searches, then moves the focus to the grid so the keyboard acts on the rows found.
void TF_PesquisaGlobal::Pesquisar2Click() {
    B_PesquisaClick();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TF_PesquisaGlobal::DBGrid1DblClick() {
    B_OKClick();
}

void TF_PesquisaGlobal::DBGrid3D1DblClick() {
    B_OKClick();
}

namespace {
// Where `palavra` stands outside every parenthesis, from `desde` on (-1 when nowhere): the first place, or
// the last one with `ultima`. A window function's ORDER BY or a sub-select's WHERE is not the statement's
// own.
int foraDeParenteses(const QString& texto, QLatin1String palavra, int desde, bool ultima) {
    // Counts the open parentheses. In "select * from t where x in (select y from u where z)" the
    // first "where" at level 0 is at 16, and the inner one is skipped. The comparison is
    // case-sensitive, so the caller passes lower-cased text.
    int nivel = 0;
    int achou = -1;
    // Starts at 0 even when desde is larger, because parentheses opened before desde still count
    // towards the level.
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('('))
            ++nivel;
        else if (c == QLatin1Char(')'))
            nivel = std::max(0, nivel - 1);
        else if (nivel == 0 && i >= desde && QStringView(texto).mid(i).startsWith(palavra)) {
            achou = i;
            if (!ultima)
                break;
        }
    }
    return achou;
}
} // namespace

void OrdenaTitulo(ui::DataGrid* Grid, ui::DataGridColumn* Column) {
    ui::BusyCursor busy;
    auto* query = Grid && Column ? qobject_cast<db::Query*>(Grid->dataset()) : nullptr;
    if (!query)
        return;
    // Text and parameter values are copied before anything changes; the catch block below needs
    // both to restore the query.
    const QStringList anterior = query->sql().lines();
    const db::Params valores = query->params();

    QString s;
    for (const QString& line : anterior)
        s += line + QStringLiteral("\r\n");
    const QString lower = s.toLower();
    const int where = foraDeParenteses(lower, QLatin1String("where"), 0, false);
    // Takes the last match, searching from the WHERE on; max turns the -1 of a missing WHERE into
    // 0.
    const int orderBy = foraDeParenteses(lower, QLatin1String("order by"), std::max(where, 0), true);
    const int fim = int(s.size()) - 2; // without the final line break
    QString head = s;
    QString condicao;
    if (where >= 0) {
        head = s.left(where);
        // Skips the five letters of "where" and the character after it. For "select * from t where
        // a = 1 order by b", where is 16, depois 22 and orderBy 28, so condicao is "a = 1 ". A
        // GROUP BY after the condition travels along in condicao.
        const int depois = where + 6;
        const int ate = orderBy >= 0 ? orderBy : fim;
        condicao = s.mid(depois, std::max(0, ate - depois));
    } else if (orderBy >= 0) {
        head = s.left(orderBy);
    }
    const QString nome = NomeCampoSQL(Column->fieldName());
    QString novo = head;
    if (!condicao.trimmed().isEmpty())
        novo += QStringLiteral(" where ") + condicao.trimmed();
    // The marker tested below is the exact text this function writes, so an order written in
    // another form counts as not ascending and the click sorts ascending. Repeated clicks on one
    // title therefore alternate between ASC and DESC.
    novo += QStringLiteral(" order by ") + nome;
    // Clicking the title of the column the statement is sorted ascending by sorts it descending.
    if (s.contains(QStringLiteral(" order by ") + nome + QStringLiteral(" ASC /* ORDER ASC */")))
        novo += QStringLiteral(" DESC /* ORDER DESC */");
    else
        novo += QStringLiteral(" ASC /* ORDER ASC */");

    query->sql().setLines({novo});
    query->params().assignValues(valores);
    try {
        query->close();
        query->open();
    } catch (const std::exception&) {
        ui::messageBox(ui::MessageKind::Error, QStringLiteral("Erro no filtro!"));
        // Restores text and values before reopening, so the grid shows its earlier order again. If
        // this open throws too, that exception leaves the function and Abort is not reached.
        query->sql().setLines(anterior);
        query->params().assignValues(valores);
        query->close();
        query->open();
        throw ui::Abort();
    }
}
