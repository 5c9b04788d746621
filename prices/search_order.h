#pragma once

#include "price_item.h"
#include "sheet_rows.h"

#include <QList>
#include <QStringView>
#include <optional>

// The order in which the items found for what was typed into a row of the
// sheet are offered, whichever store found them:
//  1. the items that hold every typed word as a whole word, then those that
//     hold some only as the beginning of a word;
//  2. within each, the items of the row's kind;
//  3. then the shorter model;
//  4. then the lower price in у.е. at the sheet's rate; тенге prices the rate
//     converts nothing of come after the others, by their figure;
//  5. then the model's text and the supplier, so that ties keep one order.
// The same article from several suppliers stands together where the first of
// them stands, the cheapest first.

// The groups of rules 1 and 2, in their order; without a kind row no item is
// of the kind.
enum class MatchGroup {
    WholeWordsOfKind,
    WholeWords,
    PrefixesOfKind,
    Prefixes,
};

// The row whose kind comes first for the row filled, given by its index: none
// for no row, a free row or an index out of the sheet.
std::optional<SheetRow> KindRow(std::optional<int> row);

// Puts the items found for the typed text in the given row into their order.
void RankFound(QList<FoundItem>& found, QStringView typed, std::optional<int> row, double rate);
