/*
 * Fills the first three rows of a new sheet with fixed texts whose prices and totals agree.
 */
#include "sample_sheet.h"

PriceSheet SampleSheet() {
    PriceSheet sheet = StartSheet();
    sheet.header.customer = QStringLiteral("ТОО «Алтын Дала»");
    sheet.header.date = QStringLiteral("22.12.2026");
    sheet.grandTotal = {QStringLiteral("438,50"), QStringLiteral("65775")};
    sheet.rows[0].model = QStringLiteral("Midi Tower ATX 300W");
    sheet.rows[1].model = LongModel;
    sheet.rows[2].model = QStringLiteral("Pentium 4 2,8 ГГц");
    // Nothing is summed here, so a changed price needs its totals changed by hand: 35 + 128,50 +
    // 275 = 438,50 and 5250 + 19275 + 41250 = 65775.
    sheet.rows[0].price = {QStringLiteral("35"), QStringLiteral("5250")};
    sheet.rows[1].price = {QStringLiteral("128,50"), QStringLiteral("19275")};
    sheet.rows[2].price = {QStringLiteral("275"), QStringLiteral("41250")};
    sheet.assembled[SummaryItem::SystemUnit] = {QStringLiteral("438,50"), QStringLiteral("65775")};
    sheet.assembled.total = {QStringLiteral("438,50"), QStringLiteral("65775")};
    sheet.quantity = 12;
    // Twelve times the totals above: 12 × 438,50 = 5262.
    sheet.quantityTotal = {QStringLiteral("5262"), QStringLiteral("789300")};
    return sheet;
}
