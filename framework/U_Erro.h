#pragma once

#include <QDialog>
#include <QString>
#include <exception>

class QLabel;
class QMenu;
class QAction;
class QPlainTextEdit;
class QToolButton;

// The error screen: every exception that escapes a handler of the module's windows ends in Translate. The
// user sees the database's user text for the error, never the raw message, which stays available as the
// technical text; a failed online accounting posting shows its list of inconsistencies instead.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    // The module's handler of unhandled exceptions.
    void Translate(QObject* Sender, const std::exception& E);
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    const QString& mensagemTecnica() const { return sMensagemTecnica; }

    QLabel* Image1;
    QLabel* Image2;
    // The screen's title and the error sign beside it, inside the window, so that they show also where no
    // window manager draws a title bar.
    QLabel* lblTitulo;
    QLabel* ImagemErro;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void mostraInconsistenciasContabeis();
    QString sMensagemTecnica;
};

// The text of an exception as the error screen receives it (the server's raw text for database errors).
QString mensagemDaExcecao(const std::exception& e);
