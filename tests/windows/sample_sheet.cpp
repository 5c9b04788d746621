/*
 * Builds the same filled-in sheet on each call: it takes the blank one from StartSheet() and
 * writes the customer, date, three priced rows and the totals into it. The amounts are ready-made
 * texts and nothing here adds them up, so they have to be kept in agreement by hand.
 */
#include "sample_sheet.h"

PriceSheet SampleSheet() {
    PriceSheet sheet = StartSheet();
    sheet.header.customer = QStringLiteral("ТОО «Алтын Дала»");
    sheet.header.date = QStringLiteral("22.12.2026");
    sheet.grandTotal = {QStringLiteral("438,50"), QStringLiteral("65775")};
    sheet.row(SheetRow::Case).model = QStringLiteral("Midi Tower ATX 300W");
    sheet.row(SheetRow::Motherboard).model = LongModel;
    sheet.row(SheetRow::Processor).model = QStringLiteral("Pentium 4 2,8 ГГц");
    // These rows sum to the totals: 35 + 128,50 + 275 = 438,50 and 5250 + 19275 + 41250 = 65775.
    sheet.row(SheetRow::Case).price = {QStringLiteral("35"), QStringLiteral("5250")};
    sheet.row(SheetRow::Motherboard).price = {QStringLiteral("128,50"), QStringLiteral("19275")};
    sheet.row(SheetRow::Processor).price = {QStringLiteral("275"), QStringLiteral("41250")};
    sheet.assembled[SummaryItem::SystemUnit] = {QStringLiteral("438,50"), QStringLiteral("65775")};
    sheet.assembled.total = {QStringLiteral("438,50"), QStringLiteral("65775")};
    // 438,50 × 12 = 5262 and 65775 × 12 = 789300.
    sheet.quantity = 12;
    sheet.quantityTotal = {QStringLiteral("5262"), QStringLiteral("789300")};
    return sheet;
}
