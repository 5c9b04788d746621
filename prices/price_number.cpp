#include "price_number.h"

#include <QString>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// Currency names and signs that may stand before or after the digits, in
// lower case and without blanks; longer ones first, so that "у.е." is taken
// whole rather than as "е.".
constexpr std::array CurrencyMarks = {
    QStringView(u"тенге"), QStringView(u"у.е."), QStringView(u"у.е"), QStringView(u"руб."),
    QStringView(u"руб"),   QStringView(u"usd"),  QStringView(u"kzt"), QStringView(u"eur"),
    QStringView(u"тг."),   QStringView(u"тг"),   QStringView(u"уе"),  QStringView(u"$"),
    QStringView(u"€"),     QStringView(u"₸"),    QStringView(u"₽"),
};

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// A blank between digits groups thousands only: the digits before the first
// such blank begin the number and are at most three, those after each blank
// are three. "100 200" is a hundred thousand and two hundred, "12 34 5" no
// number at all.
bool BlanksGroupThousands(QStringView text) {
    bool afterGroupingBlank = false;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        const qsizetype digits = i - start;
        qsizetype next = i;
        while (next < text.size() && text[next].isSpace())
            ++next;
        const bool groupingBlank = next > i && next < text.size() && IsDigit(text[next]);
        if (afterGroupingBlank && digits != 3)
            return false;
        const bool afterMark = start > 0 && (text[start - 1] == u'.' || text[start - 1] == u',');
        if (groupingBlank && !afterGroupingBlank && (digits > 3 || afterMark))
            return false;
        afterGroupingBlank = groupingBlank;
        i = next;
    }
    return true;
}

// A NUL or another control character is no part of a price a supplier wrote.
bool HasControl(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control && !c.isSpace();
    });
}

QString WithoutBlanks(QStringView text) {
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            compact += c;
    }
    return compact;
}

// Takes one currency mark off each end.
QStringView WithoutCurrency(QStringView text) {
    for (const QStringView mark : CurrencyMarks) {
        if (text.startsWith(mark)) {
            text = text.mid(mark.size());
            break;
        }
    }
    for (const QStringView mark : CurrencyMarks) {
        if (text.endsWith(mark)) {
            text.chop(mark.size());
            break;
        }
    }
    return text;
}

bool IsMinus(QChar c) {
    return c == u'-' || c == u'\u2212';
}

// Which point or comma is the decimal mark: of both kinds the last; of one
// kind a single one; none where they only group thousands ("1.234.567").
qsizetype DecimalMark(QStringView text) {
    const qsizetype points = text.count(u'.');
    const qsizetype commas = text.count(u',');
    if (points > 0 && commas > 0)
        return std::max(text.lastIndexOf(u'.'), text.lastIndexOf(u','));
    if (points == 1)
        return text.indexOf(u'.');
    if (commas == 1)
        return text.indexOf(u',');
    return -1;
}

bool AllDigits(QStringView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void AppendAscii(std::string& plain, QStringView digits) {
    for (const QChar c : digits)
        plain += static_cast<char>(c.unicode());
}

// The digits with a point as the decimal mark, or empty where the text is more
// than digits and marks, or where a mark groups anything but three digits.
std::string PlainDigits(QStringView text) {
    const qsizetype mark = DecimalMark(text);
    const QStringView whole = mark < 0 ? text : text.left(mark);
    const QStringView fraction = mark < 0 ? QStringView() : text.mid(mark + 1);
    std::string plain;
    qsizetype groupStart = 0;
    for (qsizetype i = 0; i <= whole.size(); ++i) {
        if (i < whole.size() && whole[i] != u'.' && whole[i] != u',')
            continue;
        const QStringView group = whole.mid(groupStart, i - groupStart);
        const bool fits = groupStart == 0
                              ? AllDigits(group) || (group.isEmpty() && i == whole.size())
                              : group.size() == 3 && AllDigits(group);
        if (!fits)
            return {};
        AppendAscii(plain, group);
        groupStart = i + 1;
    }
    if (!fraction.isEmpty()) {
        if (!AllDigits(fraction))
            return {};
        plain += '.';
        AppendAscii(plain, fraction);
    }
    return plain.find_first_of("0123456789") == std::string::npos ? std::string() : plain;
}

// A spreadsheet writes large and small numbers with an exponent: "1.5E3".
std::optional<double> ExponentNumber(QStringView text) {
    const qsizetype e = text.indexOf(u'E', 0, Qt::CaseInsensitive);
    if (e <= 0)
        return std::nullopt;
    std::string ascii;
    for (const QChar c : text) {
        if (c.unicode() > 127)
            return std::nullopt;
        ascii += static_cast<char>(c.unicode());
    }
    double value = 0;
    const char* end = ascii.data() + ascii.size();
    const auto [stop, error] = std::from_chars(ascii.data(), end, value);
    if (error != std::errc() || stop != end || ascii.find_first_of(".0123456789") != 0)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> ParsePrice(QStringView text) {
    if (HasControl(text) || !BlanksGroupThousands(text))
        return std::nullopt;
    const QString compact = WithoutBlanks(text).toLower();
    QStringView number = WithoutCurrency(compact);
    bool negative = false;
    if (!number.isEmpty() && (IsMinus(number.front()) || number.front() == u'+')) {
        negative = IsMinus(number.front());
        number = WithoutCurrency(number.mid(1));
    }
    std::optional<double> value = ExponentNumber(number);
    if (!value) {
        const std::string plain = PlainDigits(number);
        if (plain.empty())
            return std::nullopt;
        double parsed = 0;
        const char* end = plain.data() + plain.size();
        const auto [stop, error] = std::from_chars(plain.data(), end, parsed);
        if (error != std::errc() || stop != end)
            return std::nullopt;
        value = parsed;
    }
    if (!std::isfinite(*value))
        return std::nullopt;
    return negative ? -*value : *value;
}
