/*
 * Builds and edits a PriceSheet in place: the start state comes from the row table, a category is
 * written only as far as its row's editing rule allows, and a clear empties the rows before it
 * works out the totals again. Nothing is remembered between calls, so a caller may run these
 * functions on a copy and keep or drop the result.
 */
#include "price_sheet.h"

#include "number_text.h"
#include "totals.h"

#include <algorithm>

namespace {

// The table's texts live as long as the program: as with QStringLiteral, the
// sheet points at them, so the copies of the sheet every step makes count no
// references.
QString TableText(QStringView text) {
    return QString::fromRawData(text.data(), text.size());
}

// In the order of the SummaryItem values, which SummaryCaption uses as indexes.
const std::array<QString, SummaryItemCount> SummaryCaptions = {
    QStringLiteral("Системный блок"), QStringLiteral("Монитор"), QStringLiteral("Принтер"),
    QStringLiteral("Сканер"), QStringLiteral("ИБП")};

} // namespace

const QString& SummaryCaption(SummaryItem item) {
    return SummaryCaptions[static_cast<std::size_t>(item)];
}

PriceSheet StartSheet() {
    PriceSheet sheet;
    for (const RowEntry& entry : RowTable::Rows) {
        // A list row starts on its first choice, any other row on its own category text.
        const QStringView category = entry.choices.empty() ? entry.category : entry.choices.front();
        sheet.row(entry.row).category = TableText(category);
    }
    sheet.header.rate = QStringLiteral("150");
    return sheet;
}

QString QuantityText(const PriceSheet& sheet) {
    return QString::number(sheet.quantity);
}

bool SelectChoice(PriceSheet& sheet, int row, int position) {
    const auto choices = ListChoices(row);
    // With three choices, positions 0 to 2 pass and 3 fails; -1 fails for every row.
    if (position < 0 || position >= static_cast<int>(choices.size()))
        return false;
    sheet.rows[row].category = TableText(choices[position]);
    return true;
}

bool SetCategoryText(PriceSheet& sheet, int row, const QString& text) {
    switch (CategoryEditingOf(row)) {
    case CategoryEditing::Free:
        sheet.rows[row].category = text;
        return true;
    case CategoryEditing::Choice: {
        const auto choices = ListChoices(row);
        // An exact comparison, case included, unlike TextEquals.
        if (std::find(choices.begin(), choices.end(), text) == choices.end())
            return false;
        sheet.rows[row].category = text;
        return true;
    }
    case CategoryEditing::Fixed:
        return false;
    }
    return false;
}

void ClearSheet(PriceSheet& sheet, QDate today) {
    for (int row = 0; row < RowCount; ++row) {
        ComponentRow& component = sheet.rows[row];
        // List rows keep the choice they show and fixed rows their caption.
        if (CategoryEditingOf(row) == CategoryEditing::Free)
            component.category.clear();
        component.model.clear();
        component.price = {};
        component.typed.reset();
    }
    ComputeTotals(sheet);
    sheet.header.customer.clear();
    sheet.header.date = sheet.insertDate ? DateText(today) : QString();
}
