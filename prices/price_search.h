#pragma once

#include "price_item.h"
#include "price_store.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <variant>

// The completion of a model typed into a row of the sheet: every word typed
// is the beginning of a word of the item's model or article, in any case,
// Cyrillic or Latin, "е" standing for "ё" too. The items come in the order
// of search_order.h.

inline constexpr int CompletionLimit = 20;

// Of a short beginning that thousands of items share, the first this many
// of each group of the order (in the order of the store) are ranked: ranking
// them all would cost more than a keystroke may.
inline constexpr int RankedCandidates = 2000;

// The FTS5 query for the typed text: each word a quoted prefix term, all
// required, over model and article; empty where nothing was typed but blanks
// and signs. Whatever is typed, nothing of it is read as query syntax.
QString WordsQuery(QStringView typed);

// The items for what was typed into the row of that index (none or a row
// without a kind: no kind first), their prices ordered at the rate (тенге per
// у.е.; 0 converts nothing).
std::variant<QList<FoundItem>, QString> SearchPrices(PriceStore& store, QStringView typed,
                                                     std::optional<int> row,
                                                     int limit = CompletionLimit, double rate = 0);
