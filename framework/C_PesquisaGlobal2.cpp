/*
 * Looks up a row in the result of any SELECT its caller passes, with an optional search by field
 * and operator. Open wraps the statement, opens it and fills the search boxes from its columns
 * before waiting for a confirmation; searches reopen the same query.
 */
#include "framework/C_PesquisaGlobal2.h"

#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Guard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScopeGuard>

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : TF_PesquisaGradeBase(parent, QStringLiteral("F_PesquisaGlobal2"), QSize(640, 420),
                           QStringLiteral("&Pesquisar"), OperadoresPesquisa2(),
                           QStringLiteral("&Localizar")) {
    B_Pesquisa = addButton(Panel1, "B_Pesquisa", QStringLiteral("&Pesquisar"));
    panel_->addWidget(B_Pesquisa);

    ui::connectGuarded(B_Pesquisa, &QToolButton::clicked, this, &TF_PesquisaGlobal2::B_PesquisaClick);
    ui::connectGuarded(DBGrid1, &ui::DataGrid::keyDown, this, &TF_PesquisaGlobal2::DBGrid1KeyDown);
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style) {
    montaSentenca(QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") PESQUISA"));
    // Set before the open, so the query is also closed when opening fails.
    const auto fechaQuery = qScopeGuard([this] { Query->close(); });
    Query->open();

    const bool wordSearch = Style == pgWordSearch;
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        // The names come from the result, so the query must already be open here.
        ComboBox1->setItems(Query->fieldNames());
        // Both defaults count from 1: DefaultOperator 4 selects index 3, the "=".
        ComboBox1->setCurrentIndex(DefaultField - 1);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }

    return valorConfirmado(ResultField);
}

void TF_PesquisaGlobal2::B_PesquisaClick() {
    ui::BusyCursor busy;
    // The query is reopened only when aplicaPesquisa reports true.
    if (aplicaPesquisa())
        Query->open();
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(QKeyEvent* event, bool* handled) {
    if (ui::isEnterKey(event)) {
        *handled = true;
        B_OKClick();
    }
}

void TF_PesquisaGlobal2::FormShow(QObject*) {
    // isVisibleTo ignores whether the dialog itself is on screen yet, but is false when Open has
    // hidden Panel1.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus(Qt::OtherFocusReason);
}
