/*
 * Joins the cells of QuoteTable into semicolon-separated lines, encodes them as UTF-8 behind a
 * byte order mark and leaves the writing to ReplaceFile.
 */
#include "quote_csv.h"

#include "quote_content.h"
#include "replace_file.h"

#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The apostrophe is added before the quoting, so that it lands inside the quotes: =A;"B" becomes
// "'=A;""B""". Put in later, it would stand before the opening quote and break the field.
QString CsvField(const QuoteCell& cell) {
    const QString text = cell.isFigure ? cell.text : NoFormula(cell.text);
    static const QString Special = u";\"\r\n"_s;
    const bool quoted =
        std::any_of(text.begin(), text.end(), [](QChar c) { return Special.contains(c); });
    if (!quoted)
        return text;
    return u'"' + QString(text).replace(u"\""_s, u"\"\""_s) + u'"';
}

} // namespace

QByteArray QuoteCsv(const PriceSheet& sheet) {
    QString text;
    for (const QuoteCells& line : QuoteTable(QuoteOf(sheet))) {
        QStringList fields;
        for (const QuoteCell& cell : line)
            fields.append(CsvField(cell));
        text += fields.join(u';') + u"\r\n"_s;
    }
    return "\xEF\xBB\xBF" + text.toUtf8();
}

FileResult WriteQuoteCsv(const QString& path, const PriceSheet& sheet) {
    return ReplaceFile(path, QuoteCsv(sheet));
}
