#include "main_layout.h"

#include "price_sheet.h"

namespace MainLayout {

const std::array<FrameRow, 6> Frames{{
    {Frame::Sheet, "Frame1", {0, 0, 5235, 7155}, u"Комплектация"},
    {Frame::Buttons, "Frame5", {5280, 0, 2955, 2115}, u"Упровляющие кнопки"},
    {Frame::Save, "FrmSave", {5280, 2160, 2955, 1275}, u"Сохранить"},
    {Frame::Computer, "Frame2", {5280, 3420, 2955, 2235}, u"Компьютер в сборе"},
    {Frame::Quantity, "Frame3", {5280, 5700, 2955, 735}, u"Количество компьютеров"},
    {Frame::Sum, "Frame4", {5280, 6480, 2955, 675}, u"Общая сумма"},
}};

namespace {

constexpr std::array<TwipsRect, 9> text1{{
    {120, 240, 1695, 285},  // "Покупатель"
    {1860, 240, 3255, 285}, // customer
    {120, 480, 1695, 285},  // "Дата"
    {1860, 480, 1935, 285}, // date
    {3840, 480, 495, 285},  // "Курс"
    {4320, 480, 795, 285},  // rate
    {120, 6720, 1695, 285}, // "ИТОГО"
    {1860, 6720, 2475, 285},
    {4380, 6720, 735, 285},
}};

struct ColumnRow {
    int left, width;
};
// Category, model, у.е., тенге.
constexpr std::array<ColumnRow, 4> sheetColumns{
    {{120, 1695}, {1860, 1935}, {3840, 495}, {4380, 735}}};
constexpr int sheetTop = 840;
constexpr int sheetPitch = 240;
// The original's drop-down cells were 315 high and overlapped their neighbours
// by 75; one-line fields that overlapped would hide each other's text, so each
// cell takes its row and shares one border line with the next.
constexpr int cellHeight = sheetPitch + TwipsPerPixel;

// Caption, у.е. and тенге columns; rows system unit .. UPS and the total.
constexpr std::array<ColumnRow, 3> computerColumns{{{60, 1395}, {1500, 615}, {2160, 675}}};
constexpr std::array<int, 6> computerTops{300, 600, 900, 1200, 1500, 1800};
constexpr int computerHeight = 285;

} // namespace

TwipsRect Text1Rect(int index) {
    return text1.at(index);
}

TwipsRect Combo2Rect(int index) {
    const ColumnRow column = sheetColumns.at(index / RowCount);
    return {column.left, sheetTop + sheetPitch * (index % RowCount), column.width, cellHeight};
}

// Text2(1..5) captions, (6..10) у.е., (11..15) тенге; the total row is
// Text2(16), (17), (18).
TwipsRect Text2Rect(int index) {
    const int column = index <= 15 ? (index - 1) / 5 : index - 16;
    const int row = index <= 15 ? (index - 1) % 5 : 5;
    const ColumnRow c = computerColumns.at(column);
    return {c.left, computerTops.at(row), c.width, computerHeight};
}

const std::array<ButtonRow, 5> Buttons{{
    {Button::Command1, "Command1", {180, 360, 735, 735}, u"Очистка полей", ":/icons/clear.xpm"},
    {Button::Calc, "calc", {1080, 360, 735, 735}, u"Запуск калькулятора", ":/icons/calc.xpm"},
    {Button::Command3,
     "Command3",
     {1980, 360, 735, 735},
     u"Распечатка данных",
     ":/icons/print.xpm"},
    {Button::Command4, "Command4", {180, 1200, 735, 735}, u"Сохранение данных", ":/icons/save.xpm"},
    {Button::Exit1, "Exit1", {1080, 1200, 735, 735}, u"Выход из программы", ":/icons/exit.xpm"},
}};

const std::array<CheckRow, 3> Checks{{
    {"ChkComp", {120, 240, 2715, 255}, u"Комплектация"},
    {"ChkSbor", {120, 540, 2715, 255}, u"Компьютер в сборе"},
    {"ChkKol", {120, 900, 2715, 255}, u"Количество компьютеров"},
}};

const std::array<TwipsRect, 2> Text4{{{120, 240, 1335, 285}, {1500, 240, 1335, 285}}};

} // namespace MainLayout
