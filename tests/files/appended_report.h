#pragma once

#include "price_sheet.h"

// The sheet of each report that the test of two programs saving at once
// appends: a fresh sheet for the customer "TAG N".
inline PriceSheet AppendedSheet(const QString& tag, int number) {
    PriceSheet sheet = StartSheet();
    sheet.header.customer = tag + u' ' + QString::number(number);
    return sheet;
}
