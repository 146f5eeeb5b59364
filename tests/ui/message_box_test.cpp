/*
 * Checks messageBox along its two routes. With a TestScript installed, the box takes the next
 * queued answer and is recorded with its kind, captions, text and result; without one, a real
 * QMessageBox runs its own event loop. Scripted tests queue the answer before the call and read
 * the record afterwards. Tests of the real box must queue a timer first, because the call does not
 * return until something inside that loop closes the box.
 */
#include "platform/ui/Language.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TestScript.h"
#include "tests/common/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using ui::Button;
using ui::MessageKind;
using ui::ModalResult;

// Covers the defaults too: an empty title takes the caption of the kind, and an empty button set
// gives a single OK.
TEST(MessageBox, ScriptAnswersAndRecordsWhatWasShown) {
    struct Case {
        MessageKind kind;
        ui::Buttons buttons;
        QString title;
        QString text;
        int answer;
        QString shownTitle;
        QStringList buttonTexts;
    };
    // The second case names its buttons in reverse order and still expects "&Sim", "&Não",
    // "Cancela", so the display order is fixed and does not follow the caller. The "\r\n" and
    // "\n\r" breaks in a later case must reach the record unchanged.
    const Case cases[] = {
        {MessageKind::Confirmation,
         Button::Yes | Button::No | Button::Cancel,
         {},
         "Deseja gravar?",
         ModalResult::Yes,
         "Confirmação",
         {"&Sim", "&Não", "Cancela"}},
        {MessageKind::Confirmation,
         Button::Cancel | Button::No | Button::Yes,
         {},
         "Deseja gravar?",
         ModalResult::No,
         "Confirmação",
         {"&Sim", "&Não", "Cancela"}},
        {MessageKind::Confirmation,
         Button::Yes | Button::No | Button::Cancel,
         {},
         "Deseja gravar?",
         ModalResult::Cancel,
         "Confirmação",
         {"&Sim", "&Não", "Cancela"}},
        {MessageKind::Information,
         Button::Ok,
         ".:: Processo Concluído ::.",
         "Linha 1\r\nLinha 2\n\rLinha 3",
         ModalResult::Ok,
         ".:: Processo Concluído ::.",
         {"OK"}},
        {MessageKind::Warning,
         {},
         {},
         "Data/hora do servidor é muito diferente do computador local.",
         ModalResult::Ok,
         "Advertência",
         {"OK"}},
        {MessageKind::Error,
         Button::Ok | Button::Cancel | Button::Abort,
         {},
         "Falhou",
         ModalResult::Abort,
         "Erro",
         {"OK", "Cancela", "&Aborta"}},
        {MessageKind::Information, Button::Ok, {}, "Feito", ModalResult::Ok, "Informação", {"OK"}},
    };
    for (const Case& c : cases) {
        // The answer is part of the trace because three cases share the text "Deseja gravar?".
        SCOPED_TRACE(c.text.toStdString() + " / " + std::to_string(c.answer));
        ui::TestScript script;
        script.answer(c.answer);
        EXPECT_EQ(ui::messageBox(c.kind, c.text, c.buttons, c.title), c.answer);
        // An assertion that ends the test, since front() on an empty list is undefined.
        ASSERT_EQ(script.shown().size(), 1);
        const ui::TestScript::Shown& shown = script.shown().front();
        EXPECT_FALSE(shown.isScreen);
        EXPECT_EQ(shown.kind, c.kind);
        EXPECT_EQ(shown.title, c.shownTitle);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.buttonTexts, c.buttonTexts);
        EXPECT_EQ(shown.result, c.answer);
        EXPECT_TRUE(script.failures().isEmpty());
    }
}

TEST(MessageBox, CaptionsAndButtonsFollowTheLanguageButTheMessageDoesNot) {
    struct Case {
        int language;
        QStringList titles; // information, warning, error, confirmation
        QStringList buttonTexts;
    };
    // Portuguese comes last so that it is reached by switching back from English, not just as the
    // starting state.
    const Case cases[] = {
        {2,
         {"Información", "Advertencia", "Error", "Confirmación"},
         {"&Sí", "&No", "Aceptar", "Cancelar", "&Abortar"}},
        {3, {"Information", "Warning", "Error", "Confirmation"}, {"&Yes", "&No", "OK", "Cancel", "&Abort"}},
        {1,
         {"Informação", "Advertência", "Erro", "Confirmação"},
         {"&Sim", "&Não", "OK", "Cancela", "&Aborta"}},
    };
    const ui::Buttons all = Button::Yes | Button::No | Button::Ok | Button::Cancel | Button::Abort;
    // The message is deliberately equal to a caption that has translations. If messageBox
    // translated its text, this would become "Confirmación" in Spanish and the comparison with the
    // record would fail.
    const QString message = QStringLiteral("Confirmação");
    ui::LanguageDispatcher dispatcher;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        dispatcher.setLanguage(c.language);
        // One script serves the whole language, so shown() grows to five entries and back() is the
        // box just answered.
        ui::TestScript script;
        QStringList titles;
        for (MessageKind kind : {MessageKind::Information, MessageKind::Warning, MessageKind::Error,
                                 MessageKind::Confirmation}) {
            // Ok is among the five buttons, so it is a valid answer whatever the kind.
            script.answer(ModalResult::Ok);
            ui::messageBox(kind, message, all);
            titles.append(script.shown().back().title);
            EXPECT_EQ(script.shown().back().text, message);
            EXPECT_EQ(script.shown().back().buttonTexts, c.buttonTexts);
        }
        EXPECT_EQ(titles, c.titles);
        // A title given by the caller is kept as written, even though it contains the word
        // "Advertência", which is translated when it serves as the default caption.
        script.answer(ModalResult::Ok);
        ui::messageBox(MessageKind::Warning, message, Button::Ok, QStringLiteral(".:: Advertência ::."));
        EXPECT_EQ(script.shown().back().title, ".:: Advertência ::.");
    }
}

TEST(MessageBox, UnscriptedBoxFailsInsteadOfBlocking) {
    struct Case {
        const char* name;
        bool hasAnswer;
        int answer;
    };
    // The answer 0 in the first case is not used because hasAnswer is false. In the second, Cancel
    // is queued for a box that offers just Yes and No.
    const Case cases[] = {{"no answer left", false, 0},
                          {"answer is not a button", true, ModalResult::Cancel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::TestScript script;
        if (c.hasAnswer)
            script.answer(c.answer);
        // Throwing keeps an unattended run from waiting on a box that nobody will close.
        EXPECT_THROW(ui::messageBox(MessageKind::Confirmation, "Excluir?", Button::Yes | Button::No),
                     ui::ScriptError);
        // The failure is stored as well as thrown, so it can still be seen if code between the box
        // and the test catches the exception. The box itself is recorded too, although it got no
        // valid answer.
        EXPECT_EQ(script.failures().size(), 1);
        EXPECT_EQ(script.shown().size(), 1);
    }
}

TEST(MessageBox, RealBoxReturnsTheNumberOfTheButtonClicked) {
    // An installed script would answer the box itself, and the real one would not open.
    ASSERT_EQ(ui::TestScript::installed(), nullptr);
    QString title;
    // Queued before the call below; it fires once the box's own event loop is running, when the
    // box is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        // The button is found by its caption. Não is neither the first button nor the last, so the
        // expected No shows that the click was mapped to its own number and not to a default.
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("&Não"))
                button->click();
    });
    EXPECT_EQ(
        ui::messageBox(MessageKind::Confirmation, "Continuar?", Button::Yes | Button::No | Button::Cancel),
        ModalResult::No);
    EXPECT_EQ(title, "Confirmação");
}

// Where no window manager hands the keyboard to a new window, Enter typed while a box is up reaches
// whatever window holds the keyboard's focus; it answers with the box's default button, the first one.
// The box opens over an active screen whose edit has the focus and whose keys are previewed.
TEST(MessageBox, EnterAnswersWithTheDefaultButtonOverAnActiveScreen) {
    ASSERT_EQ(ui::TestScript::installed(), nullptr);
    struct Case {
        ui::Buttons buttons;
        int expected;
    };
    // The first button in display order is the default: Yes | No | Cancel shows "&Sim" first, so
    // Enter gives Yes.
    const Case cases[] = {{Button::Ok, ModalResult::Ok},
                          {Button::Yes | Button::No, ModalResult::Yes},
                          {Button::Yes | Button::No | Button::Cancel, ModalResult::Yes}};
    ui::Screen tela;
    tela.setKeyPreview(true);
    auto* edit = new QLineEdit(&tela);
    tela.show();
    tela.activateWindow();
    edit->setFocus();
    // Lets the show, activation and focus requests take effect, so the first box really opens over
    // an active screen.
    QApplication::processEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.buttons));
        // Stays true unless the timer finds the box still open after the key press.
        bool respondeu = true;
        QTimer::singleShot(0, [&] {
            // The user types once the box is up.
            QApplication::processEvents();
            // With no window holding the keyboard the key is lost.
            if (QWindow* foco = QGuiApplication::focusWindow())
                QTest::keyClick(foco, Qt::Key_Return);
            // Enter did not close the box, so it is closed here; otherwise messageBox would not
            // return and the test would hang instead of failing. The flag tells this forced close
            // apart from a real answer.
            if (QWidget* aberta = QApplication::activeModalWidget()) {
                respondeu = false;
                static_cast<QDialog*>(aberta)->done(0);
            }
        });
        EXPECT_EQ(ui::messageBox(MessageKind::Confirmation, "Continuar?", c.buttons), c.expected);
        EXPECT_TRUE(respondeu);
    }
}
