/*
 * Checks a target path, reserves a hidden temporary file beside it and swaps that file in on
 * commit(). An object is usable while m_temporario holds a name, which ok() tests. A failed
 * commit() keeps the temporary file until abandon() or the destructor removes it.
 */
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
    // umask() can only be read by setting it, so the old mask goes back at once; a mask of 022
    // gives 0644.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}

} // namespace

QString ArquivoSubstituto::motivoRecusa(const QString& destino) {
    if (destino.isEmpty())
        return QStringLiteral("nome de arquivo não informado");
    if (destino.contains(QChar(u'\0')))
        return QStringLiteral("o nome do arquivo contém um caractere nulo");
    struct stat st {};
    const QByteArray nome = QFile::encodeName(QFileInfo(destino).absoluteFilePath());
    // lstat() looks at a link itself, where stat() would follow it. A missing target is fine and
    // gives an empty text.
    if (::lstat(nome.constData(), &st) != 0)
        return errno == ENOENT ? QString() : QString::fromLocal8Bit(std::strerror(errno));
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("o destino é um link simbólico; informe o caminho de um arquivo comum");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("o destino não é um arquivo comum");
    return {};
}

ArquivoSubstituto::ArquivoSubstituto(const QString& destino) : m_destino(destino) {
    m_erro = motivoRecusa(destino);
    if (!m_erro.isEmpty())
        return;
    const QFileInfo alvo(destino);
    QTemporaryFile reserva(alvo.absolutePath() + QStringLiteral("/.") + alvo.fileName() +
                           QStringLiteral(".XXXXXX"));
    // The name must outlive this local object, whose destructor would otherwise delete the file.
    reserva.setAutoRemove(false);
    if (!reserva.open()) {
        m_erro = reserva.errorString();
        return;
    }
    m_temporario = reserva.fileName();
}

ArquivoSubstituto::~ArquivoSubstituto() {
    abandon();
}

void ArquivoSubstituto::abandon() {
    if (!m_committed && ok()) {
        QFile::remove(m_temporario);
        m_temporario.clear();
    }
}

bool ArquivoSubstituto::commit() {
    // A repeated call after success returns true without a second rename.
    if (!ok() || m_committed)
        return m_committed;
    const QByteArray de = QFile::encodeName(m_temporario);
    const QByteArray para = QFile::encodeName(QFileInfo(m_destino).absoluteFilePath());
    // A folder put at the path meanwhile: rename() would replace an empty one.
    struct stat st {};
    if (::lstat(para.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
        m_erro = QStringLiteral("o destino não é um arquivo comum");
        return false;
    }
    // The mode is widened first, so the target never appears with the temporary file's private
    // mode.
    if (::chmod(de.constData(), permissoesDeArquivoNovo()) != 0 ||
        std::rename(de.constData(), para.constData()) != 0) {
        m_erro = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_committed = true;
    return true;
}
