#pragma once

#include "sheet_field.h"

#include <QString>

// What a screen reader calls the fields of the price sheet, on the main
// window and on the print sheet alike: each its own name, with what it means
// ("Процессор, цена в у.е.", "Надпись «Покупатель»"). A row's cells are named
// by its category, or by its number where the operator writes the category
// ("Строка 23, модель").
namespace FieldName {
QString Of(const PriceSheet& sheet, SheetField field);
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
