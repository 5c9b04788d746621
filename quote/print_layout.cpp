#include "print_layout.h"

#include "price_sheet.h"

#include <array>
#include <numeric>

namespace {

constexpr int FieldHeight = 225;
constexpr int PricePitch = 300;
constexpr int AssembledPitch = 360;
constexpr int FieldCount = 126;

using enum FieldKind;

// In keyboard order: the header and the configuration total, the four price
// columns, the assembled computer, the totals for the number of computers and
// that number last.
constexpr std::array<FieldRun, FieldKindCount> Runs{{
    {CustomerCaption, 1, {120, 120, 2115, FieldHeight}},
    {Customer, 1, {2340, 120, 3555, FieldHeight}},
    {DateCaption, 1, {120, 420, 2115, FieldHeight}},
    {Date, 1, {2340, 420, 2115, FieldHeight}},
    {RateCaption, 1, {4560, 420, 615, FieldHeight}},
    {Rate, 1, {5280, 420, 615, FieldHeight}},
    {TotalCaption, 1, {120, 7920, 2115, FieldHeight}},
    {TotalUe, 1, {3120, 7920, 1335, FieldHeight}},
    {TotalTenge, 1, {4560, 7920, 1335, FieldHeight}},
    {Category, RowCount, {120, 720, 2115, FieldHeight}, PricePitch},
    {Model, RowCount, {2340, 720, 2115, FieldHeight}, PricePitch},
    {PriceUe, RowCount, {4560, 720, 615, FieldHeight}, PricePitch},
    {PriceTenge, RowCount, {5280, 720, 615, FieldHeight}, PricePitch},
    {SummaryCaption, SummaryItemCount, {6060, 4620, 1995, FieldHeight}, AssembledPitch},
    {SummaryUe, SummaryItemCount, {8160, 4620, 615, FieldHeight}, AssembledPitch},
    {SummaryTenge, SummaryItemCount, {8880, 4620, 615, FieldHeight}, AssembledPitch},
    {AssembledTotalCaption, 1, {6060, 6420, 1995, FieldHeight}},
    {AssembledTotalUe, 1, {8160, 6420, 615, FieldHeight}},
    {AssembledTotalTenge, 1, {8880, 6420, 615, FieldHeight}},
    {QuantityTotalUe, 1, {6060, 7740, 1635, FieldHeight}},
    {QuantityTotalTenge, 1, {7800, 7740, 1695, FieldHeight}},
    {Quantity, 1, {7380, 7140, 735, 465}, 0, FieldLook::LargeCentred},
}};

// The page's 126 fields.
static_assert(std::accumulate(Runs.begin(), Runs.end(), 0, [](int sum, const FieldRun& run) {
                  return sum + run.count;
              }) == FieldCount);

// One run for each kind, in the order FieldKind names them, so that a kind
// finds its run by its value, with a field for each of the kind's.
constexpr bool RunsFollowTheKinds() {
    for (std::size_t at = 0; at < Runs.size(); ++at) {
        const auto kind = static_cast<FieldKind>(at);
        if (Runs[at].kind != kind || Runs[at].count != FieldCountOf(kind)) {
            return false;
        }
    }
    return Runs.size() == FieldKindCount;
}
static_assert(RunsFollowTheKinds());

const FieldRun& RunOf(FieldKind kind) {
    return Runs[static_cast<std::size_t>(kind)];
}

// A band rules the top of a price row and, 315 twips down, the top of the next.
constexpr TwipsRect RowBand(SheetRow row) {
    return {60, 660 + PricePitch * RowIndex(row), 5895, 315};
}

constexpr std::array<TwipsRect, 27> Rects{{
    {60, 60, 2235, 8115},    // the left column, the customer caption to the total's
    {2280, 360, 2235, 7815}, // the model column, the date to the total in у.е.
    {4500, 360, 735, 7515},  // the у.е. column with the rate caption
    {5220, 360, 735, 7515},  // the тенге column with the rate
    {2280, 60, 3675, 315},   // the customer
    {60, 360, 2235, 315},    // the date caption
    {4500, 7860, 1455, 315}, // the total in тенге
    // With the columns' own edges these rule off every price row.
    RowBand(SheetRow::Case),
    RowBand(SheetRow::Processor),
    RowBand(SheetRow::Cooler),
    RowBand(SheetRow::HardDisk),
    RowBand(SheetRow::OpticalDrive),
    RowBand(SheetRow::SoundCard),
    RowBand(SheetRow::Mouse),
    RowBand(SheetRow::MousePad),
    RowBand(SheetRow::NetworkCard),
    RowBand(SheetRow::Ups),
    RowBand(SheetRow::Printer),
    RowBand(SheetRow::Scanner),
    RowBand(SheetRow::FirstFree),
    {6000, 4560, 3555, 1815}, // the assembled computer's five items
    {6000, 4920, 3555, 375},  // its second item
    {6000, 5640, 3555, 375},  // its fourth item
    {8100, 4560, 735, 2175},  // its у.е. column, the total included
    {6000, 6360, 3555, 375},  // its total
    {7320, 7080, 855, 615},   // the number of computers
    {6000, 7680, 3555, 375},  // the totals for that number
}};

constexpr std::array<TwipsLine, 2> Lines{{
    {60, 7860, 4500, 7860},   // above the total row
    {7740, 8040, 7740, 7680}, // between the two totals for the number of computers
}};

} // namespace

std::span<const FieldRun> FieldRuns() {
    return Runs;
}

TwipsRect FieldRect(const FieldRun& run, int index) {
    return {run.first.left, run.first.top + run.pitch * index, run.first.width, run.first.height};
}

TwipsRect FieldRect(FieldKind kind, int index) {
    return FieldRect(RunOf(kind), index);
}

std::span<const TwipsRect> FrameRects() {
    return Rects;
}
std::span<const TwipsLine> FrameLines() {
    return Lines;
}
