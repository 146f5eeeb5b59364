#pragma once

#include <QString>
#include <QStringList>

// Settings of the installation that are not part of the module: how the module's database connects by itself
// (only when a query runs before the host handed over its connection) and the ERP role's password.
// They live in an INI file: $KORVA_SETTINGS, or korva/korva-apuracao.ini in the user's configuration folder:
//   [database]
//   dsn=host=... dbname=...        (libpq connection string; a password belongs in ~/.pgpass)
//   role_password=...
// A file holding a password must be readable by its owner only, like libpq's password file.
struct InstallationSettings {
    QString dsn;
    QString rolePassword;

    static QString path();
    // Missing file: empty settings. A file with a password that others can read is refused.
    static InstallationSettings load();
    // Writes the file readable by its owner only.
    void save() const;
};
