#pragma once

#include <QList>
#include <QStringList>

// What a reader makes of a price list file: its rows of cell texts, each with
// the line (CSV) or row number (XLSX) it stands on, so that a problem can be
// named where the operator finds it. Rows without any text are left out.

struct SourceRow {
    int line = 0; // from 1
    QStringList cells;

    bool operator==(const SourceRow&) const = default;
};

using SourceRows = QList<SourceRow>;

// Cells past this column are not read: price lists have a few dozen columns,
// and a reference like "XFD1" must not make every row 16,384 cells long.
inline constexpr int MaxColumns = 256;

// A file with more cells than this is refused: a list of 100,000 lines of 20
// columns has 2,000,000, and a hostile file must not fill the memory.
inline constexpr qsizetype MaxCells = 10'000'000;
