/*
 * Maps a field to the text it shows, through a single switch that finds the string inside the
 * sheet. Both StoredText overloads hand out that pointer, so writing through the mutable one
 * changes the sheet itself. TextOf copies the stored string when there is one and otherwise builds
 * a caption or the quantity text.
 */
#include "sheet_field.h"

namespace {

// One look-up for both the sheet and its constant view.
template <typename Sheet> auto* StoredIn(Sheet& sheet, SheetField field) {
    using enum FieldKind;
    const auto item = static_cast<SummaryItem>(field.index);
    // Takes its constness from the sheet, so that every return deduces the same pointer type.
    decltype(&sheet.header.customer) none = nullptr;
    switch (field.kind) {
    case Customer:
        return &sheet.header.customer;
    case Date:
        return &sheet.header.date;
    case Rate:
        return &sheet.header.rate;
    case TotalUe:
        return &sheet.grandTotal.ue;
    case TotalTenge:
        return &sheet.grandTotal.tenge;
    // The index is used unchecked and must be a row below RowCount: {PriceUe, 3} gives
    // rows[3].price.ue.
    case Category:
        return &sheet.rows[field.index].category;
    case Model:
        return &sheet.rows[field.index].model;
    case PriceUe:
        return &sheet.rows[field.index].price.ue;
    case PriceTenge:
        return &sheet.rows[field.index].price.tenge;
    case SummaryUe:
        return &sheet.assembled[item].ue;
    case SummaryTenge:
        return &sheet.assembled[item].tenge;
    case AssembledTotalUe:
        return &sheet.assembled.total.ue;
    case AssembledTotalTenge:
        return &sheet.assembled.total.tenge;
    case QuantityTotalUe:
        return &sheet.quantityTotal.ue;
    case QuantityTotalTenge:
        return &sheet.quantityTotal.tenge;
    case CustomerCaption:
    case DateCaption:
    case RateCaption:
    case TotalCaption:
    case SummaryCaption:
    case AssembledTotalCaption:
    case Quantity:
        break;
    }
    return none;
}

} // namespace

QString TextOf(const PriceSheet& sheet, SheetField field) {
    // The pointer is tested, not the text, so an empty stored string is returned as it is.
    if (const QString* stored = StoredText(sheet, field))
        return *stored;
    using enum FieldKind;
    switch (field.kind) {
    case CustomerCaption:
        return Caption::Customer;
    case DateCaption:
        return Caption::Date;
    case RateCaption:
        return Caption::Rate;
    case TotalCaption:
    case AssembledTotalCaption:
        return Caption::Total;
    case SummaryCaption:
        // The :: reaches the function, which the enumerator of the same name hides here.
        return ::SummaryCaption(static_cast<SummaryItem>(field.index));
    case Quantity:
        return QuantityText(sheet);
    default:
        return {};
    }
}

QString* StoredText(PriceSheet& sheet, SheetField field) {
    return StoredIn(sheet, field);
}

const QString* StoredText(const PriceSheet& sheet, SheetField field) {
    return StoredIn(sheet, field);
}
