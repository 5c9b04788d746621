/*
 * Builds the Russian names and usage hints of the sheet's fields. Of chooses by the field's kind
 * and lets the small helpers add the row, the currency or the prefix for the assembled computer.
 * Names of captions, and of cells in rows named by category, contain texts taken from the sheet at
 * the time of the call, so they have to be asked for again when those texts change.
 */
#include "field_names.h"

using namespace Qt::StringLiterals;

namespace {

QString In(Currency currency) {
    return currency == Currency::Ue ? u"в у.е."_s : u"в тенге"_s;
}

const QString Assembled = u"Компьютер в сборе"_s;

// The row as its cells name it: its category ("Процессор"), or its number
// where the operator writes the category ("Строка 23").
QString Row(int row, const QString& category) {
    // Rows count from 0 in the code and from 1 in names: row 22 is "Строка 23".
    return CategoryEditingOf(row) == CategoryEditing::Free ? u"Строка %1"_s.arg(row + 1) : category;
}

QString CategoryName(int row) {
    return u"Категория, строка %1"_s.arg(row + 1);
}

QString Price(const QString& rowName, Currency currency) {
    return rowName + u", цена "_s + In(currency);
}

QString Summary(SummaryItem item, Currency currency) {
    // One arg call for all three texts: a "%2" inside an inserted text is then not taken for a
    // place marker.
    return u"%1: %2, %3"_s.arg(Assembled, ::SummaryCaption(item), In(currency));
}

QString AssembledTotal(Currency currency) {
    return u"%1: итого %2"_s.arg(Assembled, In(currency));
}

QString QuantityTotal(Currency currency) {
    return u"Общая сумма "_s + In(currency);
}

} // namespace

namespace FieldName {

QString Of(const PriceSheet& sheet, SheetField field) {
    using enum FieldKind;
    // Means something only for the summary kinds; the cast checks nothing, and only their cases
    // use the result.
    const auto item = static_cast<SummaryItem>(field.index);
    // A lambda, so that the rows are indexed only in the cases where the index is a row number.
    const auto row = [&sheet, &field] {
        return Row(field.index, sheet.rows[field.index].category);
    };
    switch (field.kind) {
    case CustomerCaption:
    case DateCaption:
    case RateCaption:
    case TotalCaption:
        return u"Надпись «%1»"_s.arg(TextOf(sheet, field));
    case Customer:
        return u"Покупатель"_s;
    case Date:
        return u"Дата"_s;
    case Rate:
        return u"Курс, тенге за у.е."_s;
    case TotalUe:
        return u"Итого "_s + In(Currency::Ue);
    case TotalTenge:
        return u"Итого "_s + In(Currency::Tenge);
    // Named by number in each row, even where the row's other cells go by the category.
    case Category:
        return CategoryName(field.index);
    case Model:
        return row() + u", модель"_s;
    case PriceUe:
        return Price(row(), Currency::Ue);
    case PriceTenge:
        return Price(row(), Currency::Tenge);
    case SummaryCaption:
    case AssembledTotalCaption:
        return u"%1: надпись «%2»"_s.arg(Assembled, TextOf(sheet, field));
    case SummaryUe:
        return Summary(item, Currency::Ue);
    case SummaryTenge:
        return Summary(item, Currency::Tenge);
    case AssembledTotalUe:
        return AssembledTotal(Currency::Ue);
    case AssembledTotalTenge:
        return AssembledTotal(Currency::Tenge);
    case QuantityTotalUe:
        return QuantityTotal(Currency::Ue);
    case QuantityTotalTenge:
        return QuantityTotal(Currency::Tenge);
    case Quantity:
        return u"Число компьютеров"_s;
    }
    // Reached only by a kind without a case above. The switch has no default label, so a compiler
    // can warn when a new kind is missing.
    return {};
}

} // namespace FieldName

namespace FieldUse {

QString Price() {
    return u"Цифры и точка (или запятая) набирают цену, Backspace стирает знак, Delete — всю "
           u"цену; стрелки ведут к соседним ячейкам"_s;
}

// Begins with the name that Of gives the category cell, so the hint also tells the row: row 4
// starts with "Категория, строка 5".
QString Choice(int row) {
    return CategoryName(row) + u": выбор из списка, стрелки вверх и вниз меняют выбор"_s;
}

QString Rate() {
    return u"Сколько тенге стоит одна у.е.; дробная часть через точку или запятую"_s;
}

// These are the keys that QuantityField::keyPressEvent answers; a change there needs one here.
QString Quantity() {
    return u"Стрелки вверх и вниз или клавиши + и − меняют количество"_s;
}

QString Computed() {
    return u"Вычисляется программой"_s;
}

} // namespace FieldUse
