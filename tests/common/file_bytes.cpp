/*
 * Encodes expected text and moves whole files between disk and memory.
 */
#include "file_bytes.h"

#include <QFile>
#include <QStringEncoder>

QByteArray Cp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // WriteOnly empties an existing file; a short write or -1 gives false.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
