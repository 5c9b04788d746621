#include "key_entry.h"

#include <QTest>

namespace {

PriceSheet FreshSheet() {
    PriceSheet sheet;
    Initialise(sheet);
    return sheet;
}

} // namespace

// One step of a replay: a key released in a cell and what the sheet then shows.
struct Step {
    int cell;
    int key;
    QList<QPair<int, QString>> cells; // Combo2 index and text
    QString grandUe, grandTenge;
};
Q_DECLARE_METATYPE(QList<Step>)

class TestKeyEntry : public QObject {
    Q_OBJECT

private slots:
    void navigation_data();
    void navigation();
    void upAndDownWalkOneRing();
    void edits_data();
    void edits();
    void keysThatEditNothing_data();
    void keysThatEditNothing();
    void replay_data();
    void replay();
};

void TestKeyEntry::navigation_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("target");
    using namespace VirtualKey;
    QTest::newRow("up from the first cell wraps") << 0 << Up << 95;
    QTest::newRow("down from the last cell wraps") << 95 << Down << 0;
    QTest::newRow("down to the next column") << 23 << Down << 24;
    QTest::newRow("up to the previous column") << 48 << Up << 47;
    QTest::newRow("up inside a column") << 30 << Up << 29;
    QTest::newRow("right from tenge to category") << 80 << Right << 8;
    QTest::newRow("left from category to tenge") << 5 << Left << 77;
    QTest::newRow("right from category to model") << 5 << Right << 29;
    QTest::newRow("left from ue to model") << 50 << Left << 26;
    QTest::newRow("right from ue to tenge") << 71 << Right << 95;
}

void TestKeyEntry::navigation() {
    QFETCH(int, cell);
    QFETCH(int, key);
    QFETCH(int, target);
    PriceSheet sheet = FreshSheet();
    sheet.Combo2[cell] = sheet.Combo2[cell] + " 150";
    const PriceSheet before = sheet;
    const KeyOutcome outcome = Combo2KeyUp(sheet, cell, key);
    QCOMPARE(outcome.focus, std::optional<int>(target));
    QVERIFY(!outcome.edited);
    // Navigation moves only the focus: no text, conversion or total changes.
    QVERIFY(sheet.Combo2 == before.Combo2 && sheet.Text1 == before.Text1 &&
            sheet.Text2 == before.Text2 && sheet.Text4 == before.Text4);
}

void TestKeyEntry::upAndDownWalkOneRing() {
    PriceSheet sheet = FreshSheet();
    int cell = 0;
    for (int step = 1; step <= CellCount; ++step) {
        cell = *Combo2KeyUp(sheet, cell, VirtualKey::Down).focus;
        QCOMPARE(cell, step % CellCount);
    }
    for (int step = 1; step <= CellCount; ++step)
        cell = *Combo2KeyUp(sheet, cell, VirtualKey::Up).focus;
    QCOMPARE(cell, 0);
}

void TestKeyEntry::edits_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::newRow("main digit 0") << "" << 48 << "0";
    QTest::newRow("main digit 9") << "1" << 57 << "19";
    QTest::newRow("keypad digit 0") << "" << 96 << "0";
    QTest::newRow("keypad digit 9") << "7" << 105 << "79";
    QTest::newRow("keypad decimal") << "1" << 110 << "1.";
    QTest::newRow("comma key gives a point") << "1" << 188 << "1.";
    QTest::newRow("full-stop key") << "1" << 190 << "1.";
    QTest::newRow("key right of the full stop") << "1" << 191 << "1.";
    QTest::newRow("two points go in as typed") << "." << 190 << "..";
    QTest::newRow("digit after a converted value") << " 150" << 53 << " 1505";
    QTest::newRow("backspace") << " 150" << 8 << " 15";
    QTest::newRow("backspace leaves the blank") << " 1" << 8 << " ";
    QTest::newRow("backspace on empty") << "" << 8 << "";
    QTest::newRow("delete") << " 1851" << 46 << "";
}

void TestKeyEntry::edits() {
    QFETCH(QString, before);
    QFETCH(int, key);
    QFETCH(QString, after);
    for (int cell : {48, 95}) {
        PriceSheet sheet = FreshSheet();
        sheet.Combo2[cell] = before;
        const KeyOutcome outcome = Combo2KeyUp(sheet, cell, key);
        QVERIFY(outcome.edited);
        QVERIFY(!outcome.focus);
        QCOMPARE(sheet.Combo2[cell], after);
        // The edit is always followed by the recalculation.
        QVERIFY(!sheet.Text1[7].isEmpty());
    }
}

void TestKeyEntry::keysThatEditNothing_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("key");
    QTest::newRow("letter A in a price cell") << 50 << 65;
    QTest::newRow("Enter in a price cell") << 50 << 13;
    QTest::newRow("Escape in a price cell") << 50 << 27;
    QTest::newRow("Shift alone") << 50 << 16;
    QTest::newRow("digit in a model cell") << 30 << 53;
    QTest::newRow("digit in a category cell") << 22 << 53;
    QTest::newRow("delete in a model cell") << 30 << 46;
    QTest::newRow("cell outside the sheet") << 96 << 53;
}

void TestKeyEntry::keysThatEditNothing() {
    QFETCH(int, cell);
    QFETCH(int, key);
    PriceSheet sheet = FreshSheet();
    if (cell < CellCount)
        sheet.Combo2[cell] = "12";
    const PriceSheet before = sheet;
    const KeyOutcome outcome = Combo2KeyUp(sheet, cell, key);
    QVERIFY(!outcome.edited && !outcome.focus);
    QVERIFY(sheet.Combo2 == before.Combo2 && sheet.Text1 == before.Text1);
}

void TestKeyEntry::replay_data() {
    QTest::addColumn<QList<Step>>("steps");
    QTest::newRow("1 2 . 5 in an empty ue cell")
        << QList<Step>{{50, 49, {{50, "1"}, {74, " 150"}}, " 1", " 150"},
                       {50, 50, {{50, "12"}, {74, " 1800"}}, " 12", " 1800"},
                       {50, 190, {{50, "12."}, {74, " 1800"}}, " 12", " 1800"},
                       {50, 53, {{50, "12.5"}, {74, " 1875"}}, " 12.5", " 1875"}};
    QTest::newRow("1 5 0 0 on the keypad in an empty tenge cell")
        << QList<Step>{{72, 97, {{72, "1"}, {48, " .01"}}, " .01", " 1"},
                       {72, 101, {{72, "15"}, {48, " .1"}}, " .1", " 15"},
                       {72, 96, {{72, "150"}, {48, " 1"}}, " 1", " 150"},
                       {72, 96, {{72, "1500"}, {48, " 10"}}, " 10", " 1500"}};
    QTest::newRow("0 in an empty tenge cell, then delete") << QList<Step>{
        {72, 48, {{72, "0"}, {48, ""}}, " 0", " 0"}, {72, 46, {{72, ""}, {48, ""}}, " 0", " 0"}};
    QTest::newRow("backspace to a blank in a tenge cell keeps the ue text")
        << QList<Step>{{73, 49, {{73, "1"}, {49, " .01"}}, " .01", " 1"},
                       {73, 8, {{73, ""}, {49, ""}}, " 0", " 0"},
                       {49, 55, {{49, "7"}, {73, " 1050"}}, " 7", " 1050"},
                       {73, 8, {{73, " 105"}, {49, " .7"}}, " .7", " 105"},
                       {73, 8, {{73, " 10"}, {49, " .07"}}, " .07", " 10"},
                       {73, 8, {{73, " 1"}, {49, " .01"}}, " .01", " 1"},
                       {73, 8, {{73, " "}, {49, " .01"}}, " .01", " 0"}};
    QTest::newRow("typing into a converted value")
        << QList<Step>{{48, 57, {{48, "9"}, {72, " 1350"}}, " 9", " 1350"},
                       {72, 53, {{72, " 13505"}, {48, " 90.03"}}, " 90.03", " 13505"}};
}

void TestKeyEntry::replay() {
    QFETCH(QList<Step>, steps);
    PriceSheet sheet = FreshSheet();
    for (const Step& step : steps) {
        const KeyOutcome outcome = Combo2KeyUp(sheet, step.cell, step.key);
        QVERIFY(outcome.edited);
        for (const auto& [cell, text] : step.cells)
            QCOMPARE(sheet.Combo2[cell], text);
        QCOMPARE(sheet.Text1[7], step.grandUe);
        QCOMPARE(sheet.Text1[8], step.grandTenge);
        QCOMPARE(sheet.Text2[6], step.grandUe);
        QCOMPARE(sheet.Text4[0], step.grandUe);
    }
}

QTEST_GUILESS_MAIN(TestKeyEntry)
#include "test_key_entry.moc"
