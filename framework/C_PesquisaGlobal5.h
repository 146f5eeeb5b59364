#pragma once

#include "framework/PesquisaDialogo.h"
#include "platform/ui/ScreenRef.h"

#include <QVariantMap>

class QLabel;

// The shared lookup dialog the screens open: the rows of a statement, a word search on one of its columns
// and a title sort, both written between the statement's markers; returns a column of the row the user
// confirms. A column named ROWID (any case) counts in ResultField and DefaultField but is neither offered
// nor shown.
class TF_PesquisaGlobal5 : public TF_PesquisaGradeBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // Shows the rows of SQL (ordered by the column OrderField when given) and returns column ResultField
    // (from 1, in statement order) of the confirmed row, or Null when the user cancels. DefaultField
    // (counted like ResultField) and DefaultOperator (from 1: "Iniciado" ... "<>") choose the search's
    // initial column and operator. Every opening starts with an empty search box and sits over the window
    // that opened it. A statement the database refuses fails before the dialog is shown.
    // Parametros binds values of :name parameters of SQL (a row's key, never pasted into the text).
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField, const QVariantMap& Parametros = {});

    ui::SpeedButton* B_Localiza;
    // Tells that the last search found no row; hidden otherwise.
    QLabel* lblNadaEncontrado;
    // The style of the last Open, for FormShow: 1 word search, 0 plain.
    int Tag = 0;

    void B_LocalizaClick();
    void Word_SearchChange();
    void FormShow(QObject* Sender) override;
    void QueryAfterOpen();

protected:
    void pesquisar() override { B_LocalizaClick(); }
    void retranslateUi();
    void changeEvent(QEvent* event) override;

private:
    // Each column as wide as its title and the rows it shows need, up to a bound.
    void ajustaColunas();
};

// The shared instance, created at the module's start-up (its definition lives with the start-up).
extern ui::ScreenRef<TF_PesquisaGlobal5> F_PesquisaGlobal5;
