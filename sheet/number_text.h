#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

// The rules by which every number of the program is read from and written to a
// field text. They never consult the C locale; only DateText follows the
// system's regional settings.

// Reads the number at the start of a text; blanks, tabs and line feeds are
// skipped wherever they stand. A text without a leading number reads as 0.
double TextToNumber(QStringView text);

// " 12.5", "-3", " .5", " 1.234568E+07": 15 significant digits for a double,
// 7 for a float.
QString NumberToText(double value);
QString NumberToText(float value);

// Rounds the value's decimal form (at its own precision) to two places, halves
// away from zero. Fails, like the original's ".##" format read back, for every
// magnitude below 0.005, zero included.
std::optional<double> TwoDecimals(double value);
std::optional<double> TwoDecimals(float value);

double WholePart(double value);

// Nearest integer, halves to even; fails outside the 16-bit range.
std::optional<qint16> RoundToInteger(double value);

// The date in the short form of the system locale; day.month.year with four
// digits where the locale has no form of its own (C/POSIX). The caller reads
// the clock.
QString DateText(QDate date);

// Every comparison of texts ignores the case of letters, Cyrillic included.
bool TextEquals(QStringView a, QStringView b);
bool TextIsEmpty(QStringView text);
// "*" in the pattern stands for any run of characters.
bool TextMatches(QStringView text, QStringView pattern);
