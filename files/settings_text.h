#pragma once

#include "price_sheet.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>

// The text of zelvan.ini: the five lines the program writes, and the lenient
// reader of whatever a file holds.

// A longer file is refused unread.
inline constexpr qint64 SettingsMaxBytes = 256;

// "Курс = 150", "СКомплектация =  1", "СКомпьютер =  0", "СКоличество =  0",
// "ВДата = True", each followed by CR LF.
QString SettingsText(const PriceSheet& sheet);

// Applies the lines of a file's text to the rate, the options and the date
// flag; what it cannot use it skips. A set date flag dates the sheet today.
void ApplySettingsText(PriceSheet& sheet, QStringView text, QDate today);

// The same for the file's bytes: UTF-8 where they are valid UTF-8 with
// Cyrillic letters in them (a file edited in a Linux editor), else
// Windows-1251, the code page the program writes.
void ApplySettingsBytes(PriceSheet& sheet, QByteArrayView bytes, QDate today);

// The value of one line: the text after its first "=", blanks trimmed,
// "true"/"checked" as "1", "false"/"unchecked" as "0".
QString SettingValue(QStringView line);
