/*
 * Sets up, edits and clears the row categories of a price sheet. ListChoices alone decides which
 * rows offer a list; the starting sheet, the kind of editing and both category setters rely on it.
 * The setters return false and leave the sheet untouched when a row does not take the category.
 * Clearing empties the entries and recomputes the totals, but keeps the rate and the chosen list
 * categories.
 */
#include "price_sheet.h"

#include "number_text.h"
#include "totals.h"

#include <algorithm>

namespace {

// Category texts of the fixed rows 0..21; the list rows hold their first choice.
const std::array<QString, 22> FixedCategories = {
    QStringLiteral("Кейс"),
    QStringLiteral("Материнская плата"),
    QStringLiteral("Процессор"),
    QStringLiteral("Кулер"),
    QStringLiteral("Память"),
    QStringLiteral("Жесткий диск"),
    QStringLiteral("Дисковод"),
    QString(),
    QStringLiteral("Видео плата"),
    QStringLiteral("Звуковая плата"),
    QStringLiteral("Колонки"),
    QStringLiteral("Мышь"),
    QStringLiteral("Клавиатура"),
    QStringLiteral("Коврик"),
    QStringLiteral("Модем"),
    QStringLiteral("Сетевая плата"),
    QStringLiteral("Сетевой фильтр"),
    QStringLiteral("ИБП"),
    QStringLiteral("Монитор"),
    QString(),
    QString(),
    QStringLiteral("Сканер"),
};

const std::array<QString, 4> DriveChoices = {
    QStringLiteral("Привод CD-ROM"), QStringLiteral("Привод DVD-ROM"),
    QStringLiteral("Привод CD-RW"), QStringLiteral("Привод DVD-RW")};
const std::array<QString, 4> PrinterChoices = {
    QStringLiteral("Принтер"), QStringLiteral("Струйный принтер"),
    QStringLiteral("Лазерный принтер"), QStringLiteral("Матричный принтер")};
const std::array<QString, 2> CableChoices = {QStringLiteral("Кабель Bitronix"),
                                             QStringLiteral("Кабель USB")};

// Indexed by SummaryItem's value, so the order must follow that enum; a missing entry would
// compile and show as an empty caption.
const std::array<QString, SummaryItemCount> SummaryCaptions = {
    QStringLiteral("Системный блок"), QStringLiteral("Монитор"), QStringLiteral("Принтер"),
    QStringLiteral("Сканер"), QStringLiteral("ИБП")};

constexpr int FirstFreeRow = 22; // rows 22 and 23 take any category text

} // namespace

const QString& SummaryCaption(SummaryItem item) {
    return SummaryCaptions[static_cast<std::size_t>(item)];
}

// The spans view constants that last as long as the program. Any row without a list, even one
// outside the sheet, gives an empty span.
std::span<const QString> ListChoices(int row) {
    switch (row) {
    case 7:
        return DriveChoices;
    case 19:
        return PrinterChoices;
    case 20:
        return CableChoices;
    default:
        return {};
    }
}

PriceSheet StartSheet() {
    PriceSheet sheet;
    for (int row = 0; row < RowCount; ++row) {
        const auto choices = ListChoices(row);
        // Rows 22 and 23 match neither branch and stay empty: FixedCategories ends at row 21.
        if (!choices.empty())
            sheet.rows[row].category = choices.front();
        else if (row < FirstFreeRow)
            sheet.rows[row].category = FixedCategories[row];
    }
    // Kept as text and read by TextToNumber at each conversion: 10 у.е. gives 1500 тенге.
    sheet.header.rate = QStringLiteral("150");
    return sheet;
}

QString QuantityText(const PriceSheet& sheet) {
    return QString::number(sheet.quantity);
}

CategoryEditing CategoryEditingOf(int row) {
    if (row >= FirstFreeRow && row < RowCount)
        return CategoryEditing::Free;
    return ListChoices(row).empty() ? CategoryEditing::Fixed : CategoryEditing::Choice;
}

bool SelectChoice(PriceSheet& sheet, int row, int position) {
    const auto choices = ListChoices(row);
    // Also guards the row index below: without choices the size is 0, so every position fails.
    if (position < 0 || position >= static_cast<int>(choices.size()))
        return false;
    sheet.rows[row].category = choices[position];
    return true;
}

bool SetCategoryText(PriceSheet& sheet, int row, const QString& text) {
    switch (CategoryEditingOf(row)) {
    case CategoryEditing::Free:
        sheet.rows[row].category = text;
        return true;
    case CategoryEditing::Choice: {
        const auto choices = ListChoices(row);
        // An exact comparison, unlike TextEquals: "принтер" is refused where "Принтер" is a
        // choice.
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
        if (CategoryEditingOf(row) == CategoryEditing::Free)
            component.category.clear();
        component.model.clear();
        component.price = {};
        // RepriceAt enters again each row that has a typed currency; an emptied row must have
        // none.
        component.typed.reset();
    }
    // Must follow the loop, so that the totals come from the emptied prices.
    ComputeTotals(sheet);
    sheet.header.customer.clear();
    sheet.header.date = sheet.insertDate ? DateText(today) : QString();
}
