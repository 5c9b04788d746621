#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The code page of the settings and report files: one byte per character.

// A character Windows-1251 lacks becomes "?", one byte for each character.
QByteArray EncodeWindows1251(QStringView text);
QString DecodeWindows1251(QByteArrayView bytes);

// How many bytes the text takes in Windows-1251: its number of characters,
// a surrogate pair counting once.
qsizetype CharacterCount(QStringView text);
