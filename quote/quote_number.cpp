/*
 * Decides by pattern whether a shown figure is a number, and turns it either into text with a
 * decimal comma or into a value with its count of decimal places.
 */
#include "quote_number.h"

#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The forms the number rules print: an optional minus, digits with at most one
// point, and for the exponent form "E+07".
const QRegularExpression PlainNumber(u"^-?(\\d+\\.?\\d*|\\.\\d+)$"_s);
const QRegularExpression AnyNumber(u"^-?(\\d+\\.?\\d*|\\.\\d+)(E[+-]?\\d+)?$"_s,
                                   QRegularExpression::CaseInsensitiveOption);

} // namespace

QString DecimalCommaText(const QString& shown) {
    const QString trimmed = shown.trimmed();
    if (!PlainNumber.match(trimmed).hasMatch())
        return shown;
    return QString(trimmed).replace(u'.', u',');
}

std::optional<ShownNumber> ReadShownNumber(const QString& shown) {
    const QString trimmed = shown.trimmed();
    const QRegularExpressionMatch match = AnyNumber.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // A figure can match the pattern and still overflow a double, as 1E+999 does.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const QString mantissa = match.captured(1);
    const qsizetype point = mantissa.indexOf(u'.');
    // Digits after the mantissa's point: 12.5 gives 4 - 2 - 1 = 1. An exponent shifts the point,
    // so 1.234568E+07 counts 0.
    const int decimals =
        match.capturedLength(2) > 0 || point < 0 ? 0 : int(mantissa.size() - point - 1);
    return ShownNumber{value, decimals};
}
