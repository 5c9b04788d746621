#include "currency.h"

#include "number_text.h"

void perevod(PriceSheet& sheet, std::uint8_t Nomer) {
    if (!IsPriceCell(Nomer))
        return;
    const QString& source = sheet.Combo2[Nomer];
    const double rate = TextToNumber(sheet.Text1[5]);
    const bool fromUe = Nomer <= 71;
    QString& partner = sheet.Combo2[fromUe ? Nomer + RowCount : Nomer - RowCount];
    if (TextIsEmpty(source)) {
        partner.clear();
        return;
    }
    if (fromUe) {
        partner = NumberToText(TextToNumber(source) * rate);
        return;
    }
    if (rate == 0)
        return;
    // Prices in у.е. are kept to the cent; an amount that rounds to nothing
    // leaves the у.е. cell as it was.
    if (const auto ue = TwoDecimals(TextToNumber(source) / rate))
        partner = NumberToText(*ue);
}
