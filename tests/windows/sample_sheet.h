#pragma once

#include "price_sheet.h"

// A filled-in price sheet as an operator leaves it before printing, with a
// model text too wide for its field.
PriceSheet SampleSheet();

// The motherboard row's model: wider than its field.
inline const QString LongModel =
    QStringLiteral("ASUS P4P800-E Deluxe, i865PE, Socket 478, DDR400, SATA RAID");
