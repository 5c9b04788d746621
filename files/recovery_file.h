#pragma once

#include "file_result.h"
#include "price_sheet.h"

#include <QString>
#include <QStringList>
#include <optional>

// The unsaved changes to an open configuration, kept when the program had to
// end without asking (a log-out that may not ask, a signal), for the next
// start to offer back.

// This process's recovery file beside the per-user preferences, named by its
// process id so that instances ended at once keep one file each.
QString RecoveryFilePath();

// The recovery files waiting to be offered, oldest first.
QStringList PendingRecoveryFiles();

struct Recovery {
    PriceSheet sheet;
    QString configurationPath; // the file the changes belong to
};

FileResult SaveRecovery(const QString& path, const Recovery& recovery);

// What a recovery file holds, with the report options and the date flag of
// `settings`; nothing when there is none or it cannot be read.
std::optional<Recovery> LoadRecovery(const QString& path, const PriceSheet& settings);
