/*
 * Releases keys on a price sheet one at a time and checks what comes back: the new focus for an
 * arrow, an edited flag for an accepted key, or the reason a key was refused. The sheet tests
 * begin with StartSheet(), and where a case needs text they plant it through StoredText, which
 * changes the cell without recalculating. ReleaseKey then does the work, and TextOf and the totals
 * show the result. Where nothing may change, the sheet is compared as a whole with a copy taken
 * just before the key.
 */
#include "key_entry.h"

#include "sheet_field.h"

#include <QTest>

namespace {

constexpr SheetCell Category(int row) {
    return {Column::Category, row};
}
constexpr SheetCell Model(int row) {
    return {Column::Model, row};
}
// The row is taken as given, without a range check. keysThatEditNothing_data relies on this to
// build cells outside the sheet, such as Ue(RowCount) and Tenge(-1).
constexpr SheetCell Ue(int row) {
    return {Column::Ue, row};
}
constexpr SheetCell Tenge(int row) {
    return {Column::Tenge, row};
}
// The ring's tables name cells by index; the other tests by their row.
constexpr SheetCell Category(SheetRow row) {
    return Category(RowIndex(row));
}
constexpr SheetCell Model(SheetRow row) {
    return Model(RowIndex(row));
}
constexpr SheetCell Ue(SheetRow row) {
    return Ue(RowIndex(row));
}
constexpr SheetCell Tenge(SheetRow row) {
    return Tenge(RowIndex(row));
}

} // namespace

// Readable cells in failure messages: "тенге row 23".
char* toString(const SheetCell& cell) {
    // Indexed by the numeric value of Column, so the names must stay in the order of its
    // enumerators, category first and тенге last.
    static const char* const columns[] = {"category", "model", "у.е.", "тенге"};
    // Qt Test frees the returned text with delete[], so it has to be allocated by qstrdup and may
    // not point into a temporary.
    return qstrdup(QByteArray(columns[int(cell.column)]) + " row " + QByteArray::number(cell.row));
}
// An empty optional must not be dereferenced, so it gets a text of its own. Both branches
// allocate, and the caller can free either result the same way.
char* toString(const std::optional<SheetCell>& cell) {
    return cell ? toString(*cell) : qstrdup("no cell");
}

// One step of a replay: a key released in a cell and what the sheet then shows.
struct Step {
    SheetCell cell;
    SheetKey key;
    // Cells to compare after the key, with their full expected text. A leading blank counts, and
    // it marks a converted value as opposed to a typed one. Cells not listed are not compared.
    QList<QPair<SheetCell, QString>> texts;
    QString grandUe, grandTenge;
};
// Registers the types with QVariant, which QTest::addColumn and QFETCH need to carry them from a
// data slot to its test.
Q_DECLARE_METATYPE(SheetCell)
Q_DECLARE_METATYPE(SheetKey)
Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(std::optional<Refusal>)

class TestKeyEntry : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs that slot once
    // for each row. Renaming one of the two without the other breaks the pairing.
    void navigation_data();
    void navigation();
    void upAndDownWalkOneRing();
    void edits_data();
    void edits();
    void everyDigitKeyAppendsItsDigit();
    void keysThatEditNothing_data();
    void keysThatEditNothing();
    void replay_data();
    void replay();
    void keysAtTheLimits_data();
    void keysAtTheLimits();
    void overflowNeverReachesTheTotals();
};

void TestKeyEntry::navigation_data() {
    QTest::addColumn<SheetCell>("cell");
    QTest::addColumn<SheetKey>("key");
    QTest::addColumn<SheetCell>("target");
    using enum SheetKey;
    // Rows run from 0 to 23. Up and Down join the four columns end to end, so the cell before
    // Category(0) is the last row of the last column.
    QTest::newRow("up from the first cell wraps") << Category(0) << Up << Tenge(23);
    QTest::newRow("down from the last cell wraps") << Tenge(23) << Down << Category(0);
    QTest::newRow("down to the next column") << Category(23) << Down << Model(0);
    QTest::newRow("up to the previous column") << Ue(0) << Up << Model(23);
    QTest::newRow("up inside a column") << Model(6) << Up << Model(5);
    // Left and Right keep the row and wrap between the outer columns, unlike Up and Down, which
    // change column at the ends.
    QTest::newRow("right from tenge to category") << Tenge(8) << Right << Category(8);
    QTest::newRow("left from category to tenge") << Category(5) << Left << Tenge(5);
    QTest::newRow("right from category to model") << Category(5) << Right << Model(5);
    QTest::newRow("left from ue to model") << Ue(2) << Left << Model(2);
    QTest::newRow("right from ue to tenge") << Ue(23) << Right << Tenge(23);
}

void TestKeyEntry::navigation() {
    QFETCH(SheetCell, cell);
    QFETCH(SheetKey, key);
    QFETCH(SheetCell, target);
    PriceSheet sheet = StartSheet();
    *StoredText(sheet, cell) += " 150";
    // Copied after the blank and 150 are planted, so the comparison shows only what the key did.
    // In a price cell the planted text has not been converted yet, and a stray recalculation would
    // break the equality.
    const PriceSheet before = sheet;
    const KeyOutcome outcome = ReleaseKey(sheet, cell, key);
    QCOMPARE(outcome.focus, std::optional<SheetCell>(target));
    QVERIFY(!outcome.edited);
    // Navigation moves only the focus: no text, conversion or total changes.
    QVERIFY(sheet == before);
}

void TestKeyEntry::upAndDownWalkOneRing() {
    PriceSheet sheet = StartSheet();
    constexpr int cellCount = ColumnCount * RowCount;
    SheetCell cell = Category(0);
    // Counts from 1 because the check follows the key press. On the last step the modulo turns
    // cellCount into place 0, so the walk must end at Category(0), where it began.
    for (int step = 1; step <= cellCount; ++step) {
        cell = *ReleaseKey(sheet, cell, SheetKey::Down).focus;
        // Down the category column, then the model, у.е. and тенге columns.
        const int place = step % cellCount;
        // With 24 rows in a column, step 30 gives 30 / 24 = 1, the model column, and 30 % 24 = 6,
        // its row 6.
        QCOMPARE(cell, (SheetCell{static_cast<Column>(place / RowCount), place % RowCount}));
    }
    // Up must undo Down. Only the final cell is compared here, after a full turn backwards.
    for (int step = 1; step <= cellCount; ++step)
        cell = *ReleaseKey(sheet, cell, SheetKey::Up).focus;
    QCOMPARE(cell, Category(0));
}

// A key works on the end of the text alone: it appends a character, drops the last one or, for
// Delete, clears everything. The text is not checked for being a number.
void TestKeyEntry::edits_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<SheetKey>("key");
    QTest::addColumn<QString>("after");
    using enum SheetKey;
    QTest::newRow("digit 0 into an empty text") << "" << Digit0 << "0";
    QTest::newRow("digit 9 after a digit") << "1" << Digit9 << "19";
    QTest::newRow("decimal point gives a full stop") << "1" << DecimalPoint << "1.";
    QTest::newRow("two points go in as typed") << "." << DecimalPoint << "..";
    QTest::newRow("digit after a converted value") << " 150" << Digit5 << " 1505";
    QTest::newRow("backspace") << " 150" << Backspace << " 15";
    // The leading blank of a converted value is an ordinary character. Backspace removes the digit
    // first and leaves the blank, which is not the same as an empty text.
    QTest::newRow("backspace leaves the blank") << " 1" << Backspace << " ";
    // Nothing is removed, yet edits() still expects the edited flag, so the recalculation follows
    // here too.
    QTest::newRow("backspace on empty") << "" << Backspace << "";
    QTest::newRow("delete") << " 1851" << Delete << "";
}

void TestKeyEntry::edits() {
    QFETCH(QString, before);
    QFETCH(SheetKey, key);
    QFETCH(QString, after);
    // The same rows run in both price columns, each on a fresh sheet, as typing is expected to
    // work alike whichever currency is entered.
    for (SheetCell cell : {Ue(SheetRow::Case), Tenge(SheetRow::SecondFree)}) {
        PriceSheet sheet = StartSheet();
        *StoredText(sheet, cell) = before;
        const KeyOutcome outcome = ReleaseKey(sheet, cell, key);
        QVERIFY(outcome.edited);
        QVERIFY(!outcome.focus);
        QCOMPARE(TextOf(sheet, cell), after);
        // The edit is always followed by the recalculation.
        QVERIFY(!sheet.grandTotal.ue.isEmpty());
    }
}

// Calls EditPriceText directly, without a sheet. The digits gather in one string, so the single
// comparison at the end checks both the characters and their order.
void TestKeyEntry::everyDigitKeyAppendsItsDigit() {
    QString text;
    for (int digit = 0; digit <= 9; ++digit)
        QVERIFY(EditPriceText(text, DigitKey(digit)));
    QCOMPARE(text, QStringLiteral("0123456789"));
}

void TestKeyEntry::keysThatEditNothing_data() {
    QTest::addColumn<SheetCell>("cell");
    QTest::addColumn<SheetKey>("key");
    using enum SheetKey;
    using enum SheetRow;
    QTest::newRow("digit in a model cell") << Model(FloppyDrive) << Digit5;
    QTest::newRow("digit in a category cell") << Category(FirstFree) << Digit5;
    QTest::newRow("delete in a model cell") << Model(FloppyDrive) << Delete;
    QTest::newRow("backspace in a category cell") << Category(FirstFree) << Backspace;
    // Valid indexes stop at RowCount - 1, so RowCount is the first row past the end, as -1 is the
    // last one before the start.
    QTest::newRow("price cell below the sheet") << Ue(RowCount) << Digit5;
    QTest::newRow("price cell above the sheet") << Tenge(-1) << Delete;
    QTest::newRow("arrow in a cell outside the sheet") << Ue(RowCount) << Down;
}

void TestKeyEntry::keysThatEditNothing() {
    QFETCH(SheetCell, cell);
    QFETCH(SheetKey, key);
    PriceSheet sheet = StartSheet();
    // Text is planted only for rows inside the sheet, since the others have no cell to write to.
    // The 12 gives Delete and Backspace something they would visibly change.
    if (cell.row >= 0 && cell.row < RowCount)
        *StoredText(sheet, cell) = "12";
    const PriceSheet before = sheet;
    const KeyOutcome outcome = ReleaseKey(sheet, cell, key);
    QVERIFY(!outcome.edited && !outcome.focus);
    QVERIFY(sheet == before);
}

// The expected numbers follow from a rate of 150 тенге to one у.е., which the first step shows: 1
// becomes 150. Conversions to у.е. are rounded to two decimals.
void TestKeyEntry::replay_data() {
    QTest::addColumn<QList<Step>>("steps");
    using enum SheetKey;
    using enum SheetRow;
    const SheetCell caseUe = Ue(Case), caseTenge = Tenge(Case);
    const SheetCell boardUe = Ue(Motherboard), boardTenge = Tenge(Motherboard);
    const SheetCell cpuUe = Ue(Processor), cpuTenge = Tenge(Processor);
    // The third step adds only a point. The text 12. still reads as 12, so the other price stays
    // at 1800 until the 5 makes it 12.5 * 150 = 1875.
    QTest::newRow("1 2 . 5 in an empty ue cell")
        << QList<Step>{{cpuUe, Digit1, {{cpuUe, "1"}, {cpuTenge, " 150"}}, " 1", " 150"},
                       {cpuUe, Digit2, {{cpuUe, "12"}, {cpuTenge, " 1800"}}, " 12", " 1800"},
                       {cpuUe, DecimalPoint, {{cpuUe, "12."}, {cpuTenge, " 1800"}}, " 12", " 1800"},
                       {cpuUe, Digit5, {{cpuUe, "12.5"}, {cpuTenge, " 1875"}}, " 12.5", " 1875"}};
    // 1 / 150 is 0.0067 and rounds to .01, 15 / 150 gives .1, and 150 / 150 gives 1.
    QTest::newRow("1 5 0 0 in an empty tenge cell")
        << QList<Step>{{caseTenge, Digit1, {{caseTenge, "1"}, {caseUe, " .01"}}, " .01", " 1"},
                       {caseTenge, Digit5, {{caseTenge, "15"}, {caseUe, " .1"}}, " .1", " 15"},
                       {caseTenge, Digit0, {{caseTenge, "150"}, {caseUe, " 1"}}, " 1", " 150"},
                       {caseTenge, Digit0, {{caseTenge, "1500"}, {caseUe, " 10"}}, " 10", " 1500"}};
    // A typed 0 leaves the у.е. cell empty, while the totals still show 0.
    QTest::newRow("0 in an empty tenge cell, then delete")
        << QList<Step>{{caseTenge, Digit0, {{caseTenge, "0"}, {caseUe, ""}}, " 0", " 0"},
                       {caseTenge, Delete, {{caseTenge, ""}, {caseUe, ""}}, " 0", " 0"}};
    // Two ways of losing the last digit differ. A typed 1 becomes an empty text, which clears the
    // у.е. price too. A converted 1 becomes a lone blank, which is not empty, so .01 stays in the
    // у.е. cell and in its total while the тенге total falls to 0.
    QTest::newRow("backspace to a blank in a tenge cell keeps the ue text") << QList<Step>{
        {boardTenge, Digit1, {{boardTenge, "1"}, {boardUe, " .01"}}, " .01", " 1"},
        {boardTenge, Backspace, {{boardTenge, ""}, {boardUe, ""}}, " 0", " 0"},
        {boardUe, Digit7, {{boardUe, "7"}, {boardTenge, " 1050"}}, " 7", " 1050"},
        {boardTenge, Backspace, {{boardTenge, " 105"}, {boardUe, " .7"}}, " .7", " 105"},
        {boardTenge, Backspace, {{boardTenge, " 10"}, {boardUe, " .07"}}, " .07", " 10"},
        {boardTenge, Backspace, {{boardTenge, " 1"}, {boardUe, " .01"}}, " .01", " 1"},
        {boardTenge, Backspace, {{boardTenge, " "}, {boardUe, " .01"}}, " .01", " 0"}};
    // The 5 is appended to the converted 1350, giving 13505, and 13505 / 150 = 90.033 is written
    // back over the typed 9.
    QTest::newRow("typing into a converted value") << QList<Step>{
        {caseUe, Digit9, {{caseUe, "9"}, {caseTenge, " 1350"}}, " 9", " 1350"},
        {caseTenge, Digit5, {{caseTenge, " 13505"}, {caseUe, " 90.03"}}, " 90.03", " 13505"}};
}

void TestKeyEntry::replay() {
    QFETCH(QList<Step>, steps);
    // One sheet serves all steps of a row, so each step builds on the texts left by the one before
    // and their order matters.
    PriceSheet sheet = StartSheet();
    for (const Step& step : steps) {
        const KeyOutcome outcome = ReleaseKey(sheet, step.cell, step.key);
        QVERIFY(outcome.edited);
        for (const auto& [cell, text] : step.texts)
            QCOMPARE(TextOf(sheet, cell), text);
        QCOMPARE(sheet.grandTotal.ue, step.grandUe);
        QCOMPARE(sheet.grandTotal.tenge, step.grandTenge);
        // The replays price only the case, motherboard and processor rows, so the system unit and
        // the quantity total are expected to equal the grand total.
        QCOMPARE(sheet.assembled[SummaryItem::SystemUnit].ue, step.grandUe);
        QCOMPARE(sheet.quantityTotal.ue, step.grandUe);
    }
}

void TestKeyEntry::keysAtTheLimits_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<SheetCell>("cell");
    QTest::addColumn<QString>("before");
    QTest::addColumn<SheetKey>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<std::optional<Refusal>>("refused");
    using enum SheetKey;
    using enum SheetRow;
    // An empty optional stands for an accepted key and is compared with KeyOutcome::refused as it
    // is.
    const std::optional<Refusal> taken;
    // Any text of up to 24 characters, what the report reader takes as a
    // price, in у.е. below ten million and in тенге below 10^15.
    const QString zeros = QString(21, u'0');
    // 1. and 21 zeros make 23 characters, so the 5 is the 24th. The next two rows start with one
    // more zero and are already full.
    QTest::newRow("a 24th character in a у.е. cell is taken")
        << "150" << Ue(Processor) << "1." + zeros << Digit5 << "1." + zeros + "5" << taken;
    QTest::newRow("a 25th character in a у.е. cell is refused")
        << "150" << Ue(Processor) << "1." + zeros + "0" << Digit5 << "1." + zeros + "0"
        << std::optional(Refusal::TooLong);
    QTest::newRow("a point as the 25th character is refused")
        << "150" << Ue(Processor) << "1." + zeros + "0" << DecimalPoint << "1." + zeros + "0"
        << std::optional(Refusal::TooLong);
    // The text holds 23 characters and already has a point. A second point is accepted, as only
    // length and value are limited.
    QTest::newRow("a 24th character in a тенге cell is taken")
        << "150" << Tenge(Processor) << "12345678.90123456789012" << DecimalPoint
        << "12345678.90123456789012." << taken;
    QTest::newRow("a 25th character in a тенге cell is refused")
        << "150" << Tenge(Processor) << "12345678.90123456789012." << Digit4
        << "12345678.90123456789012." << std::optional(Refusal::TooLong);
    QTest::newRow("a digit onto a converted value is taken")
        << "505" << Ue(Processor) << " 901.47" << Digit3 << " 901.473" << taken;
    QTest::newRow("a digit onto a converted value in the exponent form is taken")
        << "150" << Tenge(Processor) << " 1.5E-05" << Digit1 << " 1.5E-051" << taken;
    // The length limit does not bind Backspace: the text goes from 26 characters to 25, still over
    // 24. Otherwise an overlong text could not be shortened by keys.
    QTest::newRow("backspace in a text longer than a key may leave is taken")
        << "150" << Tenge(Processor) << "1." + zeros + "000" << Backspace << "1." + zeros + "00"
        << taken;
    QTest::newRow("a у.е. price just below ten million is taken")
        << "150" << Ue(Processor) << "999999" << Digit9 << "9999999" << taken;
    QTest::newRow("an eighth у.е. digit, ten million or more, is refused")
        << "150" << Ue(Processor) << "1234567" << Digit8 << "1234567"
        << std::optional(Refusal::PriceTooLarge);
    // The new text, 9999999.999999999, has sixteen digits and lies just below the limit. Rounded
    // to fifteen digits it becomes 10000000, and that rounded value decides.
    QTest::newRow("a у.е. price that fifteen digits round to ten million is refused")
        << "150" << Ue(Processor) << "9999999.99999999" << Digit9 << "9999999.99999999"
        << std::optional(Refusal::PriceTooLarge);
    // 1499999999 / 150 is about 9999999.99, just under the у.е. limit. In the next row 1500000000
    // / 150 is exactly ten million, which is refused.
    QTest::newRow("a тенге key whose у.е. stays below ten million is taken")
        << "150" << Tenge(Processor) << "149999999" << Digit9 << "1499999999" << taken;
    QTest::newRow("a тенге key whose у.е. would come to ten million is refused")
        << "150" << Tenge(Processor) << "150000000" << Digit0 << "150000000"
        << std::optional(Refusal::ConvertedTooLarge);
    // At the usual rate of 150 the limit on the converted у.е. would be reached long before 10^15.
    // A rate of 0 lets the тенге limit itself be tested.
    QTest::newRow("a тенге price just below 10^15 is taken at a rate of 0")
        << "0" << Tenge(Processor) << "99999999999999" << Digit9 << "999999999999999" << taken;
    QTest::newRow("a тенге price of 10^15 is refused at a rate of 0")
        << "0" << Tenge(Processor) << "100000000000000" << Digit0 << "100000000000000"
        << std::optional(Refusal::PriceTooLarge);
    // The digit extends the exponent: 1E+30 becomes 1E+309, beyond the largest double.
    QTest::newRow("a digit that makes a typed price infinite is refused")
        << "150" << Tenge(Processor) << " 1E+30" << Digit9 << " 1E+30"
        << std::optional(Refusal::PriceTooLarge);
    QTest::newRow("a у.е. key at an infinite rate is refused")
        << "1e400" << Ue(Processor) << "" << Digit5 << "" << std::optional(Refusal::RateTooLarge);
    // 5 divided by infinity is 0, which would pass the limit on the converted price, so the rate
    // has to be judged for itself.
    QTest::newRow("a тенге key at an infinite rate is refused, though it would give 0 у.е.")
        << "1e400" << Tenge(Processor) << "" << Digit5 << ""
        << std::optional(Refusal::RateTooLarge);
    QTest::newRow("delete at an infinite rate is taken")
        << "1e400" << Tenge(Processor) << "5" << Delete << "" << taken;
    QTest::newRow("a у.е. key whose тенге would overflow a double is refused")
        << "1e308" << Ue(Processor) << "1" << Digit0 << "1"
        << std::optional(Refusal::ConvertedTooLarge);
    // 100 * 1e13 is exactly 10^15, and the limit excludes that value. The next row gives 99 * 1e13
    // = 9.9 * 10^14 and passes.
    QTest::newRow("a у.е. key whose тенге would come to 10^15 is refused")
        << "1e13" << Ue(Processor) << "10" << Digit0 << "10"
        << std::optional(Refusal::ConvertedTooLarge);
    QTest::newRow("a у.е. key whose тенге stays below 10^15 is taken")
        << "1e13" << Ue(Processor) << "9" << Digit9 << "99" << taken;
    // 5 / 1e-300 is 5e300, finite but far above ten million у.е.
    QTest::newRow("a тенге key at a tiny rate is refused")
        << "1e-300" << Tenge(Processor) << "" << Digit5 << ""
        << std::optional(Refusal::ConvertedTooLarge);
    QTest::newRow("a digit that makes a converted exponent huge is refused")
        << "150" << Tenge(Processor) << " 1E+14" << Digit5 << " 1E+14"
        << std::optional(Refusal::PriceTooLarge);
}

// A refused key leaves the cell's text, the other price and every total as
// they were.
void TestKeyEntry::keysAtTheLimits() {
    QFETCH(QString, rate);
    QFETCH(SheetCell, cell);
    QFETCH(QString, before);
    QFETCH(SheetKey, key);
    QFETCH(QString, after);
    QFETCH(std::optional<Refusal>, refused);
    PriceSheet sheet = StartSheet();
    sheet.header.rate = rate;
    *StoredText(sheet, cell) = before;
    *StoredText(sheet,
                SheetCell{cell.column == Column::Ue ? Column::Tenge : Column::Ue, cell.row}) = "x";
    // The x planted in the row's other price cell is a text no conversion produces. A refused key
    // that still wrote to that cell would therefore break the comparison below.
    const PriceSheet unchanged = sheet;
    const KeyOutcome outcome = ReleaseKey(sheet, cell, key);
    QCOMPARE(outcome.refused, refused);
    QCOMPARE(outcome.edited, !refused);
    QCOMPARE(TextOf(sheet, cell), after);
    if (refused)
        QVERIFY(sheet == unchanged);
}

// A rate of 1e308, 10 у.е. typed in one row and 1500 тенге in another: the
// 1 is refused, the 0 then gives 0 тенге, and no total reads an overflowed
// cell (« 1.#INF» read as 1 made 1501 тенге).
void TestKeyEntry::overflowNeverReachesTheTotals() {
    using enum SheetKey;
    using enum SheetRow;
    PriceSheet sheet = StartSheet();
    sheet.header.rate = "1e308";
    // 1 * 1e308 still fits a double but is far above 10^15, so the key is refused and the cell
    // stays empty. The 0 that follows is then the whole text.
    QCOMPARE(ReleaseKey(sheet, Ue(Case), Digit1).refused, Refusal::ConvertedTooLarge);
    QVERIFY(ReleaseKey(sheet, Ue(Case), Digit0).edited);
    // 1, 15, 150 and 1500 divided by 1e308 all come out close to 0, so none of these keys meets
    // the у.е. limit.
    for (const SheetKey key : {Digit1, Digit5, Digit0, Digit0})
        QVERIFY(ReleaseKey(sheet, Tenge(Motherboard), key).edited);
    // The typed у.е. text has no leading blank, the converted тенге text has one.
    QCOMPARE(sheet.row(Case).price, (Amount{"0", " 0"}));
    QCOMPARE(sheet.grandTotal.tenge, QStringLiteral(" 1500"));
    QCOMPARE(sheet.assembled[SummaryItem::SystemUnit].tenge, QStringLiteral(" 1500"));
    QCOMPARE(sheet.quantityTotal.tenge, QStringLiteral(" 1500"));
}

// Runs the tests with a QCoreApplication, as no window is needed. The moc file is included because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestKeyEntry)
#include "test_key_entry.moc"
