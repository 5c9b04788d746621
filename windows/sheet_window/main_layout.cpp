#include "main_layout.h"

namespace MainLayout {

const std::array<FrameRow, FrameCount> Frames{{
    {Frame::Sheet, "sheetFrame", {0, 0, 5235, 7155}, u"Комплектация"},
    {Frame::Buttons, "buttonsFrame", {5280, 0, 2955, 2115}, u"Управляющие кнопки"},
    {Frame::Save, "saveFrame", {5280, 2160, 2955, 1275}, u"Сохранить"},
    {Frame::Computer, "computerFrame", {5280, 3420, 2955, 2235}, u"Компьютер в сборе"},
    {Frame::Quantity, "quantityFrame", {5280, 5700, 2955, 735}, u"Количество компьютеров"},
    {Frame::Sum, "sumFrame", {5280, 6480, 2955, 675}, u"Общая сумма"},
}};

namespace {

// By FieldKind. Each table below has exactly one entry for each value it is
// indexed by: a missing one would be an empty place, not a build error.
constexpr auto headerRects = std::to_array<TwipsRect>({
    {120, 240, 1695, 285},  // "Покупатель"
    {1860, 240, 3255, 285}, // customer
    {120, 480, 1695, 285},  // "Дата"
    {1860, 480, 1935, 285}, // date
    {3840, 480, 495, 285},  // "Курс"
    {4320, 480, 795, 285},  // rate
    {120, 6720, 1695, 285}, // "ИТОГО"
    {1860, 6720, 2475, 285},
    {4380, 6720, 735, 285},
});
static_assert(headerRects.size() == HeaderKindCount);

struct ColumnRow {
    int left, width;
};
// Category, model, у.е., тенге.
constexpr auto sheetColumns =
    std::to_array<ColumnRow>({{120, 1695}, {1860, 1935}, {3840, 495}, {4380, 735}});
static_assert(sheetColumns.size() == ColumnCount);
constexpr int sheetTop = 840;
constexpr int sheetPitch = 240;
// The original's drop-down cells were 315 high and overlapped their neighbours
// by 75; one-line fields that overlapped would hide each other's text, so each
// cell takes its row and shares one border line with the next.
constexpr int cellHeight = sheetPitch + TwipsPerPixel;

// Caption, у.е. and тенге columns; the items' lines and the total's.
constexpr auto computerColumns = std::to_array<ColumnRow>({{60, 1395}, {1500, 615}, {2160, 675}});
static_assert(computerColumns.size() == SummaryColumnCount);
constexpr auto computerTops = std::to_array({300, 600, 900, 1200, 1500, 1800});
static_assert(computerTops.size() == SummaryLineCount);
constexpr int computerHeight = 285;

} // namespace

TwipsRect HeaderRect(FieldKind kind) {
    return headerRects.at(static_cast<std::size_t>(kind));
}

TwipsRect CellRect(SheetCell cell) {
    const ColumnRow column = sheetColumns.at(static_cast<std::size_t>(cell.column));
    return {column.left, sheetTop + sheetPitch * cell.row, column.width, cellHeight};
}

TwipsRect SummaryRect(int line, SummaryColumn column) {
    const ColumnRow c = computerColumns.at(static_cast<std::size_t>(column));
    return {c.left, computerTops.at(line), c.width, computerHeight};
}

const std::array<ButtonRow, ButtonCount> Buttons{{
    {Button::Clear, "clearButton", {180, 360, 735, 735}, u"Очистка полей", ":/icons/clear.xpm"},
    {Button::Calculator,
     "calculatorButton",
     {1080, 360, 735, 735},
     u"Запуск калькулятора",
     ":/icons/calc.xpm"},
    {Button::Print,
     "printButton",
     {1980, 360, 735, 735},
     u"Распечатка данных",
     ":/icons/print.xpm"},
    {Button::Save, "saveButton", {180, 1200, 735, 735}, u"Сохранение данных", ":/icons/save.xpm"},
    {Button::Exit, "exitButton", {1080, 1200, 735, 735}, u"Выход из программы", ":/icons/exit.xpm"},
}};

const std::array<CheckRow, 3> Checks{{
    {"configurationOption", {120, 240, 2715, 255}, u"&Комплектация"},
    {"assembledOption", {120, 540, 2715, 255}, u"Ко&мпьютер в сборе"},
    {"quantityOption", {120, 900, 2715, 255}, u"Ко&личество компьютеров"},
}};

} // namespace MainLayout
