#include "number_text.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr int DoubleDigits = 15;
// Up to 15 digits, the mantissa is exact in a double.
constexpr int FastDigits = 15;
constexpr int MaxExactPower = 22; // 10^22 is the largest exact power of ten

constexpr std::array<double, MaxExactPower + 1> Pow10 = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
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

// A positive number's decimal form: significant digits without trailing zeros
// and the power of ten of the first digit.
struct DecimalForm {
    char digits[24];
    int count;
    int exponent;
};

// Reads the output of std::to_chars in scientific form: d[.ddd]e±XX.
DecimalForm ReadScientific(const char* first, const char* last) {
    DecimalForm form{};
    const char* mark = std::find(first, last, 'e');
    for (const char* p = first; p != mark; ++p)
        if (*p != '.')
            form.digits[form.count++] = *p;
    while (form.count > 1 && form.digits[form.count - 1] == '0')
        --form.count;
    const char* exponent = mark + 1;
    if (*exponent == '+')
        ++exponent;
    std::from_chars(exponent, last, form.exponent);
    return form;
}

// Powers of ten that are exact in an x87 extended double (64-bit mantissa).
constexpr std::array<long double, 28> Pow10Extended = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// The fast way to the rounded digits: one product with a power of ten in
// extended precision, whose error is far below the margin kept around a half.
// Gives up (false) where that margin or the precision is not there.
template <typename Real> bool ScaledDigits(Real magnitude, int precision, DecimalForm& form) {
    if constexpr (std::numeric_limits<long double>::digits < 64) {
        return false;
    } else {
        int exponent = int(std::floor(std::ilogb(magnitude) * 0.30102999566398));
        int scale = precision - 1 - exponent;
        const auto scaled = [&] {
            return scale >= 0 ? magnitude * Pow10Extended[scale]
                              : magnitude / Pow10Extended[-scale];
        };
        if (scale < -26 || scale > 27)
            return false;
        long double m = scaled();
        if (m >= Pow10Extended[precision]) { // the estimate was one decade low
            ++exponent;
            --scale;
            m = scaled();
        }
        auto whole = static_cast<std::uint64_t>(m);
        const long double fraction = m - whole;
        if (std::fabs(fraction - 0.5L) < 1e-3L)
            return false;
        if (fraction > 0.5L && ++whole == static_cast<std::uint64_t>(Pow10Extended[precision])) {
            whole /= 10;
            ++exponent;
        }
        form.count = precision;
        for (int i = precision - 1; i >= 0; --i, whole /= 10)
            form.digits[i] = char('0' + whole % 10);
        while (form.count > 1 && form.digits[form.count - 1] == '0')
            --form.count;
        form.exponent = exponent;
        return true;
    }
}

// The decimal form rounded to `precision` significant digits.
template <typename Real> DecimalForm DecimalDigits(Real magnitude, int precision) {
    DecimalForm form{};
    if (ScaledDigits(magnitude, precision, form))
        return form;
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, precision - 1);
    return ReadScientific(buffer, result.ptr);
}

// " 1851", "-.25", " 1.234568E+07": exponent form where the fixed one would
// need more digits than the precision, or below 0.0001.
template <typename Real> QString FormatNumber(Real value, int precision) {
    if (value == 0)
        return QStringLiteral(" 0");
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const DecimalForm form = DecimalDigits(std::fabs(value), precision);
    char text[48];
    int n = 0;
    text[n++] = value < 0 ? '-' : ' ';
    if (form.exponent < -4 || form.exponent >= precision) {
        text[n++] = form.digits[0];
        if (form.count > 1) {
            text[n++] = '.';
            for (int i = 1; i < form.count; ++i)
                text[n++] = form.digits[i];
        }
        text[n++] = 'E';
        text[n++] = form.exponent < 0 ? '-' : '+';
        const int exponent = std::abs(form.exponent);
        if (exponent < 10)
            text[n++] = '0';
        n = int(std::to_chars(text + n, text + sizeof text, exponent).ptr - text);
    } else if (form.exponent < 0) {
        text[n++] = '.';
        for (int i = -1; i > form.exponent; --i)
            text[n++] = '0';
        for (int i = 0; i < form.count; ++i)
            text[n++] = form.digits[i];
    } else {
        for (int i = 0; i <= form.exponent || i < form.count; ++i) {
            if (i == form.exponent + 1)
                text[n++] = '.';
            text[n++] = i < form.count ? form.digits[i] : '0';
        }
    }
    QString result(n, Qt::Uninitialized);
    std::copy(text, text + n, result.data());
    return result;
}

// Rounds the decimal form of value with the given number of significant
// digits to two decimal places, halves away from zero.
template <typename Real> std::optional<double> RoundDecimalForm(Real value, int precision) {
    if (!std::isfinite(value))
        return value;
    if (value == 0)
        return std::nullopt;
    const DecimalForm form = DecimalDigits(std::fabs(value), precision);
    const int kept = form.exponent + 1 + 2; // digits down to the hundredths
    double rounded = 0;
    if (kept > 17) {
        // Far beyond the cents: the decimal form itself.
        char text[48];
        std::copy(form.digits, form.digits + form.count, text);
        text[form.count] = 'e';
        const auto end = std::to_chars(text + form.count + 1, text + sizeof text,
                                       form.exponent - form.count + 1);
        std::from_chars(text, end.ptr, rounded);
    } else if (kept >= 0) {
        std::uint64_t hundredths = 0;
        for (int i = 0; i < kept; ++i)
            hundredths = hundredths * 10 + (i < form.count ? form.digits[i] - '0' : 0);
        if (kept < form.count && form.digits[kept] >= '5')
            ++hundredths;
        rounded = static_cast<double>(hundredths) / 100.0;
    }
    if (rounded == 0)
        return std::nullopt;
    return value < 0 ? -rounded : rounded;
}

} // namespace

namespace {

// Any text: the digits go through the standard library's exact conversion.
double ParseExactly(QStringView text) {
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

} // namespace

double TextToNumber(QStringView text) {
    // Most prices have a few digits: mantissa and power of ten are then both
    // exact doubles and one division or product rounds correctly.
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    const auto skip = [&] {
        while (p != end && IsSkipped(*p))
            ++p;
    };
    skip();
    bool negative = false;
    if (p != end && (*p == u'+' || *p == u'-'))
        negative = *p++ == u'-';
    std::uint64_t mantissa = 0;
    int digits = 0;
    int scale = 0; // value = mantissa / 10^-scale
    bool point = false;
    for (; p != end; ++p) {
        if (const unsigned digit = unsigned(*p) - u'0'; digit <= 9) {
            mantissa = mantissa * 10 + digit;
            ++digits;
            scale -= point;
        } else if (*p == u'.' && !point) {
            point = true;
        } else if (!IsSkipped(*p)) {
            break;
        }
    }
    if (digits == 0)
        return 0.0;
    const bool exponent = p != end && (*p == u'E' || *p == u'e' || *p == u'D' || *p == u'd');
    if (digits > FastDigits || exponent || scale < -MaxExactPower)
        return ParseExactly(text);
    const double magnitude = double(mantissa) / Pow10[-scale];
    return negative ? -magnitude : magnitude;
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
