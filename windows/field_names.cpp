/*
 * Puts together the Russian names and hints of the sheet's fields from a row's or item's own words
 * and a currency phrase. What Row() returns is meant to be passed to Model() and Price(), so that
 * the cells of a row begin alike. Nothing is stored between calls; rows are counted from 0 in the
 * code and from 1 in the texts.
 */
#include "field_names.h"

using namespace Qt::StringLiterals;

namespace {

QString In(Currency currency) {
    return currency == Currency::Ue ? u"в у.е."_s : u"в тенге"_s;
}

const QString Assembled = u"Компьютер в сборе"_s;

} // namespace

namespace FieldName {

QString Row(int row, const QString& category) {
    // A category the operator writes is not used as the name, so the name stays the same while it
    // is edited: row 22 is "Строка 23".
    return CategoryEditingOf(row) == CategoryEditing::Free ? u"Строка %1"_s.arg(row + 1) : category;
}

QString Category(int row) {
    return u"Категория, строка %1"_s.arg(row + 1);
}

QString Model(const QString& rowName) {
    // "Процессор" becomes "Процессор, модель".
    return rowName + u", модель"_s;
}

QString Price(const QString& rowName, Currency currency) {
    return rowName + u", цена "_s + In(currency);
}

QString Caption(const QString& caption) {
    return u"Надпись «%1»"_s.arg(caption);
}

QString Customer() {
    return u"Покупатель"_s;
}

QString Date() {
    return u"Дата"_s;
}

QString Rate() {
    return u"Курс, тенге за у.е."_s;
}

QString GrandTotal(Currency currency) {
    return u"Итого "_s + In(currency);
}

QString SummaryCaption(SummaryItem item) {
    // The leading :: picks the global function that gives the item's caption; the bare name would
    // find this function.
    return u"%1: надпись «%2»"_s.arg(Assembled, ::SummaryCaption(item));
}

QString Summary(SummaryItem item, Currency currency) {
    return u"%1: %2, %3"_s.arg(Assembled, ::SummaryCaption(item), In(currency));
}

QString AssembledCaption() {
    return u"%1: надпись «%2»"_s.arg(Assembled, ::Caption::Total);
}

QString AssembledTotal(Currency currency) {
    return u"%1: итого %2"_s.arg(Assembled, In(currency));
}

QString Quantity() {
    return u"Число компьютеров"_s;
}

QString QuantityTotal(Currency currency) {
    return u"Общая сумма "_s + In(currency);
}

} // namespace FieldName

namespace FieldUse {

QString Price() {
    return u"Цифры и точка (или запятая) набирают цену, Backspace стирает знак, Delete — всю "
           u"цену; стрелки ведут к соседним ячейкам"_s;
}

QString Choice(int row) {
    // Begins with the field's own name, so row 2 reads "Категория, строка 3: выбор из списка..."
    // and the hint makes sense when heard alone.
    return FieldName::Category(row) + u": выбор из списка, стрелки вверх и вниз меняют выбор"_s;
}

QString Rate() {
    return u"Сколько тенге стоит одна у.е.; дробная часть через точку или запятую"_s;
}

QString Quantity() {
    return u"Стрелки вверх и вниз или клавиши + и − меняют количество"_s;
}

QString Computed() {
    return u"Вычисляется программой"_s;
}

} // namespace FieldUse
