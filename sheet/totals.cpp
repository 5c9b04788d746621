#include "totals.h"

#include "number_text.h"

#include <algorithm>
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

    void add(const QString& ueText, const QString& tengeText) {
        ue = ToSingle(double(ue) + TextToNumber(ueText));
        tenge = ToSingle(double(tenge) + TextToNumber(tengeText));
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
    Sums grand;
    for (int i = 48; i <= 71; ++i)
        grand.add(s.Combo2[i], s.Combo2[i + RowCount]);
    s.Text1[7] = NumberToText(UeToCents(grand.ue));
    s.Text1[8] = NumberToText(ToSingle(WholePart(grand.tenge)));

    Sums systemUnit; // rows 0..16
    for (int i = 48; i <= 64; ++i)
        systemUnit.add(s.Combo2[i], s.Combo2[i + RowCount]);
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
        assembled.add(s.Text2[i], s.Text2[i + 5]);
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
