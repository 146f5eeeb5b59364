#include "entry/InstallationSettings.h"

#include "routines/ArquivoConfiguracao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

QString InstallationSettings::path() {
    return caminhoArquivoConfiguracao();
}

InstallationSettings InstallationSettings::load() {
    InstallationSettings s;
    const QString file = path();
    if (!QFileInfo::exists(file))
        return s;
    // The file is the place of the role's password: one that others may read or change is refused before
    // it is read, whatever it holds now (a password may be added to it later, or one there be hidden by a
    // key of another spelling).
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (QFile::permissions(file) & others)
        throw std::runtime_error(("O arquivo de configuração " + file +
                                  " pode ser lido ou alterado por outros usuários: permita a leitura somente "
                                  "ao dono (chmod 600).")
                                     .toStdString());
    // Nor one that another user owns or could replace: its folder must not be writable by others.
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0 || st.st_uid != ::geteuid())
        throw std::runtime_error(("O arquivo de configuração " + file +
                                  " não pertence ao usuário que executa o programa.")
                                     .toStdString());
    const QString pasta = QFileInfo(file).absolutePath();
    if (QFile::permissions(pasta) & (QFileDevice::WriteGroup | QFileDevice::WriteOther))
        throw std::runtime_error(("A pasta " + pasta + " do arquivo de configuração pode ser alterada por outros "
                                  "usuários: permita a gravação somente ao dono.")
                                     .toStdString());
    QSettings ini(file, QSettings::IniFormat);
    s.dsn = ini.value(QStringLiteral("database/dsn")).toString();
    s.rolePassword = ini.value(QStringLiteral("database/role_password")).toString();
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
