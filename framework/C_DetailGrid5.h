#pragma once

#include "platform/ui/Screen.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QFrame;
class QMenu;

namespace db {
class Database;
class Query;
}
namespace ui {
class DataGridColumn;
class MenuItem;
class SpeedButton;
class ToolBar;
} // namespace ui

// Base of the edit screens. A list screen hands its main query over by reference and asks for a new row,
// a change, a view or a delete; the screen edits that query in place, with cached updates, and saves it in
// a transaction of its own (Grava). Without update rights a change is shown locked: every speed button and
// menu entry but Exit disabled, every data grid read-only, until the next new row.
class TF_DetailGrid5 : public ui::Screen {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    QFrame* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Grava;
    ui::SpeedButton* B_Sair;
    QMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Grava1;
    ui::MenuItem* Sair1;
    // Descendants attach it to their item grids and give its entries handlers.
    QMenu* PopupMenu2;
    ui::MenuItem* Adiciona1;
    ui::MenuItem* Modifica1;
    ui::MenuItem* Exclui1;

    // Where a descendant puts its controls.
    QWidget* clientArea() const { return clientArea_; }

    // The list's query being edited; set by every entry method.
    db::Query* MainTable = nullptr;
    // Gets the focus when the screen is shown.
    QPointer<QWidget> FirstTabField;
    // Runs after the cached updates are applied and before the commit; true while a delete is saved.
    std::function<void(bool Excluindo)> OnCommit;
    std::function<void()> OnCancel;
    // The user's rights as last read (true forbids).
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // Entry methods of the list screens.
    void NovoRegistro(db::Query& MTable);
    void AlteraRegistro(db::Query& MTable);
    void ConsultaRegistro(db::Query& MTable);
    // Deletes the current row when the answer is Yes (6): asked with "Deseja excluir registro?" when
    // Pergunta is set, otherwise Retorno is the answer.
    void ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno);

    // For descendants.
    void Novo();
    void Altera();
    // Posts the row, applies the cached updates, runs OnCommit and commits; on failure rolls back, puts
    // the row back into editing and passes the error on.
    void Grava();
    // How one save differs from the plain one of Grava.
    struct TGravacao {
        // Changes the row inside the transaction, before it is posted (or deleted).
        std::function<void()> Prepara;
        // Deletes the current row instead of posting it; a failure then drops the cached updates.
        bool Excluindo = false;
        // Runs OnCommit once the cached updates are applied.
        bool ChamaOnCommit = true;
        // Further writes of the same transaction, after OnCommit.
        std::function<void()> Complementa;
        // Commits or rolls back only a transaction opened here: one the caller opened is the caller's.
        bool SoTransacaoPropria = false;
        // Puts the row back into editing after a successful save.
        bool ContinuaEditando = false;
        // Puts back what Prepara changed when the save fails, after the rollback.
        std::function<void()> Desfaz;
    };
    // Work that must happen whole (a run of several saves and steps, each with its own commit): while one
    // lives, the saves of every screen leave the transaction to it, and it is undone as a whole unless
    // conclui() is called. Inside a transaction opened elsewhere it is a savepoint of that one.
    class ExecucaoInteira {
    public:
        explicit ExecucaoInteira(db::Database& base);
        ~ExecucaoInteira();
        ExecucaoInteira(const ExecucaoInteira&) = delete;
        ExecucaoInteira& operator=(const ExecucaoInteira&) = delete;
        void conclui();

    private:
        db::Database& base_;
        bool propria_;
        bool ativa_ = true;
    };
    // The save protocol every save and delete of MainTable goes through: in a transaction, Prepara, post
    // (or delete), apply the cached updates, OnCommit, Complementa, commit; on failure roll back, put the
    // row back into editing (a delete drops its cached updates), Desfaz, and pass the error on.
    void GravaEmTransacao(const TGravacao& Gravacao);
    // Drops every pending cached update of MainTable.
    void Cancela();
    // Writes the focused control's pending text into its field; its OnExit runs once, explicitly.
    void ExecutaOnExit();
    // Sorts the grid's query by the column (for a title click).
    void CliqueTitulo(ui::DataGridColumn* Column);

    // Handlers; descendants that handle the same events call these as a step of their own.
    void FormCreate();
    virtual void FormShow(QObject* Sender);
    void FormActivate();
    // The close prompt; false keeps the screen open.
    bool FormClose();
    bool FormKeyPress(QKeyEvent* event);
    void B_NovoClick();
    void B_GravaClick();
    void B_SairClick();
    void Novo1Click();
    void Grava1Click();
    void Sair1Click();

protected:
    bool previewKey(QKeyEvent* event) override;
    bool closeQuery(int result) override;
    void changeEvent(QEvent* event) override;
    virtual void retranslateUi();

private:
    // What the rights lock recorded of one control (entry 0: the screen's show handler).
    struct TSavedObject {
        QPointer<QObject> SavedObject;
        QString SavedClass;
        bool Enabled = false;
        bool ReadOnly = false;
        ui::Screen::ShowHandler OnShow;
    };

    void leDireitos();
    // Gives the locked controls the states the last lock recorded (the show handler is not touched).
    void restauraControles();
    void cancelaEdicao();

    QWidget* clientArea_;
    std::vector<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
};
