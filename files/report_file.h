#pragma once

#include "file_result.h"
#include "price_sheet.h"
#include "report_text.h"

#include <QString>

// Appends one report (ComposeReport) to the operator's file in a single write
// at its end; a missing file is created. Programs saving to the same file at
// once (two desks on one shared folder) take turns under a lock on it, and
// each report lands whole. On any failure the file is left exactly as it was
// (removed if this save created it), another program's reports included, and
// the result says why.
FileResult SaveReport(const QString& path, const PriceSheet& sheet);
