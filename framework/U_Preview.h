#pragma once

#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRef.h"

class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QToolBar;

namespace report {
class Report;
class ReportViewer;
} // namespace report

namespace ui {
class MenuItem;
class SpeedButton;
class TNumEdit;
} // namespace ui

// The report preview window: one generated page at a time, page navigation, zoom and printing. The
// report is generated the first time the page field takes the focus after the window is shown, which it
// does as the window opens.
class TF_Preview : public ui::Screen {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);

    // Shows the report modally (maximised) and returns when the window closes. The caller prepares the
    // report's data before and releases the window after; nothing here opens or closes data.
    void Execute(report::Report* Report);

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void NumEdit1Exit();
    void ppViewer1StatusChange(const QString& status);
    void ppViewer1PageChange(int absolutePage);
    void NumEdit1Enter();
    void FormShow();
    void AdrockComboBox1Change(int index);
    void B_ImprimeClick();
    void B_SairClick();
    void Imprime1Click();
    void Irparapgina1Click();
    void Zoom1Click();
    void Sair1Click();
    void NumEdit1KeyDown(QKeyEvent* event);

    bool executed() const { return Executed; }

    report::ReportViewer* ppViewer1;
    QFrame* Panel1;
    QLabel* L_Status;
    QToolBar* ToolBar1;
    ui::SpeedButton* B_Sair;
    ui::SpeedButton* B_Imprime;
    QFrame* Panel2;
    ui::SpeedButton* SpeedButton3;
    ui::SpeedButton* SpeedButton4;
    ui::SpeedButton* SpeedButton5;
    ui::SpeedButton* SpeedButton6;
    QLabel* Label2;
    ui::TNumEdit* NumEdit1;
    QFrame* Panel3;
    QLabel* Label3;
    QComboBox* AdrockComboBox1;
    QMenu* PopupMenu1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* Irparapgina1;
    ui::MenuItem* Zoom1;
    ui::MenuItem* Sair1;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    bool Executed = false;
};

// The preview window of the moment; each caller stores the instance it creates here.
extern ui::ScreenRef<TF_Preview> F_Preview;
