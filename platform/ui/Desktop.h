#pragma once

#include <QString>
#include <functional>

namespace ui {

// Opens a file with the program the desktop associates with it (a text file in the text editor); false when
// the desktop has none. Tests replace the opener so that nothing starts.
bool abreComProgramaDoDesktop(const QString& arquivo);

using AbridorDesktop = std::function<bool(const QString& arquivo)>;
// Installs another opener (an empty one puts the desktop's back) and returns the one it replaces.
AbridorDesktop defineAbridorDesktop(AbridorDesktop abridor);

} // namespace ui
