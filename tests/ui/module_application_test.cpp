/*
 * Checks what a module leaves behind when it is unloaded, and when a ScreenRef becomes empty.
 * Destroying ModuleApplication must delete the screens under its hidden owner, clear instance(),
 * and bring back the Portuguese texts and default format settings for the next load. A ScreenRef
 * is set by the screen's constructor and must be empty again after the screen is gone, whichever
 * way it was deleted.
 */
#include "platform/ui/ModuleApplication.h"
#include "platform/ui/ScreenRef.h"
#include "tests/common/TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

// Translated at the time of the call. With no translator installed, Qt returns the source text, so
// "Confirmação" also shows that the catalogue was removed.
QString confirmationCaption() {
    return QCoreApplication::translate("ui::MessageBox", "Confirmação");
}

} // namespace

TEST(ModuleApplication, LoadsAndUnloadsRepeatedlyLeavingNothingBehind) {
    // Baseline for finding leaked windows: after each unload the list must match it again.
    const QWidgetList before = QApplication::topLevelWidgets();
    struct Load {
        ui::Language language;
        QString caption;
    };
    for (const Load& load :
         {Load{ui::Language::Spanish, "Confirmación"}, Load{ui::Language::English, "Confirmation"}}) {
        SCOPED_TRACE(int(load.language));
        auto app = std::make_unique<ui::ModuleApplication>();
        EXPECT_EQ(ui::ModuleApplication::instance(), app.get());
        // Just one instance may exist at a time; a second construction throws while app is alive.
        EXPECT_THROW(ui::ModuleApplication(), std::logic_error);
        EXPECT_EQ(app->formatSettings().decimalSeparator, QLatin1Char(','));
        app->formatSettings().decimalSeparator = QLatin1Char('.'); // must not survive into the next load

        auto* screen = new QDialog(app->owner()); // owned by the module's hidden parent
        screen->show();
        EXPECT_FALSE(app->owner()->isVisible());
        app->languageDispatcher().setLanguage(load.language);
        EXPECT_EQ(confirmationCaption(), load.caption);

        // No separate delete for screen: it goes with its parent, even while still visible.
        app.reset();
        EXPECT_EQ(ui::ModuleApplication::instance(), nullptr);
        EXPECT_EQ(QApplication::topLevelWidgets(), before);
        EXPECT_EQ(confirmationCaption(), "Confirmação");
    }
}

namespace {

class ProbeScreen;
ui::ScreenRef<ProbeScreen> F_Probe;
// Holds what F_Probe reported while the last ProbeScreen was being destroyed.
bool refSetInDestructor = false;

class ProbeScreen : public QDialog {
public:
    explicit ProbeScreen(QWidget* parent) : QDialog(parent) { F_Probe.set(this); }
    // This body runs before QObject's destructor emits destroyed(), so a reference cleared by that
    // signal would still look set here.
    ~ProbeScreen() override { refSetInDestructor = bool(F_Probe); }
};

} // namespace

TEST(ScreenRef, IsEmptyBeforeTheScreenIsDestroyed) {
    struct Case {
        const char* name;
        void (*release)(std::unique_ptr<ui::ModuleApplication>&);
    };
    const Case cases[] = {
        {"released through the reference",
         [](std::unique_ptr<ui::ModuleApplication>&) { F_Probe.destroy(); }},
        {"module unloaded", [](std::unique_ptr<ui::ModuleApplication>& app) { app.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto app = std::make_unique<ui::ModuleApplication>();
        // Starts as true so that false afterwards proves the destructor ran and found the
        // reference empty.
        refSetInDestructor = true;
        // The pointer is not kept: the constructor registers the screen in F_Probe, and the owner
        // holds it.
        new ProbeScreen(app->owner());
        ASSERT_TRUE(F_Probe);
        c.release(app);
        EXPECT_FALSE(refSetInDestructor);
        EXPECT_FALSE(F_Probe);
    }
}

TEST(ScreenRef, IsEmptyOnceAScreenDeletedElsewhereIsGone) {
    // Deletes the screen without going through the reference or the module. Here the reference is
    // checked after the deletion, not during it.
    auto screen = std::make_unique<ProbeScreen>(nullptr);
    ASSERT_EQ(F_Probe.get(), screen.get());
    screen.reset();
    EXPECT_FALSE(F_Probe);
}
