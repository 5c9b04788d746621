#pragma once

#include "price_sheet.h"

#include <bitset>

// What differs between two states of the sheet, so that a window re-shows
// only those fields.
struct SheetChange {
    std::bitset<RowCount> rows; // any of the row's four texts
    bool header = false;
    bool grandTotal = false;
    bool assembled = false;
    bool quantity = false; // the number of computers
    bool quantityTotal = false;
    bool options = false; // report options and the date flag

    bool any() const {
        return rows.any() || header || grandTotal || assembled || quantity || quantityTotal ||
               options;
    }
};

SheetChange Difference(const PriceSheet& before, const PriceSheet& after);
