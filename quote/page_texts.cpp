#include "page_texts.h"

namespace {

// What a field shows of the price sheet; index is its row or summary item.
QString SheetText(const PriceSheet& sheet, PrintText text, int index) {
    using enum PrintText;
    const auto item = static_cast<SummaryItem>(index);
    switch (text) {
    case CustomerCaption:
        return Caption::Customer;
    case Customer:
        return sheet.header.customer;
    case DateCaption:
        return Caption::Date;
    case Date:
        return sheet.header.date;
    case RateCaption:
        return Caption::Rate;
    case Rate:
        return sheet.header.rate;
    case TotalCaption:
    case AssembledTotalCaption:
        return Caption::Total;
    case TotalUe:
        return sheet.grandTotal.ue;
    case TotalTenge:
        return sheet.grandTotal.tenge;
    case Category:
        return sheet.rows[index].category;
    case Model:
        return sheet.rows[index].model;
    case PriceUe:
        return sheet.rows[index].price.ue;
    case PriceTenge:
        return sheet.rows[index].price.tenge;
    case SummaryCaption:
        return ::SummaryCaption(item);
    case SummaryUe:
        return sheet.assembled[item].ue;
    case SummaryTenge:
        return sheet.assembled[item].tenge;
    case AssembledTotalUe:
        return sheet.assembled.total.ue;
    case AssembledTotalTenge:
        return sheet.assembled.total.tenge;
    case QuantityTotalUe:
        return sheet.quantityTotal.ue;
    case QuantityTotalTenge:
        return sheet.quantityTotal.tenge;
    case Quantity:
        return QuantityText(sheet);
    }
    return {};
}

} // namespace

PageTexts::PageTexts(const PriceSheet& sheet) {
    for (const FieldRun& run : FieldRuns()) {
        std::vector<QString>& texts = texts_[static_cast<std::size_t>(run.text)];
        for (int index = 0; index < run.count; ++index)
            texts.push_back(SheetText(sheet, run.text, index));
    }
}

const QString& PageTexts::text(PrintText text, int index) const {
    return texts_[static_cast<std::size_t>(text)][std::size_t(index)];
}

void PageTexts::setText(PrintText text, int index, const QString& value) {
    texts_[static_cast<std::size_t>(text)][std::size_t(index)] = value;
}
