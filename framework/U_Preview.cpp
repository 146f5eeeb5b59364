/*
 * Shows a report in a modal window with page navigation, zoom and printing. Execute hands the
 * report to the viewer and opens the window, but the report is generated only when the page field
 * receives the focus, with Executed keeping that to one successful run per showing. From then on
 * commands go to the viewer, and its signals bring the page number and status text back to the
 * controls. The page field is also the keyboard centre: its key handler scrolls the viewer and
 * turns pages, so other actions hand the focus back to it.
 */
#include "framework/U_Preview.h"

#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/NumEdit.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

ui::ScreenRef<TF_Preview> F_Preview;

namespace {

// Entries of the zoom list, in order: two fitting modes, then percentages ("Tamanho Normal" is 100 %).
enum ZoomEntry { PageWidth, WholePage, NormalSize, P10, P25, P50, P75, P100, P150 };
// Parallel to the entries from P10 to P150 and indexed by the distance from P10. P75 is entry 6
// and P10 is entry 3, so index 3 gives 75. A new percentage needs the enum, this table and the
// texts in retranslate changed together.
constexpr int kPercentages[] = {10, 25, 50, 75, 100, 150};

ui::SpeedButton* navigationButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon) {
    auto* button = new ui::SpeedButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    return button;
}

} // namespace

TF_Preview::TF_Preview(QWidget* parent) : ui::Screen(parent) {
    setObjectName(QStringLiteral("F_Preview"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(800, 600);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    B_Sair = new ui::SpeedButton(ToolBar1);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Sair->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    ToolBar1->addWidget(B_Sair);
    B_Imprime = new ui::SpeedButton(ToolBar1);
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    B_Imprime->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBar1->addWidget(B_Imprime);
    ToolBar1->addSeparator();

    Panel2 = new QFrame(ToolBar1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* pages = new QHBoxLayout(Panel2);
    pages->setContentsMargins(4, 0, 4, 0);
    SpeedButton3 = navigationButton(Panel2, "SpeedButton3", QStyle::SP_MediaSkipBackward);
    SpeedButton4 = navigationButton(Panel2, "SpeedButton4", QStyle::SP_MediaSeekBackward);
    SpeedButton5 = navigationButton(Panel2, "SpeedButton5", QStyle::SP_MediaSeekForward);
    SpeedButton6 = navigationButton(Panel2, "SpeedButton6", QStyle::SP_MediaSkipForward);
    Label2 = new QLabel(Panel2);
    Label2->setObjectName(QStringLiteral("Label2"));
    NumEdit1 = new ui::TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setAlignment(Qt::AlignHCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(1);
    QFont bold = NumEdit1->font();
    bold.setBold(true);
    NumEdit1->setFont(bold);
    NumEdit1->setFixedWidth(60);
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(SpeedButton4),
                       static_cast<QWidget*>(SpeedButton5), static_cast<QWidget*>(SpeedButton6),
                       static_cast<QWidget*>(Label2), static_cast<QWidget*>(NumEdit1)})
        pages->addWidget(w);
    Panel2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    ToolBar1->addWidget(Panel2);

    Panel3 = new QFrame(ToolBar1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* zoom = new QHBoxLayout(Panel3);
    zoom->setContentsMargins(4, 0, 4, 0);
    Label3 = new QLabel(Panel3);
    Label3->setObjectName(QStringLiteral("Label3"));
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setEditable(false);
    // Adds nine empty entries, one for each ZoomEntry value. Their texts are set by index in
    // retranslate, so a change of language renames them without rebuilding the list or losing the
    // selection.
    for (int i = 0; i <= P150; ++i)
        AdrockComboBox1->addItem(QString());
    zoom->addWidget(Label3);
    zoom->addWidget(AdrockComboBox1);
    Panel3->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    ToolBar1->addWidget(Panel3);

    ppViewer1 = new report::ReportViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setZoomPercentage(100);
    // Page width is also the entry that FormShow selects in the zoom list, so list and viewer
    // agree at the first showing.
    ppViewer1->setZoomSetting(report::ReportViewer::Zoom::PageWidth);
    ppViewer1->setDeadSpace(30);
    // The viewer never takes the focus from the page field, whose keys drive it.
    ppViewer1->setFocusPolicy(Qt::NoFocus);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* status = new QHBoxLayout(Panel1);
    status->setContentsMargins(4, 2, 4, 2);
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    status->addWidget(L_Status);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = new ui::MenuItem(PopupMenu1);
    Imprime1->setObjectName(QStringLiteral("Imprime1"));
    Irparapgina1 = new ui::MenuItem(PopupMenu1);
    Irparapgina1->setObjectName(QStringLiteral("Irparapgina1"));
    Zoom1 = new ui::MenuItem(PopupMenu1);
    Zoom1->setObjectName(QStringLiteral("Zoom1"));
    Sair1 = new ui::MenuItem(PopupMenu1);
    Sair1->setObjectName(QStringLiteral("Sair1"));
    PopupMenu1->addAction(Imprime1);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Irparapgina1);
    PopupMenu1->addAction(Zoom1);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Sair1);
    // Makes a right click arrive as a signal with a position relative to this window, which has to
    // be mapped to screen coordinates before the menu can open there.
    setContextMenuPolicy(Qt::CustomContextMenu);
    ui::connectGuarded(this, &QWidget::customContextMenuRequested, this,
                       [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    setTabOrder(NumEdit1, AdrockComboBox1);
    NumEdit1->parentWidget()->setProperty(ui::kOrdemTabExplicita, true);
    NumEdit1->setFocus();

    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, &TF_Preview::B_SairClick);
    ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, &TF_Preview::B_ImprimeClick);
    ui::connectGuarded(SpeedButton3, &QToolButton::clicked, this, &TF_Preview::SpeedButton3Click);
    ui::connectGuarded(SpeedButton4, &QToolButton::clicked, this, &TF_Preview::SpeedButton4Click);
    ui::connectGuarded(SpeedButton5, &QToolButton::clicked, this, &TF_Preview::SpeedButton5Click);
    ui::connectGuarded(SpeedButton6, &QToolButton::clicked, this, &TF_Preview::SpeedButton6Click);
    ui::connectGuarded(Imprime1, &QAction::triggered, this, &TF_Preview::Imprime1Click);
    ui::connectGuarded(Irparapgina1, &QAction::triggered, this, &TF_Preview::Irparapgina1Click);
    ui::connectGuarded(Zoom1, &QAction::triggered, this, &TF_Preview::Zoom1Click);
    ui::connectGuarded(Sair1, &QAction::triggered, this, &TF_Preview::Sair1Click);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the selection made in FormShow does not run the zoom handler.
    ui::connectGuarded(AdrockComboBox1, &QComboBox::activated, this, &TF_Preview::AdrockComboBox1Change);
    ui::connectGuarded(ppViewer1, &report::ReportViewer::pageChanged, this, &TF_Preview::ppViewer1PageChange);
    ui::connectGuarded(ppViewer1, &report::ReportViewer::statusChanged, this,
                       &TF_Preview::ppViewer1StatusChange);
    NumEdit1->setOnEnter([this](QObject*) { NumEdit1Enter(); });
    // The page field usually gets its first focus from the window's activation, which is no enter of a
    // control; the report is generated on that focus all the same.
    NumEdit1->installEventFilter(this);
    NumEdit1->setOnExit([this](QObject*) { NumEdit1Exit(); });
    NumEdit1->setOnKeyDown([this](QObject*, QKeyEvent* event) { NumEdit1KeyDown(event); });
    setShowHandler([this](QObject*) { FormShow(); });

    // Comes last because it writes to nearly all the controls above and asks the viewer for its
    // report, which is not set yet at this point, so the window starts with the default title.
    retranslate();
}

void TF_Preview::retranslate() {
    // A report with a title of its own names the window; without a report, or with an empty title,
    // the translated default is used. This is why Execute calls this method again after setting
    // the report.
    setWindowTitle(ppViewer1->report() && !ppViewer1->report()->title().isEmpty()
                       ? ppViewer1->report()->title()
                       : tr("Visualização"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    SpeedButton3->setToolTip(tr("Primeira página"));
    SpeedButton4->setToolTip(tr("Página anterior"));
    SpeedButton5->setToolTip(tr("Próxima página"));
    SpeedButton6->setToolTip(tr("Última página"));
    Label2->setText(tr("Paginação"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    Label3->setText(tr("Zoom"));
    AdrockComboBox1->setToolTip(tr("Zoom"));
    // The order must follow ZoomEntry, because AdrockComboBox1Change interprets the index and not
    // the text.
    const QStringList entries = {tr("Largura da Página"), tr("Página Inteira"),   tr("Tamanho Normal"),
                                 QStringLiteral("10%"),   QStringLiteral("25%"),  QStringLiteral("50%"),
                                 QStringLiteral("75%"),   QStringLiteral("100%"), QStringLiteral("150%")};
    for (int i = 0; i < entries.size(); ++i)
        AdrockComboBox1->setItemText(i, entries[i]);
    Imprime1->setText(tr("Imprime"));
    Irparapgina1->setText(tr("Ir para página ..."));
    Zoom1->setText(tr("Zoom"));
    Sair1->setText(tr("Sair"));
}

void TF_Preview::changeEvent(QEvent* event) {
    ui::Screen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
    // Catches the focus that comes with the window's activation. The enter handler may run for the
    // same focus, which is harmless because NumEdit1Enter checks Executed again. The call goes
    // through runGuarded since an exception must not travel through Qt's event delivery. The event
    // itself is not consumed, so the field still handles its focus normally.
    if (watched == NumEdit1 && event->type() == QEvent::FocusIn && !Executed)
        ui::runGuarded([this] { NumEdit1Enter(); });
    return ui::Screen::eventFilter(watched, event);
}

void TF_Preview::Execute(report::Report* Report) {
    // The report must be set before retranslate, which reads the title from it, and before the
    // window is shown, because showing it leads to FormShow and from there to the generation.
    ppViewer1->setReport(Report);
    retranslate();
    // Adds the maximized flag to the current state instead of replacing the other flags.
    setWindowState(windowState() | Qt::WindowMaximized);
    ui::showModal(this);
}

void TF_Preview::FormShow() {
    // Has to be cleared before the focus is set below, since the focus starts the generation and
    // would find it already done from an earlier showing. Each showing therefore generates the
    // report again.
    Executed = false;
    AdrockComboBox1->setCurrentIndex(PageWidth);
    NumEdit1->setFocus();
}

void TF_Preview::NumEdit1Enter() {
    if (Executed)
        return;
    ppViewer1->generate();
    // Set only after generate returns. If that throws, the flag stays false and the next time the
    // field gets the focus another attempt is made.
    Executed = true;
}

void TF_Preview::ppViewer1PageChange(int absolutePage) {
    // The field follows the viewer's signal, so the navigation handlers do not update the number
    // themselves.
    NumEdit1->setValue(absolutePage);
}

void TF_Preview::ppViewer1StatusChange(const QString& status) {
    L_Status->setText(status);
}

void TF_Preview::NumEdit1Exit() {
    // Runs when the field is left and also for the Enter keys. The value is limited while still a
    // double, because converting a double outside the range of int is undefined. So 2.6 gives page
    // 3, -4 gives 0 and 1e12 gives the largest int; whether such a page exists is left to
    // gotoPage.
    const double value = std::round(NumEdit1->Value());
    const int page = int(std::clamp(value, 0.0, double(std::numeric_limits<int>::max())));
    ppViewer1->gotoPage(page);
}

void TF_Preview::NumEdit1KeyDown(QKeyEvent* event) {
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
    // An exact comparison: with Ctrl+Shift+Home the test fails and the key only scrolls to the top
    // of the page instead of going to the first one.
    const bool ctrlOnly = event->modifiers() == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        break;
    case Qt::Key_PageUp:
        // Moves ten single steps up while there is room; QScrollBar limits the value, so with a
        // step of 20 a position of 150 ends at the minimum and not at -50. Only a further press at
        // the top asks for the previous page, and then the view starts at its bottom so that
        // reading continues backwards.
        if (vertical->value() > vertical->minimum()) {
            vertical->setValue(vertical->value() - 10 * vertical->singleStep());
        } else {
            ppViewer1->priorPage();
            vertical->setValue(vertical->maximum());
        }
        break;
    case Qt::Key_PageDown:
        // The mirror of Page Up: it scrolls to the bottom first, and the next press asks for the
        // following page and starts at its top. A page that fits the window has equal minimum and
        // maximum, so there each press turns the page at once.
        if (vertical->value() < vertical->maximum()) {
            vertical->setValue(vertical->value() + 10 * vertical->singleStep());
        } else {
            ppViewer1->nextPage();
            vertical->setValue(0);
        }
        break;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - vertical->singleStep());
        break;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + vertical->singleStep());
        break;
    case Qt::Key_Home:
        if (ctrlOnly)
            ppViewer1->firstPage();
        else
            vertical->setValue(0);
        break;
    case Qt::Key_End:
        if (ctrlOnly)
            ppViewer1->lastPage();
        else
            vertical->setValue(vertical->maximum());
        break;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        break;
    default:
        break;
    }
}

void TF_Preview::AdrockComboBox1Change(int index) {
    // The first two entries are fitting modes and the rest are fixed percentages. An index outside
    // the list, such as -1 for no selection, matches no branch and leaves the zoom as it is.
    if (index == PageWidth)
        ppViewer1->setZoomSetting(report::ReportViewer::Zoom::PageWidth);
    else if (index == WholePage)
        ppViewer1->setZoomSetting(report::ReportViewer::Zoom::WholePage);
    else if (index == NormalSize)
        ppViewer1->setZoomPercentage(100);
    else if (index >= P10 && index <= P150)
        ppViewer1->setZoomPercentage(kPercentages[index - P10]);
    // Gives the keys back to the page field, as the arrow keys would otherwise change the zoom
    // entry. The report is not generated again, because Executed is already set.
    NumEdit1->setFocus();
}

void TF_Preview::SpeedButton3Click() {
    ppViewer1->firstPage();
}

void TF_Preview::SpeedButton4Click() {
    ppViewer1->priorPage();
}

void TF_Preview::SpeedButton5Click() {
    ppViewer1->nextPage();
}

void TF_Preview::SpeedButton6Click() {
    ppViewer1->lastPage();
}

void TF_Preview::B_ImprimeClick() {
    ppViewer1->print();
}

void TF_Preview::B_SairClick() {
    close();
}

void TF_Preview::Imprime1Click() {
    // Goes through the button so that menu and tool bar share one path. QAbstractButton::click
    // does nothing on a disabled button, so disabling B_Imprime also stops this menu entry.
    B_Imprime->click();
}

void TF_Preview::Irparapgina1Click() {
    // Only moves the focus; the jump happens in NumEdit1Exit, once a number is confirmed with
    // Enter or the field is left.
    NumEdit1->setFocus();
}

void TF_Preview::Zoom1Click() {
    AdrockComboBox1->setFocus();
}

void TF_Preview::Sair1Click() {
    // Closes by way of the button for the same reason as Imprime1Click, so a change to B_SairClick
    // applies to the menu as well.
    B_Sair->click();
}

void TF_Preview::SpeedButton1Click() {
    ppViewer1->print();
}

void TF_Preview::SpeedButton2Click() {
    close();
}
