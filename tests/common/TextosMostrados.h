#pragma once

#include "platform/ui/TestScript.h"

#include <QStringList>

// The texts of the boxes and screens a test script answered, in the order they were shown.
inline QStringList textosMostrados(const ui::TestScript& script) {
    QStringList textos;
    for (const ui::TestScript::Shown& s : script.shown())
        textos << s.text;
    return textos;
}
