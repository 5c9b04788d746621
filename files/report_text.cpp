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

QString Dots(qsizetype count) {
    return QString(std::max<qsizetype>(count, 0), u'.');
}

// Every line, the last included, ends with CR LF.
QByteArray Encoded(const QStringList& lines) {
    return EncodeWindows1251(lines.join(u"\r\n"_s) + u"\r\n"_s);
}

QString RowLine(const PriceSheet& sheet, int row) {
    const auto cell = [&](Column column) { return sheet.Combo2[CellIndex(column, row)]; };
    return PadWithDots(cell(Column::Category), CategoryWidth) +
           PadWithDots(cell(Column::Model), ModelWidth) + PadWithDots(cell(Column::Ue), UeWidth) +
           PadWithDots(cell(Column::Tenge), TengeWidth);
}

QString GrandTotalLine(const PriceSheet& sheet) {
    const QString& ue = sheet.Text1[7];
    const QString& tenge = sheet.Text1[8];
    return u"Итого в у.е.: "_s + ue +
           Dots(GrandTotalsWidth - CharacterCount(ue) - CharacterCount(tenge)) +
           u"Итого в тенге: "_s + tenge;
}

} // namespace

QString PadWithDots(const QString& text, int width) {
    return text + Dots(width - CharacterCount(text));
}

QByteArray SaveComplect(const PriceSheet& sheet) {
    QStringList lines = {
        u"Покупатель: "_s + sheet.Text1[1],
        u"Дата: "_s + sheet.Text1[3] + u"     Курс: "_s + sheet.Text1[5],
    };
    for (int row = 0; row < RowCount; ++row)
        lines.append(RowLine(sheet, row));
    lines.append(GrandTotalLine(sheet));
    return Encoded(lines);
}

QByteArray SaveComp(const PriceSheet& sheet) {
    QStringList lines;
    for (int i = 1; i <= 5; ++i) {
        lines.append(PadWithDots(sheet.Text2[i], CaptionWidth) +
                     PadWithDots(sheet.Text2[i + 5], FigureUeWidth) +
                     PadWithDots(sheet.Text2[i + 10], FigureTengeWidth));
    }
    lines.append(QString());
    return Encoded(lines);
}

QByteArray SaveObsh(const PriceSheet& sheet) {
    return Encoded({
        u"Количество компьютеров: "_s + sheet.Text3,
        u"Сумма в у.е.: "_s + sheet.Text4[0],
        u"Сумма в тенге: "_s + sheet.Text4[1],
    });
}

QByteArray ComposeReport(const PriceSheet& sheet) {
    QByteArray report;
    if (sheet.ChkComp == CheckValue::Checked)
        report += SaveComplect(sheet);
    if (sheet.ChkSbor == CheckValue::Checked)
        report += SaveComp(sheet);
    if (sheet.ChkKol == CheckValue::Checked)
        report += SaveObsh(sheet);
    return report + "--END--\r\n\r\n";
}
