/*
 * Turns an exception into what the user sees. Translate takes the text from mensagemDaExcecao and
 * either runs the list of accounting inconsistencies, when the text carries the CTB_ONLINE marker,
 * or asks the database for a readable message and shows this dialog modally. The raw text goes to
 * sMensagemTecnica before that lookup, and the copy command later joins it with the message on
 * screen. One dialog object can serve several errors, since the ordinary path overwrites both
 * texts.
 */
#include "framework/U_Erro.h"

#include "assessment/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModuleApplication.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QStyle>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr auto Q_GravaInconsistencia = R"SQL(SELECT pkg_inconsistencia_contabil.grava_inconsistencia())SQL";
// The package's state and every row of the list go together.
constexpr auto Q_ZeraInconsistencia = R"SQL(DO $$ BEGIN
  PERFORM pkg_inconsistencia_contabil.zera_inconsistencia();
  DELETE FROM korva_fis.inconsistencia_contabilizacao;
END $$)SQL";
constexpr auto Q_MensagemErro = R"SQL(SELECT pkg_erro.mensagem_erro(:1) AS mensagem)SQL";

void execSql(const char* sql) {
    db::Query q;
    q.sql().setText(QString::fromUtf8(sql));
    q.execSql();
}

// Paints a vertical gradient, from at the top and to at the bottom. The fill covers the whole
// pixmap, which matters because a new QPixmap starts with undefined content.
QPixmap fundo(const QSize& size, const QColor& from, const QColor& to) {
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(pm.rect(), g);
    return pm;
}

} // namespace

QString mensagemDaExcecao(const std::exception& e) {
    // The pointer form of dynamic_cast gives null for other exception types instead of throwing,
    // so those fall through to what(), read as UTF-8.
    if (const auto* dbe = dynamic_cast<const db::DbError*>(&e))
        return dbe->serverText();
    return QString::fromUtf8(e.what());
}

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("F_Erro"));
    // A refusal looks like one: the error sign in the title bar and beside the screen's own title.
    const QIcon sinal = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    setWindowIcon(sinal);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    resize(480, 260);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setPixmap(fundo(QSize(480, 260), QColor(255, 255, 255), QColor(222, 230, 242)));
    Image1->setGeometry(rect());
    // The background stays outside the layout built below and is lowered so that its siblings are
    // painted over it.
    Image1->lower();
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(fundo(QSize(6, 220), QColor(10, 36, 106), QColor(90, 120, 190)));
    Image2->setGeometry(12, 20, 6, 220);

    ImagemErro = new QLabel(this);
    ImagemErro->setObjectName(QStringLiteral("ImagemErro"));
    const int lado = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    ImagemErro->setPixmap(sinal.pixmap(lado, lado));
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont titulo = lblTitulo->font();
    titulo.setBold(true);
    titulo.setPointSizeF(titulo.pointSizeF() * 1.25);
    lblTitulo->setFont(titulo);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("background: transparent"));
    // This policy replaces the editor's built-in menu with the customContextMenuRequested signal,
    // which is connected below to PopupMenu1.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setAutoRaise(true);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 20, 12);
    auto* cabecalho = new QHBoxLayout;
    cabecalho->addWidget(ImagemErro);
    cabecalho->addWidget(lblTitulo, 1);
    layout->addLayout(cabecalho);
    layout->addWidget(Memo1, 1);
    layout->addWidget(SpeedButton1, 0, Qt::AlignRight);

    // Runs only after the labels, the button and both actions exist, because retranslateUi uses
    // their pointers without a check.
    retranslateUi();

    ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TF_Erro::SpeedButton1Click);
    ui::connectGuarded(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    ui::connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this,
                       &TF_Erro::Copiarinformaestcnicas1Click);
    ui::connectGuarded(Memo1, &QWidget::customContextMenuRequested, this,
                       [this](const QPoint& pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); });
}

void TF_Erro::retranslateUi() {
    setWindowTitle(tr("Mensagem"));
    // Copies the title just set, so the window title has to be assigned first.
    lblTitulo->setText(windowTitle());
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

void TF_Erro::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_Erro::SpeedButton1Click() {
    done(ui::ModalResult::Ok);
}

void TF_Erro::Copiarinformaestcnicas1Click() {
    // A text block is a line of the message as it was set, not a line as wrapped on screen, so the
    // copied text does not depend on the dialog's width.
    QStringList memoLines;
    for (QTextBlock b = Memo1->document()->begin(); b.isValid(); b = b.next())
        memoLines << b.text();
    QString text = QStringLiteral("****** Mensagem Exibida ******\r\n");
    text += ui::crLfText(memoLines);
    text += QStringLiteral("\r\n");
    text += QStringLiteral("****** Mensagem Técnica ******\r\n");
    text += sMensagemTecnica + QStringLiteral("\r\n");
    ui::setClipboardText(text);
}

void TF_Erro::mostraInconsistenciasContabeis() {
    // This call stands before the try, so if it fails the exception leaves at once and
    // Q_ZeraInconsistencia does not run. Once it has succeeded, the rows are cleared whether the
    // list was shown, was empty or threw.
    execSql(Q_GravaInconsistencia);
    try {
        std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> lista(
            new TF_ProcessarContabilizacaoInconsistencia(ui::ModuleApplication::instance()->owner()));
        lista->Q_Inconsistencia->close();
        lista->Q_Inconsistencia->open();
        if (!lista->Q_Inconsistencia->isEmpty())
            ui::showModal(lista.get());
    } catch (...) {
        // Unwinding has already destroyed lista here, so the rows are removed after the list is
        // gone, as on the normal path. If the clearing itself throws, its exception replaces the
        // one being handled.
        execSql(Q_ZeraInconsistencia);
        throw;
    }
    execSql(Q_ZeraInconsistencia);
}

void TF_Erro::Translate(QObject*, const std::exception& E) {
    const QString message = mensagemDaExcecao(E);
    // Tested before anything is stored, so the list path leaves the dialog's message and technical
    // text as they were.
    if (message.contains(QStringLiteral("CTB_ONLINE"))) {
        mostraInconsistenciasContabeis();
        return;
    }
    sMensagemTecnica = message;
    {
        // The inner scope destroys the query before the modal loop starts, so it is not held while
        // the user reads the message.
        db::Query q(this);
        q.sql().setText(QString::fromLatin1(Q_MensagemErro));
        q.paramByName(QStringLiteral("1")).setAsString(message);
        q.open();
        QString texto = q.fieldByName(QStringLiteral("mensagem")).asString();
        // The pair must be replaced before the lone carriage return. In the opposite order
        // "a\r\nb" would become "a\n\nb", with an empty line in between.
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        Memo1->setPlainText(texto);
    }
    // Subtracting the dialog's own centre gives its top left corner. For an available area of 1920
    // x 1040 at the origin and a 480 x 260 dialog this is (959, 519) minus (239, 129), so (720,
    // 390). Without a primary screen the position is left alone.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    ui::showModal(this);
}
