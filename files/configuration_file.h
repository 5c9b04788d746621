#pragma once

#include "configuration_text.h"
#include "file_result.h"

#include <QString>

// Configuration files are small; a larger file is refused unread.
inline constexpr qint64 ConfigurationMaxBytes = 1024 * 1024;
// Every field at its longest, each character escaped as \uXXXX, stays far within.
static_assert((2 * RowCount + 3) * MaxModelLength * 6 < ConfigurationMaxBytes / 2);

inline const QString ConfigurationSuffix = QStringLiteral(".zelvan");

// Writes the file anew beside the old one and renames it over, so a failed
// save leaves an existing file byte for byte as it was. A sheet the file
// could not be opened with again is refused with the reader's reason.
FileResult SaveConfiguration(const QString& path, const PriceSheet& sheet);

// The sheet of a file (see ReadConfigurationJson), or why it cannot be opened.
std::variant<PriceSheet, QString> LoadConfiguration(const QString& path,
                                                    const PriceSheet& settings);
