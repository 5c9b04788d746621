#include "number_text.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int DoubleDigits = 15;
constexpr int SingleDigits = 7;

bool IsSkipped(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// A mantissa that overflows or underflows a double: its decimal magnitude
// decides between infinity and zero.
double OutOfRange(bool negative, int magnitude) {
    const double value = magnitude > 0 ? HUGE_VAL : 0.0;
    return negative ? -value : value;
}

// Non-finite values print the way the original platform printed them.
QString NonFiniteText(double value) {
    if (std::isnan(value))
        return QStringLiteral("-1.#IND");
    return value > 0 ? QStringLiteral(" 1.#INF") : QStringLiteral("-1.#INF");
}

template <typename Real> QString FormatNumber(Real value, int digits) {
    if (value == 0)
        return QStringLiteral(" 0");
    if (!std::isfinite(value))
        return NonFiniteText(value);
    char buffer[40];
    char* out = buffer;
    if (value > 0)
        *out++ = ' ';
    const auto result =
        std::to_chars(out, buffer + sizeof buffer, value, std::chars_format::general, digits);
    char* end = result.ptr;
    // "0.5" is written ".5", "-0.25" as "-.25".
    char* first = value < 0 ? out + 1 : out;
    if (first[0] == '0' && first + 1 < end && first[1] == '.') {
        std::copy(first + 1, end, first);
        --end;
    }
    for (char* p = out; p != end; ++p)
        if (*p == 'e')
            *p = 'E';
    return QString::fromLatin1(buffer, end - buffer);
}

// Rounds the decimal form of value with the given number of significant
// digits to two decimal places, halves away from zero.
std::optional<double> RoundDecimalForm(double value, int digits) {
    if (!std::isfinite(value))
        return value;
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, digits - 1);
    // buffer: d.ddd...e±XX
    char* exponentMark = std::find(buffer, result.ptr, 'e');
    const int exponent = std::atoi(exponentMark + 1);
    char mantissa[24] = {buffer[0]};
    std::copy(buffer + 2, exponentMark, mantissa + 1);
    const int kept = exponent + 1 + 2; // digits down to the hundredths
    double rounded = 0;
    if (kept >= digits) {
        std::from_chars(buffer, result.ptr, rounded);
    } else if (kept >= 0) {
        long long hundredths = 0;
        for (int i = 0; i < kept; ++i)
            hundredths = hundredths * 10 + (mantissa[i] - '0');
        if (mantissa[kept] >= '5')
            ++hundredths;
        rounded = static_cast<double>(hundredths) / 100.0;
    }
    if (rounded == 0)
        return std::nullopt;
    return value < 0 ? -rounded : rounded;
}

} // namespace

double TextToNumber(QStringView text) {
    std::string number;
    bool negative = false;
    bool seenSign = false, seenPoint = false, seenDigit = false, seenSignificant = false;
    int magnitude = 0; // decimal exponent of the first significant digit, plus one
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skip = [&] {
        while (i < n && IsSkipped(text[i].unicode()))
            ++i;
    };
    for (;; ++i) {
        skip();
        if (i >= n)
            break;
        const char16_t c = text[i].unicode();
        if ((c == u'+' || c == u'-') && !seenSign && !seenDigit && !seenPoint) {
            seenSign = true;
            negative = c == u'-';
        } else if (IsDigit(c)) {
            seenDigit = true;
            number.push_back(static_cast<char>(c));
            seenSignificant = seenSignificant || c != u'0';
            if (!seenPoint && seenSignificant)
                ++magnitude;
            else if (seenPoint && !seenSignificant)
                --magnitude;
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            number.push_back('.');
        } else {
            break;
        }
    }
    if (!seenDigit)
        return 0.0;
    skip();
    if (i < n) {
        const char16_t c = text[i].unicode();
        if (c == u'E' || c == u'e' || c == u'D' || c == u'd') {
            ++i;
            skip();
            bool negativeExponent = false;
            if (i < n && (text[i] == u'+' || text[i] == u'-')) {
                negativeExponent = text[i] == u'-';
                ++i;
            }
            long exponent = 0;
            for (skip(); i < n && IsDigit(text[i].unicode()); ++i, skip())
                exponent = std::min(exponent * 10 + (text[i].unicode() - u'0'), 100000L);
            if (negativeExponent)
                exponent = -exponent;
            number += 'e';
            number += std::to_string(exponent);
            magnitude += static_cast<int>(exponent);
        }
    }
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return OutOfRange(negative, magnitude);
    return negative ? -value : value;
}

QString NumberToText(double value) {
    return FormatNumber(value, DoubleDigits);
}
QString NumberToText(float value) {
    return FormatNumber(value, SingleDigits);
}

std::optional<double> TwoDecimals(double value) {
    return RoundDecimalForm(value, DoubleDigits);
}
std::optional<double> TwoDecimals(float value) {
    return RoundDecimalForm(value, SingleDigits);
}

double WholePart(double value) {
    return std::floor(value);
}

std::optional<qint16> RoundToInteger(double value) {
    const double rounded = std::nearbyint(value); // halves to even
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        return std::nullopt;
    return static_cast<qint16>(rounded);
}

QString DateText(QDate date) {
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        return date.toString(QStringLiteral("dd.MM.yyyy"));
    return locale.toString(date, QLocale::ShortFormat);
}

QString DateText() {
    return DateText(QDate::currentDate());
}

bool TextEquals(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool TextIsEmpty(QStringView text) {
    return text.isEmpty();
}

bool TextMatches(QStringView text, QStringView pattern) {
    const QString t = text.toString().toCaseFolded();
    const QString p = pattern.toString().toCaseFolded();
    // Greedy matching with one back-tracking point: the last "*" seen.
    qsizetype ti = 0, pi = 0, starP = -1, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == u'*') {
            starP = pi++;
            starT = ti;
        } else if (pi < p.size() && p[pi] == t[ti]) {
            ++pi;
            ++ti;
        } else if (starP >= 0) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == u'*')
        ++pi;
    return pi == p.size();
}
