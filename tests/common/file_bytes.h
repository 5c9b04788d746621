#pragma once

#include <QByteArray>
#include <QString>

// The bytes the tests expect and plant, shared by every test program.

// Expected bytes are written as readable texts and encoded here straight
// through Qt's converter, not through the code under test.
QByteArray Cp1251(const QString& text);

// The file's bytes; empty where it cannot be read.
QByteArray FileBytes(const QString& path);

// Writes the bytes as the file's whole content; false where that failed.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);
