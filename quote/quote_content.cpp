/*
 * Turns a price sheet into a quote, and a quote into lines of cells. QuoteOf picks the filled rows
 * and adds the totals; QuoteTable puts the header and captions before them and marks each cell as
 * text or figure. Amounts travel as the shown text and are not calculated again.
 */
#include "quote_content.h"

#include "quote_number.h"
#include "sheet_field.h"

using namespace Qt::StringLiterals;

namespace {

QuoteCell Text(const QString& text) {
    return {text, false};
}

QuoteCell Figure(const QString& shown) {
    return {DecimalCommaText(shown), true};
}

// An item's detail is a model name, a total's is a count or empty, hence the flag.
QuoteCells LineCells(const QuoteLine& line, bool detailIsFigure) {
    return {Text(line.label), detailIsFigure ? Figure(line.detail) : Text(line.detail),
            Figure(line.figures.ue), Figure(line.figures.tenge)};
}

} // namespace

bool IsFilled(const ComponentRow& row) {
    // A category alone or mere blanks do not make a row filled.
    return !row.model.trimmed().isEmpty() || !row.price.ue.trimmed().isEmpty() ||
           !row.price.tenge.trimmed().isEmpty();
}

Quote QuoteOf(const PriceSheet& sheet) {
    Quote quote{sheet.header, {}, {}};
    for (const ComponentRow& row : sheet.rows) {
        if (IsFilled(row))
            quote.items.append({row.category, row.model, row.price});
    }
    quote.totals = {
        {TextOf(sheet, FieldKind::TotalCaption), QString(), sheet.grandTotal},
        {QuoteCaption::Assembled, QString(), sheet.assembled.total},
        {QuoteCaption::Quantity, TextOf(sheet, FieldKind::Quantity), sheet.quantityTotal},
    };
    return quote;
}

QList<QuoteCells> QuoteTable(const Quote& quote) {
    const SheetHeader& header = quote.header;
    // The header line has six cells, the others four.
    QList<QuoteCells> table = {
        {Text(Caption::Customer), Text(header.customer), Text(Caption::Date), Text(header.date),
         Text(Caption::Rate), Figure(header.rate)},
        {Text(QuoteCaption::Category), Text(QuoteCaption::Model), Text(QuoteCaption::Ue),
         Text(QuoteCaption::Tenge)},
    };
    for (const QuoteLine& item : quote.items)
        table.append(LineCells(item, false));
    for (const QuoteLine& total : quote.totals)
        table.append(LineCells(total, true));
    return table;
}

QString NoFormula(const QString& text) {
    static const QString FormulaStarts = u"=+-@"_s;
    // Only the first character decides: "=1+2" becomes "'=1+2". The empty check must come first,
    // since front() needs a character.
    if (!text.isEmpty() && FormulaStarts.contains(text.front()))
        return u'\'' + text;
    return text;
}
