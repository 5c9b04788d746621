#pragma once

#include <QString>
#include <optional>

// How the sheet's shown figures (" 12.5", "-.25", " 1.234568E+07", " 1.#INF")
// go into a spreadsheet.

// A plain number (" 12.5") trimmed, with the decimal comma that a spreadsheet
// in a Russian locale reads as a number ("12,5"); any other text (an exponent
// form, the texts of infinity) as the sheet shows it.
QString DecimalCommaText(const QString& shown);

// A figure that reads wholly as a finite number, plain or in exponent form,
// and the number of its decimal places as shown.
struct ShownNumber {
    double value = 0;
    int decimals = 0;
};
std::optional<ShownNumber> ReadShownNumber(const QString& shown);
