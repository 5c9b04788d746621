#pragma once

#include "key_entry.h"
#include "price_sheet.h"
#include "totals.h"

#include <QMetaType>

// The sheets the quote tests export, filled the way the operator fills them.

Q_DECLARE_METATYPE(PriceSheet)

inline PriceSheet Typed(PriceSheet sheet, int row, const QString& model, Currency currency,
                        const QString& keys) {
    sheet.rows[row].model = model;
    EnterPrice(sheet, row, currency, keys);
    return sheet;
}

// Three rows typed in у.е. and in тенге at 150, three computers.
inline PriceSheet FilledSheet() {
    PriceSheet sheet = StartSheet();
    sheet.header.customer = QStringLiteral("ТОО «Алтын»");
    sheet.header.date = QStringLiteral("22.12.2026");
    sheet = Typed(sheet, 1, QStringLiteral("ASUS P5Q"), Currency::Ue, QStringLiteral("120.5"));
    sheet = Typed(sheet, 2, QStringLiteral("Intel Core 2 Duo E8400"), Currency::Tenge,
                  QStringLiteral("27000"));
    sheet = Typed(sheet, 18, QStringLiteral("Samsung 943N"), Currency::Ue, QStringLiteral("150"));
    ChangeQuantity(sheet, 3);
    return sheet;
}

// Texts a spreadsheet, a CSV or HTML could take for something else, and
// figures that are no plain numbers, as a configuration file may hold them.
inline PriceSheet OddSheet() {
    PriceSheet sheet = StartSheet();
    sheet.header = {QStringLiteral("ИП \"Рога; копыта\""), QStringLiteral("01.02.2027"),
                    QStringLiteral("512.5")};
    sheet.row(SheetRow::Motherboard).model = QStringLiteral("<b>Gigabyte</b> & \"Ко\"");
    sheet.row(SheetRow::Motherboard).price = {QStringLiteral(" .5"), QStringLiteral("1234.5")};
    sheet.row(SheetRow::Cooler).model = QStringLiteral("Zalman\nCNPS\t9700");
    sheet.row(SheetRow::Memory).model = QStringLiteral("=СУММ(A1:A9)");
    sheet.row(SheetRow::VideoCard).price = {QStringLiteral(" 1.#INF"), QStringLiteral(" 1.2E+07")};
    ComputeTotals(sheet);
    return sheet;
}
