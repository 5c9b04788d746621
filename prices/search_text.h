#pragma once

#include "sheet_rows.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// Text as the search compares it: "ё" is "е" (suppliers write both, and the
// index's tokenizer keeps them apart), and words are runs of letters and
// digits, as the index cuts them.

// The text with "ё" and "Ё" as "е" and "Е"; case is left to the index.
QString FoldedForSearch(QStringView text);

// Words typed after this many are not looked for.
inline constexpr int MaxSearchWords = 8;

// The words of the text, folded and in lower case: "Wi-Fi адаптер ёмкий" gives
// "wi", "fi", "адаптер", "емкий".
QStringList SearchWords(QStringView text);

// The words looked for in what was typed: its first MaxSearchWords words.
QStringList TypedWords(QStringView typed);

// The word the index keeps an item's row kind as, in a column of its own that
// typed words never reach: "row2" for the processors' row.
QString KindWordOfRow(SheetRow row);
