/*
 * Runs throwing click handlers and slots through connectGuarded and checks where the failure ends
 * up. An ordinary exception goes to the handler installed on ModuleApplication, or to an error box
 * when none is installed. An exception thrown by that handler reaches an error box instead, while
 * Abort ends the action silently from either place. A TestScript stands in for the user, so a box
 * is recorded and answered rather than blocking the run.
 */
#include "platform/ui/Abort.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModuleApplication.h"
#include "platform/ui/TestScript.h"
#include "tests/common/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

using ui::ModalResult;

TEST(Guard, RoutesEachFailureOfAClickHandler) {
    enum class Handler { None, Handles, Throws, Aborts };
    struct Case {
        const char* name;
        std::function<void()> click;
        Handler handler;
        QStringList handled;  // texts the module's handler received
        QStringList boxTexts; // error boxes shown
    };
    // Builds a click handler that throws when the button is clicked, not while the table is being
    // filled.
    const auto fails = [](const char* text) { return [text] { throw std::runtime_error(text); }; };
    const Case cases[] = {
        {"abort", [] { throw ui::Abort(); }, Handler::Handles, {}, {}},
        {"error to the handler", fails("Registro bloqueado"), Handler::Handles, {"Registro bloqueado"}, {}},
        {"failing handler",
         fails("Registro bloqueado"),
         Handler::Throws,
         {"Registro bloqueado"},
         {"Mensagem indisponível"}},
        {"abort from the handler", fails("Registro bloqueado"), Handler::Aborts, {"Registro bloqueado"}, {}},
        {"no handler installed", fails("Sem conexão"), Handler::None, {}, {"Sem conexão"}},
        {"not a std::exception", [] { throw 42; }, Handler::Handles, {"Unknown error"}, {}},
        {"success", [] {}, Handler::Handles, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ModuleApplication app;
        QStringList handled;
        if (c.handler != Handler::None)
            app.setExceptionHandler([&](const std::exception& e) {
                // Recorded before the throws below, so the failing and aborting cases still show
                // that the original text arrived first.
                handled.append(QString::fromUtf8(e.what()));
                if (c.handler == Handler::Throws)
                    throw std::runtime_error("Mensagem indisponível");
                if (c.handler == Handler::Aborts)
                    throw ui::Abort();
            });
        ui::TestScript script;
        // Queues one Ok for each expected box. A surplus box would find no answer left and appear
        // in failures(), checked last.
        for (qsizetype i = 0; i < c.boxTexts.size(); ++i)
            script.answer(ModalResult::Ok);

        // Declared after app, so it is destroyed first and detaches from its parent, which would
        // otherwise delete a stack object.
        QPushButton button(app.owner());
        ui::connectGuarded(&button, &QPushButton::clicked, &button, c.click);
        button.click();

        EXPECT_EQ(handled, c.handled);
        QStringList boxTexts;
        for (const ui::TestScript::Shown& shown : script.shown()) {
            EXPECT_EQ(shown.kind, ui::MessageKind::Error);
            EXPECT_EQ(shown.buttons, ui::Buttons(ui::Button::Ok));
            boxTexts.append(shown.text);
        }
        EXPECT_EQ(boxTexts, c.boxTexts);
        EXPECT_TRUE(script.failures().isEmpty());
    }
}

namespace {
class Receiver : public QObject {
public:
    QString seen;
    void onText(const QString& text) {
        seen = text;
        // Throwing after storing the text lets one signal prove both that the argument arrived and
        // that the slot is guarded.
        throw std::runtime_error(text.toStdString());
    }
};
} // namespace

TEST(Guard, MemberHandlerGetsTheSignalArgumentsAndIsGuarded) {
    ui::ModuleApplication app;
    QString handled;
    app.setExceptionHandler([&](const std::exception& e) { handled = QString::fromUtf8(e.what()); });
    QLineEdit edit;
    Receiver receiver;
    ui::connectGuarded(&edit, &QLineEdit::textChanged, &receiver, &Receiver::onText);
    // The edit starts empty, so this text is a change and emits textChanged.
    edit.setText(QStringLiteral("Código inválido"));
    EXPECT_EQ(receiver.seen, "Código inválido");
    EXPECT_EQ(handled, "Código inválido");
}
