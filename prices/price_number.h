#pragma once

#include <QStringView>
#include <optional>

// A price as suppliers write it: "1 234,50", "1\u00a0234.50", "$12.99",
// "15 000 тг", "1,234.50", or a spreadsheet's number "1.5E3". Blanks of any
// kind group the digits in threes and stand nowhere else between digits; of a
// point and a comma the last is the decimal mark, and one alone is the decimal
// mark (a comma is, in Russian). A sign or a currency may stand before or
// after. Nothing else: "по запросу", "12-15", "12 34 5", a control character
// and "" are no number. A negative number is returned as such; the caller
// decides.
std::optional<double> ParsePrice(QStringView text);
