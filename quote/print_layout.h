#pragma once

#include "sheet_field.h"
#include "twips.h"

#include <span>

// The print sheet's fixed layout, in twips like every form of the program.

inline constexpr int SheetWidth = 9645;
inline constexpr int SheetHeight = 8265;

// A field of the print sheet shows what the main window's field of the same
// kind shows. The price columns have a field for each row of the price sheet,
// the assembled-computer columns one for each summary item; every other kind
// has one field.

enum class FieldLook {
    Plain,        // the window's font, left-aligned
    LargeCentred, // 12-point bold, centred: the number of computers
};

// The fields of one kind, one below the other at a pitch: a column of the
// price sheet or of the assembled computer, or a single field.
struct FieldRun {
    FieldKind kind;
    int count;
    TwipsRect first;
    int pitch = 0; // twips from one field's top to the next one's
    FieldLook look = FieldLook::Plain;
};

// Every field, in keyboard order: one run for each kind.
std::span<const FieldRun> FieldRuns();

// The place of the field of that kind for that row or item; index must lie
// within the run.
TwipsRect FieldRect(const FieldRun& run, int index);
TwipsRect FieldRect(FieldKind kind, int index = 0);

inline constexpr TwipsRect PrintButtonRect{7980, 1800, 1215, 1080};
inline constexpr TwipsRect CancelButtonRect{6420, 1800, 1215, 1080};
// The logo covers both buttons, so the page shows it where the screen shows them.
inline constexpr TwipsRect LogoRect{6360, 780, 3000, 2580};

struct TwipsLine {
    int x1, y1, x2, y2;
};

// The frame ruled round the fields: outline rectangles and two lines.
std::span<const TwipsRect> FrameRects();
std::span<const TwipsLine> FrameLines();
