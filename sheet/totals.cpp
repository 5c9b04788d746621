#include "totals.h"

#include "number_text.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <numeric>
#include <span>

namespace {

float ToSingle(double value) {
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        return value > 0 ? HUGE_VALF : -HUGE_VALF;
    return static_cast<float>(value);
}

// The sums are single precision, as the program has always shown them: each
// addition is done in double and stored back into single before the next. From
// 10^7 on their seven digits lose whole tenge and turn to exponent form, so
// there the sum is taken again in double and shown with fifteen.
constexpr float FullDigitsFrom = 1e7f;

// How a sum is shown: у.е. to the cent, тенге cut to whole tenge, or as summed.
enum class Finish { Cents, WholeTenge, AsSummed };

// A non-zero у.е. sum is shown to the cent. A sum too small for a cent shows
// as 0 rather than stopping the recalculation with stale totals.
float Finished(float sum, Finish finish) {
    switch (finish) {
    case Finish::Cents:
        return sum == 0 ? sum : ToSingle(TwoDecimals(sum).value_or(0.0));
    case Finish::WholeTenge:
        return ToSingle(WholePart(sum));
    case Finish::AsSummed:
        break;
    }
    return sum;
}

// The whole tenge are cut from the sum as fifteen digits write it: a double
// sum of prices with cents can end a hair below a whole number, which a plain
// cut would take for the tenge below.
double Finished(double sum, Finish finish) {
    switch (finish) {
    case Finish::Cents:
        return sum == 0 ? sum : TwoDecimals(sum).value_or(0.0);
    case Finish::WholeTenge:
        return WholePart(TextToNumber(NumberToText(sum)));
    case Finish::AsSummed:
        break;
    }
    return sum;
}

// The text of a sum of addends whose single-precision sum is given. Single
// precision holds whole numbers only from 2^23 on, which neither finish
// changes, so the sum as it stands tells the side of 10^7 its text falls on.
QString SumText(float single, std::span<const double> addends, Finish finish) {
    if (!(std::fabs(single) >= FullDigitsFrom)) // NaN too keeps its text
        return NumberToText(Finished(single, finish));
    return NumberToText(Finished(std::accumulate(addends.begin(), addends.end(), 0.0), finish));
}

// A total of prices in both currencies: у.е. to the cent, тенге as given. The
// two sums share one loop so that their additions overlap.
Amount TotalOf(std::span<const double> ue, std::span<const double> tenge, Finish tengeFinish) {
    float ueSum = 0;
    float tengeSum = 0;
    for (std::size_t i = 0; i < ue.size(); ++i) {
        ueSum = ToSingle(double(ueSum) + ue[i]);
        tengeSum = ToSingle(double(tengeSum) + tenge[i]);
    }
    return {SumText(ueSum, ue, Finish::Cents), SumText(tengeSum, tenge, tengeFinish)};
}

// The rows that add to a line, in the sheet's order: read from the table once,
// when compiling, so that a keystroke pays nothing for it.
template <SummaryItem item>
constexpr auto RowsOf = [] {
    std::array<int, RowsIn(item)> rows{};
    std::size_t next = 0;
    for (const RowEntry& entry : RowTable::Rows) {
        if (entry.summary == item)
            rows[next++] = RowIndex(entry.row);
    }
    return rows;
}();

// A line of one row shows its price as it stands; the printer's, of the
// printer and its cable, their sum.
template <SummaryItem item> Amount LineOf(const PriceSheet& s) {
    static_assert(!RowsOf<item>.empty(), "every line of the summary has its rows");
    Amount line = s.rows[RowsOf<item>.front()].price;
    for (std::size_t i = 1; i < RowsOf<item>.size(); ++i) {
        const Amount& price = s.rows[RowsOf<item>[i]].price;
        line = {NumberToText(TextToNumber(line.ue) + TextToNumber(price.ue)),
                NumberToText(TextToNumber(line.tenge) + TextToNumber(price.tenge))};
    }
    return line;
}

struct Prices {
    std::array<double, RowCount> ue;
    std::array<double, RowCount> tenge;
};

void ComputeGrandTotal(PriceSheet& s, const Prices& prices) {
    s.grandTotal = TotalOf(prices.ue, prices.tenge, Finish::WholeTenge);
}

// The system unit is summed as the grand total is, over its rows in order.
Amount SystemUnitOf(const Prices& prices) {
    constexpr auto& rows = RowsOf<SummaryItem::SystemUnit>;
    std::array<double, rows.size()> ue;
    std::array<double, rows.size()> tenge;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ue[i] = prices.ue[rows[i]];
        tenge[i] = prices.tenge[rows[i]];
    }
    return TotalOf(ue, tenge, Finish::AsSummed);
}

void ComputeAssembled(PriceSheet& s, const Prices& prices) {
    AssembledComputer& a = s.assembled;
    static_assert(SummaryItemCount == 5, "each line of the summary is computed below");
    a[SummaryItem::SystemUnit] = SystemUnitOf(prices);
    a[SummaryItem::Monitor] = LineOf<SummaryItem::Monitor>(s);
    a[SummaryItem::Printer] = LineOf<SummaryItem::Printer>(s);
    a[SummaryItem::Scanner] = LineOf<SummaryItem::Scanner>(s);
    a[SummaryItem::Ups] = LineOf<SummaryItem::Ups>(s);

    std::array<double, SummaryItemCount> ue;
    std::array<double, SummaryItemCount> tenge;
    for (int i = 0; i < SummaryItemCount; ++i) {
        ue[i] = TextToNumber(a.items[i].ue);
        tenge[i] = TextToNumber(a.items[i].tenge);
    }
    a.total = TotalOf(ue, tenge, Finish::WholeTenge);
}

} // namespace

void ComputeTotals(PriceSheet& s) {
    // Each price is read once; the grand total and the system unit share them.
    Prices prices;
    for (int row = 0; row < RowCount; ++row) {
        prices.ue[row] = TextToNumber(s.rows[row].price.ue);
        prices.tenge[row] = TextToNumber(s.rows[row].price.tenge);
    }
    ComputeGrandTotal(s, prices);
    ComputeAssembled(s, prices);
    ComputeQuantityTotals(s);
}

void ComputeQuantityTotals(PriceSheet& s) {
    // Read from the assembled total's text, which holds every digit.
    const double quantity = s.quantity;
    s.quantityTotal = {NumberToText(TextToNumber(s.assembled.total.ue) * quantity),
                       NumberToText(TextToNumber(s.assembled.total.tenge) * quantity)};
}

void ChangeQuantity(PriceSheet& sheet, int quantity) {
    sheet.quantity = std::clamp(quantity, MinQuantity, MaxQuantity);
    ComputeQuantityTotals(sheet);
}
