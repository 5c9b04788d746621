/*
 * Builds the report's bytes from a sheet without changing it. Each section gathers its lines as
 * text, fills the columns with full stops and passes them to Encoded, which ends every line with
 * CR LF and converts to Windows-1251. ComposeReport joins the checked sections and closes them
 * with the end marker. Totals are written as the sheet holds them, so they must be up to date
 * before the call.
 */
#include "report_text.h"

#include "report_format.h"
#include "windows_1251.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

QString Dots(qsizetype count) {
    // The count is negative when the texts are wider than their column; it then gives no full
    // stops.
    return QString(std::max<qsizetype>(count, 0), u'.');
}

// Every line, the last included, ends with CR LF.
QByteArray Encoded(const QStringList& lines) {
    return EncodeWindows1251(lines.join(u"\r\n"_s) + u"\r\n"_s);
}

// An empty row still gives a line, of full stops alone, so the rows after it keep their places.
QString RowLine(const ComponentRow& row) {
    return PadWithDots(row.category, ReportWidth::Category) +
           PadWithDots(row.model, ReportWidth::Model) + PadWithDots(row.price.ue, ReportWidth::Ue) +
           PadWithDots(row.price.tenge, ReportWidth::Tenge);
}

QString GrandTotalLine(const Amount& total) {
    // Both totals share one width, labels not counted: "100" and "45000" leave GrandTotals - 8
    // full stops between them.
    return ReportLabel::UeTotal + total.ue +
           Dots(ReportWidth::GrandTotals - CharacterCount(total.ue) - CharacterCount(total.tenge)) +
           ReportLabel::TengeTotal + total.tenge;
}

QString SummaryLine(SummaryItem item, const Amount& figure) {
    return PadWithDots(SummaryCaption(item), ReportWidth::Caption) +
           PadWithDots(figure.ue, ReportWidth::FigureUe) +
           PadWithDots(figure.tenge, ReportWidth::FigureTenge);
}

} // namespace

QString PadWithDots(const QString& text, int width) {
    // Counts characters, not UTF-16 units: a surrogate pair is encoded as one byte.
    return text + Dots(width - CharacterCount(text));
}

QByteArray ConfigurationSection(const PriceSheet& sheet) {
    const SheetHeader& header = sheet.header;
    QStringList lines = {
        ReportLabel::Customer + header.customer,
        ReportLabel::Date + header.date + ReportLabel::RateSeparator + header.rate,
    };
    for (const ComponentRow& row : sheet.rows)
        lines.append(RowLine(row));
    lines.append(GrandTotalLine(sheet.grandTotal));
    return Encoded(lines);
}

// The item lines only: the assembled total is shown, never reported.
QByteArray AssembledSection(const PriceSheet& sheet) {
    QStringList lines;
    for (int i = 0; i < SummaryItemCount; ++i) {
        const auto item = static_cast<SummaryItem>(i);
        lines.append(SummaryLine(item, sheet.assembled[item]));
    }
    // The empty last item becomes a blank line after the figures.
    lines.append(QString());
    return Encoded(lines);
}

QByteArray QuantitySection(const PriceSheet& sheet) {
    return Encoded({
        ReportLabel::Quantity + QuantityText(sheet),
        ReportLabel::QuantityUe + sheet.quantityTotal.ue,
        ReportLabel::QuantityTenge + sheet.quantityTotal.tenge,
    });
}

QByteArray ComposeReport(const PriceSheet& sheet) {
    const ReportOptions& options = sheet.reportOptions;
    QByteArray report;
    // With no option checked, only the end marker and its empty line are written.
    if (options.configuration == CheckValue::Checked)
        report += ConfigurationSection(sheet);
    if (options.assembled == CheckValue::Checked)
        report += AssembledSection(sheet);
    if (options.quantity == CheckValue::Checked)
        report += QuantitySection(sheet);
    return report + ReportLabel::End + "\r\n\r\n";
}
