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
// Cyrillic or Latin, "е" standing for "ё" too. Items whose category fits the
// kind of the row being filled come first; then the shortest model, which
// for words that must all match is the one closest to what was typed.

struct FoundItem {
    QString supplier;
    PriceItem item;

    bool operator==(const FoundItem&) const = default;
};

inline constexpr int CompletionLimit = 20;

// Words after this many are not looked for.
inline constexpr int MaxSearchWords = 8;

// Of a short beginning that thousands of items share, the first this many
// (in the order of the store) are ranked: ranking them all would cost more
// than a keystroke may.
inline constexpr int RankedCandidates = 2000;

// The FTS5 query for the typed text: each word a quoted prefix term, all
// required, over model and article; empty where nothing was typed but blanks
// and signs. Whatever is typed, nothing of it is read as query syntax.
QString WordsQuery(QStringView typed);

// The items for what was typed into the given row (0..23; none or a row
// without a kind: no kind first).
std::variant<QList<FoundItem>, QString> SearchPrices(PriceStore& store, QStringView typed,
                                                     std::optional<int> row,
                                                     int limit = CompletionLimit);
