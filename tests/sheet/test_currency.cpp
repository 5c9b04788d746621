#include "currency.h"

#include <QTest>

class TestCurrency : public QObject {
    Q_OBJECT

private slots:
    void conversion_data();
    void conversion();
    void typedTengeDigitsConvertStepByStep();
    void newRateAppliesOnlyToTheNextEdit();
    void indexOutsideThePriceColumnsChangesNothing();
};

// Row 2 throughout: у.е. cell 50, тенге cell 74.
void TestCurrency::conversion_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("partnerBefore");
    QTest::addColumn<QString>("partnerAfter");
    QTest::newRow("ue to tenge without rounding") << "150" << 50 << "12.34"
                                                  << "x"
                                                  << " 1851";
    QTest::newRow("a cent to tenge") << "150" << 50 << "0.01"
                                     << "x"
                                     << " 1.5";
    QTest::newRow("whole ue") << "150" << 50 << "7"
                              << "x"
                              << " 1050";
    QTest::newRow("leading blank converts") << "150" << 50 << " 150"
                                            << "x"
                                            << " 22500";
    QTest::newRow("blank alone is zero") << "150" << 50 << " "
                                         << "x"
                                         << " 0";
    QTest::newRow("empty ue empties tenge") << "150" << 50 << ""
                                            << " 900"
                                            << "";
    QTest::newRow("zero rate gives zero tenge") << "0" << 50 << "5"
                                                << "x"
                                                << " 0";
    QTest::newRow("rate with blanks and text") << " 150 тг" << 50 << "2"
                                               << "x"
                                               << " 300";
    QTest::newRow("tenge to ue") << "150" << 74 << "1851"
                                 << "x"
                                 << " 12.34";
    QTest::newRow("tenge to whole ue") << "150" << 74 << "150"
                                       << "x"
                                       << " 1";
    QTest::newRow("one tenge is a cent") << "150" << 74 << "1"
                                         << "x"
                                         << " .01";
    QTest::newRow("half cent rounds up") << "150" << 74 << "5"
                                         << "x"
                                         << " .03";
    QTest::newRow("empty tenge empties ue") << "150" << 74 << ""
                                            << " 6"
                                            << "";
    QTest::newRow("zero tenge fails") << "150" << 74 << "0"
                                      << " 6"
                                      << " 6";
    QTest::newRow("below half a cent fails") << "150" << 74 << "0.7"
                                             << " 6"
                                             << " 6";
    QTest::newRow("zero rate fails") << "0" << 74 << "900"
                                     << " 6"
                                     << " 6";
    QTest::newRow("empty rate fails") << "" << 74 << "900"
                                      << " 6"
                                      << " 6";
    QTest::newRow("text rate fails") << "курс" << 74 << "900"
                                     << " 6"
                                     << " 6";
    QTest::newRow("last row tenge") << "150" << 95 << "300"
                                    << "x"
                                    << " 2";
}

void TestCurrency::conversion() {
    QFETCH(QString, rate);
    QFETCH(int, source);
    QFETCH(QString, text);
    QFETCH(QString, partnerBefore);
    QFETCH(QString, partnerAfter);
    PriceSheet sheet;
    Initialise(sheet);
    sheet.Text1[5] = rate;
    const int partner = source <= 71 ? source + 24 : source - 24;
    sheet.Combo2[source] = text;
    sheet.Combo2[partner] = partnerBefore;
    const PriceSheet before = sheet;
    perevod(sheet, static_cast<std::uint8_t>(source));
    QCOMPARE(sheet.Combo2[partner], partnerAfter);
    // Only the partner cell may change.
    sheet.Combo2[partner] = partnerBefore;
    QVERIFY(sheet.Combo2 == before.Combo2 && sheet.Text1 == before.Text1);
}

void TestCurrency::typedTengeDigitsConvertStepByStep() {
    PriceSheet sheet;
    Initialise(sheet);
    const QStringList texts = {"1", "15", "150", "1500"};
    const QStringList partners = {" .01", " .1", " 1", " 10"};
    for (int i = 0; i < texts.size(); ++i) {
        sheet.Combo2[72] = texts[i];
        perevod(sheet, 72);
        QCOMPARE(sheet.Combo2[48], partners[i]);
    }
}

void TestCurrency::newRateAppliesOnlyToTheNextEdit() {
    PriceSheet sheet;
    Initialise(sheet);
    sheet.Combo2[48] = "10";
    perevod(sheet, 48);
    QCOMPARE(sheet.Combo2[72], QStringLiteral(" 1500"));
    sheet.Text1[5] = "160";
    QCOMPARE(sheet.Combo2[72], QStringLiteral(" 1500"));
    perevod(sheet, 48);
    QCOMPARE(sheet.Combo2[72], QStringLiteral(" 1600"));
}

void TestCurrency::indexOutsideThePriceColumnsChangesNothing() {
    PriceSheet sheet;
    Initialise(sheet);
    sheet.Combo2[47] = "model";
    const PriceSheet before = sheet;
    perevod(sheet, 47);
    perevod(sheet, 96);
    QVERIFY(sheet.Combo2 == before.Combo2);
}

QTEST_GUILESS_MAIN(TestCurrency)
#include "test_currency.moc"
