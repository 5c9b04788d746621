#pragma once

#include "price_sheet.h"

#include <QString>

// What a screen reader calls the fields of the price sheet, on the main
// window and on the print sheet alike: each its own name, with what it means.
namespace FieldName {

// The row as its cells name it: its category ("Процессор"), or its number
// where the operator writes the category ("Строка 23").
QString Row(int row, const QString& category);

QString Category(int row); // "Категория, строка 3"
QString Model(const QString& rowName);
QString Price(const QString& rowName, Currency currency); // "Процессор, цена в у.е."

QString Caption(const QString& caption); // "Надпись «Покупатель»"
QString Customer();
QString Date();
QString Rate();
QString GrandTotal(Currency currency); // "Итого в тенге"

QString SummaryCaption(SummaryItem item);
QString Summary(SummaryItem item, Currency currency); // "Компьютер в сборе: Монитор, в у.е."
QString AssembledCaption();
QString AssembledTotal(Currency currency);

QString Quantity();
QString QuantityTotal(Currency currency); // "Общая сумма в у.е."

} // namespace FieldName

// How the fields are used, where that helps.
namespace FieldUse {
QString Price();
// A list row's, where Qt on Linux names the list by its choice.
QString Choice(int row);
QString Rate();
QString Quantity();
QString Computed();
} // namespace FieldUse
