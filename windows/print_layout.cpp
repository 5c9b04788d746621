#include "print_layout.h"

#include <array>

namespace {

constexpr int FieldHeight = 225;

// A run of fields with consecutive indices, one below the other at a pitch.
struct FieldRun {
    int first, count, left, top, pitch, width, height = FieldHeight;
};

constexpr int PricePitch = 300;
constexpr int AssembledPitch = 360;

constexpr std::array<FieldRun, 22> FieldRuns{{
    {0, 1, 120, 120, 0, 2115},                  // "Покупатель"
    {1, 1, 2340, 120, 0, 3555},                 // customer
    {2, 1, 120, 420, 0, 2115},                  // "Дата"
    {3, 1, 2340, 420, 0, 2115},                 // date
    {4, 1, 4560, 420, 0, 615},                  // "Курс"
    {5, 1, 5280, 420, 0, 615},                  // rate
    {9, 24, 120, 720, PricePitch, 2115},        // category column
    {33, 24, 2340, 720, PricePitch, 2115},      // model column
    {57, 24, 4560, 720, PricePitch, 615},       // у.е. column
    {81, 24, 5280, 720, PricePitch, 615},       // тенге column
    {6, 1, 120, 7920, 0, 2115},                 // "ИТОГО"
    {7, 1, 3120, 7920, 0, 1335},                // total in у.е.
    {8, 1, 4560, 7920, 0, 1335},                // total in тенге
    {109, 5, 6060, 4620, AssembledPitch, 1995}, // assembled items
    {114, 5, 8160, 4620, AssembledPitch, 615},  // their у.е.
    {119, 5, 8880, 4620, AssembledPitch, 615},  // their тенге
    {124, 1, 6060, 6420, 0, 1995},              // "ИТОГО"
    {125, 1, 8160, 6420, 0, 615},               // assembled total in у.е.
    {126, 1, 8880, 6420, 0, 615},               // assembled total in тенге
    {QuantityField, 1, 7380, 7140, 0, 735, 465},
    {127, 1, 6060, 7740, 0, 1635}, // у.е. times the quantity
    {128, 1, 7800, 7740, 0, 1695}, // тенге times the quantity
}};

// A band rules the top of price row r and, 315 twips down, the top of the next.
constexpr TwipsRect RowBand(int row) {
    return {60, 660 + PricePitch * row, 5895, 315};
}

constexpr std::array<TwipsRect, 27> Rects{{
    {60, 60, 2235, 8115},     // Shape2: the left column
    {2280, 360, 2235, 7815},  // Shape3: the model column
    {4500, 360, 735, 7515},   // Shape4: the у.е. column
    {5220, 360, 735, 7515},   // Shape5: the тенге column
    {2280, 60, 3675, 315},    // Shape8: the customer
    {60, 360, 2235, 315},     // Shape12: "Дата"
    {4500, 7860, 1455, 315},  // Shape6: the тенге total
    RowBand(0),               // Shape13
    RowBand(2),               // Shape15
    RowBand(3),               // Shape16
    RowBand(5),               // Shape17
    RowBand(7),               // Shape18
    RowBand(9),               // Shape14
    RowBand(11),              // Shape21
    RowBand(13),              // Shape22
    RowBand(15),              // Shape20
    RowBand(17),              // Shape11
    RowBand(19),              // Shape9
    RowBand(21),              // Shape19
    RowBand(22),              // Shape10
    {6000, 4560, 3555, 1815}, // Shape27: the assembled computer
    {6000, 4920, 3555, 375},  // Shape24: its second row
    {6000, 5640, 3555, 375},  // Shape25: its fourth row
    {8100, 4560, 735, 2175},  // Shape23: its у.е. column
    {6000, 6360, 3555, 375},  // Shape26: its total row
    {7320, 7080, 855, 615},   // Shape1(3): the number of computers
    {6000, 7680, 3555, 375},  // Shape1(2): the totals for that number
}};

constexpr std::array<TwipsLine, 2> Lines{{
    {60, 7860, 4500, 7860},   // Line2: above the total row
    {7740, 8040, 7740, 7680}, // Line1: between the two quantity totals
}};

} // namespace

TwipsRect FieldRect(int index) {
    for (const FieldRun& run : FieldRuns) {
        const int step = index - run.first;
        if (step >= 0 && step < run.count) {
            return {run.left, run.top + run.pitch * step, run.width, run.height};
        }
    }
    return {};
}

std::span<const TwipsRect> FrameRects() {
    return Rects;
}
std::span<const TwipsLine> FrameLines() {
    return Lines;
}
