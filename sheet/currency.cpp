#include "currency.h"

#include "number_text.h"

bool ConvertPrice(PriceSheet& sheet, int row, Currency from) {
    if (row < 0 || row >= RowCount)
        return false;
    Amount& price = sheet.rows[row].price;
    const QString& source = price.in(from);
    QString& partner = price.in(Other(from));
    if (TextIsEmpty(source)) {
        partner.clear();
        return true;
    }
    const double rate = TextToNumber(sheet.header.rate);
    if (from == Currency::Ue) {
        partner = NumberToText(TextToNumber(source) * rate);
        return true;
    }
    if (rate == 0)
        return false;
    // Prices in у.е. are kept to the cent; an amount that rounds to nothing
    // leaves the у.е. price as it was.
    const auto ue = TwoDecimals(TextToNumber(source) / rate);
    if (!ue)
        return false;
    partner = NumberToText(*ue);
    return true;
}
