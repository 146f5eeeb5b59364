#pragma once

#include <QString>

// The installation settings file (INI): $KORVA_SETTINGS, or korva/korva-apuracao.ini in the user's
// configuration folder. The module's own sections are read by the units that own them.
QString caminhoArquivoConfiguracao();
