#include "platform/io/ArquivoSubstituto.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// The permissions a new file gets from the user's umask (0666 less the mask).
mode_t permissoesDeArquivoNovo() {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}

} // namespace

ArquivoSubstituto::ArquivoSubstituto(const QString& destino) : m_destino(destino) {
    const QFileInfo alvo(destino);
    QTemporaryFile reserva(alvo.absolutePath() + QStringLiteral("/.") + alvo.fileName() +
                           QStringLiteral(".XXXXXX"));
    reserva.setAutoRemove(false);
    if (!reserva.open()) {
        m_erro = reserva.errorString();
        return;
    }
    m_temporario = reserva.fileName();
}

ArquivoSubstituto::~ArquivoSubstituto() {
    if (!m_committed && ok())
        QFile::remove(m_temporario);
}

bool ArquivoSubstituto::commit() {
    if (!ok() || m_committed)
        return m_committed;
    const QByteArray de = QFile::encodeName(m_temporario);
    const QByteArray para = QFile::encodeName(QFileInfo(m_destino).absoluteFilePath());
    if (::chmod(de.constData(), permissoesDeArquivoNovo()) != 0 ||
        std::rename(de.constData(), para.constData()) != 0) {
        m_erro = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_committed = true;
    return true;
}
