#pragma once

#include "twips.h"

#include <array>

// Where every control of the main window stands, in twips within its frame
// (frames within the window's client area below the menu bar).
namespace MainLayout {

inline constexpr TwipsRect Window{3990, 2145, 8265, 7455}; // the client area
inline constexpr int StatusBarHeight = 255;                // the bottom of the client area

enum class Frame { Sheet, Buttons, Save, Computer, Quantity, Sum };

struct FrameRow {
    Frame frame;
    const char* name;
    TwipsRect rect;
    const char16_t* caption;
};
extern const std::array<FrameRow, 6> Frames;

// All of Frame1 "Комплектация".
TwipsRect Text1Rect(int index);  // 0..8
TwipsRect Combo2Rect(int index); // 0..95
// Frame2 "Компьютер в сборе".
TwipsRect Text2Rect(int index); // 1..18

enum class Button { Command1, Calc, Command3, Command4, Exit1 };
struct ButtonRow {
    Button button;
    const char* name;
    TwipsRect rect; // in Frame5
    const char16_t* toolTip;
    const char* icon;
};
extern const std::array<ButtonRow, 5> Buttons;

// ChkComp, ChkSbor, ChkKol in FrmSave.
struct CheckRow {
    const char* name;
    TwipsRect rect;
    const char16_t* caption;
};
extern const std::array<CheckRow, 3> Checks;

inline constexpr TwipsRect Text3{1020, 240, 435, 375}; // in Frame3
inline constexpr TwipsRect VScroll1{1560, 240, 315, 375};
extern const std::array<TwipsRect, 2> Text4; // in Frame4

} // namespace MainLayout
