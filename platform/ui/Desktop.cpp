/*
 * Opens files through a replaceable function kept in one process-wide slot; while the slot is
 * empty, Qt's desktop services do the work.
 */
#include "platform/ui/Desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace ui {

namespace {

AbridorDesktop& abridor() {
    static AbridorDesktop a;
    return a;
}

} // namespace

bool abreComProgramaDoDesktop(const QString& arquivo) {
    if (abridor())
        return abridor()(arquivo);
    // The path is made absolute first because the URL carries no current directory to resolve a
    // relative one against.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath()));
}

AbridorDesktop defineAbridorDesktop(AbridorDesktop novo) {
    AbridorDesktop anterior = std::move(abridor());
    abridor() = std::move(novo);
    return anterior;
}

} // namespace ui
