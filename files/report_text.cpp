/*
 * Lays out a price sheet as dotted text columns and encodes them as report bytes. The section
 * functions build lists of lines, which one shared helper joins and encodes, so each section ends
 * with a line break and the next can be appended directly. Figures are printed as the sheet holds
 * them, so its totals must be up to date beforehand.
 */
#include "report_text.h"

#include "windows_1251.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Widths of the row lines' columns: category, model, у.е., тенге.
constexpr int CategoryWidth = 19;
constexpr int ModelWidth = 30;
constexpr int UeWidth = 7;
constexpr int TengeWidth = 10;
// The two grand totals and the full stops between them.
constexpr int GrandTotalsWidth = 37;
// Columns of the assembled-computer lines: caption, у.е., тенге.
constexpr int CaptionWidth = 15;
constexpr int FigureUeWidth = 10;
constexpr int FigureTengeWidth = 15;

// A negative count, from text wider than its column, gives no dots.
QString Dots(qsizetype count) {
    return QString(std::max<qsizetype>(count, 0), u'.');
}

// Every line, the last included, ends with CR LF.
QByteArray Encoded(const QStringList& lines) {
    return EncodeWindows1251(lines.join(u"\r\n"_s) + u"\r\n"_s);
}

// Texts that fit give 19 + 30 + 7 + 10 = 66 characters; a longer one pushes the later columns
// right.
QString RowLine(const ComponentRow& row) {
    return PadWithDots(row.category, CategoryWidth) + PadWithDots(row.model, ModelWidth) +
           PadWithDots(row.price.ue, UeWidth) + PadWithDots(row.price.tenge, TengeWidth);
}

// Figures and dots together fill 37 characters: "1200" and "540000" take 10, leaving 27 dots, so
// the line keeps its length until the figures outgrow that width.
QString GrandTotalLine(const Amount& total) {
    return u"Итого в у.е.: "_s + total.ue +
           Dots(GrandTotalsWidth - CharacterCount(total.ue) - CharacterCount(total.tenge)) +
           u"Итого в тенге: "_s + total.tenge;
}

QString SummaryLine(SummaryItem item, const Amount& figure) {
    return PadWithDots(SummaryCaption(item), CaptionWidth) + PadWithDots(figure.ue, FigureUeWidth) +
           PadWithDots(figure.tenge, FigureTengeWidth);
}

} // namespace

QString PadWithDots(const QString& text, int width) {
    return text + Dots(width - CharacterCount(text));
}

QByteArray ConfigurationSection(const PriceSheet& sheet) {
    const SheetHeader& header = sheet.header;
    QStringList lines = {
        u"Покупатель: "_s + header.customer,
        u"Дата: "_s + header.date + u"     Курс: "_s + header.rate,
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
    // The empty last item becomes a lone CR LF: a blank line closing the section.
    lines.append(QString());
    return Encoded(lines);
}

QByteArray QuantitySection(const PriceSheet& sheet) {
    return Encoded({
        u"Количество компьютеров: "_s + QuantityText(sheet),
        u"Сумма в у.е.: "_s + sheet.quantityTotal.ue,
        u"Сумма в тенге: "_s + sheet.quantityTotal.tenge,
    });
}

QByteArray ComposeReport(const PriceSheet& sheet) {
    const ReportOptions& options = sheet.reportOptions;
    QByteArray report;
    if (options.configuration == CheckValue::Checked)
        report += ConfigurationSection(sheet);
    if (options.assembled == CheckValue::Checked)
        report += AssembledSection(sheet);
    if (options.quantity == CheckValue::Checked)
        report += QuantitySection(sheet);
    // Added even when no section is checked, so a report is never empty.
    return report + "--END--\r\n\r\n";
}
