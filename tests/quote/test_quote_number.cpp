/*
 * Feeds shown number texts to DecimalCommaText and ReadShownNumber and compares both results with
 * the expected ones. Qt Test calls figuresGoIntoSpreadsheets once for each row that its _data
 * function adds, so a new case needs only a new row. Both functions get the same text, which
 * checks the comma form and the number read side by side.
 */
#include "quote_number.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestQuoteNumber : public QObject {
    Q_OBJECT

private slots:
    // decimals -1: no number for a spreadsheet.
    void figuresGoIntoSpreadsheets_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("csv");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");

        QTest::newRow("a whole number loses its blank")
            << u" 18075"_s << u"18075"_s << 18075.0 << 0;
        QTest::newRow("a decimal point becomes a comma") << u" 120.5"_s << u"120,5"_s << 120.5 << 1;
        QTest::newRow("a typed price has no blank") << u"0.125"_s << u"0,125"_s << 0.125 << 3;
        QTest::newRow("a fraction without its zero") << u"-.25"_s << u"-,25"_s << -0.25 << 2;
        QTest::newRow("a point typed last") << u"12."_s << u"12,"_s << 12.0 << 0;
        // Text and number part ways here: the text keeps its blank and its point, while the number
        // is read in full as 12345680 with no decimals.
        QTest::newRow("the exponent form stays as shown")
            << u" 1.234568E+07"_s << u" 1.234568E+07"_s << 12345680.0 << 0;
        QTest::newRow("infinity is no number") << u" 1.#INF"_s << u" 1.#INF"_s << 0.0 << -1;
        QTest::newRow("nor is the undefined value") << u"-1.#IND"_s << u"-1.#IND"_s << 0.0 << -1;
        QTest::newRow("an empty price is no number") << QString() << QString() << 0.0 << -1;
        QTest::newRow("two points make no number") << u"1.2.3"_s << u"1.2.3"_s << 0.0 << -1;
        QTest::newRow("a number with a word after it is a text")
            << u"150 тенге"_s << u"150 тенге"_s << 0.0 << -1;
        // A double ends near 1.8E+308, so 1E+400 has no finite value to return.
        QTest::newRow("an exponent past a double's range is no number")
            << u"1E+400"_s << u"1E+400"_s << 0.0 << -1;
    }

    void figuresGoIntoSpreadsheets() {
        QFETCH(QString, shown);
        QFETCH(QString, csv);
        QFETCH(double, value);
        QFETCH(int, decimals);
        QCOMPARE(DecimalCommaText(shown), csv);
        const std::optional<ShownNumber> read = ReadShownNumber(shown);
        // Rows with decimals -1 must give an empty optional, and their 0.0 is then never compared.
        QCOMPARE(read.has_value(), decimals >= 0);
        if (read) {
            QCOMPARE(read->value, value);
            QCOMPARE(read->decimals, decimals);
        }
    }
};

QTEST_GUILESS_MAIN(TestQuoteNumber)
#include "test_quote_number.moc"
