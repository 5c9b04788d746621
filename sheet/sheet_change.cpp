/*
 * Compares two states of the sheet part by part into flags; a difference anywhere in a row, or in
 * either currency of a total, marks that whole row or total as changed.
 */
#include "sheet_change.h"

SheetChange Difference(const PriceSheet& before, const PriceSheet& after) {
    SheetChange change;
    for (int row = 0; row < RowCount; ++row)
        change.rows[row] = before.rows[row] != after.rows[row];
    change.header = before.header != after.header;
    change.grandTotal = before.grandTotal != after.grandTotal;
    change.assembled = before.assembled != after.assembled;
    change.quantity = before.quantity != after.quantity;
    change.quantityTotal = before.quantityTotal != after.quantityTotal;
    change.options =
        before.reportOptions != after.reportOptions || before.insertDate != after.insertDate;
    return change;
}
