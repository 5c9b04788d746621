#include "sample_sheet.h"

PriceSheet SampleSheet() {
    PriceSheet sheet;
    Initialise(sheet);
    sheet.Text1[1] = QStringLiteral("ТОО «Алтын Дала»");
    sheet.Text1[3] = QStringLiteral("22.12.2026");
    sheet.Text1[7] = QStringLiteral("438,50");
    sheet.Text1[8] = QStringLiteral("65775");
    sheet.Combo2[CellIndex(Column::Model, 0)] = QStringLiteral("Midi Tower ATX 300W");
    sheet.Combo2[CellIndex(Column::Model, 1)] = LongModel;
    sheet.Combo2[CellIndex(Column::Model, 2)] = QStringLiteral("Pentium 4 2,8 ГГц");
    sheet.Combo2[CellIndex(Column::Ue, 0)] = QStringLiteral("35");
    sheet.Combo2[CellIndex(Column::Tenge, 0)] = QStringLiteral("5250");
    sheet.Combo2[CellIndex(Column::Ue, 1)] = QStringLiteral("128,50");
    sheet.Combo2[CellIndex(Column::Tenge, 1)] = QStringLiteral("19275");
    sheet.Combo2[CellIndex(Column::Ue, 2)] = QStringLiteral("275");
    sheet.Combo2[CellIndex(Column::Tenge, 2)] = QStringLiteral("41250");
    sheet.Text2[6] = QStringLiteral("438,50");
    sheet.Text2[11] = QStringLiteral("65775");
    sheet.Text2[17] = QStringLiteral("438,50");
    sheet.Text2[18] = QStringLiteral("65775");
    sheet.Text3 = QStringLiteral("12");
    sheet.Text4 = {QStringLiteral("5262"), QStringLiteral("789300")};
    return sheet;
}
