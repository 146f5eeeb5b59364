/*
 * Calls HabilitaCampos on one control at a time and checks which of three effects its class gets:
 * read-only, disabled or nothing. A table pairs a factory with the expected effect; the loop
 * builds the control in a fresh container, locks it, then unlocks it. Enabled state is checked
 * after both calls, and read-only state too for edit boxes, so a control locked in the wrong way
 * fails as well.
 */
#include "framework/HabilitaCampos.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "tests/common/TestSupport.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

TEST(HabilitaCampos, LocksEachControlByItsClassAndEntersContainers) {
    enum class Effect { ReadOnly, Disabled, Untouched };
    struct Case {
        const char* name;
        std::function<QWidget*(QWidget* parent)> make;
        Effect effect;
    };
    const Case cases[] = {
        {"edit box", [](QWidget* p) { return new ui::Edit(p); }, Effect::ReadOnly},
        {"data-bound edit box", [](QWidget* p) { return new ui::DBEdit(p); }, Effect::ReadOnly},
        {"date edit", [](QWidget* p) { return new ui::DBDateEdit(p); }, Effect::Disabled},
        {"memo", [](QWidget* p) { return new ui::Memo(p); }, Effect::Disabled},
        {"push button", [](QWidget* p) { return new ui::PushButton(p); }, Effect::Disabled},
        {"speed button", [](QWidget* p) { return new ui::SpeedButton(p); }, Effect::Disabled},
        {"check box", [](QWidget* p) { return new ui::DBCheckBox(p); }, Effect::Disabled},
        {"radio group", [](QWidget* p) { return new ui::DBRadioGroup(p); }, Effect::Disabled},
        {"lookup combo", [](QWidget* p) { return new ui::LookupCombo(p); }, Effect::Disabled},
        {"suite-like grid", [](QWidget* p) { return new ui::GridView(p); }, Effect::Disabled},
        {"combo with a pick list", [](QWidget* p) { return new ui::DBComboBox(p); }, Effect::Untouched},
        {"data grid", [](QWidget* p) { return new ui::DataGrid(p); }, Effect::Untouched},
        {"lone radio button", [](QWidget* p) { return new QRadioButton(p); }, Effect::Untouched},
        {"label", [](QWidget* p) { return new QLabel(p); }, Effect::Untouched},
        {"edit box inside a panel inside a page",
         [](QWidget* p) {
             // The edit box sits in a frame that is itself a tab page, so this row passes if the
             // call descends through nested containers. The edit box is returned because the loop
             // judges the widget it gets back.
             auto* pages = new QTabWidget(p);
             auto* panel = new QFrame;
             pages->addTab(panel, QStringLiteral("Página"));
             new ui::Edit(panel);
             return panel->findChild<ui::Edit*>();
         },
         Effect::ReadOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parent of the control, which it deletes at the end of each round.
        QWidget container;
        QWidget* control = c.make(&container);
        auto* edit = qobject_cast<QLineEdit*>(control);
        for (const bool habilitar : {false, true}) {
            HabilitaCampos(&container, habilitar);
            const bool locked = !habilitar;
            // isEnabled is also false under a disabled parent, so a container that got disabled on
            // the way would fail the read-only and untouched rows.
            EXPECT_EQ(!control->isEnabled(), locked && c.effect == Effect::Disabled);
            if (edit) {
                EXPECT_EQ(edit->isReadOnly(), locked && c.effect == Effect::ReadOnly);
            }
        }
    }
}
