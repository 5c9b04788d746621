/*
 * Builds a full price sheet from a report that may have been read only in part: what the report
 * lacks keeps its start value or comes from the settings.
 */
#include "report_sheet.h"

#include "totals.h"

#include <algorithm>

PriceSheet SheetOfReport(const ReadReport& report, const PriceSheet& settings) {
    PriceSheet sheet = StartSheet();
    sheet.reportOptions = settings.reportOptions;
    sheet.insertDate = settings.insertDate;
    sheet.header.rate = settings.header.rate;
    // Replaces the whole header, the settings' rate included; that rate stays only when the report
    // has no configuration section.
    if (report.sections.configuration)
        sheet.header = report.header;
    for (int row = 0; row < RowCount; ++row) {
        if (!report.rows[row])
            continue;
        ComponentRow& component = sheet.rows[row];
        const QString category = report.rows[row]->category;
        component.model = report.rows[row]->model;
        component.price = report.rows[row]->price;
        if (!component.price.ue.isEmpty())
            component.typed = Currency::Ue;
        else if (!component.price.tenge.isEmpty())
            component.typed = Currency::Tenge;
        SetCategoryText(sheet, row, category);
    }
    if (report.quantity)
        sheet.quantity = std::clamp(*report.quantity, MinQuantity, MaxQuantity);
    // Last, once rows, rate and quantity are set; the report's own grand total is not copied.
    ComputeTotals(sheet);
    return sheet;
}
