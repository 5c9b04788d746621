#pragma once

#include "price_sheet.h"

#include <QByteArray>
#include <QString>

// The text report in Windows-1251 with CR LF: the sections chosen by ChkComp,
// ChkSbor and ChkKol, then the end marker. Each function reads the sheet and
// gives its section's bytes.

// The text followed by full stops up to width characters; a longer text is
// kept whole, without full stops.
QString PadWithDots(const QString& text, int width);

QByteArray SaveComplect(const PriceSheet& sheet); // configuration, 27 lines
QByteArray SaveComp(const PriceSheet& sheet);     // assembled computer, 6 lines
QByteArray SaveObsh(const PriceSheet& sheet);     // quantity, 3 lines

// The sections whose box holds 1 (checked), in this order, and "--END--".
QByteArray ComposeReport(const PriceSheet& sheet);
