#pragma once

#include "file_result.h"
#include "price_sheet.h"

#include <QString>
#include <QStringView>

// zelvan.ini: the rate, the three report options and the date flag.

// The program folder's zelvan.ini, or the same name in the per-user
// configuration folder where the program folder cannot be written.
QString SettingsFilePath(const QString& programFolder);

enum class SettingsLoad {
    Done,     // applied what it could (also: no file, unreadable file)
    TooLarge, // over 256 bytes: nothing applied; the caller shows its message,
              // then calls DeleteSettingsFile
};

SettingsLoad LoadSettings(PriceSheet& sheet);
void DeleteSettingsFile(const PriceSheet& sheet);

// Replaces the file with the five lines of the current settings.
FileResult SaveSettings(const PriceSheet& sheet);

// The value of one line: the text after its first "=", blanks trimmed,
// "true"/"checked" as "1", "false"/"unchecked" as "0".
QString Poisk(QStringView line);
