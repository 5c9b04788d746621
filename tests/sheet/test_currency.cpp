/*
 * Checks how a price typed in one currency fills in the other on the same row of a price sheet.
 * Each test starts from StartSheet(), sets texts for the rate and the price, and calls
 * ConvertPrice(), which answers converted, failed or overflow. Only a conversion may write the
 * partner price; otherwise the sheet has to stay as it was. ConversionOverflow() tells beforehand
 * which number is too large, and conversion() checks that both functions agree. Prices are
 * compared as texts, so the leading blank and the missing zero in " .01" are part of what is
 * tested.
 */
#include "currency.h"

#include <QTest>

// Declared as meta types so that these values can travel through the QTest data columns and
// QFETCH.
Q_DECLARE_METATYPE(Currency)
Q_DECLARE_METATYPE(Conversion)
Q_DECLARE_METATYPE(Overflow)

class TestCurrency : public QObject {
    Q_OBJECT

private slots:
    void conversion_data();
    void conversion();
    void typedTengeDigitsConvertStepByStep();
    void newRateAppliesOnlyToTheNextEdit();
    void rowOutsideTheSheetChangesNothing();
    void overflowNamesTheNumber_data();
    void overflowNamesTheNumber();
};

// The processor row unless said otherwise.
void TestCurrency::conversion_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("row");
    QTest::addColumn<Currency>("from");
    // text is typed in the currency "from"; the partner columns hold the other currency. Rows that
    // write a result mostly start from "x", which can't be mistaken for one, while rows that must
    // not write start from " 6" and expect it back.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("partnerBefore");
    QTest::addColumn<QString>("partnerAfter");
    QTest::addColumn<Conversion>("conversion");
    constexpr int processor = RowIndex(SheetRow::Processor);
    constexpr int last = RowIndex(SheetRow::SecondFree);
    const Currency ue = Currency::Ue;
    const Currency tenge = Currency::Tenge;
    constexpr Conversion converted = Conversion::Converted;
    constexpr Conversion failed = Conversion::Failed;
    constexpr Conversion overflow = Conversion::Overflow;
    // 12.34 * 150 = 1851. Tenge are not rounded to whole numbers, as the 1.5 in the next row
    // shows.
    QTest::newRow("ue to tenge without rounding") << "150" << processor << ue << "12.34"
                                                  << "x"
                                                  << " 1851" << converted;
    QTest::newRow("a cent to tenge") << "150" << processor << ue << "0.01"
                                     << "x"
                                     << " 1.5" << converted;
    QTest::newRow("whole ue") << "150" << processor << ue << "7"
                              << "x"
                              << " 1050" << converted;
    // Results are written with a leading blank, so a price in that form must also be readable as
    // input.
    QTest::newRow("leading blank converts") << "150" << processor << ue << " 150"
                                            << "x"
                                            << " 22500" << converted;
    // A blank is read as the number 0 and gives " 0", whereas the empty text in the next row
    // clears the partner.
    QTest::newRow("blank alone is zero") << "150" << processor << ue << " "
                                         << "x"
                                         << " 0" << converted;
    QTest::newRow("empty ue empties tenge") << "150" << processor << ue << ""
                                            << " 900"
                                            << "" << converted;
    // Multiplying by a rate of 0 is allowed and gives 0. The other direction would divide by it
    // and fails, as a row further down shows.
    QTest::newRow("zero rate gives zero tenge") << "0" << processor << ue << "5"
                                                << "x"
                                                << " 0" << converted;
    // The number at the start of the rate counts and the text after it is ignored, so this rate is
    // 150.
    QTest::newRow("rate with blanks and text") << " 150 тг" << processor << ue << "2"
                                               << "x"
                                               << " 300" << converted;
    QTest::newRow("tenge to ue") << "150" << processor << tenge << "1851"
                                 << "x"
                                 << " 12.34" << converted;
    QTest::newRow("tenge to whole ue") << "150" << processor << tenge << "150"
                                       << "x"
                                       << " 1" << converted;
    // 1 / 150 = 0.0067, which rounds to .01. The у.е. are rounded to cents, unlike the tenge.
    QTest::newRow("one tenge is a cent") << "150" << processor << tenge << "1"
                                         << "x"
                                         << " .01" << converted;
    // 5 / 150 = 0.0333, which comes to .03.
    QTest::newRow("half cent rounds up") << "150" << processor << tenge << "5"
                                         << "x"
                                         << " .03" << converted;
    QTest::newRow("empty tenge empties ue") << "150" << processor << tenge << ""
                                            << " 6"
                                            << "" << converted;
    // A typed 0 is not the same as an empty text: it fails and leaves the partner alone instead of
    // clearing it.
    QTest::newRow("zero tenge fails") << "150" << processor << tenge << "0"
                                      << " 6"
                                      << " 6" << failed;
    // 0.7 / 150 = 0.00467 rounds to no cents at all, and a result of 0 у.е. counts as a failure.
    QTest::newRow("below half a cent fails") << "150" << processor << tenge << "0.7"
                                             << " 6"
                                             << " 6" << failed;
    QTest::newRow("zero rate fails") << "0" << processor << tenge << "900"
                                     << " 6"
                                     << " 6" << failed;
    // An empty rate, like the text in the next row, leaves nothing to divide by, so the answer is
    // the same as for a rate of 0.
    QTest::newRow("empty rate fails") << "" << processor << tenge << "900"
                                      << " 6"
                                      << " 6" << failed;
    QTest::newRow("text rate fails") << "курс" << processor << tenge << "900"
                                     << " 6"
                                     << " 6" << failed;
    QTest::newRow("last row tenge") << "150" << last << tenge << "300"
                                    << "x"
                                    << " 2" << converted;
    // No other price is ever computed from a number that overflowed.
    QTest::newRow("an infinite rate never multiplies") << "1e400" << processor << ue << "10"
                                                       << " 6"
                                                       << " 6" << overflow;
    // 1e400 is beyond a double and becomes infinity. 1500 divided by it would give a
    // harmless-looking 0, so the rate has to be checked before dividing.
    QTest::newRow("an infinite rate never divides, though the quotient would be 0")
        << "1e400" << processor << tenge << "1500"
        << " 6"
        << " 6" << overflow;
    QTest::newRow("a product beyond a double overflows") << "1e308" << processor << ue << "10"
                                                         << " 6"
                                                         << " 6" << overflow;
    // 1e13 * 100 = 10^15 reaches the limit exactly, and the limit itself is already too large. The
    // next row stays below it with 9.999 * 10^14.
    QTest::newRow("a product of 10^15 is no price") << "1e13" << processor << ue << "100"
                                                    << " 6"
                                                    << " 6" << overflow;
    QTest::newRow("a product just below 10^15 is one") << "1e13" << processor << ue << "99.99"
                                                       << "x"
                                                       << " 999900000000000" << converted;
    // 5 / 1e-300 = 5e300 still fits a double, so testing for infinity alone would not catch it;
    // the price limit does.
    QTest::newRow("a quotient by a tiny rate overflows") << "1e-300" << processor << tenge << "5"
                                                         << " 6"
                                                         << " 6" << overflow;
    // The typed price is held to the limit as well, although 10^15 / 150 alone would be an
    // ordinary double.
    QTest::newRow("a price of 10^15 itself is no price") << "150" << processor << tenge << " 1E+15"
                                                         << " 6"
                                                         << " 6" << overflow;
    QTest::newRow("a price beyond a double is no price")
        << "150" << processor << ue << QStringLiteral("9").repeated(400) << " 6"
        << " 6" << overflow;
    // The limit applies to the size of the number whatever its sign.
    QTest::newRow("a negative price beyond the limit is no price either")
        << "150" << processor << ue << "-1E+20"
        << " 6"
        << " 6" << overflow;
    // Prices in у.е. have a lower limit than the 10^15 for tenge: ten million is the first value
    // refused. The product, 1500000000 tenge, would be within bounds.
    QTest::newRow("ten million у.е. are no price") << "150" << 2 << ue << "10000000"
                                                   << " 6"
                                                   << " 6" << overflow;
    QTest::newRow("a у.е. price just below ten million is one") << "150" << 2 << ue << "9999999.99"
                                                                << "x"
                                                                << " 1499999998.5" << converted;
    // The typed number has sixteen digits. Rounded to fifteen it becomes 10000000, so the limit is
    // applied to the rounded value, not to the raw one.
    QTest::newRow("a у.е. price that fifteen digits round to ten million is none")
        << "150" << 2 << ue << "9999999.999999999"
        << " 6"
        << " 6" << overflow;
    // 1500000000 / 150 is exactly ten million у.е., so here the result breaks the limit and not
    // the typed price.
    QTest::newRow("тенге whose у.е. come to ten million overflow")
        << "150" << 2 << tenge << "1500000000"
        << " 6"
        << " 6" << overflow;
    // 1499999999 / 150 = 9999999.9933, which rounds to 9999999.99 and stays below the limit.
    QTest::newRow("тенге whose у.е. stay below ten million convert")
        << "150" << 2 << tenge << "1499999999"
        << "x"
        << " 9999999.99" << converted;
    // 0.0000001 * 150 = 0.000015, written with an exponent and still with the leading blank.
    QTest::newRow("a tiny у.е. price gives тенге in the exponent form")
        << "150" << 2 << ue << ".0000001"
        << "x"
        << " 1.5E-05" << converted;
    // An empty price is handled before the rate is looked at, so not even an infinite rate stops
    // it from clearing the partner.
    QTest::newRow("an empty price at an infinite rate empties the other")
        << "1e400" << processor << ue << ""
        << " 6"
        << "" << converted;
}

void TestCurrency::conversion() {
    QFETCH(QString, rate);
    QFETCH(int, row);
    QFETCH(Currency, from);
    QFETCH(QString, text);
    QFETCH(QString, partnerBefore);
    QFETCH(QString, partnerAfter);
    QFETCH(Conversion, conversion);
    PriceSheet sheet = StartSheet();
    sheet.header.rate = rate;
    Amount& price = sheet.rows[row].price;
    price.in(from) = text;
    price.in(Other(from)) = partnerBefore;
    // Taken after the texts are set, so the comparison at the end shows just what the conversion
    // changed.
    const PriceSheet before = sheet;
    // Asked before the conversion runs, while the sheet still holds the input. The two functions
    // must agree on whether there is an overflow in every row.
    QCOMPARE(ConversionOverflow(sheet, row, from) != Overflow::None,
             conversion == Conversion::Overflow);
    QCOMPARE(ConvertPrice(sheet, row, from), conversion);
    QCOMPARE(price.in(Other(from)), partnerAfter);
    // Only the partner may change.
    price.in(Other(from)) = partnerBefore;
    // With the partner put back, equality covers the typed text, the rate and the other rows.
    QVERIFY(sheet == before);
}

// Converts after each key as if 1500 were being typed: 1 / 150 rounds to .01, then 15 gives .1,
// 150 gives 1 and 1500 gives 10. Each step must replace the partner of the step before. The rate
// of 150 comes from StartSheet().
void TestCurrency::typedTengeDigitsConvertStepByStep() {
    PriceSheet sheet = StartSheet();
    const QStringList texts = {"1", "15", "150", "1500"};
    const QStringList partners = {" .01", " .1", " 1", " 10"};
    constexpr int row = RowIndex(SheetRow::Case);
    for (int i = 0; i < texts.size(); ++i) {
        sheet.rows[row].price.tenge = texts[i];
        ConvertPrice(sheet, row, Currency::Tenge);
        QCOMPARE(sheet.rows[row].price.ue, partners[i]);
    }
}

void TestCurrency::newRateAppliesOnlyToTheNextEdit() {
    PriceSheet sheet = StartSheet();
    constexpr int row = RowIndex(SheetRow::Case);
    sheet.rows[row].price.ue = "10";
    ConvertPrice(sheet, row, Currency::Ue);
    QCOMPARE(sheet.rows[row].price.tenge, QStringLiteral(" 1500"));
    // Changing the rate alone recalculates nothing; the old 1500 stays until the row is converted
    // again, which then gives 10 * 160 = 1600.
    sheet.header.rate = "160";
    QCOMPARE(sheet.rows[row].price.tenge, QStringLiteral(" 1500"));
    ConvertPrice(sheet, row, Currency::Ue);
    QCOMPARE(sheet.rows[row].price.tenge, QStringLiteral(" 1600"));
}

void TestCurrency::rowOutsideTheSheetChangesNothing() {
    PriceSheet sheet = StartSheet();
    // The last row and the case row are filled so that a row number wrongly moved to a neighbour
    // would have prices to convert and would show as a change.
    sheet.row(SheetRow::SecondFree).model = "model";
    sheet.row(SheetRow::SecondFree).price.ue = "10";
    sheet.row(SheetRow::Case).price.tenge = "300";
    const PriceSheet before = sheet;
    for (const Currency from : {Currency::Ue, Currency::Tenge}) {
        // -1 and RowCount are the nearest indexes outside the valid range of 0 to RowCount - 1.
        // Both must be refused before a row is accessed.
        QCOMPARE(ConvertPrice(sheet, -1, from), Conversion::Failed);
        QCOMPARE(ConvertPrice(sheet, RowCount, from), Conversion::Failed);
    }
    QVERIFY(sheet == before);
}

void TestCurrency::overflowNamesTheNumber_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<Currency>("from");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Overflow>("overflow");
    QTest::newRow("an infinite rate") << "1e400" << Currency::Ue << "10" << Overflow::Rate;
    // Here both numbers are too large, and the price is named first. The row above, with an
    // ordinary price, names the rate.
    QTest::newRow("a price too large at an infinite rate is the price's")
        << "1e400" << Currency::Ue << " 1E+15" << Overflow::Price;
    // The rate of 1e308 is still a finite double, so it is not blamed; the product of 1e309 is.
    QTest::newRow("a product too large") << "1e308" << Currency::Ue << "10" << Overflow::Result;
    QTest::newRow("a quotient by a tiny rate")
        << "1e-300" << Currency::Tenge << "5" << Overflow::Result;
    QTest::newRow("ten million у.е. typed are the price's")
        << "150" << Currency::Ue << "10000000" << Overflow::Price;
    // The same ten million у.е. as in the row above, but reached by dividing, so the result is
    // named and not the typed price.
    QTest::newRow("ten million у.е. from тенге are the result's")
        << "150" << Currency::Tenge << "1500000000" << Overflow::Result;
    // None does not promise that a conversion will succeed; it says only that no number was too
    // large.
    QTest::newRow("a rate of 0 is no overflow, the conversion just fails")
        << "0" << Currency::Tenge << "5" << Overflow::None;
    QTest::newRow("an empty price never overflows")
        << "1e400" << Currency::Ue << "" << Overflow::None;
}

void TestCurrency::overflowNamesTheNumber() {
    QFETCH(QString, rate);
    QFETCH(Currency, from);
    QFETCH(QString, text);
    QFETCH(Overflow, overflow);
    PriceSheet sheet = StartSheet();
    sheet.header.rate = rate;
    constexpr int row = RowIndex(SheetRow::Processor);
    sheet.rows[row].price.in(from) = text;
    // The sheet is only queried here. That ConvertPrice() reports an overflow in the same cases is
    // checked in conversion().
    QCOMPARE(ConversionOverflow(sheet, row, from), overflow);
}

// Runs with a QCoreApplication, so this test needs no display.
QTEST_GUILESS_MAIN(TestCurrency)
#include "test_currency.moc"
