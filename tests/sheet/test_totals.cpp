#include "totals.h"

#include <QTest>

namespace {

// The figures the totals write, by what they show.
enum class Figure { GrandTotal, SystemUnit, Monitor, Printer, Scanner, Ups, AssembledTotal };

const Amount& AmountOf(const PriceSheet& sheet, Figure figure) {
    switch (figure) {
    case Figure::GrandTotal:
        return sheet.grandTotal;
    case Figure::SystemUnit:
        return sheet.assembled[SummaryItem::SystemUnit];
    case Figure::Monitor:
        return sheet.assembled[SummaryItem::Monitor];
    case Figure::Printer:
        return sheet.assembled[SummaryItem::Printer];
    case Figure::Scanner:
        return sheet.assembled[SummaryItem::Scanner];
    case Figure::Ups:
        return sheet.assembled[SummaryItem::Ups];
    case Figure::AssembledTotal:
        return sheet.assembled.total;
    }
    Q_UNREACHABLE();
}

QString NameOf(Figure figure, Currency currency) {
    static const QStringList names = {"grand total", "system unit", "monitor",        "printer",
                                      "scanner",     "UPS",         "assembled total"};
    return names[int(figure)] + (currency == Currency::Ue ? " у.е." : " тенге");
}

struct Price {
    int row;
    Currency currency;
    QString text;
};

struct Expected {
    Figure figure;
    Currency currency;
    QString text;
};

} // namespace

Q_DECLARE_METATYPE(QList<Price>)
Q_DECLARE_METATYPE(QList<Expected>)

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
    PriceSheet sheet = StartSheet();
    ComputeTotals(sheet);
    const AssembledComputer& a = sheet.assembled;
    for (const QString& total :
         {sheet.grandTotal.ue, sheet.grandTotal.tenge, a[SummaryItem::SystemUnit].ue,
          a[SummaryItem::Printer].ue, a[SummaryItem::SystemUnit].tenge,
          a[SummaryItem::Printer].tenge, a.total.ue, a.total.tenge, sheet.quantityTotal.ue,
          sheet.quantityTotal.tenge})
        QCOMPARE(total, QStringLiteral(" 0"));
    for (SummaryItem copied : {SummaryItem::Monitor, SummaryItem::Scanner, SummaryItem::Ups})
        QVERIFY(a[copied].ue.isEmpty() && a[copied].tenge.isEmpty());
}

void TestTotals::configuration_data() {
    QTest::addColumn<QList<Price>>("prices");
    QTest::addColumn<QList<Expected>>("expected");
    using enum Figure;
    using enum Currency;
    QTest::newRow("single-precision sum prints seven digits")
        << QList<Price>{{0, Ue, "12.34"}, {1, Ue, "0.01"}, {2, Ue, "99.99"}}
        << QList<Expected>{{GrandTotal, Ue, " 112.34"},
                           {SystemUnit, Ue, " 112.34"},
                           {AssembledTotal, Ue, " 112.34"}};
    QTest::newRow("grand tenge total is cut, system unit is not")
        << QList<Price>{{3, Tenge, "1234.5"}}
        << QList<Expected>{{GrandTotal, Tenge, " 1234"},
                           {SystemUnit, Tenge, " 1234.5"},
                           {AssembledTotal, Tenge, " 1234"}};
    QTest::newRow("printer and cable add up, monitor is copied")
        << QList<Price>{{19, Ue, "100"}, {20, Ue, "5"}, {18, Ue, " 12.5"}, {18, Tenge, "1875"}}
        << QList<Expected>{{Printer, Ue, " 105"},
                           {Monitor, Ue, " 12.5"},
                           {Monitor, Tenge, "1875"},
                           {AssembledTotal, Ue, " 117.5"},
                           {GrandTotal, Ue, " 117.5"}};
    QTest::newRow("scanner and UPS are copied as typed")
        << QList<Price>{{21, Ue, "80."}, {21, Tenge, "12000"}, {17, Ue, "abc"}, {17, Tenge, "7"}}
        << QList<Expected>{{Scanner, Ue, "80."},
                           {Scanner, Tenge, "12000"},
                           {Ups, Ue, "abc"},
                           {Ups, Tenge, "7"},
                           {AssembledTotal, Ue, " 80"},
                           {AssembledTotal, Tenge, " 12007"},
                           {GrandTotal, Tenge, " 12007"}};
    QTest::newRow("free rows count only in the grand total")
        << QList<Price>{{22, Ue, "10"}, {23, Tenge, "3000"}, {0, Ue, "1"}}
        << QList<Expected>{{GrandTotal, Ue, " 11"},
                           {GrandTotal, Tenge, " 3000"},
                           {SystemUnit, Ue, " 1"},
                           {AssembledTotal, Ue, " 1"},
                           {AssembledTotal, Tenge, " 0"}};
    QTest::newRow("system unit rows 0 to 16")
        << QList<Price>{{16, Ue, "2"}, {17, Ue, "40"}, {16, Tenge, "300"}}
        << QList<Expected>{{SystemUnit, Ue, " 2"},
                           {SystemUnit, Tenge, " 300"},
                           {Ups, Ue, "40"},
                           {AssembledTotal, Ue, " 42"},
                           {AssembledTotal, Tenge, " 300"}};
    QTest::newRow("cents are rounded in the sums")
        << QList<Price>{{0, Ue, "0.004"}, {1, Ue, "0.002"}}
        << QList<Expected>{
               {GrandTotal, Ue, " .01"}, {SystemUnit, Ue, " .01"}, {AssembledTotal, Ue, " .01"}};
    QTest::newRow("eight-digit sum in exponent form")
        << QList<Price>{{0, Tenge, "12345678"}}
        << QList<Expected>{{GrandTotal, Tenge, " 1.234568E+07"},
                           {SystemUnit, Tenge, " 1.234568E+07"}};
}

void TestTotals::configuration() {
    QFETCH(QList<Price>, prices);
    QFETCH(QList<Expected>, expected);
    PriceSheet sheet = StartSheet();
    for (const Price& price : prices)
        sheet.rows[price.row].price.in(price.currency) = price.text;
    ComputeTotals(sheet);
    for (const Expected& e : expected) {
        const QString& shown = AmountOf(sheet, e.figure).in(e.currency);
        QVERIFY2(shown == e.text, qPrintable(NameOf(e.figure, e.currency) + " is «" + shown +
                                             "», not «" + e.text + "»"));
    }
}

void TestTotals::quantityTimesAssembledTotal() {
    PriceSheet sheet = StartSheet();
    sheet.rows[0].price.ue = "12.34";
    sheet.rows[1].price.ue = "0.01";
    sheet.rows[2].price.ue = "99.99";
    sheet.rows[0].price.tenge = "16851";
    ComputeTotals(sheet);
    ChangeQuantity(sheet, 3);
    QCOMPARE(QuantityText(sheet), QStringLiteral("3"));
    QCOMPARE(sheet.quantityTotal.ue, QStringLiteral(" 337.02"));
    QCOMPARE(sheet.quantityTotal.tenge, QStringLiteral(" 50553"));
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
    PriceSheet sheet = StartSheet();
    sheet.rows[0].price.ue = "10";
    ComputeTotals(sheet);
    sheet.rows[1].price.ue = "5"; // not yet totalled
    const PriceSheet before = sheet;
    ChangeQuantity(sheet, value);
    QCOMPARE(QuantityText(sheet), quantity);
    QCOMPARE(sheet.quantityTotal.ue, ueTotal);
    QVERIFY(sheet.header == before.header && sheet.grandTotal == before.grandTotal);
    QVERIFY(sheet.assembled == before.assembled);
    QVERIFY(sheet.rows == before.rows);
}

// A system unit worth a tenth of a cent used to stop the recalculation there,
// so a later monitor price never reached the assembled total.
void TestTotals::sumTooSmallForACentCountsAsZero() {
    PriceSheet sheet = StartSheet();
    sheet.rows[0].price.ue = ".001";
    ComputeTotals(sheet);
    QCOMPARE(sheet.grandTotal.ue, QStringLiteral(" 0"));
    QCOMPARE(sheet.assembled[SummaryItem::SystemUnit].ue, QStringLiteral(" 0"));
    QCOMPARE(sheet.assembled.total.ue, QStringLiteral(" 0"));
    sheet.rows[18].price.ue = "100";
    ComputeTotals(sheet);
    QCOMPARE(sheet.grandTotal.ue, QStringLiteral(" 100"));
    QCOMPARE(sheet.assembled[SummaryItem::SystemUnit].ue, QStringLiteral(" 0"));
    QCOMPARE(sheet.assembled[SummaryItem::Monitor].ue, QStringLiteral("100"));
    QCOMPARE(sheet.assembled.total.ue, QStringLiteral(" 100"));
    QCOMPARE(sheet.quantityTotal.ue, QStringLiteral(" 100"));
}

QTEST_GUILESS_MAIN(TestTotals)
#include "test_totals.moc"
