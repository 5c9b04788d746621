#pragma once

#include "report_reader.h"

// The sheet a report read back gives: its rows, header and number of computers
// on a start sheet, the totals recomputed, the report options and the date flag
// of `settings`. A report does not say which price was typed: the у.е. price
// counts as typed where there is one, else the тенге price.
PriceSheet SheetOfReport(const ReadReport& report, const PriceSheet& settings);
