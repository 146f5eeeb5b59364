/*
 * Runs a lookup over a SELECT handed in by the caller. Open wraps the statement as a sub-select,
 * binds its parameters, opens the query and ends with valorConfirmado, whose value it returns.
 * Each opening of the query, the first one or one made by a search, passes through the AfterOpen
 * handler, which rebuilds the column data, hides ROWID and sets the widths. Tag carries the chosen
 * style from Open to FormShow, so it has to be set before the dialog appears.
 */
#include "framework/C_PesquisaGlobal5.h"

#include "framework/ClausulasSQL.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : TF_PesquisaGradeBase(parent, QStringLiteral("F_PesquisaGlobal5"), QSize(640, 420),
                           QStringLiteral("&Localizar"), OperadoresPesquisa5(), QStringLiteral("Localizar")) {
    B_Localiza = criaLocaliza();
    lblNadaEncontrado = new QLabel(Panel1);
    lblNadaEncontrado->setObjectName(QStringLiteral("lblNadaEncontrado"));
    lblNadaEncontrado->setStyleSheet(QStringLiteral("color: #a00000"));
    lblNadaEncontrado->hide();
    panel_->insertWidget(1, lblNadaEncontrado);
    retranslateUi();

    // Bound to the query and not called from Open, so that the reopening in B_LocalizaClick hides
    // and sizes the columns again too.
    Query->setHandler(db::DatasetEvent::AfterOpen, [this](db::Dataset&) { QueryAfterOpen(); });

    ui::connectGuarded(B_Localiza, &QToolButton::clicked, this, &TF_PesquisaGlobal5::B_LocalizaClick);
    ui::connectGuarded(Word_Search, &QLineEdit::textChanged, this, &TF_PesquisaGlobal5::Word_SearchChange);
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField, const QVariantMap& Parametros) {
    // A new lookup starts afresh: the text of the last one would filter rows of another statement.
    Word_Search->clear();
    lblNadaEncontrado->hide();
    QStringList ordem;
    if (!OrderField.trimmed().isEmpty())
        ordem << QStringLiteral("ORDER BY ") + NomeCampoSQL(OrderField.trimmed());
    // The caller's statement is a sub-select of its own, so the markers can follow it.
    montaSentenca(QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") PESQUISA"), ordem);
    // The search re-writes the statement; the values of these parameters survive it.
    for (auto p = Parametros.cbegin(); p != Parametros.cend(); ++p)
        Query->paramByName(p.key()).setValue(p.value());
    // Closes the query on each way out from here, a refused open included, so the dialog does not
    // keep it open between lookups.
    const auto fechaQuery = qScopeGuard([this] { Query->close(); });
    Query->open();

    if (Style == pgWordSearch) {
        B_Localiza->show();
        Panel1->show();
        Pesquisar1->setEnabled(true);
        ComboBox1->setItems(Query->fieldNames());
        // Must come before ROWID is removed. With ROWID, CODIGO, NOME and DefaultField 2, index 1
        // selects CODIGO, which then moves to index 0 when entry 0 goes.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        // DefaultField counted the ROWID column; the entry goes, the chosen column stays chosen.
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (ComboBox1->itemText(i).toUpper() == QLatin1String("ROWID")) {
                ComboBox1->removeItem(i);
                break;
            }
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
        Tag = 1;
    } else {
        B_Localiza->hide();
        Panel1->hide();
        Pesquisar1->setEnabled(false);
        Tag = 0;
    }

    // Over the window that opened it, within the desktop.
    QWidget* chamador = QApplication::activeWindow();
    // With no active window, or when the dialog itself is the active one, there is nothing to
    // centre on and its position stays.
    if (chamador && chamador != this)
        ui::centraSobre(this, chamador);
    return valorConfirmado(ResultField);
}

void TF_PesquisaGlobal5::B_LocalizaClick() {
    ui::BusyCursor busy;
    // Leaves before the label is touched, so the message keeps the state of the last search that
    // ran.
    if (!aplicaPesquisa())
        return;
    Query->open();
    lblNadaEncontrado->setVisible(Query->isEmpty());
    confirmaLinhaUnica();
}

void TF_PesquisaGlobal5::Word_SearchChange() {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

// In plain style Open has hidden Panel1 and the search button, so the keyboard goes to the grid
// instead of the search box.
void TF_PesquisaGlobal5::FormShow(QObject*) {
    if (Tag == 1) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

void TF_PesquisaGlobal5::QueryAfterOpen() {
    colunas_ = ColunasPesquisa(*Query);
    // Hiding comes before ajustaColunas, which skips hidden columns and would otherwise spend time
    // measuring ROWID.
    for (ui::DataGridColumn* column : DBGrid1->columns())
        if (column->fieldName().toUpper() == QLatin1String("ROWID"))
            column->setVisible(false);
    ajustaColunas();
}

void TF_PesquisaGlobal5::ajustaColunas() {
    // Wide enough to tell codes and descriptions apart, never one column wider than most of the window.
    const int limite = qMax(200, width() * 2 / 3);
    QHeaderView* titulos = DBGrid1->horizontalHeader();
    for (int i = 0; i < titulos->count(); ++i) {
        if (DBGrid1->isColumnHidden(i))
            continue;
        DBGrid1->resizeColumnToContents(i);
        if (DBGrid1->columnWidth(i) > limite)
            DBGrid1->setColumnWidth(i, limite);
    }
}

void TF_PesquisaGlobal5::retranslateUi() {
    lblNadaEncontrado->setText(tr("Nenhum registro encontrado."));
}

void TF_PesquisaGlobal5::changeEvent(QEvent* event) {
    // Only the label's text is set again here; the event still goes on to the base class for the
    // rest.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    TF_PesquisaGradeBase::changeEvent(event);
}
