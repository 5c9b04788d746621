/*
 * Renders the lines of QuoteTable as tab-separated text and as an HTML table, and puts both into
 * one QMimeData, so that the pasting program can take the form it handles. In the text all lines
 * are treated alike; in HTML a line's position in the table decides its look.
 */
#include "quote_clipboard.h"

#include "quote_content.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// A whole run of breaks becomes one blank, so "A\r\n\tB" gives "A B" and cannot open a new cell or
// row. Figures skip NoFormula, since an apostrophe before "-5" would make it a text.
QString TabField(const QuoteCell& cell) {
    static const QRegularExpression Breaks(u"[\\t\\r\\n]+"_s);
    const QString text = QString(cell.text).replace(Breaks, u" "_s);
    return cell.isFigure ? text : NoFormula(text);
}

enum class HtmlLine { Cells, Captions, Total };
constexpr qsizetype CaptionsLine = 1; // after the header line (QuoteTable)

// The column captions are the table's head; the totals are set in bold.
QString HtmlRow(const QuoteCells& cells, HtmlLine kind) {
    const QString tag = kind == HtmlLine::Captions ? u"th"_s : u"td"_s;
    QString row = u"<tr>"_s;
    for (const QuoteCell& cell : cells) {
        const QString alignment = cell.isFigure ? u" align=\"right\""_s : QString();
        // Escaping comes before the line breaks are turned into tags; the other way round, the
        // tags themselves would be escaped and shown as text.
        QString text = cell.text.toHtmlEscaped().replace(u'\n', u"<br>"_s);
        if (kind == HtmlLine::Total && !text.isEmpty())
            text = u"<b>"_s + text + u"</b>"_s;
        row += u"<%1%2>%3</%1>"_s.arg(tag, alignment, text);
    }
    return row + u"</tr>\n"_s;
}

} // namespace

QString QuoteClipboardText(const PriceSheet& sheet) {
    QString text;
    for (const QuoteCells& line : QuoteTable(QuoteOf(sheet))) {
        QStringList fields;
        for (const QuoteCell& cell : line)
            fields.append(TabField(cell));
        text += fields.join(u'\t') + u'\n';
    }
    return text;
}

QString QuoteClipboardHtml(const PriceSheet& sheet) {
    const Quote quote = QuoteOf(sheet);
    const QList<QuoteCells> table = QuoteTable(quote);
    // Counted from the end, as the number of items varies: 2 leading lines, 5 items and 3 totals
    // make 10 lines, so the totals begin at index 7.
    const qsizetype firstTotal = table.size() - quote.totals.size();
    QString html = u"<html><head><meta charset=\"utf-8\"></head><body>\n<table border=\"1\" "
                   u"cellspacing=\"0\" cellpadding=\"3\">\n"_s;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const HtmlLine kind = i == CaptionsLine ? HtmlLine::Captions
                              : i >= firstTotal ? HtmlLine::Total
                                                : HtmlLine::Cells;
        html += HtmlRow(table[i], kind);
    }
    return html + u"</table>\n</body></html>\n"_s;
}

// The caller owns the result. QClipboard::setMimeData takes ownership, so the pointer must be
// released to it.
std::unique_ptr<QMimeData> QuoteMimeData(const PriceSheet& sheet) {
    auto data = std::make_unique<QMimeData>();
    data->setText(QuoteClipboardText(sheet));
    data->setHtml(QuoteClipboardHtml(sheet));
    return data;
}
