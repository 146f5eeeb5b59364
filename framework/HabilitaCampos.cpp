/*
 * Locks or unlocks the input controls of a screen by walking its widget tree recursively. Each
 * widget's class decides whether it becomes read-only, is disabled or is left alone, and also
 * whether the walk goes on into its children.
 */
#include "framework/HabilitaCampos.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace {

enum class Tratamento { SomenteLeitura, Habilitado, Nenhum };

Tratamento tratamentoDe(const QWidget* w) {
    // Must come before the QLineEdit test, which would match this class too and disable it.
    // Read-only text can still be selected and copied.
    if (qobject_cast<const ui::Edit*>(w))
        return Tratamento::SomenteLeitura;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
        qobject_cast<const QTextEdit*>(w))
        return Tratamento::Habilitado;
    // A lone radio button is no radio group: it stays as it is.
    if (qobject_cast<const QRadioButton*>(w))
        return Tratamento::Nenhum;
    // Radio buttons are abstract buttons as well, so they have to be sorted out before this test.
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const ui::RadioGroup*>(w) ||
        qobject_cast<const ui::LookupCombo*>(w) || qobject_cast<const ui::GridView*>(w))
        return Tratamento::Habilitado;
    return Tratamento::Nenhum;
}

// The parts of a control are not controls of the screen: the walk does not enter them.
bool eControle(const QWidget* w) {
    return tratamentoDe(w) != Tratamento::Nenhum || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

} // namespace

void HabilitaCampos(QWidget* Container, bool Habilitar) {
    if (!Container)
        return;
    for (QObject* child : Container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Passes over children that are not widgets, such as layouts, and windows of their own,
        // such as child dialogs.
        if (!w || w->isWindow())
            continue;
        // Entering an editable combo or a spin box would reach its inner QLineEdit and disable it.
        if (!eControle(w))
            HabilitaCampos(w, Habilitar);
        switch (tratamentoDe(w)) {
        case Tratamento::SomenteLeitura:
            static_cast<QLineEdit*>(w)->setReadOnly(!Habilitar);
            break;
        case Tratamento::Habilitado:
            w->setEnabled(Habilitar);
            break;
        case Tratamento::Nenhum:
            break;
        }
    }
}
