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

} // namespace

void Schet(PriceSheet& s) {
    // Each price is read once; the grand total and the system unit share them.
    std::array<double, 2 * RowCount> prices;
    for (int i = 0; i < 2 * RowCount; ++i)
        prices[i] = TextToNumber(s.Combo2[48 + i]);

    Sums grand;
    for (int row = 0; row < RowCount; ++row)
        grand.add(prices[row], prices[RowCount + row]);
    s.Text1[7] = NumberToText(UeToCents(grand.ue));
    s.Text1[8] = NumberToText(ToSingle(WholePart(grand.tenge)));

    Sums systemUnit; // rows 0..16
    for (int row = 0; row <= 16; ++row)
        systemUnit.add(prices[row], prices[RowCount + row]);
    s.Text2[6] = NumberToText(UeToCents(systemUnit.ue));
    s.Text2[11] = NumberToText(systemUnit.tenge);

    s.Text2[7] = s.Combo2[66]; // monitor
    s.Text2[12] = s.Combo2[90];
    s.Text2[8] = SumOfTwo(s.Combo2[67], s.Combo2[68]); // printer and its cable
    s.Text2[13] = SumOfTwo(s.Combo2[91], s.Combo2[92]);
    s.Text2[9] = s.Combo2[69]; // scanner
    s.Text2[14] = s.Combo2[93];
    s.Text2[10] = s.Combo2[65]; // UPS
    s.Text2[15] = s.Combo2[89];

    Sums assembled;
    for (int i = 6; i <= 10; ++i)
        assembled.add(TextToNumber(s.Text2[i]), TextToNumber(s.Text2[i + 5]));
    s.Text2[17] = NumberToText(UeToCents(assembled.ue));
    s.Text2[18] = NumberToText(ToSingle(WholePart(assembled.tenge)));

    schet3(s);
}

void schet3(PriceSheet& s) {
    const double quantity = TextToNumber(s.Text3);
    s.Text4[0] = NumberToText(TextToNumber(s.Text2[17]) * quantity);
    s.Text4[1] = NumberToText(TextToNumber(s.Text2[18]) * quantity);
}

void ChangeQuantity(PriceSheet& sheet, int value) {
    sheet.VScroll1 = std::clamp(value, 1, 99);
    sheet.Text3 = QString::number(sheet.VScroll1);
    schet3(sheet);
}
