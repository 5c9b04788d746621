#pragma once

#include "price_import.h"

class QWidget;

// The rows an import left out, each with its line and reason, in a list the
// operator scrolls through with the keyboard; opened from the import's summary.
void ShowSkippedRows(QWidget* parent, const ImportReport& report);
