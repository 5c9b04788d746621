/*
 * Checks how the text of a price cell is read as a number. One table pairs each text with the
 * number expected or with an empty optional, and a single slot passes the text through ParsePrice
 * and compares. The rows that are read come first: marks, blanks, currency signs, exponents and
 * minus signs. The refused ones follow, so a new rule usually needs a row in both halves to show
 * where it ends.
 */
#include "price_number.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<double>)

using namespace Qt::StringLiterals;

class TestPriceNumber : public QObject {
    Q_OBJECT

private slots:
    void parsesPrices_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("price");

        // A refusal is an empty optional, which keeps it apart from a price of 0.0.
        const std::optional<double> none;
        QTest::newRow("whole number") << QStringLiteral("1234") << std::optional(1234.0);
        QTest::newRow("decimal point") << QStringLiteral("12.50") << std::optional(12.5);
        QTest::newRow("decimal comma") << QStringLiteral("12,50") << std::optional(12.5);
        QTest::newRow("blanks between the thousands")
            << QStringLiteral("1 234 567,50") << std::optional(1234567.5);
        QTest::newRow("non-breaking and narrow spaces between the thousands")
            << QStringLiteral("1\u00a0234\u202f567") << std::optional(1234567.0);
        // With both marks present the last one is the decimal mark: the commas group and the point
        // cuts off .25.
        QTest::newRow("commas for thousands, point for decimals")
            << QStringLiteral("1,234,567.25") << std::optional(1234567.25);
        QTest::newRow("points for thousands, comma for decimals")
            << QStringLiteral("1.234.567,25") << std::optional(1234567.25);
        // A decimal mark can stand only once, so a repeated one has to be grouping.
        QTest::newRow("several points alone group thousands")
            << QStringLiteral("1.234.567") << std::optional(1234567.0);
        QTest::newRow("blanks around") << QStringLiteral("  95,5\t") << std::optional(95.5);
        QTest::newRow("dollar sign before") << QStringLiteral("$12.99") << std::optional(12.99);
        QTest::newRow("tenge sign after") << QStringLiteral("15 000 ₸") << std::optional(15000.0);
        // The point closes the abbreviation and must not be taken for a decimal mark after 15 000.
        QTest::newRow("тг after") << QStringLiteral("15 000 тг.") << std::optional(15000.0);
        QTest::newRow("у.е. after") << QStringLiteral("120 у.е.") << std::optional(120.0);
        QTest::newRow("USD in capitals after") << QStringLiteral("120USD") << std::optional(120.0);
        QTest::newRow("a spreadsheet's exponent")
            << QStringLiteral("1.5E3") << std::optional(1500.0);
        QTest::newRow("a spreadsheet's small exponent")
            << QStringLiteral("2.5E-1") << std::optional(0.25);
        QTest::newRow("a fraction without its whole part")
            << QStringLiteral(",5") << std::optional(0.5);
        QTest::newRow("zero") << QStringLiteral("0") << std::optional(0.0);
        // The parser does not judge the sign; turning a negative price away is up to whoever calls
        // it.
        QTest::newRow("minus is kept for the caller")
            << QStringLiteral("-5") << std::optional(-5.0);
        QTest::newRow("the minus sign character")
            << QStringLiteral("\u221212,5") << std::optional(-12.5);
        QTest::newRow("minus after the currency") << QStringLiteral("$-3") << std::optional(-3.0);

        QTest::newRow("blanks group three digits after a group of two")
            << QStringLiteral("12 345") << std::optional(12345.0);
        QTest::newRow("blanks group three digits before the decimal comma")
            << QStringLiteral("1 234,50") << std::optional(1234.5);
        QTest::newRow("a no-break space groups three digits")
            << QStringLiteral("1\u00a0234,50") << std::optional(1234.5);
        // Two cells' worth of digits run together look the same as this: the text is read as one
        // number, 100200.
        QTest::newRow("groups of three after a group of three")
            << QStringLiteral("100 200") << std::optional(100200.0);
        QTest::newRow("a negative price grouped by blanks")
            << QStringLiteral("-1 234") << std::optional(-1234.0);
        QTest::newRow("blanks between the currency and the digits")
            << QStringLiteral("$ 1 234 ") << std::optional(1234.0);
        QTest::newRow("a tab around the digits") << QStringLiteral("\t95\n") << std::optional(95.0);

        QTest::newRow("blanks grouping two digits are no number")
            << QStringLiteral("12 34 5") << none;
        QTest::newRow("a blank before a group of four is no number")
            << QStringLiteral("1 2345") << none;
        // Once blanks group the digits, the first group may have one to three of them.
        QTest::newRow("a first group of four is no number") << QStringLiteral("1234 567") << none;
        QTest::newRow("a blank in the fraction is no number")
            << QStringLiteral("0,123 456") << none;
        QTest::newRow("a narrow space before two digits is no number")
            << QStringLiteral("1\u202f23") << none;
        // The literal carries its length, so the NUL stays inside the string instead of ending it.
        // The blank after \0 also matters: \02 would be a single character.
        QTest::newRow("a NUL between digits is no number") << u"1\0 2"_s << none;
        QTest::newRow("a NUL after the digits is no number") << u"12\0"_s << none;
        QTest::newRow("words are no number") << QStringLiteral("по запросу") << none;
        QTest::newRow("empty is no number") << QString() << none;
        QTest::newRow("blanks are no number") << QStringLiteral(" \u00a0") << none;
        QTest::newRow("a range is no number") << QStringLiteral("12-15") << none;
        QTest::newRow("a sign alone is no number") << QStringLiteral("-") << none;
        QTest::newRow("a currency alone is no number") << QStringLiteral("тг") << none;
        QTest::newRow("a mark alone is no number") << QStringLiteral(",") << none;
        // The middle group has two digits, so the points can be neither grouping nor a decimal
        // mark.
        QTest::newRow("thousands grouped by two are no number")
            << QStringLiteral("1.23.456") << none;
        QTest::newRow("a thousands mark before nothing is no number")
            << QStringLiteral("1,234,") << none;
        QTest::newRow("digits and letters are no number") << QStringLiteral("12abc") << none;
        QTest::newRow("two signs are no number") << QStringLiteral("--5") << none;
        QTest::newRow("infinity is no number") << QStringLiteral("inf") << none;
        // The largest double is about 1.8E308; an overflow must not come out as infinity.
        QTest::newRow("an exponent too large is no number") << QStringLiteral("1E999") << none;
        QTest::newRow("an exponent without digits is no number") << QStringLiteral("1E") << none;
    }

    void parsesPrices() {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, price);

        // Optionals are compared with ==, without the tolerance QCOMPARE gives plain doubles:
        // 12.99 must be read as exactly the double the compiler makes of it.
        QCOMPARE(ParsePrice(text), price);
    }
};

QTEST_GUILESS_MAIN(TestPriceNumber)
#include "test_price_number.moc"
