#pragma once

#include "key_entry.h"
#include "sheet_field.h"
#include "twips.h"

#include <array>

// Where every control of the main window stands, in twips within its frame
// (frames within the window's client area below the menu bar).
namespace MainLayout {

inline constexpr TwipsRect Window{3990, 2145, 8265, 7455}; // the client area
inline constexpr int StatusBarHeight = 255;                // the bottom of the client area

enum class Frame { Sheet, Buttons, Save, Computer, Quantity, Sum };
inline constexpr int FrameCount = static_cast<int>(Frame::Sum) + 1;

struct FrameRow {
    Frame frame;
    const char* name;
    TwipsRect rect;
    const char16_t* caption;
};
extern const std::array<FrameRow, FrameCount> Frames;

// The header and the grand totals, in the sheet's frame; kind is one of the
// first HeaderKindCount.
TwipsRect HeaderRect(FieldKind kind);

// A cell of the component grid, in the sheet's frame.
TwipsRect CellRect(SheetCell cell);

// The assembled computer's lines (its items, then the total) and columns.
enum class SummaryColumn { Caption, Ue, Tenge };
inline constexpr int SummaryColumnCount = static_cast<int>(SummaryColumn::Tenge) + 1;
inline constexpr int SummaryLineCount = SummaryItemCount + 1;
inline constexpr int SummaryTotalLine = SummaryItemCount;
TwipsRect SummaryRect(int line, SummaryColumn column);

enum class Button { Clear, Calculator, Print, Save, Exit };
inline constexpr int ButtonCount = static_cast<int>(Button::Exit) + 1;
struct ButtonRow {
    Button button;
    const char* name;
    TwipsRect rect; // in the buttons' frame
    const char16_t* toolTip;
    const char* icon;
};
extern const std::array<ButtonRow, ButtonCount> Buttons;

// The report options, in the save frame: configuration, assembled, quantity.
struct CheckRow {
    const char* name;
    TwipsRect rect;
    const char16_t* caption; // "&" before the mnemonic's letter
};
extern const std::array<CheckRow, 3> Checks;

inline constexpr TwipsRect Quantity{1020, 240, 435, 375}; // in the quantity frame
inline constexpr TwipsRect QuantityScroll{1560, 240, 315, 375};
inline constexpr TwipsRect QuantityTotalUe{120, 240, 1335, 285}; // in the sum frame
inline constexpr TwipsRect QuantityTotalTenge{1500, 240, 1335, 285};

} // namespace MainLayout
