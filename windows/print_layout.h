#pragma once

#include "twips.h"

#include <span>

// The print sheet's fixed layout, in twips like every form of the program.

inline constexpr int SheetWidth = 9645;
inline constexpr int SheetHeight = 8265;

// The sheet's fields are Text1(0..104) and Text1(109..129): 126 in all.
inline constexpr int LastField = 129;
inline constexpr int FieldCount = 126;
inline constexpr int QuantityField = 129;

constexpr bool IsSheetField(int index) {
    return (index >= 0 && index <= 104) || (index >= 109 && index <= LastField);
}

// The place of a field; index must satisfy IsSheetField.
TwipsRect FieldRect(int index);

inline constexpr TwipsRect PrintButtonRect{7980, 1800, 1215, 1080};  // Command1
inline constexpr TwipsRect CancelButtonRect{6420, 1800, 1215, 1080}; // Command2
inline constexpr TwipsRect LogoRect{6360, 780, 3000, 2580};          // ImgVelaro

struct TwipsLine {
    int x1, y1, x2, y2;
};

// The frame ruled round the fields: outline rectangles and two lines.
std::span<const TwipsRect> FrameRects();
std::span<const TwipsLine> FrameLines();
