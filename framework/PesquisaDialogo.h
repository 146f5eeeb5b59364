#pragma once

#include "framework/PesquisaPalavras.h"
#include "platform/ui/Screen.h"

#include <QList>
#include <QSize>
#include <QVariant>

class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QMenu;
class QRadioButton;
class QVBoxLayout;

namespace db {
class Query;
}
namespace ui {
class ComboBox;
class DataGrid;
class DataGridColumn;
class DataSource;
class Edit;
class MenuItem;
class SpeedButton;
class ToolBar;
} // namespace ui

// pgWordSearch shows the word-search panel.
enum pgStyle { pgSingle, pgWordSearch };

// What every lookup dialog has: the caption "Pesquisa ", the tool bar with "&OK" and "&Cancela", the
// statement Query on "Data_Base" with its data source, and the form's context menu PopupMenu1 (its search
// entry, OK and Cancela). Each dialog adds its search panel and its grid below the tool bar.
class TF_PesquisaBase : public ui::Screen {
    Q_OBJECT
public:
    ~TF_PesquisaBase() override;

    db::Query* Query;
    ui::DataSource* DataSource1;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    QMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;

    void B_OKClick();
    void B_CancelaClick();
    void OK1Click();
    void Cancela1Click();
    void Pesquisar1Click();
    virtual void FormShow(QObject* Sender) = 0;

protected:
    // textoPesquisar1 is the caption of PopupMenu1's search entry, which differs between the dialogs.
    TF_PesquisaBase(QWidget* parent, const QString& nome, QSize tamanho, const QString& textoPesquisar1);

    // The dialog's search, as its search button runs it.
    virtual void pesquisar() = 0;

    static ui::SpeedButton* addButton(QWidget* parent, const char* name, const QString& text);
    static ui::MenuItem* addItem(QMenu* menu, const char* name, const QString& text);
    // Opens menu where the user asks for the context menu of w.
    void menuDeContexto(QWidget* w, QMenu* menu);
    // The read-only grid DBGrid1 over Query, filling the rest of the window, with the form's context menu.
    ui::DataGrid* criaGrade();
    // The modal run ended with OK on a row.
    bool confirmado();

    QVBoxLayout* root_;
};

// The dialogs with the word-search panel (column list, operator list, case buttons): the search condition
// on one of the result's columns, its bound value and the search box's context menu PopupMenu2.
class TF_PesquisaPalavrasBase : public TF_PesquisaBase {
    Q_OBJECT
public:
    ~TF_PesquisaPalavrasBase() override;

    // The condition after the column expression; the value it binds is kept for the search.
    QString Predicado(const QString& operador, const QString& valor);

    QFrame* Panel1;
    ui::Edit* Word_Search;
    ui::ComboBox* ComboBox1;
    ui::ComboBox* ComboBox2;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    // Hidden, with no action.
    ui::SpeedButton* B_Tabela;
    QMenu* PopupMenu2;
    ui::MenuItem* Localizar1;

    // Enter searches, whatever the search button's state, so an empty text is searched too.
    void Word_SearchKeyDown(QKeyEvent* event, bool* handled);
    // Searches, then focuses the dialog's grid.
    void Localizar1Click();

protected:
    TF_PesquisaPalavrasBase(QWidget* parent, const QString& nome, QSize tamanho,
                            const QString& textoPesquisar1, const QStringList& operadores,
                            const QString& textoLocalizar1);

    // The grid Localizar1 focuses.
    virtual QWidget* gradeDaPesquisa() const = 0;

    // Closes Query and loads the caller's statement as a sub-select between inicio and fim, followed by the
    // WHERE and ORDER BY markers and the lines of extra.
    void montaSentenca(const QString& inicio, const QString& sql, const QString& fim,
                       const QStringList& extra = {});
    CaixaPesquisa caixa() const;
    // Writes the search on the chosen column into Query (left closed); false, and nothing written, when
    // the column list names no column of the result.
    bool aplicaPesquisa();
    // After a search: on the first row, and exactly one row confirms at once.
    void confirmaLinhaUnica();
    // Shows the dialog; column ResultField (from 1) of the row the user confirms, or Null.
    QVariant valorConfirmado(int ResultField);
    // The tool bar's search button "&Localizar", before B_Tabela, disabled until a text is typed.
    ui::SpeedButton* criaLocaliza();

    QHBoxLayout* panel_;
    QList<ColunaPesquisa> colunas_;
    QString valorPredicado_;
};

// The word-search dialogs over the grid DBGrid1, which fills the window below the search panel: a double
// click confirms the current row and a title click sorts by the column between the statement's markers.
class TF_PesquisaGradeBase : public TF_PesquisaPalavrasBase {
    Q_OBJECT
public:
    ~TF_PesquisaGradeBase() override;

    ui::DataGrid* DBGrid1;

    void DBGrid1DblClick();
    void DBGrid1TitleClick(ui::DataGridColumn* Column);
    void DBGrid3D1DblClick();
    void B_SairClick();
    void B_SairClick2();

protected:
    TF_PesquisaGradeBase(QWidget* parent, const QString& nome, QSize tamanho, const QString& textoPesquisar1,
                         const QStringList& operadores, const QString& textoLocalizar1);

    QWidget* gradeDaPesquisa() const override;
};
