/*
 * Checks ComputeTotals and ChangeQuantity against worked figures and against a separate
 * recalculation. The fixed cases fill rows of a StartSheet, compute, and compare chosen figures as
 * text, so rounding, cutting and the leading space all count. The random cases draw a computed
 * sheet from RandomSheet and pass it to Compared, which adds the rows up again in BothSums, once
 * in single precision and once in Exact decimals. The single-precision text is the expected one
 * unless it was in exponent form or was derived from such a text; then the exact one is.
 */
#include "totals.h"

#include "currency.h"
#include "number_text.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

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
    // Each enumerator returns above, so a new Figure needs its own case before it may be passed
    // in.
    Q_UNREACHABLE();
}

QString NameOf(Figure figure, Currency currency) {
    // Indexed by the enumerator's value, so the names must stay in the order in which Figure
    // declares them.
    static const QStringList names = {"grand total", "system unit", "monitor",        "printer",
                                      "scanner",     "UPS",         "assembled total"};
    return names[int(figure)] + (currency == Currency::Ue ? " у.е." : " тенге");
}

// One text to put into one cell. A row priced in both currencies takes two entries.
struct Price {
    SheetRow row;
    Currency currency;
    QString text;
};

struct Expected {
    Figure figure;
    Currency currency;
    QString text;
};

// The figures of a random sheet, each as the code under test shows it, as
// seven digits showed it before totals of ten million were written in full,
// and as exact decimals make it.

// A decimal as the sheet writes it, exactly: whole units and billionths.
struct Exact {
    // The value is whole plus billionths / Billion. For the non-negative numbers used here
    // billionths stays within 0 to 999999999, and add and times carry any excess into whole.
    qint64 whole = 0;
    qint64 billionths = 0;

    void add(const Exact& other) {
        // The carry needs the old billionths, so whole is updated first. Adding 0.78 and 0.28
        // gives 1060000000 billionths: 1 goes to whole and 60000000 stays, which is 1.06.
        whole += other.whole + (billionths + other.billionths) / Billion;
        billionths = (billionths + other.billionths) % Billion;
    }
    Exact times(int factor) const {
        // For 12.5 times 3, the billionths make 1500000000, so whole becomes 36 + 1 and 500000000
        // remain: 37.5.
        return {whole * factor + billionths * factor / Billion, billionths * factor % Billion};
    }
    static constexpr qint64 Billion = 1000000000;
};

// Non-negative texts without an exponent: « 1851», «12.5», « .01», «80.».
std::optional<Exact> ExactOf(QStringView text) {
    const QString digits = text.trimmed().toString();
    const qsizetype point = digits.indexOf(u'.');
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    bool wholeRead = true;
    bool fractionRead = true;
    // Without a point, left(-1) returns the entire string. A leading point or an empty text means
    // 0 and skips toLongLong, which would report failure on an empty string; an unpriced row
    // therefore adds nothing.
    const qint64 whole =
        point == 0 || digits.isEmpty() ? 0 : digits.left(point).toLongLong(&wholeRead);
    // Padding on the right turns the digits into billionths: \".01\" gives \"010000000\", which is
    // 10000000. For \"80.\" the fraction is empty and counts as 0.
    const qint64 billionths =
        fraction.isEmpty() ? 0 : fraction.leftJustified(9, u'0').toLongLong(&fractionRead);
    // leftJustified does not shorten a longer string, so a tenth decimal would make the number ten
    // times too large. Such texts are turned down, as are those with letters or an exponent.
    if (!wholeRead || !fractionRead || fraction.size() > 9)
        return std::nullopt;
    return Exact{whole, billionths};
}

enum class Finish { Cents, WholeTenge, AsSummed };

// « 12345678.5»: a sum of ten million or more, rounded or cut as shown.
QString ExactText(Exact value, Finish finish) {
    if (finish == Finish::Cents) {
        // Half a cent is 5000000 billionths, so halves round up. With 0.996 the sum is 1001000000,
        // which makes 100 cents; the next line turns them into one whole unit and no cents.
        const qint64 cents = (value.billionths + 5000000) / 10000000;
        value = {value.whole + cents / 100, cents % 100 * 10000000};
    } else if (finish == Finish::WholeTenge) {
        // Dropping the fraction cuts the value instead of rounding it: 12345678.5 becomes
        // 12345678.
        value.billionths = 0;
    }
    QString text = u' ' + QString::number(value.whole);
    // A whole number gets no point at all. Otherwise zeros are put back on the left before the
    // trailing ones go: 50000000 becomes \"050000000\" and then \".05\", where the bare number
    // would have read as \".5\".
    if (value.billionths != 0)
        text += u'.' + QString::number(value.billionths)
                           .rightJustified(9, u'0')
                           .remove(QRegularExpression(u"0+$"_s));
    return text;
}

// What seven digits wrote, and whether they wrote it, or the figure it is read
// from, in exponent form.
struct SevenDigitFigure {
    QString text;
    bool inExponentForm = false;
};

SevenDigitFigure SevenDigitsOf(float value) {
    const QString text = NumberToText(value);
    // Only a positive exponent sets the flag, which marks figures too large for seven digits.
    return {text, text.contains(u"E+")};
}

// A sum the way the program kept it before, single precision throughout, and
// the way exact decimals keep it.
class BothSums {
public:
    void add(const QString& text) { add(text, text); }
    // The seven-digit program added its own text of a figure that may now read otherwise.
    void add(const QString& sevenDigitText, const QString& shownText) {
        // The sum is rounded back to single precision after each addition, so the order of the
        // calls can change the result. A float holds 24 significant bits, so above 16777216 it
        // cannot even represent every whole number.
        single_ = float(double(single_) + TextToNumber(sevenDigitText));
        const std::optional<Exact> exact = ExactOf(shownText);
        // One unreadable text spoils the exact sum for good, and later readable ones do not bring
        // it back.
        readExactly_ = readExactly_ && exact;
        if (exact)
            exact_.add(*exact);
    }
    SevenDigitFigure sevenDigits(Finish finish) const {
        switch (finish) {
        case Finish::Cents:
            // A sum of exactly 0 goes straight to the text. For other sums, an empty result from
            // TwoDecimals counts as 0.
            return SevenDigitsOf(single_ == 0 ? single_ : float(TwoDecimals(single_).value_or(0)));
        case Finish::WholeTenge:
            return SevenDigitsOf(float(WholePart(single_)));
        case Finish::AsSummed:
            break;
        }
        return SevenDigitsOf(single_);
    }
    QString exact(Finish finish) const {
        // The placeholder matches no figure a sheet shows, so an exact sum that could not be
        // formed fails the comparison instead of passing with a partial value.
        return readExactly_ ? ExactText(exact_, finish) : u"(not exact)"_s;
    }

private:
    float single_ = 0;
    Exact exact_;
    bool readExactly_ = true;
};

// One figure in three versions: the sheet's own text, the single-precision text and the exact
// text. The flag inside sevenDigits decides which of the last two the sheet must match.
struct Comparison {
    QString name;
    QString shown;
    SevenDigitFigure sevenDigits;
    QString exact;
};

Comparison Compare(const QString& name, const QString& shown, const BothSums& sum, Finish finish) {
    return {name, shown, sum.sevenDigits(finish), sum.exact(finish)};
}

// The number of computers times the assembled total as each way showed it.
Comparison CompareQuantity(const QString& name, const QString& shown,
                           const SevenDigitFigure& sevenDigitTotal, const QString& shownTotal,
                           int quantity) {
    // Multiplies the number read back from the total's text, not the sum behind it, so digits lost
    // in that text stay lost in the product.
    const QString sevenDigits = NumberToText(TextToNumber(sevenDigitTotal.text) * quantity);
    const std::optional<Exact> exact = ExactOf(shownTotal);
    // The flag comes from the total, not from the product. A total below ten million whose product
    // goes above it stays unmarked, and the sheet must then match the seven-digit side. The exact
    // product needs no further rounding, because the shown total was already finished.
    return {name,
            shown,
            {sevenDigits, sevenDigitTotal.inExponentForm},
            exact ? ExactText(exact->times(quantity), Finish::AsSummed) : u"(not exact)"_s};
}

std::vector<Comparison> Compared(const PriceSheet& sheet) {
    BothSums grandUe, grandTenge, unitUe, unitTenge;
    // Walks the rows in sheet order and feeds the same prices to both kinds of sum. The grand
    // total takes each row, while the system unit takes those from the top down to the surge
    // protector.
    for (int row = 0; row < RowCount; ++row) {
        const Amount& price = sheet.rows[row].price;
        grandUe.add(price.ue);
        grandTenge.add(price.tenge);
        if (row <= RowIndex(SheetRow::SurgeProtector)) { // the system unit's last
            unitUe.add(price.ue);
            unitTenge.add(price.tenge);
        }
    }
    const AssembledComputer& a = sheet.assembled;
    const Amount& unit = a[SummaryItem::SystemUnit];
    // The order matters: the code below picks the system unit at indexes 2 and 3 and, once they
    // are appended, the assembled totals at 4 and 5. A figure inserted earlier would shift them.
    std::vector<Comparison> figures = {
        Compare("grand total у.е.", sheet.grandTotal.ue, grandUe, Finish::Cents),
        Compare("grand total тенге", sheet.grandTotal.tenge, grandTenge, Finish::WholeTenge),
        Compare("system unit у.е.", unit.ue, unitUe, Finish::Cents),
        Compare("system unit тенге", unit.tenge, unitTenge, Finish::AsSummed),
    };
    BothSums assembledUe, assembledTenge;
    // The assembled total adds up finished texts, not the rows again, so the system unit goes in
    // already rounded. The single-precision side gets its own earlier text, perhaps in exponent
    // form, and the exact side gets the text the sheet shows now.
    assembledUe.add(figures[2].sevenDigits.text, unit.ue);
    assembledTenge.add(figures[3].sevenDigits.text, unit.tenge);
    for (SummaryItem item :
         {SummaryItem::Monitor, SummaryItem::Printer, SummaryItem::Scanner, SummaryItem::Ups}) {
        // These items are taken as the sheet shows them, so both sides add the same text. Whether
        // they were copied or summed correctly is left to the fixed cases.
        assembledUe.add(a[item].ue);
        assembledTenge.add(a[item].tenge);
    }
    figures.push_back(Compare("assembled total у.е.", a.total.ue, assembledUe, Finish::Cents));
    figures.push_back(
        Compare("assembled total тенге", a.total.tenge, assembledTenge, Finish::WholeTenge));
    figures.push_back(CompareQuantity("quantity total у.е.", sheet.quantityTotal.ue,
                                      figures[4].sevenDigits, a.total.ue, sheet.quantity));
    figures.push_back(CompareQuantity("quantity total тенге", sheet.quantityTotal.tenge,
                                      figures[5].sevenDigits, a.total.tenge, sheet.quantity));
    return figures;
}

// Expects an exponent of 0 or more; 0 gives 1.
qint64 PowerOfTen(int exponent) {
    qint64 power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

// A price as keys type it: up to maxDigits whole digits, up to two decimals.
QString TypedPrice(QRandomGenerator& random, int maxDigits) {
    // Draws a number of digits first and then a value below that power of ten, so short prices
    // come up as readily as long ones. With maxDigits 4 the whole part lies between 0 and 9999.
    QString text = QString::number(random.bounded(PowerOfTen(random.bounded(1, maxDigits + 1))));
    // Gives no, one or two decimals with equal chance. The padding keeps a leading zero: a drawn 5
    // with two decimals is \".05\", not \".5\".
    if (const int decimals = random.bounded(3); decimals > 0)
        text +=
            u'.' +
            QString::number(random.bounded(PowerOfTen(decimals))).rightJustified(decimals, u'0');
    return text;
}

// Three rows in four priced, each in one currency and converted to the other.
// Where `near` is not 0, the first row's тенге price lies within `near` of
// ten million.
PriceSheet RandomSheet(QRandomGenerator& random, int maxDigits, int near) {
    PriceSheet sheet = StartSheet();
    // The upper bound is exclusive, so the rate is a whole number from 1 to 500. It must be set
    // before the loop, where ConvertPrice needs it.
    sheet.header.rate = QString::number(random.bounded(1, 501));
    for (int row = 0; row < RowCount; ++row) {
        if (random.bounded(4) == 0)
            continue;
        const Currency typed = random.bounded(2) == 0 ? Currency::Ue : Currency::Tenge;
        sheet.rows[row].price.in(typed) = TypedPrice(random, maxDigits);
        ConvertPrice(sheet, row, typed);
    }
    if (near != 0) {
        // Counts in cents to hit the range exactly. With near at 10000 the result runs from
        // 999000000 up to but not including 1001000000, which fits an int; 999999950 is written as
        // \"9999999.50\".
        const int cents = 10000000 * 100 + random.bounded(-near * 100, near * 100);
        // Done after the loop so that it replaces whatever the first row drew, even nothing. The
        // conversion is then repeated from тенге so that the two currencies belong together.
        constexpr int first = RowIndex(SheetRow::Case);
        sheet.rows[first].price.tenge =
            u"%1.%2"_s.arg(cents / 100).arg(cents % 100, 2, 10, QChar(u'0'));
        ConvertPrice(sheet, first, Currency::Tenge);
    }
    // Set before ComputeTotals, which also fills the quantity totals that Compared checks. The
    // added 1 lets MaxQuantity itself be drawn.
    sheet.quantity = random.bounded(MinQuantity, MaxQuantity + 1);
    ComputeTotals(sheet);
    return sheet;
}

} // namespace

// The macro specializes a Qt template, so it stands at global scope, after the unnamed namespace.
// It lets the test data columns hold these lists.
Q_DECLARE_METATYPE(QList<Price>)
Q_DECLARE_METATYPE(QList<Expected>)

class TestTotals : public QObject {
    Q_OBJECT

private slots:
    // QTest runs each private slot as a test, except that one ending in _data fills the table for
    // the slot with the same name less the suffix.
    void emptySheet();
    void configuration_data();
    void configuration();
    void quantityTimesAssembledTotal();
    void quantityChangeRecomputesOnlyQuantityTotals_data();
    void quantityChangeRecomputesOnlyQuantityTotals();
    void sumTooSmallForACentCountsAsZero();
    void quantityTotalsUseEveryDigitOfTheAssembledTotal();
    void randomSheetsKeepSevenDigitTextsBelowTenMillion_data();
    void randomSheetsKeepSevenDigitTextsBelowTenMillion();
};

void TestTotals::emptySheet() {
    PriceSheet sheet = StartSheet();
    ComputeTotals(sheet);
    const AssembledComputer& a = sheet.assembled;
    // Summed figures write a zero with the leading space of a number, even when nothing was
    // priced.
    for (const QString& total :
         {sheet.grandTotal.ue, sheet.grandTotal.tenge, a[SummaryItem::SystemUnit].ue,
          a[SummaryItem::Printer].ue, a[SummaryItem::SystemUnit].tenge,
          a[SummaryItem::Printer].tenge, a.total.ue, a.total.tenge, sheet.quantityTotal.ue,
          sheet.quantityTotal.tenge})
        QCOMPARE(total, QStringLiteral(" 0"));
    // These items come from a single row whose text is copied, so an unpriced one stays empty and
    // does not turn into a zero.
    for (SummaryItem copied : {SummaryItem::Monitor, SummaryItem::Scanner, SummaryItem::Ups})
        QVERIFY(a[copied].ue.isEmpty() && a[copied].tenge.isEmpty());
}

void TestTotals::configuration_data() {
    QTest::addColumn<QList<Price>>("prices");
    QTest::addColumn<QList<Expected>>("expected");
    using enum Figure;
    using enum Currency;
    using Row = SheetRow;
    QTest::newRow("single-precision sum prints seven digits")
        << QList<Price>{{Row::Case, Ue, "12.34"},
                        {Row::Motherboard, Ue, "0.01"},
                        {Row::Processor, Ue, "99.99"}}
        << QList<Expected>{{GrandTotal, Ue, " 112.34"},
                           {SystemUnit, Ue, " 112.34"},
                           {AssembledTotal, Ue, " 112.34"}};
    // The assembled total adds the uncut 1234.5 and is then cut itself, which is why it ends at
    // 1234 while the system unit keeps the half.
    QTest::newRow("grand tenge total is cut, system unit is not")
        << QList<Price>{{Row::Cooler, Tenge, "1234.5"}}
        << QList<Expected>{{GrandTotal, Tenge, " 1234"},
                           {SystemUnit, Tenge, " 1234.5"},
                           {AssembledTotal, Tenge, " 1234"}};
    // The monitor's texts show a copy made character by character: \" 12.5\" keeps its space and
    // \"1875\" gains none. The printer is a sum, 100 + 5, and so is written with a space.
    QTest::newRow("printer and cable add up, monitor is copied")
        << QList<Price>{{Row::Printer, Ue, "100"},
                        {Row::PrinterCable, Ue, "5"},
                        {Row::Monitor, Ue, " 12.5"},
                        {Row::Monitor, Tenge, "1875"}}
        << QList<Expected>{{Printer, Ue, " 105"},
                           {Monitor, Ue, " 12.5"},
                           {Monitor, Tenge, "1875"},
                           {AssembledTotal, Ue, " 117.5"},
                           {GrandTotal, Ue, " 117.5"}};
    // A text that is no number is still copied, but counts as 0 in the sums: the assembled total
    // is 80 + 0. The trailing point of \"80.\" survives in the copy and is gone from the total.
    QTest::newRow("scanner and UPS are copied as typed")
        << QList<Price>{{Row::Scanner, Ue, "80."},
                        {Row::Scanner, Tenge, "12000"},
                        {Row::Ups, Ue, "abc"},
                        {Row::Ups, Tenge, "7"}}
        << QList<Expected>{{Scanner, Ue, "80."},
                           {Scanner, Tenge, "12000"},
                           {Ups, Ue, "abc"},
                           {Ups, Tenge, "7"},
                           {AssembledTotal, Ue, " 80"},
                           {AssembledTotal, Tenge, " 12007"},
                           {GrandTotal, Tenge, " 12007"}};
    QTest::newRow("free rows count only in the grand total")
        << QList<Price>{{Row::FirstFree, Ue, "10"},
                        {Row::SecondFree, Tenge, "3000"},
                        {Row::Case, Ue, "1"}}
        << QList<Expected>{{GrandTotal, Ue, " 11"},
                           {GrandTotal, Tenge, " 3000"},
                           {SystemUnit, Ue, " 1"},
                           {AssembledTotal, Ue, " 1"},
                           {AssembledTotal, Tenge, " 0"}};
    QTest::newRow("the system unit ends at the surge protector")
        << QList<Price>{{Row::SurgeProtector, Ue, "2"},
                        {Row::Ups, Ue, "40"},
                        {Row::SurgeProtector, Tenge, "300"}}
        << QList<Expected>{{SystemUnit, Ue, " 2"},
                           {SystemUnit, Tenge, " 300"},
                           {Ups, Ue, "40"},
                           {AssembledTotal, Ue, " 42"},
                           {AssembledTotal, Tenge, " 300"}};
    // Rounding comes after adding: 0.004 + 0.002 is 0.006, which shows as .01. Rounded row by row,
    // both prices would have vanished.
    QTest::newRow("cents are rounded in the sums")
        << QList<Price>{{Row::Case, Ue, "0.004"}, {Row::Motherboard, Ue, "0.002"}}
        << QList<Expected>{
               {GrandTotal, Ue, " .01"}, {SystemUnit, Ue, " .01"}, {AssembledTotal, Ue, " .01"}};
    QTest::newRow("an eight-digit sum shows every digit")
        << QList<Price>{{Row::Case, Tenge, "12345678"}}
        << QList<Expected>{{GrandTotal, Tenge, " 12345678"}, {SystemUnit, Tenge, " 12345678"}};
    QTest::newRow("99999 у.е. at 150 give every tenge of the total")
        << QList<Price>{{Row::Case, Ue, "99999"}, {Row::Case, Tenge, " 14999850"}}
        << QList<Expected>{{GrandTotal, Ue, " 99999"},
                           {GrandTotal, Tenge, " 14999850"},
                           {SystemUnit, Tenge, " 14999850"},
                           {AssembledTotal, Tenge, " 14999850"}};
    // The system unit is not cut in тенге, yet the .4 is missing here too, because 9999999.4 has
    // no room for it in seven digits. The pair below sits just across the limit.
    QTest::newRow("the largest seven-digit total keeps its text")
        << QList<Price>{{Row::Case, Tenge, "9999999"}, {Row::Motherboard, Tenge, ".4"}}
        << QList<Expected>{{GrandTotal, Tenge, " 9999999"}, {SystemUnit, Tenge, " 9999999"}};
    QTest::newRow("ten million reads as ten million, not 1E+07")
        << QList<Price>{{Row::Case, Tenge, "9999999.5"}, {Row::Motherboard, Tenge, ".5"}}
        << QList<Expected>{{GrandTotal, Tenge, " 10000000"}, {SystemUnit, Tenge, " 10000000"}};
    QTest::newRow("a large system unit keeps its fraction, the grand total is cut")
        << QList<Price>{{Row::Case, Tenge, "12345678.5"}}
        << QList<Expected>{{GrandTotal, Tenge, " 12345678"},
                           {SystemUnit, Tenge, " 12345678.5"},
                           {AssembledTotal, Tenge, " 12345678"}};
    // The exact sum is 12249022, but binary fractions cannot hold .78, .28 or .94 exactly. A sum
    // falling a hair short would be cut to 12249021.
    QTest::newRow("tenge that add up to a whole number are not cut below it")
        << QList<Price>{{Row::Case, Tenge, "12249020.78"},
                        {Row::Motherboard, Tenge, ".28"},
                        {Row::Processor, Tenge, ".94"}}
        << QList<Expected>{{GrandTotal, Tenge, " 12249022"},
                           {SystemUnit, Tenge, " 12249022"},
                           {AssembledTotal, Tenge, " 12249022"}};
    QTest::newRow("у.е. totals over ten million keep their cents")
        << QList<Price>{{Row::Case, Ue, "99999999.99"}, {Row::Monitor, Ue, "123456.78"}}
        << QList<Expected>{{GrandTotal, Ue, " 100123456.77"},
                           {SystemUnit, Ue, " 99999999.99"},
                           {AssembledTotal, Ue, " 100123456.77"}};
    // Cutting goes down, not towards zero, so -12345678.5 becomes -12345679 in the grand total.
    // The minus takes the place of the leading space.
    QTest::newRow("a negative total of ten million shows every digit too")
        << QList<Price>{{Row::Case, Tenge, "-12345678.5"}}
        << QList<Expected>{{GrandTotal, Tenge, "-12345679"}, {SystemUnit, Tenge, "-12345678.5"}};
}

void TestTotals::configuration() {
    QFETCH(QList<Price>, prices);
    QFETCH(QList<Expected>, expected);
    PriceSheet sheet = StartSheet();
    // Texts go straight into the rows without ConvertPrice, so each currency is summed from its
    // own texts. A price given only in у.е. adds nothing to the тенге totals.
    for (const Price& price : prices)
        sheet.row(price.row).price.in(price.currency) = price.text;
    ComputeTotals(sheet);
    for (const Expected& e : expected) {
        const QString& shown = AmountOf(sheet, e.figure).in(e.currency);
        QVERIFY2(shown == e.text, qPrintable(NameOf(e.figure, e.currency) + " is «" + shown +
                                             "», not «" + e.text + "»"));
    }
}

void TestTotals::quantityTimesAssembledTotal() {
    PriceSheet sheet = StartSheet();
    sheet.row(SheetRow::Case).price.ue = "12.34";
    sheet.row(SheetRow::Motherboard).price.ue = "0.01";
    sheet.row(SheetRow::Processor).price.ue = "99.99";
    sheet.row(SheetRow::Case).price.tenge = "16851";
    ComputeTotals(sheet);
    // Both currencies are multiplied: 112.34 times 3 is 337.02, and 16851 times 3 is 50553.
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
    // A value out of range is moved to the nearest limit, not refused: 150 becomes 99 and gives
    // 990, and 0 becomes 1 and gives 10.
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
    sheet.row(SheetRow::Case).price.ue = "10";
    ComputeTotals(sheet);
    // This price tells a narrow update from a full one. If ChangeQuantity added up the rows again,
    // the assembled total would become 15, and seven computers would cost 105 instead of 70.
    sheet.row(SheetRow::Motherboard).price.ue = "5"; // not yet totalled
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
    sheet.row(SheetRow::Case).price.ue = ".001";
    ComputeTotals(sheet);
    QCOMPARE(sheet.grandTotal.ue, QStringLiteral(" 0"));
    QCOMPARE(sheet.assembled[SummaryItem::SystemUnit].ue, QStringLiteral(" 0"));
    QCOMPARE(sheet.assembled.total.ue, QStringLiteral(" 0"));
    // The second pass adds the zero system unit and the new monitor price. The monitor is copied
    // without a space, while the totals that include it are written with one.
    sheet.row(SheetRow::Monitor).price.ue = "100";
    ComputeTotals(sheet);
    QCOMPARE(sheet.grandTotal.ue, QStringLiteral(" 100"));
    QCOMPARE(sheet.assembled[SummaryItem::SystemUnit].ue, QStringLiteral(" 0"));
    QCOMPARE(sheet.assembled[SummaryItem::Monitor].ue, QStringLiteral("100"));
    QCOMPARE(sheet.assembled.total.ue, QStringLiteral(" 100"));
    QCOMPARE(sheet.quantityTotal.ue, QStringLiteral(" 100"));
}

// An assembled total of 12345678 тенге used to read back from « 1.234568E+07»
// as 12345680 and multiply that.
void TestTotals::quantityTotalsUseEveryDigitOfTheAssembledTotal() {
    PriceSheet sheet = StartSheet();
    sheet.row(SheetRow::Case).price = {"82304.52", " 12345678"};
    ComputeTotals(sheet);
    ChangeQuantity(sheet, 3);
    QCOMPARE(sheet.quantityTotal.ue, QStringLiteral(" 246913.56"));
    QCOMPARE(sheet.quantityTotal.tenge, QStringLiteral(" 37037034"));
    // The new product starts from the assembled total again, not from the previous product:
    // 12345678 times 99 is 1222222122.
    ChangeQuantity(sheet, 99);
    QCOMPARE(sheet.quantityTotal.tenge, QStringLiteral(" 1222222122"));
}

void TestTotals::randomSheetsKeepSevenDigitTextsBelowTenMillion_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("maxDigits");
    QTest::addColumn<int>("near");
    QTest::newRow("shop prices of up to four digits") << 1u << 4 << 0;
    QTest::newRow("prices of up to six digits, totals on both sides of ten million")
        << 2u << 6 << 0;
    QTest::newRow("prices of up to eight digits, most totals far above") << 3u << 8 << 0;
    // With one whole digit, the other prices are at most 9.99 as typed, so the first row alone
    // decides on which side of ten million the тенге sums fall.
    QTest::newRow("one price within ten thousand tenge of ten million, the rest small")
        << 4u << 1 << 10000;
}

// Sheets typed as an operator would, at integer rates so that every price has
// at most two decimals: each figure that seven digits wrote without an
// exponent keeps that text, and each one they wrote in exponent form, or read
// from one, now shows the exact sum of what it adds up. The keys type no
// minus: with negative prices an assembled total below ten million could add
// a system unit above it, whose text now holds every digit.
void TestTotals::randomSheetsKeepSevenDigitTextsBelowTenMillion() {
    QFETCH(quint32, seed);
    QFETCH(int, maxDigits);
    QFETCH(int, near);
    // A fixed seed repeats the same sheets on each run, so the draw number in a failure message
    // leads back to the same sheet. One generator serves all draws, so an extra random call in
    // RandomSheet changes the sheets that follow.
    QRandomGenerator random(seed);
    int kept = 0;
    int inFull = 0;
    for (int draw = 0; draw < 5000; ++draw) {
        for (const Comparison& figure : Compared(RandomSheet(random, maxDigits, near))) {
            const bool changed = figure.sevenDigits.inExponentForm;
            const QString& expected = changed ? figure.exact : figure.sevenDigits.text;
            if (figure.shown != expected)
                QFAIL(qPrintable(u"sheet %1, %2: «%3», not «%4»"_s.arg(draw).arg(
                    figure.name, figure.shown, expected)));
            // Each sheet adds eight figures, 40000 in a full run. Counting both outcomes keeps the
            // test from passing on figures from one side of the limit only.
            ++(changed ? inFull : kept);
        }
    }
    // Both sides of ten million were drawn, by the hundred.
    QVERIFY2(std::min(kept, inFull) >= 400,
             qPrintable(u"%1 kept, %2 in full"_s.arg(kept).arg(inFull)));
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestTotals)
#include "test_totals.moc"
