#include "totals.h"

#include "number_text.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

namespace {

// The running sums are single precision, as the program has always shown them:
// each addition is done in double and stored back into single before the next.
float ToSingle(double value) {
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        return value > 0 ? HUGE_VALF : -HUGE_VALF;
    return static_cast<float>(value);
}

struct Sums {
    float ue = 0;
    float tenge = 0;

    void add(double uePrice, double tengePrice) {
        ue = ToSingle(double(ue) + uePrice);
        tenge = ToSingle(double(tenge) + tengePrice);
    }
};

// A non-zero у.е. sum is shown to the cent. A sum too small for a cent shows
// as 0 rather than stopping the recalculation with stale totals.
float UeToCents(float sum) {
    if (sum == 0)
        return sum;
    return ToSingle(TwoDecimals(sum).value_or(0.0));
}

QString SumOfTwo(const QString& a, const QString& b) {
    return NumberToText(TextToNumber(a) + TextToNumber(b));
}

// Rows of the system unit, and the rows copied into the summary.
constexpr int LastSystemUnitRow = 16;
constexpr int UpsRow = 17;
constexpr int MonitorRow = 18;
constexpr int PrinterRow = 19;
constexpr int CableRow = 20;
constexpr int ScannerRow = 21;

struct Prices {
    std::array<double, RowCount> ue;
    std::array<double, RowCount> tenge;
};

void ComputeGrandTotal(PriceSheet& s, const Prices& prices) {
    Sums grand;
    for (int row = 0; row < RowCount; ++row)
        grand.add(prices.ue[row], prices.tenge[row]);
    s.grandTotal.ue = NumberToText(UeToCents(grand.ue));
    s.grandTotal.tenge = NumberToText(ToSingle(WholePart(grand.tenge)));
}

void ComputeAssembled(PriceSheet& s, const Prices& prices) {
    AssembledComputer& a = s.assembled;
    Sums systemUnit;
    for (int row = 0; row <= LastSystemUnitRow; ++row)
        systemUnit.add(prices.ue[row], prices.tenge[row]);
    a[SummaryItem::SystemUnit] = {NumberToText(UeToCents(systemUnit.ue)),
                                  NumberToText(systemUnit.tenge)};

    const auto& rows = s.rows;
    a[SummaryItem::Monitor] = rows[MonitorRow].price;
    a[SummaryItem::Printer] = {SumOfTwo(rows[PrinterRow].price.ue, rows[CableRow].price.ue),
                               SumOfTwo(rows[PrinterRow].price.tenge, rows[CableRow].price.tenge)};
    a[SummaryItem::Scanner] = rows[ScannerRow].price;
    a[SummaryItem::Ups] = rows[UpsRow].price;

    Sums assembled;
    for (const Amount& item : a.items)
        assembled.add(TextToNumber(item.ue), TextToNumber(item.tenge));
    a.total = {NumberToText(UeToCents(assembled.ue)),
               NumberToText(ToSingle(WholePart(assembled.tenge)))};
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
    const double quantity = s.quantity;
    s.quantityTotal = {NumberToText(TextToNumber(s.assembled.total.ue) * quantity),
                       NumberToText(TextToNumber(s.assembled.total.tenge) * quantity)};
}

void ChangeQuantity(PriceSheet& sheet, int quantity) {
    sheet.quantity = std::clamp(quantity, MinQuantity, MaxQuantity);
    ComputeQuantityTotals(sheet);
}
