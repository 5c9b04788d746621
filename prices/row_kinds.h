#pragma once

#include "price_item.h"
#include "sheet_rows.h"

#include <QStringView>
#include <optional>

// Which row of the price sheet an item of a supplier's category belongs in:
// the row kinds of the sheet ("Кейс" ... "Сканер") and the words suppliers use
// for them, so that the search can put the items of the row being filled first.

// The row whose kind the text names ("Процессоры AMD" → Processor, "Блоки
// питания" → Case), or none. Where several kinds are named, the one named
// first counts: "Кулеры для процессоров" are coolers.
std::optional<SheetRow> RowOfCategory(QStringView text);

// The row an item is found first for: its category's, else its model's
// ("Мышь Logitech M90" in a list without categories).
std::optional<SheetRow> RowOfItem(const PriceItem& item);
