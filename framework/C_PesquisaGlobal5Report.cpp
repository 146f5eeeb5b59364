/*
 * Runs a lookup whose answer is a list of texts, one for each chosen row. Open reads
 * parametrosPesquisa, opens the wrapped statement, spreads its fields over a fixed set of grid
 * columns, shows the dialog and collects the result. While the dialog is up, the search button and
 * the two status boxes lead to B_LocalizaClick, which builds the statement anew and reopens it.
 * Marks are edits of the SEL field held in the query's cache. The caller must fill the parameters
 * before each Open, because they return to their defaults when the lookup ends.
 */
#include "framework/C_PesquisaGlobal5Report.h"

#include "framework/ClausulasSQL.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// The grid's columns: the check box, nine data columns, the hidden active flag.
constexpr int ColunasDaGrade = 11;
// A grid index, not a count: 0 is the check box, 1 to 9 are data and 10 is grdAtivo.
constexpr int UltimaColunaDeDados = 9;

// Ignoring case lets a field written as Ativo match the name ATIVO that Open assumes.
bool mesmoNome(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : TF_PesquisaPalavrasBase(parent, QStringLiteral("F_PesquisaGlobal5Report"), QSize(720, 460),
                              QStringLiteral("&Localizar"), OperadoresPesquisa5(),
                              QStringLiteral("Localizar")) {
    B_Localiza = criaLocaliza();

    pnlAtivo = new QFrame(this);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto* ativo = new QHBoxLayout(pnlAtivo);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    ativo->addWidget(chkAtivos);
    ativo->addWidget(chkInativos);
    ativo->addStretch(1);
    root_->addWidget(pnlAtivo);

    // No statements: the marks stay in the dialog's cache and never reach the database.
    UPD_Query = new db::UpdateSql(this);
    UPD_Query->setObjectName(QStringLiteral("UPD_Query"));
    Query->setCachedUpdates(true);
    Query->setUpdateObject(UPD_Query);

    cxGrid1 = new ui::GridView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1DBTableView1 = new ui::GridTableView(cxGrid1);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setGroupByBox(false);
    cxGrid1->addView(cxGrid1DBTableView1);
    grdColunSelecionado = cxGrid1DBTableView1->createColumn(QStringLiteral("grdColunSelecionado"));
    grdColunSelecionado->setCheckBox(true, QStringLiteral("1"), QStringLiteral("0"));
    // The names run from 2 to 10 while the grid indexes run from 1 to 9, as the check box already
    // holds index 0. Being read-only, these columns leave the check box as the one column the user
    // can edit.
    for (int i = 2; i <= 10; ++i)
        cxGrid1DBTableView1->createColumn(QStringLiteral("cxGrid1DBTableView1Column%1").arg(i))
            ->setReadOnly(true);
    grdAtivo = cxGrid1DBTableView1->createColumn(QStringLiteral("grdAtivo"));
    grdAtivo->setReadOnly(true);
    grdAtivo->setVisible(false);
    cxGrid1DBTableView1->setDataSource(DataSource1);
    cxGrid1DBTableView1->setOnCustomDrawCell(
        [this](ui::GridTableView* view, int row, ui::GridColumn* column, ui::CellStyle& style) {
            cxGrid1DBTableView1CustomDrawCell(view, row, column, style);
        });
    root_->addWidget(cxGrid1, 1);

    pnlMultiplasSelecao = new QFrame(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto* multipla = new QHBoxLayout(pnlMultiplasSelecao);
    b_SelecionarTodos = addButton(pnlMultiplasSelecao, "b_SelecionarTodos", QStringLiteral("\u2611"));
    b_SelecionarTodos->setToolTip(QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = addButton(pnlMultiplasSelecao, "b_DesmarcarTodos", QStringLiteral("\u2610"));
    b_DesmarcarTodos->setToolTip(QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = addButton(pnlMultiplasSelecao, "b_InverterSelecao", QStringLiteral("\u21C4"));
    b_InverterSelecao->setToolTip(QStringLiteral("Inverter Seleção"));
    multipla->addWidget(b_SelecionarTodos);
    multipla->addWidget(b_DesmarcarTodos);
    multipla->addWidget(b_InverterSelecao);
    multipla->addStretch(1);
    root_->addWidget(pnlMultiplasSelecao);

    ui::connectGuarded(B_Localiza, &QToolButton::clicked, this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    ui::connectGuarded(Word_Search, &QLineEdit::textChanged, this,
                       &TF_PesquisaGlobal5Report::Word_SearchChange);
    ui::connectGuarded(chkAtivos, &QCheckBox::clicked, this, &TF_PesquisaGlobal5Report::chkAtivosClick);
    ui::connectGuarded(chkInativos, &QCheckBox::clicked, this, &TF_PesquisaGlobal5Report::chkInativosClick);
    ui::connectGuarded(cxGrid1DBTableView1, &ui::GridTableView::dblClick, this,
                       &TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick);
    ui::connectGuarded(b_SelecionarTodos, &QToolButton::clicked, this,
                       &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    ui::connectGuarded(b_DesmarcarTodos, &QToolButton::clicked, this,
                       &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    ui::connectGuarded(b_InverterSelecao, &QToolButton::clicked, this,
                       &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    FormCreate();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

void TF_PesquisaGlobal5Report::LimpaParametros() {
    parametrosPesquisa = TParametrosPesquisa();
}

void TF_PesquisaGlobal5Report::FormCreate() {
    LimpaParametros();
}

// Never refuses to close. Any result but Ok drops the parameters here; after Ok they must survive,
// because Open still reads ResultField and the selection mode once the modal call returns.
bool TF_PesquisaGlobal5Report::closeQuery(int result) {
    if (result != ui::ModalResult::Ok)
        LimpaParametros();
    return true;
}

// Starts again from the caller's own statement, so a condition written by an earlier search is not
// carried into the next one. It leaves the query open, which campoAtivo and the column set-up in
// Open rely on.
void TF_PesquisaGlobal5Report::MontaConsulta() {
    montaSentenca(QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "));
    Query->open();
}

// Null when no flag column is set or the query is closed, so callers must test it: the search
// falls back to the configured name, and the painting treats the row as not active.
db::Field* TF_PesquisaGlobal5Report::campoAtivo() const {
    if (parametrosPesquisa.nomeCampoAtivo.isEmpty() || !Query->isOpen())
        return nullptr;
    return Query->findField(parametrosPesquisa.nomeCampoAtivo);
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    // Declared outside the try, so the query is closed after the parameters are cleared, whether
    // Open returns a list, is cancelled or throws. The list holds texts already read from the
    // rows.
    const auto fechaQuery = qScopeGuard([this] { Query->close(); });
    try {
        const bool multi = multipla();
        pnlMultiplasSelecao->setVisible(multi);
        grdColunSelecionado->setVisible(multi);

        TParametrosPesquisa& p = parametrosPesquisa;
        // Decided from the statement's text, in any letter case, since the query is not open yet.
        // A name set by the caller is kept.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        // The panel's hidden state is also the record of whether the status filter is in force:
        // B_LocalizaClick and the cell painting ask isHidden, which does not depend on the dialog
        // itself being on screen.
        pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
        if (!p.nomeCampoAtivo.isEmpty())
            grdAtivo->setFieldName(p.nomeCampoAtivo);

        // Has to precede the column set-up, which takes the names and number of fields from the
        // open query.
        MontaConsulta();
        B_Localiza->show();
        Panel1->show();
        Pesquisar1->setEnabled(true);
        ComboBox1->setItems(Query->fieldNames());

        // The statement's columns in grid order: after the check box, or on it (SEL) in multi-select mode.
        const int deslocamento = multi ? 0 : 1;
        // In single-select mode the shift is 1, so 10 fields pass (10 + 1 = 11) and 11 are
        // refused. In multi-select mode the shift is 0 and 11 fields pass.
        if (Query->fieldCount() + deslocamento > ColunasDaGrade)
            throw std::runtime_error(
                QStringLiteral("A pesquisa mostra no máximo %1 colunas; a consulta tem %2.")
                    .arg(ColunasDaGrade - deslocamento)
                    .arg(Query->fieldCount())
                    .toStdString());
        // The dialog is reused, so the bindings of the previous lookup are wiped first; a
        // statement with fewer fields would otherwise leave old names on the remaining columns.
        for (int c = 1; c < ColunasDaGrade - 1; ++c) {
            cxGrid1DBTableView1->column(c)->setFieldName(QString());
            cxGrid1DBTableView1->column(c)->setCaption(QString());
        }
        for (int i = 0; i < Query->fieldCount(); ++i) {
            // In multi-select mode field 0 lands on column 0, which is how the check box becomes
            // bound to SEL. In single-select mode field 0 goes to column 1.
            ui::GridColumn* column = cxGrid1DBTableView1->column(i + deslocamento);
            column->setFieldName(Query->field(i).fieldName());
            column->setCaption(Query->field(i).displayName());
        }

        // Walks backwards so that removing an entry does not shift those still to be checked.
        for (int i = ComboBox1->count() - 1; i >= 0 && !p.nomeCampoAtivo.isEmpty(); --i)
            if (mesmoNome(ComboBox1->itemText(i), p.nomeCampoAtivo))
                ComboBox1->removeItem(i);
        // Every column past the statement's shows nothing: hidden, up to the last data column.
        const int primeiraOculta = ComboBox1->count() + deslocamento;
        for (int c = 1; c <= UltimaColunaDeDados; ++c)
            cxGrid1DBTableView1->column(c)->setVisible(c < primeiraOculta);

        // The field loop gave the check-box column the display name of SEL; the header is meant to
        // stay blank.
        if (multi)
            grdColunSelecionado->setCaption(QString());
        // Up to three entries share the grid's width; from four on, each column takes its best
        // fit. In multi-select mode the count still includes SEL.
        if (ComboBox1->count() > 3) {
            cxGrid1DBTableView1->setColumnAutoWidth(false);
            cxGrid1DBTableView1->applyBestFit();
        } else {
            cxGrid1DBTableView1->setColumnAutoWidth(true);
        }

        // SEL may leave the list only now: the count that decides the visible columns relies on
        // its entry, and without it the last data column would be hidden.
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (mesmoNome(ComboBox1->itemText(i), QStringLiteral("SEL")))
                ComboBox1->removeItem(i);
        // Chosen after the removals, so the position counts only the entries that remain. With
        // SEL, CODIGO, NOME the list is CODIGO, NOME, and DefaultField 2 gives index 1, NOME.
        ComboBox1->setCurrentIndex(p.DefaultField.toInt() - 1);
        ComboBox2->setCurrentIndex(p.DefaultOperator.toInt() - 1);
        Tag = 1;

        if (ui::showModal(this) != ui::ModalResult::Ok)
            return std::nullopt;

        QStringList lista;
        const int resultado = p.ResultField.toInt();
        if (Query->isOpen() && !Query->isEmpty()) {
            if (multi) {
                Query->first();
                const db::Field& sel = Query->fieldByName(QStringLiteral("SEL"));
                // When the result has a single row, that row is returned whether or not it is
                // marked.
                if (Query->hasExactlyOneRow()) {
                    // No minus one here: SEL is field 0, so ResultField 1 is already field 1, the
                    // first of the caller's columns. The single-select branch has no SEL and
                    // subtracts one.
                    lista << Query->field(resultado).asString();
                } else {
                    for (Query->first(); !Query->eof(); Query->next())
                        if (sel.asString() == QLatin1String("1"))
                            lista << Query->field(resultado).asString();
                }
            } else {
                lista << Query->field(resultado - 1).asString();
            }
        }
        LimpaParametros();
        return lista;
    } catch (...) {
        // A throw skips the normal reset above, and the next caller would inherit these
        // parameters.
        LimpaParametros();
        throw;
    }
}

QWidget* TF_PesquisaGlobal5Report::gradeDaPesquisa() const {
    return cxGrid1DBTableView1;
}

void TF_PesquisaGlobal5Report::B_LocalizaClick() {
    const bool filtroAtivo = !pnlAtivo->isHidden();
    // Refused before the statement is rebuilt, so the rows on screen stay as they were.
    if (filtroAtivo && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::messageBox(ui::MessageKind::Information,
                       QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    ui::BusyCursor busy;
    // Opens the plain statement first, because the flag's field can be looked up only in an open
    // query.
    MontaConsulta();
    QString situacao;
    if (filtroAtivo) {
        // The flag's name as the result reports it, so that it can be quoted; read while the query is open.
        const db::Field* ativo = campoAtivo();
        const QString campo = NomeCampoSQL(ativo ? ativo->fieldName() : parametrosPesquisa.nomeCampoAtivo);
        // Only active rows asks for 1 and only inactive rows asks for 0; with both boxes checked
        // the text stays empty and adds no condition.
        if (chkAtivos->isChecked() && !chkInativos->isChecked())
            situacao = QStringLiteral(" AND ") + campo + QStringLiteral(" = 1 ");
        else if (chkInativos->isChecked() && !chkAtivos->isChecked())
            situacao = QStringLiteral(" AND ") + campo + QStringLiteral(" = 0 ");
    }
    if (!aplicaPesquisa())
        return;
    if (filtroAtivo) {
        // The dialog writes no ORDER BY clause: this line continues the search's condition.
        QStringList lines = Query->sql().lines();
        lines << situacao;
        Query->sql().setLines(lines);
    }
    // The query can still be open from MontaConsulta; closing it makes the next open run the
    // statement with the added line.
    Query->close();
    Query->open();
    confirmaLinhaUnica();
}

void TF_PesquisaGlobal5Report::Word_SearchChange() {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5Report::FormShow(QObject*) {
    Word_Search->setFocus(Qt::OtherFocusReason);
    Word_Search->selectAll();
    // Each showing starts with active rows only. setChecked does not emit clicked, so these two
    // lines start no search of their own and the call below runs just one.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::chkAtivosClick() {
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::chkInativosClick() {
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick() {
    if (!Query->isOpen() || Query->isEmpty())
        return;
    // Confirming in this mode collects the rows whose SEL is 1, so the row under the double click
    // is marked first and joins those already marked. In single-select mode Open reads the current
    // row and needs no mark.
    if (multipla()) {
        Query->edit();
        Query->fieldByName(QStringLiteral("SEL")).setAsString(QStringLiteral("1"));
        Query->post();
    }
    B_OKClick();
}

void TF_PesquisaGlobal5Report::marcaTodos(const std::function<int(int atual)>& marca) {
    if (!Query->isOpen() || Query->isEmpty())
        return;
    // The user's current row is remembered here and restored at the end, since both passes below
    // move the cursor.
    const db::Dataset::Bookmark atual = Query->bookmark();
    const QList<int> linhas = cxGrid1DBTableView1->exportRows();
    QList<db::Dataset::Bookmark> ordem;
    // Grid positions are turned into bookmarks before the first edit, so the second pass does not
    // depend on row numbers while it posts changes.
    for (int linha : linhas) {
        Query->moveTo(linha);
        ordem << Query->bookmark();
    }
    for (db::Dataset::Bookmark linha : ordem) {
        if (!Query->isOpen())
            Query->open();
        Query->gotoBookmark(linha);
        Query->edit();
        db::Field& sel = Query->fieldByName(QStringLiteral("SEL"));
        sel.setAsString(QString::number(marca(sel.asInteger())));
        Query->post();
    }
    Query->gotoBookmark(atual);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() {
    marcaTodos([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() {
    marcaTodos([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() {
    // Any value other than 0 counts as marked: 1 becomes 0, and 0 becomes 1.
    marcaTodos([](int atual) { return atual != 0 ? 0 : 1; });
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(ui::GridTableView* view, int displayRow,
                                                                 ui::GridColumn*, ui::CellStyle& style) {
    // Tested first and left at once, so the focused row keeps its highlight even when it is
    // inactive.
    if (displayRow == view->focusedRow()) {
        style.text = Qt::white;
        style.background = QColor(10, 36, 106);
        return;
    }
    style.background = Qt::white;
    const db::Field* ativo = campoAtivo();
    // The displayed row is translated to the dataset's row, as the two orders can differ, and the
    // value is read without moving the cursor: painting must not change the current record. With
    // the filter on, a row turns red when its flag is not 1 or the flag's field cannot be found.
    const bool ativa = pnlAtivo->isHidden() ||
                       (ativo && db::valueToText(Query->valueAt(view->datasetModel()->datasetRow(displayRow),
                                                                ativo->index())) == QLatin1String("1"));
    style.text = ativa ? Qt::black : Qt::red;
}
