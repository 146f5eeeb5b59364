#include "entry/InstallationSettings.h"

#include "routines/ArquivoConfiguracao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <stdexcept>

QString InstallationSettings::path() {
    return caminhoArquivoConfiguracao();
}

InstallationSettings InstallationSettings::load() {
    InstallationSettings s;
    const QString file = path();
    if (!QFileInfo::exists(file))
        return s;
    QSettings ini(file, QSettings::IniFormat);
    s.dsn = ini.value(QStringLiteral("database/dsn")).toString();
    s.rolePassword = ini.value(QStringLiteral("database/role_password")).toString();
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (!s.rolePassword.isEmpty() && (QFile::permissions(file) & others))
        throw std::runtime_error(("O arquivo de configuração " + file +
                                  " guarda uma senha e pode ser lido por outros usuários: permita a leitura "
                                  "somente ao dono (chmod 600).")
                                     .toStdString());
    return s;
}

void InstallationSettings::save() const {
    const QString file = path();
    QDir().mkpath(QFileInfo(file).path());
    {
        // Create it private before anything secret goes in.
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(("cannot write " + file).toStdString());
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QSettings ini(file, QSettings::IniFormat);
    ini.setValue(QStringLiteral("database/dsn"), dsn);
    ini.setValue(QStringLiteral("database/role_password"), rolePassword);
    ini.sync();
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
