#pragma once

#include "price_sheet.h"

#include <QByteArray>
#include <QString>

// The text report in Windows-1251 with CR LF: the sections chosen by the
// report options, then the end marker. Each function reads the sheet and
// gives its section's bytes.

// The text followed by full stops up to width characters; a longer text is
// kept whole, without full stops.
QString PadWithDots(const QString& text, int width);

QByteArray ConfigurationSection(const PriceSheet& sheet); // 27 lines
QByteArray AssembledSection(const PriceSheet& sheet);     // assembled computer, 6 lines
QByteArray QuantitySection(const PriceSheet& sheet);      // number of computers, 3 lines

// The sections whose option is checked, in this order, and "--END--".
QByteArray ComposeReport(const PriceSheet& sheet);
