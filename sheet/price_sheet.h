#pragma once

#include <QString>
#include <array>
#include <span>

// The price sheet: the program's whole state, held as field texts under the
// names the main window shows them by.

inline constexpr int RowCount = 24;
inline constexpr int CellCount = 4 * RowCount;

// Columns of Combo2: cell index = column * RowCount + row.
enum class Column { Category = 0, Model = 1, Ue = 2, Tenge = 3 };

constexpr int CellIndex(Column column, int row) {
    return static_cast<int>(column) * RowCount + row;
}
constexpr bool IsPriceCell(int cell) {
    return cell >= 48 && cell < CellCount;
}

// Values of the three report check boxes.
enum class CheckValue { Unchecked = 0, Checked = 1, Greyed = 2 };

// How the operator may change a cell of Combo2.
enum class CellEditing {
    Fixed,    // category text, read-only
    Choice,   // one of the row's choices, nothing else
    Free,     // any text
    KeyEntry, // price cells: built by key releases, not typed
};

struct PriceSheet {
    std::array<QString, CellCount> Combo2;
    std::array<QString, 9> Text1;  // header and grand totals
    std::array<QString, 19> Text2; // assembled computer, 1..18; [0] unused
    QString Text3;                 // number of computers
    std::array<QString, 2> Text4;  // totals for that number
    int VScroll1 = 1;
    CheckValue ChkComp = CheckValue::Checked;
    CheckValue ChkSbor = CheckValue::Unchecked;
    CheckValue ChkKol = CheckValue::Unchecked;
    bool cmdDate = true; // "Вставка даты"
    QString programFolder;
};

// Puts every field into its start state; the program folder is kept.
void Initialise(PriceSheet& sheet);

CellEditing EditingOf(int cell);

// The choices of a list row (7, 19, 20); empty for every other row.
std::span<const QString> ListChoices(int row);

// Shows the choice at that position in a list row; false when there is none.
bool SelectChoice(PriceSheet& sheet, int row, int position);

// The clear command: empties the free category rows, every model and price
// cell and the customer, recomputes the totals, and puts today's date into the
// date field when the date flag is set (else empties it).
void ClearSheet(PriceSheet& sheet);

// Writes an operator's text into a model cell or a free category cell, or a
// choice into a list row. Returns false, changing nothing, where the operator
// may not put that text.
bool SetCellText(PriceSheet& sheet, int cell, const QString& text);
