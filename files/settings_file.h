#pragma once

#include "file_result.h"
#include "price_sheet.h"
#include "settings_text.h"

#include <QDate>
#include <QString>

// zelvan.ini: the rate, the three report options and the date flag, kept
// between runs.

// The program folder's zelvan.ini, or the same name in the per-user
// configuration folder where no file can be created in the program folder (an
// installed program's folder under /usr, for instance).
QString SettingsFilePath(const QString& programFolder);

enum class SettingsLoad {
    Done,     // applied what it could (also: no file, unreadable file)
    TooLarge, // over 256 bytes: nothing applied; the caller shows its message,
              // then calls DeleteSettingsFile
};

// Reads the file at path (SettingsFilePath) into the sheet, dating it today
// when the file sets the date flag; a missing file is created empty, and
// anything that is not a regular file is no settings.
SettingsLoad LoadSettings(const QString& path, PriceSheet& sheet, QDate today);
void DeleteSettingsFile(const QString& path);

// Replaces the file with the five lines of the current settings. The new file
// is written beside the old one and renamed over it, so a failed save leaves
// the old file whole. Refused, with the reason, where the text would be longer
// than the load takes or where something other than a regular file stands.
FileResult SaveSettings(const QString& path, const PriceSheet& sheet);
