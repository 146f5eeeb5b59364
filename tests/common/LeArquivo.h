#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The bytes of a generated file, or nothing when it does not exist.
inline QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
