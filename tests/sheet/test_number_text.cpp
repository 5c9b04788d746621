/*
 * Checks the conversions between numbers and text, the rounding functions, the date text and the
 * comparison of texts, mostly against tables of expected values. Numbers are written with fifteen
 * digits for a double and seven for a float, and a random test compares that output with
 * std::to_chars. TwoDecimals and RoundToInteger return an optional, so their tables carry a column
 * saying whether the call fails, and the value is read only when there is one.
 */
#include "comma_locale.h"
#include "number_text.h"

#include <QTest>

#include <QRandomGenerator>

#include <charconv>
#include <cmath>
#include <limits>

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order of declaration, so this check comes before the
    // conversions.
    void runsUnderTheExpectedLocale();
    void textToNumber_data();
    void textToNumber();
    void numberToTextDouble_data();
    void numberToTextDouble();
    void numberToTextSingle_data();
    void numberToTextSingle();
    void numberToTextRoundsLikeTheExactConversion();
    void twoDecimals_data();
    void twoDecimals();
    void twoDecimalsSingle();
    void wholePart_data();
    void wholePart();
    void roundToInteger_data();
    void roundToInteger();
    void dateText();
    void textComparison_data();
    void textComparison();
    void textPatterns_data();
    void textPatterns();
};

void TestNumberText::runsUnderTheExpectedLocale() {
    VerifyExpectedDecimal();
}

// The reader takes the longest number at the start of the text and ignores what follows. It has no
// failure result: a text without a number gives 0.
void TestNumberText::textToNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty text") << "" << 0.0;
    QTest::newRow("leading blank") << " 1851" << 1851.0;
    QTest::newRow("no digit before the point") << " .01" << 0.01;
    QTest::newRow("point at the end") << "1." << 1.0;
    // The second point ends the number before any digit has been read, so the 5 is never reached.
    QTest::newRow("two points first") << "..5" << 0.0;
    // Blanks, tabs and line feeds are skipped wherever they stand, even between digits, so they do
    // not end the number.
    QTest::newRow("blank between digits") << "1 000" << 1000.0;
    QTest::newRow("blank before digits") << " 12 5" << 125.0;
    QTest::newRow("tab and line feed") << "\t1\n2" << 12.0;
    QTest::newRow("comma stops") << "12,5" << 12.0;
    QTest::newRow("letters stop") << "150abc" << 150.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("sign after blanks") << "  - 2.5" << -2.5;
    // Only one sign is accepted. The second one stops the reading before a digit, which gives 0.
    QTest::newRow("two signs") << "+-5" << 0.0;
    QTest::newRow("sign after digits stops") << "5-3" << 5.0;
    QTest::newRow("exponent E") << " 1.234568E+07" << 12345680.0;
    QTest::newRow("exponent d") << "2d3" << 2000.0;
    QTest::newRow("negative exponent") << "5e-2" << 0.05;
    // An exponent letter with no digits after it is dropped, and the number before it still
    // counts.
    QTest::newRow("exponent without digits") << "3E" << 3.0;
    QTest::newRow("exponent alone") << "E5" << 0.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("blank only") << " " << 0.0;
    QTest::newRow("leading zeros") << "007" << 7.0;
    // Leading zeros carry no value and must not use up the available precision.
    QTest::newRow("sixteen digits with leading zeros") << "0000000000000001.5" << 1.5;
    QTest::newRow("fifteen digits") << "123456789012.345" << 123456789012.345;
    QTest::newRow("long digit run") << "123456789012345678901234567890" << 1.2345678901234568e29;
    // Too large a number becomes infinity instead of an error, so callers have to check for it
    // themselves.
    QTest::newRow("overflow is infinite") << "9e999" << std::numeric_limits<double>::infinity();
    QTest::newRow("many digits overflow")
        << QString(400, u'9') << std::numeric_limits<double>::infinity();
    QTest::newRow("underflow is zero") << "1e-999" << 0.0;
    // The exponent alone exceeds the range of a double, but 0.0001e309 is 1e305, which fits. The
    // range has to be judged for the whole number.
    QTest::newRow("small mantissa, large exponent") << "0.0001e309" << 1e305;
    QTest::newRow("Cyrillic letter stops") << "12ю5" << 12.0;
}

void TestNumberText::textToNumber() {
    QFETCH(QString, text);
    QFETCH(double, value);
    // For doubles QCOMPARE accepts a relative difference of about 1 in 10^12, so the last bits are
    // not checked here. An expected 0 is matched only by 0.
    QCOMPARE(TextToNumber(text), value);
}

// The first place holds a minus or, for values that are not negative, a blank. The 0 before the
// point is left out, and so are trailing zeros.
void TestNumberText::numberToTextDouble_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << " 0";
    QTest::newRow("negative zero") << -0.0 << " 0";
    QTest::newRow("half") << 0.5 << " .5";
    QTest::newRow("negative below one") << -0.25 << "-.25";
    QTest::newRow("negative whole") << -3.0 << "-3";
    QTest::newRow("whole") << 1851.0 << " 1851";
    // Fifteen significant digits cut off the binary error a product like this can carry, so the
    // price reads as a whole number.
    QTest::newRow("product noise hidden") << 12.34 * 150 << " 1851";
    QTest::newRow("no trailing zeros") << 12.5 << " 12.5";
    QTest::newRow("a third") << 1.0 / 3 << " .333333333333333";
    QTest::newRow("cent at rate") << 0.01 * 150 << " 1.5";
    QTest::newRow("fifteen digits") << 123456789012345.0 << " 123456789012345";
    // A whole number needing more than fifteen digits moves to the exponent form and is rounded:
    // ...123456 ends as ...12346E+15.
    QTest::newRow("sixteen digits use exponent") << 1234567890123456.0 << " 1.23456789012346E+15";
    QTest::newRow("small number") << 0.001 << " .001";
    QTest::newRow("very small number") << 0.00001 << " 1E-05";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << " 1.#INF";
    QTest::newRow("negative infinity") << -std::numeric_limits<double>::infinity() << "-1.#INF";
    QTest::newRow("not a number") << std::nan("") << "-1.#IND";
}

void TestNumberText::numberToTextDouble() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberToText(value), text);
}

void TestNumberText::numberToTextSingle_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("a third") << 1.0f / 3 << " .3333333";
    // The casts round to single precision after each addition, as a running sum kept in a float
    // would be. Seven digits hide the error this leaves.
    QTest::newRow("sum above 112.34") << float(float(12.34f + 0.01) + 99.99) << " 112.34";
    QTest::newRow("seven digits") << 1234567.0f << " 1234567";
    QTest::newRow("eight digits use exponent") << 12345678.0f << " 1.234568E+07";
    QTest::newRow("half tenge") << 1234.5f << " 1234.5";
    QTest::newRow("zero") << 0.0f << " 0";
}

void TestNumberText::numberToTextSingle() {
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(NumberToText(value), text);
}

namespace {

// The plain way to the same text: the standard library's exactly rounded
// conversion, then the program's layout (leading blank, no "0" before the
// point, capital E).
template <typename Real> QString ReferenceText(Real value, int precision) {
    char buffer[64];
    // The general format chooses between plain and exponent notation by the precision, as printf
    // does with %g.
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision)
            .ptr;
    // to_chars writes no terminating zero, so the length has to come from the end pointer. toUpper
    // turns the e of an exponent into E.
    QString text = QString::fromLatin1(buffer, end - buffer).toUpper();
    // 0.5 becomes .5 and -0.25 becomes -.25. The minus must stay in front, so the second case
    // removes the character at index 1.
    if (text.startsWith("0."))
        text.remove(0, 1);
    else if (text.startsWith("-0."))
        text.remove(1, 1);
    return value < 0 ? text : ' ' + text;
}

double Pow10Of(int n) {
    return std::pow(10.0, n);
}

// The precision has to suit the type, 15 for double and 7 for float, because the type of value
// selects the NumberToText overload.
template <typename Real> void CompareWithReference(Real value, int precision) {
    QCOMPARE(NumberToText(value), ReferenceText(value, precision));
}

} // namespace

// The fast digit path must agree with exact rounding everywhere, halves and
// decade boundaries included.
void TestNumberText::numberToTextRoundsLikeTheExactConversion() {
    // The fixed seed gives the same values in each run, so a failure can be repeated.
    QRandomGenerator random(2004);
    for (int i = 0; i < 200000; ++i) {
        // Magnitudes lie between 1e-30 and 1e30, inside the range of a float, so the cast to float
        // below does not overflow.
        const double magnitude = std::pow(10.0, random.bounded(60.0) - 30);
        const double value = (random.bounded(2) ? -1 : 1) * random.generateDouble() * magnitude;
        CompareWithReference(value, 15);
        CompareWithReference(float(value), 7);
        // Short decimals, as prices are typed.
        const double price = double(random.bounded(100000000)) / Pow10Of(random.bounded(6));
        CompareWithReference(price, 15);
        CompareWithReference(float(price), 7);
    }
    for (double tie : {1000000000000002.5, 0.5, 12345675.0, 9999999.5, 99999995.0, 0.125})
        CompareWithReference(tie, 15);
    // 12345675 fits a float exactly and lies halfway between the seven-digit values 1.234567E+07
    // and 1.234568E+07, so it tests the tie itself.
    for (float tie : {12345675.0f, 9999999.5f, 99999995.0f, 0.0009765625f, 8589934592.0f})
        CompareWithReference(tie, 7);
}

// Halves are rounded away from zero. A value that would round to 0.00 gives no result at all, and
// rounded is then a mere filler.
void TestNumberText::twoDecimals_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<double>("rounded");
    QTest::newRow("half up in the third place") << 12.345 << false << 12.35;
    QTest::newRow("half a cent") << 0.005 << false << 0.01;
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
    // 2.67. Rounding its decimal form gives 2.68.
    QTest::newRow("decimal form, not binary") << 2.675 << false << 2.68;
    QTest::newRow("eighth") << 0.125 << false << 0.13;
    QTest::newRow("negative half away from zero") << -2.675 << false << -2.68;
    QTest::newRow("whole value") << 150.0 << false << 150.0;
    QTest::newRow("rate quotient") << 1851.0 / 150 << false << 12.34;
    QTest::newRow("large value kept") << 123456789012.345 << false << 123456789012.35;
    QTest::newRow("beyond fifteen digits") << 1.5e20 << false << 1.5e20;
    // 0.005 is the smallest positive amount that still gives a cent. 0.004 would become 0.00 and
    // therefore fails, as does zero itself.
    QTest::newRow("below half a cent fails") << 0.004 << true << 0.0;
    QTest::newRow("zero fails") << 0.0 << true << 0.0;
    QTest::newRow("tiny negative fails") << -0.0049 << true << 0.0;
    QTest::newRow("tiny value fails") << 1e-300 << true << 0.0;
}

void TestNumberText::twoDecimals() {
    QFETCH(double, value);
    QFETCH(bool, fails);
    QFETCH(double, rounded);
    const auto result = TwoDecimals(value);
    QCOMPARE(!result.has_value(), fails);
    if (result)
        QCOMPARE(*result, rounded);
}

// Single-precision sums round their seven-digit form, not their exact value.
void TestNumberText::twoDecimalsSingle() {
    const float sum = float(float(12.34f + 0.01) + 99.99);
    QCOMPARE(TwoDecimals(sum).value(), 112.34);
    QCOMPARE(TwoDecimals(0.125f).value(), 0.13);
    QVERIFY(!TwoDecimals(0.001f));
}

void TestNumberText::wholePart_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("whole");
    QTest::newRow("drops the fraction") << 1234.5 << 1234.0;
    QTest::newRow("whole stays") << 7.0 << 7.0;
    // Rounds towards minus infinity and does not simply cut off the fraction, which would give 0
    // here.
    QTest::newRow("negative rounds down") << -0.5 << -1.0;
}

void TestNumberText::wholePart() {
    QFETCH(double, value);
    QFETCH(double, whole);
    QCOMPARE(WholePart(value), whole);
}

// Halves go to the even neighbour, unlike in TwoDecimals. Results must lie between -32768 and
// 32767, and infinity and not-a-number give no result.
void TestNumberText::roundToInteger_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("rounded");
    QTest::newRow("half to even down") << 2.5 << false << 2;
    QTest::newRow("half to even up") << 3.5 << false << 4;
    QTest::newRow("one and a half") << 1.5 << false << 2;
    QTest::newRow("half to zero") << 0.5 << false << 0;
    QTest::newRow("negative half") << -2.5 << false << -2;
    QTest::newRow("upper limit") << 32767.0 << false << 32767;
    QTest::newRow("lower limit") << -32768.0 << false << -32768;
    // 32767.5 is a half whose even neighbour is 32768. The range therefore applies to the rounded
    // value, and the call fails.
    QTest::newRow("above the range") << 32767.5 << true << 0;
    QTest::newRow("below the range") << -32769.0 << true << 0;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << true << 0;
    QTest::newRow("not a number") << std::nan("") << true << 0;
}

void TestNumberText::roundToInteger() {
    QFETCH(double, value);
    QFETCH(bool, fails);
    QFETCH(int, rounded);
    const auto result = RoundToInteger(value);
    QCOMPARE(!result.has_value(), fails);
    if (result)
        QCOMPARE(int(*result), rounded);
}

void TestNumberText::dateText() {
    // Day 25 cannot be mistaken for a month, and January shows that the month is padded to two
    // digits.
    const QDate day(2004, 1, 25);
    // Both the C locale and Russian settings give day.month.year.
    const QLocale::Language language = QLocale::system().language();
    // The date form follows the system's settings, so under other languages the expected text does
    // not apply and the test is skipped.
    if (language != QLocale::C && language != QLocale::Russian)
        QSKIP("date form of another locale");
    QCOMPARE(DateText(day), QStringLiteral("25.01.2004"));
}

void TestNumberText::textComparison_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("Cyrillic case") << "Курс"
                                   << "КУРС" << true;
    QTest::newRow("Latin case") << "True"
                                << "true" << true;
    QTest::newRow("different words") << "Курс"
                                     << "Курсы" << false;
    QTest::newRow("empty equals empty") << ""
                                        << "" << true;
    QTest::newRow("blank is not empty") << " "
                                        << "" << false;
}

void TestNumberText::textComparison() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QCOMPARE(TextEquals(a, b), equal);
    // A text counts as empty only when it has no characters. A single blank is not empty, which
    // agrees with its row in the table.
    QCOMPARE(TextIsEmpty(a), a.isEmpty());
}

// The pattern must cover the whole text. A star stands for any run of characters, line breaks and
// the empty run included, and case is ignored.
void TestNumberText::textPatterns_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    QTest::newRow("key anywhere") << "\r\nкурс=175"
                                  << "*Курс*" << true;
    QTest::newRow("key in the value") << "ВДата Курс = 0"
                                      << "*Курс*" << true;
    QTest::newRow("key missing") << "Цвет = 7"
                                 << "*Курс*" << false;
    // The two first letters look alike but are different characters, and ignoring case does not
    // make them equal.
    QTest::newRow("Latin C is not Cyrillic С") << "CКомпьютер = 1"
                                               << "*СКомпьютер*" << false;
    QTest::newRow("star alone matches empty") << ""
                                              << "*" << true;
    QTest::newRow("pattern without star is equality") << "ИБП"
                                                      << "ибп" << true;
    // The second star has to run past the second X to reach the closing c, so a match may not
    // settle for the first letters that fit.
    QTest::newRow("back-tracking") << "aXbXc"
                                   << "*X*c" << true;
    // The b is found, but without a star after it the remaining c is not covered.
    QTest::newRow("suffix must match") << "abc"
                                       << "*b" << false;
}

void TestNumberText::textPatterns() {
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QCOMPARE(TextMatches(text, pattern), matches);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "test_number_text.moc"
