/*
 * Works out the path of the settings file anew on each call; a non-empty environment variable wins
 * over the default.
 */
#include "routines/ArquivoConfiguracao.h"

#include <QStandardPaths>

QString caminhoArquivoConfiguracao() {
    const QString env = qEnvironmentVariable("KORVA_SETTINGS");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/korva/korva-apuracao.ini");
}
