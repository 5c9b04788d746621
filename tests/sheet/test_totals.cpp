#include "totals.h"

#include <QTest>

namespace {

PriceSheet FreshSheet() {
    PriceSheet sheet;
    Initialise(sheet);
    return sheet;
}

constexpr int Ue(int row) {
    return 48 + row;
}
constexpr int Tenge(int row) {
    return 72 + row;
}

} // namespace

class TestTotals : public QObject {
    Q_OBJECT

private slots:
    void emptySheet();
    void configuration_data();
    void configuration();
    void quantityTimesAssembledTotal();
    void quantityChangeRecomputesOnlyQuantityTotals_data();
    void quantityChangeRecomputesOnlyQuantityTotals();
    void sumTooSmallForACentCountsAsZero();
};

void TestTotals::emptySheet() {
    PriceSheet sheet = FreshSheet();
    Schet(sheet);
    for (const QString* total :
         {&sheet.Text1[7], &sheet.Text1[8], &sheet.Text2[6], &sheet.Text2[8], &sheet.Text2[11],
          &sheet.Text2[13], &sheet.Text2[17], &sheet.Text2[18], &sheet.Text4[0], &sheet.Text4[1]})
        QCOMPARE(*total, QStringLiteral(" 0"));
    for (int i : {7, 9, 10, 12, 14, 15})
        QVERIFY(sheet.Text2[i].isEmpty());
}

// Each row: prices by cell, then the expected text of each checked field.
using Prices = QList<QPair<int, QString>>;
using Fields = QMap<QString, QString>;

void TestTotals::configuration_data() {
    QTest::addColumn<Prices>("prices");
    QTest::addColumn<Fields>("expected");
    QTest::newRow("single-precision sum prints seven digits")
        << Prices{{Ue(0), "12.34"}, {Ue(1), "0.01"}, {Ue(2), "99.99"}}
        << Fields{{"Text1(7)", " 112.34"}, {"Text2(6)", " 112.34"}, {"Text2(17)", " 112.34"}};
    QTest::newRow("grand tenge total is cut, system unit is not")
        << Prices{{Tenge(3), "1234.5"}}
        << Fields{{"Text1(8)", " 1234"}, {"Text2(11)", " 1234.5"}, {"Text2(18)", " 1234"}};
    QTest::newRow("printer and cable add up, monitor is copied")
        << Prices{{Ue(19), "100"}, {Ue(20), "5"}, {Ue(18), " 12.5"}, {Tenge(18), "1875"}}
        << Fields{{"Text2(8)", " 105"},
                  {"Text2(7)", " 12.5"},
                  {"Text2(12)", "1875"},
                  {"Text2(17)", " 117.5"},
                  {"Text1(7)", " 117.5"}};
    QTest::newRow("scanner and UPS are copied as typed")
        << Prices{{Ue(21), "80."}, {Tenge(21), "12000"}, {Ue(17), "abc"}, {Tenge(17), "7"}}
        << Fields{{"Text2(9)", "80."},   {"Text2(14)", "12000"}, {"Text2(10)", "abc"},
                  {"Text2(15)", "7"},    {"Text2(17)", " 80"},   {"Text2(18)", " 12007"},
                  {"Text1(8)", " 12007"}};
    QTest::newRow("free rows count only in the grand total")
        << Prices{{Ue(22), "10"}, {Tenge(23), "3000"}, {Ue(0), "1"}}
        << Fields{{"Text1(7)", " 11"},
                  {"Text1(8)", " 3000"},
                  {"Text2(6)", " 1"},
                  {"Text2(17)", " 1"},
                  {"Text2(18)", " 0"}};
    QTest::newRow("system unit rows 0 to 16")
        << Prices{{Ue(16), "2"}, {Ue(17), "40"}, {Tenge(16), "300"}}
        << Fields{{"Text2(6)", " 2"},
                  {"Text2(11)", " 300"},
                  {"Text2(10)", "40"},
                  {"Text2(17)", " 42"},
                  {"Text2(18)", " 300"}};
    QTest::newRow("cents are rounded in the sums")
        << Prices{{Ue(0), "0.004"}, {Ue(1), "0.002"}}
        << Fields{{"Text1(7)", " .01"}, {"Text2(6)", " .01"}, {"Text2(17)", " .01"}};
    QTest::newRow("eight-digit sum in exponent form")
        << Prices{{Tenge(0), "12345678"}}
        << Fields{{"Text1(8)", " 1.234568E+07"}, {"Text2(11)", " 1.234568E+07"}};
}

void TestTotals::configuration() {
    QFETCH(Prices, prices);
    QFETCH(Fields, expected);
    PriceSheet sheet = FreshSheet();
    for (const auto& [cell, text] : prices)
        sheet.Combo2[cell] = text;
    Schet(sheet);
    const auto field = [&](const QString& name) -> const QString& {
        const int index = name.section('(', 1).chopped(1).toInt();
        return name.startsWith("Text1") ? sheet.Text1[index] : sheet.Text2[index];
    };
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(field(it.key()) == it.value(),
                 qPrintable(it.key() + " is «" + field(it.key()) + "», not «" + it.value() + "»"));
}

void TestTotals::quantityTimesAssembledTotal() {
    PriceSheet sheet = FreshSheet();
    sheet.Combo2[Ue(0)] = "12.34";
    sheet.Combo2[Ue(1)] = "0.01";
    sheet.Combo2[Ue(2)] = "99.99";
    sheet.Combo2[Tenge(0)] = "16851";
    Schet(sheet);
    ChangeQuantity(sheet, 3);
    QCOMPARE(sheet.Text3, QStringLiteral("3"));
    QCOMPARE(sheet.Text4[0], QStringLiteral(" 337.02"));
    QCOMPARE(sheet.Text4[1], QStringLiteral(" 50553"));
}

void TestTotals::quantityChangeRecomputesOnlyQuantityTotals_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("ueTotal");
    QTest::newRow("seven") << 7 << "7"
                           << " 70";
    QTest::newRow("upper limit") << 99 << "99"
                                 << " 990";
    QTest::newRow("above the limit") << 150 << "99"
                                     << " 990";
    QTest::newRow("below the limit") << 0 << "1"
                                     << " 10";
}

void TestTotals::quantityChangeRecomputesOnlyQuantityTotals() {
    QFETCH(int, value);
    QFETCH(QString, quantity);
    QFETCH(QString, ueTotal);
    PriceSheet sheet = FreshSheet();
    sheet.Combo2[Ue(0)] = "10";
    Schet(sheet);
    sheet.Combo2[Ue(1)] = "5"; // not yet totalled
    const PriceSheet before = sheet;
    ChangeQuantity(sheet, value);
    QCOMPARE(sheet.Text3, quantity);
    QCOMPARE(sheet.Text4[0], ueTotal);
    QVERIFY(sheet.Text1 == before.Text1);
    QVERIFY(sheet.Text2 == before.Text2);
}

// A system unit worth a tenth of a cent used to stop the recalculation there,
// so a later monitor price never reached the assembled total.
void TestTotals::sumTooSmallForACentCountsAsZero() {
    PriceSheet sheet = FreshSheet();
    sheet.Combo2[Ue(0)] = ".001";
    Schet(sheet);
    QCOMPARE(sheet.Text1[7], QStringLiteral(" 0"));
    QCOMPARE(sheet.Text2[6], QStringLiteral(" 0"));
    QCOMPARE(sheet.Text2[17], QStringLiteral(" 0"));
    sheet.Combo2[Ue(18)] = "100";
    Schet(sheet);
    QCOMPARE(sheet.Text1[7], QStringLiteral(" 100"));
    QCOMPARE(sheet.Text2[6], QStringLiteral(" 0"));
    QCOMPARE(sheet.Text2[7], QStringLiteral("100"));
    QCOMPARE(sheet.Text2[17], QStringLiteral(" 100"));
    QCOMPARE(sheet.Text4[0], QStringLiteral(" 100"));
}

QTEST_GUILESS_MAIN(TestTotals)
#include "test_totals.moc"
