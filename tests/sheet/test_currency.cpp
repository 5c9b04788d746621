#include "currency.h"

#include <QTest>

Q_DECLARE_METATYPE(Currency)

class TestCurrency : public QObject {
    Q_OBJECT

private slots:
    void conversion_data();
    void conversion();
    void typedTengeDigitsConvertStepByStep();
    void newRateAppliesOnlyToTheNextEdit();
    void rowOutsideTheSheetChangesNothing();
};

// Row 2 unless said otherwise.
void TestCurrency::conversion_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("row");
    QTest::addColumn<Currency>("from");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("partnerBefore");
    QTest::addColumn<QString>("partnerAfter");
    QTest::addColumn<bool>("converted");
    const Currency ue = Currency::Ue;
    const Currency tenge = Currency::Tenge;
    QTest::newRow("ue to tenge without rounding") << "150" << 2 << ue << "12.34"
                                                  << "x"
                                                  << " 1851" << true;
    QTest::newRow("a cent to tenge") << "150" << 2 << ue << "0.01"
                                     << "x"
                                     << " 1.5" << true;
    QTest::newRow("whole ue") << "150" << 2 << ue << "7"
                              << "x"
                              << " 1050" << true;
    QTest::newRow("leading blank converts") << "150" << 2 << ue << " 150"
                                            << "x"
                                            << " 22500" << true;
    QTest::newRow("blank alone is zero") << "150" << 2 << ue << " "
                                         << "x"
                                         << " 0" << true;
    QTest::newRow("empty ue empties tenge") << "150" << 2 << ue << ""
                                            << " 900"
                                            << "" << true;
    QTest::newRow("zero rate gives zero tenge") << "0" << 2 << ue << "5"
                                                << "x"
                                                << " 0" << true;
    QTest::newRow("rate with blanks and text") << " 150 тг" << 2 << ue << "2"
                                               << "x"
                                               << " 300" << true;
    QTest::newRow("tenge to ue") << "150" << 2 << tenge << "1851"
                                 << "x"
                                 << " 12.34" << true;
    QTest::newRow("tenge to whole ue") << "150" << 2 << tenge << "150"
                                       << "x"
                                       << " 1" << true;
    QTest::newRow("one tenge is a cent") << "150" << 2 << tenge << "1"
                                         << "x"
                                         << " .01" << true;
    QTest::newRow("half cent rounds up") << "150" << 2 << tenge << "5"
                                         << "x"
                                         << " .03" << true;
    QTest::newRow("empty tenge empties ue") << "150" << 2 << tenge << ""
                                            << " 6"
                                            << "" << true;
    QTest::newRow("zero tenge fails") << "150" << 2 << tenge << "0"
                                      << " 6"
                                      << " 6" << false;
    QTest::newRow("below half a cent fails") << "150" << 2 << tenge << "0.7"
                                             << " 6"
                                             << " 6" << false;
    QTest::newRow("zero rate fails") << "0" << 2 << tenge << "900"
                                     << " 6"
                                     << " 6" << false;
    QTest::newRow("empty rate fails") << "" << 2 << tenge << "900"
                                      << " 6"
                                      << " 6" << false;
    QTest::newRow("text rate fails") << "курс" << 2 << tenge << "900"
                                     << " 6"
                                     << " 6" << false;
    QTest::newRow("last row tenge") << "150" << 23 << tenge << "300"
                                    << "x"
                                    << " 2" << true;
}

void TestCurrency::conversion() {
    QFETCH(QString, rate);
    QFETCH(int, row);
    QFETCH(Currency, from);
    QFETCH(QString, text);
    QFETCH(QString, partnerBefore);
    QFETCH(QString, partnerAfter);
    QFETCH(bool, converted);
    PriceSheet sheet = StartSheet();
    sheet.header.rate = rate;
    Amount& price = sheet.rows[row].price;
    price.in(from) = text;
    price.in(Other(from)) = partnerBefore;
    const PriceSheet before = sheet;
    QCOMPARE(ConvertPrice(sheet, row, from), converted);
    QCOMPARE(price.in(Other(from)), partnerAfter);
    // Only the partner may change.
    price.in(Other(from)) = partnerBefore;
    QVERIFY(sheet == before);
}

void TestCurrency::typedTengeDigitsConvertStepByStep() {
    PriceSheet sheet = StartSheet();
    const QStringList texts = {"1", "15", "150", "1500"};
    const QStringList partners = {" .01", " .1", " 1", " 10"};
    for (int i = 0; i < texts.size(); ++i) {
        sheet.rows[0].price.tenge = texts[i];
        ConvertPrice(sheet, 0, Currency::Tenge);
        QCOMPARE(sheet.rows[0].price.ue, partners[i]);
    }
}

void TestCurrency::newRateAppliesOnlyToTheNextEdit() {
    PriceSheet sheet = StartSheet();
    sheet.rows[0].price.ue = "10";
    ConvertPrice(sheet, 0, Currency::Ue);
    QCOMPARE(sheet.rows[0].price.tenge, QStringLiteral(" 1500"));
    sheet.header.rate = "160";
    QCOMPARE(sheet.rows[0].price.tenge, QStringLiteral(" 1500"));
    ConvertPrice(sheet, 0, Currency::Ue);
    QCOMPARE(sheet.rows[0].price.tenge, QStringLiteral(" 1600"));
}

void TestCurrency::rowOutsideTheSheetChangesNothing() {
    PriceSheet sheet = StartSheet();
    sheet.rows[23].model = "model";
    sheet.rows[23].price.ue = "10";
    sheet.rows[0].price.tenge = "300";
    const PriceSheet before = sheet;
    for (const Currency from : {Currency::Ue, Currency::Tenge}) {
        QVERIFY(!ConvertPrice(sheet, -1, from));
        QVERIFY(!ConvertPrice(sheet, RowCount, from));
    }
    QVERIFY(sheet == before);
}

QTEST_GUILESS_MAIN(TestCurrency)
#include "test_currency.moc"
