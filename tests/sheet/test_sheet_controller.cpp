#include "sheet_controller.h"
#include "sheet_field.h"

#include "totals.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using Change = std::function<void(SheetController&)>;

Q_DECLARE_METATYPE(PriceSheet)
Q_DECLARE_METATYPE(Currency)
Q_DECLARE_METATYPE(SheetCell)
Q_DECLARE_METATYPE(Change)
using FieldText = std::function<QString(const PriceSheet&)>;
Q_DECLARE_METATYPE(FieldText)
Q_DECLARE_METATYPE(QList<Change>)

namespace {

const QDate Today(2004, 1, 25);

using enum SheetRow;

constexpr SheetCell Model(SheetRow row) {
    return {Column::Model, RowIndex(row)};
}
constexpr SheetCell Ue(SheetRow row) {
    return {Column::Ue, RowIndex(row)};
}
constexpr SheetCell Tenge(SheetRow row) {
    return {Column::Tenge, RowIndex(row)};
}

// A sheet as the operator leaves it: prices typed in both currencies, a
// model, a free category, the header filled, three computers, all totalled.
// The processor, drive, printer, cable and second free rows stay empty for
// the tests to type into.
PriceSheet TotalledSheet() {
    PriceSheet sheet = StartSheet();
    EnterPrice(sheet, RowIndex(Case), Currency::Ue, u"45");
    EnterPrice(sheet, RowIndex(Memory), Currency::Tenge, u"9000");
    EnterPrice(sheet, RowIndex(Monitor), Currency::Ue, u"120.5");
    EnterPrice(sheet, RowIndex(Scanner), Currency::Ue, u"60");
    EnterPrice(sheet, RowIndex(FirstFree), Currency::Tenge, u"750");
    sheet.row(Case).model = "Inwin";
    sheet.row(FirstFree).category = "Сумка";
    sheet.header.customer = "Иванов";
    sheet.header.date = "01.02.2004";
    ChangeQuantity(sheet, 3);
    return sheet;
}

// Takes a point or a digit and nothing else: '7' gives 7 for DigitKey, while a letter would give a
// number that is no digit. Texts with other characters therefore have to go through enterPrice.
SheetKey KeyOf(QChar typed) {
    return typed == u'.' ? SheetKey::DecimalPoint : DigitKey(typed.unicode() - u'0');
}

// Keys released one by one in a price cell.
void Type(SheetController& controller, SheetCell cell, QStringView keys) {
    for (QChar typed : keys)
        controller.releaseKey(cell, KeyOf(typed));
}
// The lambda copies the cell and the keys, because it runs in the test function, after the table
// function that built it has returned.
Change Typing(SheetCell cell, const QString& keys) {
    return [=](SheetController& controller) { Type(controller, cell, keys); };
}
const Change EndTyping = [](SheetController& controller) { controller.endTyping(); };
// Undo and Redo work on the stack itself and do not call endTyping. The cases that type after them
// thus prove that a move in the history is enough to end the current typing.
const Change Undo = [](SheetController& controller) { controller.undoStack().undo(); };
const Change Redo = [](SheetController& controller) { controller.undoStack().redo(); };

// An empty optional means that no currency is recorded for the row, which is reported as "none".
QString TypedName(std::optional<Currency> typed) {
    if (!typed)
        return QStringLiteral("none");
    return *typed == Currency::Ue ? QStringLiteral("у.е.") : QStringLiteral("тенге");
}

// Every field of the sheet by name, in a fixed order.
QList<QPair<QString, QString>> Fields(const PriceSheet& sheet) {
    QList<QPair<QString, QString>> fields;
    const auto amount = [&](const QString& name, const Amount& value) {
        fields.append({name + " у.е.", value.ue});
        fields.append({name + " тенге", value.tenge});
    };
    for (int row = 0; row < RowCount; ++row) {
        const ComponentRow& component = sheet.rows[row];
        const QString name = QStringLiteral("row %1 ").arg(row);
        fields.append({name + "category", component.category});
        fields.append({name + "model", component.model});
        amount(name + "price", component.price);
        fields.append({name + "typed", TypedName(component.typed)});
    }
    fields.append({"customer", sheet.header.customer});
    fields.append({"date", sheet.header.date});
    fields.append({"rate", sheet.header.rate});
    amount("grand total", sheet.grandTotal);
    for (int item = 0; item < SummaryItemCount; ++item)
        amount(SummaryCaption(SummaryItem(item)), sheet.assembled.items[item]);
    amount("assembled total", sheet.assembled.total);
    fields.append({"quantity", QString::number(sheet.quantity)});
    amount("quantity total", sheet.quantityTotal);
    const ReportOptions& options = sheet.reportOptions;
    fields.append({"report options", QStringLiteral("%1 %2 %3")
                                         .arg(int(options.configuration))
                                         .arg(int(options.assembled))
                                         .arg(int(options.quantity))});
    fields.append({"date flag", QString(sheet.insertDate ? "on" : "off")});
    return fields;
}

// Keeps failure messages short: up to 40 characters are shown whole, and a 400-digit text becomes
// its first 20 characters followed by "… (400 characters)".
QString Elided(const QString& text) {
    if (text.size() <= 40)
        return text;
    return text.left(20) + QStringLiteral("… (%1 characters)").arg(text.size());
}

// "row 2 price тенге: « 150» against « 1500»".
QByteArray FirstDifference(const PriceSheet& actual, const PriceSheet& expected) {
    const auto actualFields = Fields(actual);
    const auto expectedFields = Fields(expected);
    for (qsizetype i = 0; i < actualFields.size(); ++i) {
        const auto& [name, text] = actualFields[i];
        if (text != expectedFields[i].second)
            return (name + ": «" + Elided(text) + "» against «" + Elided(expectedFields[i].second) +
                    "»")
                .toUtf8();
    }
    return "the sheets differ in a field this test does not name";
}

// "row 2; row 7": the rows as Describe names them.
QString Named(std::initializer_list<SheetRow> rows) {
    QStringList parts;
    for (const SheetRow row : rows)
        parts.append(QStringLiteral("row %1").arg(RowIndex(row)));
    return parts.join(QStringLiteral("; "));
}

// "row 2; grand total; assembled; quantity total".
QString Describe(const SheetChange& change) {
    QStringList parts;
    for (int row = 0; row < RowCount; ++row)
        if (change.rows[row])
            parts.append(QStringLiteral("row %1").arg(row));
    const std::pair<bool, const char*> flags[] = {{change.header, "header"},
                                                  {change.grandTotal, "grand total"},
                                                  {change.assembled, "assembled"},
                                                  {change.quantity, "quantity"},
                                                  {change.quantityTotal, "quantity total"},
                                                  {change.options, "options"}};
    for (const auto& [set, name] : flags)
        if (set)
            parts.append(name);
    return parts.isEmpty() ? QStringLiteral("nothing") : parts.join("; ");
}

} // namespace

class TestSheetController : public QObject {
    Q_OBJECT

private slots:
    void enterPriceIsDeleteThenTheKeys_data();
    void enterPriceIsDeleteThenTheKeys();
    void refusedPriceChangesNothing_data();
    void refusedPriceChangesNothing();
    void operatorChange_data();
    void operatorChange();
    void typingMerges_data();
    void typingMerges();
    void resetEmptiesTheHistory();
    void settingsAreNoSteps();
    void changedNamesWhatChanged_data();
    void changedNamesWhatChanged();
    void refusalTellsWhy_data();
    void refusalTellsWhy();
    void repricingKeepsWhatWouldOverflow();
    void clearLeavesTheFileUntilUndone_data();
    void clearLeavesTheFileUntilUndone();
    void otherStepsKeepTheFile();
    void textsAreCutToWhatAFileHolds_data();
    void textsAreCutToWhatAFileHolds();
};

void TestSheetController::enterPriceIsDeleteThenTheKeys_data() {
    QTest::addColumn<PriceSheet>("start");
    QTest::addColumn<int>("row");
    QTest::addColumn<Currency>("currency");
    QTest::addColumn<QString>("keys");
    const QList<QPair<QString, QString>> prices = {
        {"«7»", "7"},
        {"«250»", "250"},
        {"«12.5»", "12.5"},
        {"«0.004»", "0.004"},
        {"«0»", "0"},
        {"«05»", "05"},
        {"a lone «.»", "."},
        {"«1..2»", "1..2"},
        {"a 7-character text", "9999.99"},
        {"an 8-character text", "12345678"},
        {"a 10-digit text", "1234567890"},
        {"an 11-digit text", "12345678901"},
        {"a 20-digit text", "12345678901234567890"},
        {"a 400-digit text", QStringLiteral("1234567890").repeated(40)},
        {"a point after seven digits", "1234567.5"},
        {"a 25-character text", "1." + QString(23, u'0')},
        {"a price that fifteen digits round to ten million", "9999999.999999999"},
        {"nothing", ""},
    };
    enum class Before { Nothing, OtherCurrency, SameCurrency, PriceInPartnerRow };
    struct Setup {
        int row;
        Before before;
        const char* name;
    };
    const Setup setups[] = {
        {RowIndex(Processor), Before::Nothing, "the empty processor row"},
        {RowIndex(Processor), Before::OtherCurrency,
         "the processor row entered in the other currency before"},
        {RowIndex(Processor), Before::SameCurrency,
         "the processor row entered in that currency before"},
        {RowIndex(OpticalDrive), Before::OtherCurrency,
         "the drive list row entered in the other currency before"},
        {RowIndex(Printer), Before::OtherCurrency,
         "the printer row entered in the other currency before"},
        {RowIndex(Printer), Before::PriceInPartnerRow, "the printer row beside a cable price"},
        {RowIndex(PrinterCable), Before::OtherCurrency,
         "the cable row entered in the other currency before"},
        {RowIndex(PrinterCable), Before::PriceInPartnerRow, "the cable row beside a printer price"},
        {RowIndex(SecondFree), Before::Nothing, "the empty free row"},
        {RowIndex(SecondFree), Before::OtherCurrency,
         "the free row entered in the other currency before"},
    };
    // The last four overflow: an infinite rate, products or quotients of
    // 10^15 and more.
    for (const QString rate : {"150", "0", "1000", "512.5", "1e400", "1e300", "1e-300", "1e8"})
        for (const Currency currency : {Currency::Ue, Currency::Tenge})
            for (const Setup& setup : setups)
                for (const auto& [priceName, keys] : prices) {
                    PriceSheet start = TotalledSheet();
                    start.header.rate = rate;
                    switch (setup.before) {
                    case Before::Nothing:
                        break;
                    case Before::OtherCurrency:
                        EnterPrice(start, setup.row, Other(currency), u"37.5");
                        break;
                    case Before::SameCurrency:
                        EnterPrice(start, setup.row, currency, u"99");
                        break;
                    case Before::PriceInPartnerRow:
                        EnterPrice(start,
                                   setup.row == RowIndex(Printer) ? RowIndex(PrinterCable)
                                                                  : RowIndex(Printer),
                                   Currency::Ue, u"8");
                        break;
                    }
                    const QString name =
                        QStringLiteral("%1 in %2 at rate «%3» in %4")
                            .arg(priceName, currency == Currency::Ue ? "у.е." : "тенге", rate,
                                 setup.name);
                    QTest::newRow(name.toUtf8().constData())
                        << start << setup.row << currency << keys;
                }
}

void TestSheetController::enterPriceIsDeleteThenTheKeys() {
    QFETCH(PriceSheet, start);
    QFETCH(int, row);
    QFETCH(Currency, currency);
    QFETCH(QString, keys);
    SheetController entered;
    SheetController typed;
    entered.reset(start);
    typed.reset(start);
    QSignalSpy enteredRefused(&entered, &SheetController::refused);
    QSignalSpy typedRefused(&typed, &SheetController::refused);
    QVERIFY(entered.enterPrice(row, currency, keys));
    const SheetCell cell{PriceColumn(currency), row};
    typed.releaseKey(cell, SheetKey::Delete);
    Type(typed, cell, keys);
    QVERIFY2(entered.sheet() == typed.sheet(), FirstDifference(entered.sheet(), typed.sheet()));
    // Both ways refuse keys alike, and tell the first refusal once for the
    // price and once for each key.
    QCOMPARE(enteredRefused.count(), typedRefused.isEmpty() ? 0 : 1);
    if (!typedRefused.isEmpty())
        QCOMPARE(enteredRefused.at(0), typedRefused.at(0));
    // Nothing refused, the cell holds the keys; refused, a price that fits.
    if (typedRefused.isEmpty())
        QCOMPARE(TextOf(entered.sheet(), cell), keys);
    else
        QVERIFY(TextOf(entered.sheet(), cell).size() <= PriceTextLimit);
    // Both ways are one undo step, back to the sheet before.
    const int steps = entered.sheet() != start ? 1 : 0;
    QCOMPARE(entered.undoStack().count(), steps);
    QCOMPARE(typed.undoStack().count(), steps);
    entered.undoStack().undo();
    typed.undoStack().undo();
    QVERIFY2(entered.sheet() == start, FirstDifference(entered.sheet(), start));
    QVERIFY2(typed.sheet() == start, FirstDifference(typed.sheet(), start));
}

void TestSheetController::refusedPriceChangesNothing_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("keys");
    QTest::newRow("a letter after digits") << RowIndex(Processor) << "12a";
    QTest::newRow("a minus sign") << RowIndex(Processor) << "-5";
    QTest::newRow("a comma") << RowIndex(Processor) << "1,5";
    QTest::newRow("a leading blank") << RowIndex(Processor) << " 1";
    QTest::newRow("an exponent") << RowIndex(Processor) << "1e5";
    QTest::newRow("a Cyrillic letter") << RowIndex(Processor) << "5т";
    QTest::newRow("a row below the sheet") << RowCount << "5";
    QTest::newRow("a row above the sheet") << -1 << "5";
}

void TestSheetController::refusedPriceChangesNothing() {
    QFETCH(int, row);
    QFETCH(QString, keys);
    for (const Currency currency : {Currency::Ue, Currency::Tenge}) {
        SheetController controller;
        controller.reset(TotalledSheet());
        const PriceSheet before = controller.sheet();
        // Attached after the reset, so a signal sent by loading the sheet is not counted.
        QSignalSpy changed(&controller, &SheetController::changed);
        QVERIFY(!controller.enterPrice(row, currency, keys));
        QVERIFY2(controller.sheet() == before, FirstDifference(controller.sheet(), before));
        QCOMPARE(controller.undoStack().count(), 0);
        QCOMPARE(changed.count(), 0);
    }
}

void TestSheetController::operatorChange_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("undoText");
    const auto row = [](const char* name, Change change, int steps, const char* undoText) {
        QTest::newRow(name) << change << steps << QString(undoText);
    };
    using C = SheetController;
    row(
        "a price key is a step", [](C& c) { c.releaseKey(Ue(Processor), SheetKey::Digit5); }, 1,
        "ввод цены");
    row(
        "an entered price is a step",
        [](C& c) { c.enterPrice(RowIndex(Processor), Currency::Tenge, u"1500"); }, 1, "ввод цены");
    row(
        "a model is a step", [](C& c) { c.setModel(RowIndex(Cooler), "Athlon XP"); }, 1,
        "ввод модели");
    row(
        "a free category is a step", [](C& c) { c.setCategory(RowIndex(SecondFree), "Сумка"); }, 1,
        "ввод категории");
    row(
        "a choice of category is a step", [](C& c) { c.chooseCategory(RowIndex(Printer), 2); }, 1,
        "выбор категории");
    row(
        "the customer is a step", [](C& c) { c.setCustomer("Петров"); }, 1, "ввод покупателя");
    row(
        "the date is a step", [](C& c) { c.setDate("02.02.2004"); }, 1, "ввод даты");
    row(
        "the rate is a step", [](C& c) { c.setRate("160"); }, 1, "ввод курса");
    row(
        "the quantity is a step", [](C& c) { c.setQuantity(5); }, 1, "изменение количества");
    row(
        "an item taken from a list is one step",
        [](C& c) { c.takeItem(RowIndex(Processor), "Athlon XP 2000+", Currency::Ue, u"60.5"); }, 1,
        "выбор из прайс-листа");
    row(
        "the clear command is a step", [](C& c) { c.clear(Today); }, 1, "очистку полей");
    row(
        "a second clear adds no step",
        [](C& c) {
            c.clear(Today);
            c.clear(Today);
        },
        1, "очистку полей");
    row(
        "an arrow key in a price cell is no step",
        [](C& c) { c.releaseKey(Ue(Processor), SheetKey::Down); }, 0, "");
    row(
        "a digit in a model cell is no step",
        [](C& c) { c.releaseKey(Model(Processor), SheetKey::Digit5); }, 0, "");
    row(
        "backspace in an empty price cell of a totalled sheet is no step",
        [](C& c) { c.releaseKey(Tenge(Processor), SheetKey::Backspace); }, 0, "");
    row(
        "the price the cell holds entered again is no step",
        [](C& c) { c.enterPrice(RowIndex(Case), Currency::Ue, u"45"); }, 0, "");
    row(
        "the model the row holds is no step", [](C& c) { c.setModel(RowIndex(Case), "Inwin"); }, 0,
        "");
    row(
        "the rate the sheet has is no step", [](C& c) { c.setRate("150"); }, 0, "");
    row(
        "the quantity the sheet has is no step", [](C& c) { c.setQuantity(3); }, 0, "");
    row(
        "the choice the row shows is no step",
        [](C& c) { c.chooseCategory(RowIndex(OpticalDrive), 0); }, 0, "");
    row(
        "a text in a fixed category row is no step",
        [](C& c) { c.setCategory(RowIndex(Case), "Корпус"); }, 0, "");
    row(
        "a choice the list row lacks is no step",
        [](C& c) { c.chooseCategory(RowIndex(PrinterCable), 2); }, 0, "");
    row(
        "a model outside the sheet is no step", [](C& c) { c.setModel(RowCount, "x"); }, 0, "");
}

// Each action either adds its steps and changes the sheet, or does neither. For a step, one undo
// must give back the exact sheet before and one redo the exact sheet after, totals included.
void TestSheetController::operatorChange() {
    QFETCH(Change, change);
    QFETCH(int, steps);
    QFETCH(QString, undoText);
    SheetController controller;
    controller.reset(TotalledSheet());
    const PriceSheet before = controller.sheet();
    change(controller);
    const PriceSheet after = controller.sheet();
    QCOMPARE(controller.undoStack().count(), steps);
    // The undo text is not looked at for actions without a step, which is why their table rows
    // leave it empty.
    if (steps == 0) {
        QVERIFY2(after == before, FirstDifference(after, before));
        return;
    }
    QVERIFY(after != before);
    QCOMPARE(controller.undoStack().undoText(), undoText);
    controller.undoStack().undo();
    QVERIFY2(controller.sheet() == before, FirstDifference(controller.sheet(), before));
    controller.undoStack().redo();
    QVERIFY2(controller.sheet() == after, FirstDifference(controller.sheet(), after));
}

void TestSheetController::typingMerges_data() {
    QTest::addColumn<QList<Change>>("actions");
    QTest::addColumn<int>("steps");
    QTest::addColumn<SheetCell>("watched");
    QTest::addColumn<QString>("afterOneUndo");
    QTest::newRow("keys in one price cell are one step")
        << QList<Change>{Typing(Ue(Processor), "12.5")} << 1 << Ue(Processor) << "";
    QTest::newRow("the end of the typing starts a new step")
        << QList<Change>{Typing(Ue(Processor), "12"), EndTyping, Typing(Ue(Processor), ".5")} << 2
        << Ue(Processor) << "12";
    QTest::newRow("an arrow key ends the typing")
        << QList<Change>{Typing(Ue(Processor), "12"),
                         [](SheetController& c) { c.releaseKey(Ue(Processor), SheetKey::Down); },
                         Typing(Ue(Processor), ".5")}
        << 2 << Ue(Processor) << "12";
    QTest::newRow("keys in the row's other price are a step of their own")
        << QList<Change>{Typing(Ue(Processor), "12"), Typing(Tenge(Processor), "300"),
                         Typing(Ue(Processor), "5")}
        << 3 << Ue(Processor) << " 12002"; // " 1800" and then 3, 0, 0
    QTest::newRow("typing after an undo starts a new step")
        << QList<Change>{Typing(Ue(Processor), "1"), Typing(Tenge(Cooler), "3"), Undo,
                         Typing(Ue(Processor), "2")}
        << 2 << Ue(Processor) << "1";
    QTest::newRow("typing after a redo starts a new step")
        << QList<Change>{Typing(Ue(Processor), "1"), Typing(Tenge(Cooler), "3"), Undo, Redo,
                         Typing(Tenge(Cooler), "0")}
        << 3 << Tenge(Cooler) << "3";
    QTest::newRow("a key typed and erased leaves no step")
        << QList<Change>{Typing(Ue(Processor), "5"),
                         [](SheetController& c) {
                             c.releaseKey(Ue(Processor), SheetKey::Backspace);
                         }}
        << 0 << Ue(Processor) << "";
    QTest::newRow("a model typed letter by letter is one step")
        << QList<Change>{[](SheetController& c) {
               for (const char* text : {"A", "At", "Ath"})
                   c.setModel(RowIndex(Cooler), text);
           }}
        << 1 << Model(Cooler) << "";
    QTest::newRow("a model typed and then an item taken are two steps")
        << QList<Change>{[](SheetController& c) { c.setModel(RowIndex(Cooler), "Ath"); },
                         [](SheetController& c) {
                             c.takeItem(RowIndex(Cooler), "Athlon XP 2000+", Currency::Tenge,
                                        u"9000");
                         }}
        << 2 << Model(Cooler) << "Ath";
    QTest::newRow("typing on after a taken item is a step of its own")
        << QList<Change>{
               [](SheetController& c) {
                   c.takeItem(RowIndex(Cooler), "Athlon XP", Currency::Ue, u"60");
               },
               [](SheetController& c) { c.setModel(RowIndex(Cooler), "Athlon XP 2000+"); }}
        << 2 << Model(Cooler) << "Athlon XP";
    QTest::newRow("the clear command after typing is a step of its own")
        << QList<Change>{Typing(Ue(Processor), "12"), [](SheetController& c) { c.clear(Today); }}
        << 2 << Ue(Processor) << "12";
    QTest::newRow("typing after an entered price is a step of its own")
        << QList<Change>{Typing(Ue(Processor), "1"),
                         [](SheetController& c) {
                             c.enterPrice(RowIndex(Processor), Currency::Ue, u"7");
                         },
                         Typing(Ue(Processor), "5")}
        << 3 << Ue(Processor) << "7";
    QTest::newRow("two entered prices are two steps") << QList<Change>{[](SheetController& c) {
        c.enterPrice(RowIndex(Processor), Currency::Ue, u"7");
        c.enterPrice(RowIndex(Cooler), Currency::Tenge, u"300");
    }} << 2 << Ue(Processor) << "7";
    QTest::newRow("two choices in a list row are two steps")
        << QList<Change>{[](SheetController& c) {
               c.chooseCategory(RowIndex(OpticalDrive), 1);
               c.chooseCategory(RowIndex(OpticalDrive), 2);
           }}
        << 2 << SheetCell{Column::Category, RowIndex(OpticalDrive)} << "Привод DVD-ROM";
    QTest::newRow("the rate between keys of one cell splits them")
        << QList<Change>{Typing(Ue(Processor), "1"), [](SheetController& c) { c.setRate("160"); },
                         Typing(Ue(Processor), "5")}
        << 3 << Ue(Processor) << "1";
}

void TestSheetController::typingMerges() {
    QFETCH(QList<Change>, actions);
    QFETCH(int, steps);
    QFETCH(SheetCell, watched);
    QFETCH(QString, afterOneUndo);
    SheetController controller;
    controller.reset(TotalledSheet());
    const PriceSheet start = controller.sheet();
    for (const Change& action : actions)
        action(controller);
    const PriceSheet end = controller.sheet();
    QUndoStack& stack = controller.undoStack();
    // Index and count both equal the steps, so nothing is left undone on the stack when the
    // actions end.
    QCOMPARE(stack.index(), steps);
    QCOMPARE(stack.count(), steps);
    stack.undo();
    QCOMPARE(TextOf(controller.sheet(), watched), afterOneUndo);
    // Every step undoes something, and all of them lead back to the start.
    while (stack.canUndo()) {
        const PriceSheet before = controller.sheet();
        stack.undo();
        QVERIFY(controller.sheet() != before);
    }
    QVERIFY2(controller.sheet() == start, FirstDifference(controller.sheet(), start));
    // Redoing all the steps must rebuild the final sheet exactly, so merged steps have to keep
    // their latest state and not the first one.
    while (stack.canRedo())
        stack.redo();
    QVERIFY2(controller.sheet() == end, FirstDifference(controller.sheet(), end));
}

void TestSheetController::resetEmptiesTheHistory() {
    SheetController controller;
    Type(controller, Ue(Processor), u"12");
    controller.setRate("160");
    QCOMPARE(controller.undoStack().count(), 2);
    const PriceSheet loaded = TotalledSheet();
    controller.reset(loaded);
    QCOMPARE(controller.undoStack().count(), 0);
    QVERIFY(!controller.undoStack().canUndo() && !controller.undoStack().canRedo());
    QVERIFY2(controller.sheet() == loaded, FirstDifference(controller.sheet(), loaded));
    // The typing before the reset is over: a key in the same cell is new.
    Type(controller, Ue(Processor), u"3");
    QCOMPARE(controller.undoStack().count(), 1);
    controller.undoStack().undo();
    QVERIFY2(controller.sheet() == loaded, FirstDifference(controller.sheet(), loaded));
}

// The report options and the date flag are the operator's settings: neither a
// step of their own nor taken back by undoing or redoing another.
void TestSheetController::settingsAreNoSteps() {
    SheetController controller;
    controller.reset(TotalledSheet());
    Type(controller, Ue(Processor), u"5");
    const ReportOptions everything{CheckValue::Checked, CheckValue::Checked, CheckValue::Greyed};
    controller.setReportOptions(everything);
    controller.setInsertDate(false);
    QCOMPARE(controller.undoStack().count(), 1);
    controller.undoStack().undo();
    QCOMPARE(controller.sheet().row(Processor).price.ue, QString());
    QCOMPARE(controller.sheet().reportOptions, everything);
    QVERIFY(!controller.sheet().insertDate);
    controller.undoStack().redo();
    QCOMPARE(controller.sheet().row(Processor).price.ue, QStringLiteral("5"));
    QCOMPARE(controller.sheet().reportOptions, everything);
    QVERIFY(!controller.sheet().insertDate);

    // A key typed, the options changed and the key erased: the price is as
    // before, so no step remains.
    Type(controller, Ue(Cooler), u"7");
    QCOMPARE(controller.undoStack().count(), 2);
    controller.setReportOptions({});
    controller.releaseKey(Ue(Cooler), SheetKey::Backspace);
    QCOMPARE(controller.undoStack().count(), 1);
    QCOMPARE(controller.sheet().reportOptions, ReportOptions{});
}

void TestSheetController::changedNamesWhatChanged_data() {
    QTest::addColumn<Change>("setup");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("named");
    using C = SheetController;
    const Change none = [](C&) {};
    const Change ueKey = [](C& c) { c.releaseKey(Ue(Processor), SheetKey::Digit5); };
    const Change rate = [](C& c) { c.setRate("160"); };
    const Change quantity = [](C& c) { c.setQuantity(5); };
    const Change clear = [](C& c) { c.clear(Today); };
    const QString totals = "grand total; assembled; quantity total";
    const QString processorPrice = Named({Processor}) + "; " + totals;
    const QString cleared =
        Named({Case, Memory, Monitor, Scanner, FirstFree}) + "; header; " + totals;
    QTest::newRow("a у.е. key in the processor row names the row and the totals")
        << none << ueKey << processorPrice;
    QTest::newRow("a тенге key in a free row names the row and the grand total")
        << none << Change([](C& c) { c.releaseKey(Tenge(SecondFree), SheetKey::Digit5); })
        << Named({SecondFree}) + "; grand total";
    QTest::newRow("a printer price names the row and the totals")
        << none << Change([](C& c) { c.enterPrice(RowIndex(Printer), Currency::Ue, u"100"); })
        << Named({Printer}) + "; " + totals;
    QTest::newRow("a rate names the header only") << none << rate << "header";
    QTest::newRow("the quantity names the quantity and its totals")
        << none << quantity << "quantity; quantity total";
    QTest::newRow("a model names its row")
        << none << Change([](C& c) { c.setModel(RowIndex(HardDisk), "x"); }) << Named({HardDisk});
    QTest::newRow("a choice names its row")
        << none << Change([](C& c) { c.chooseCategory(RowIndex(OpticalDrive), 1); })
        << Named({OpticalDrive});
    QTest::newRow("the clear command names what it emptied") << none << clear << cleared;
    QTest::newRow("the report options name the options")
        << none << Change([](C& c) { c.setReportOptions({CheckValue::Unchecked}); }) << "options";
    QTest::newRow("the date flag names the options")
        << none << Change([](C& c) { c.setInsertDate(false); }) << "options";
    QTest::newRow("an arrow key names nothing")
        << none << Change([](C& c) { c.releaseKey(Ue(Processor), SheetKey::Left); }) << "nothing";
    QTest::newRow("a refused price names nothing")
        << none << Change([](C& c) { c.enterPrice(RowIndex(Processor), Currency::Ue, u"12a"); })
        << "nothing";
    QTest::newRow("undo of a у.е. key names the row and the totals")
        << ueKey << Undo << processorPrice;
    QTest::newRow("undo of a rate names the header") << rate << Undo << "header";
    QTest::newRow("redo of the quantity names the quantity and its totals") << Change([=](C& c) {
        quantity(c);
        c.undoStack().undo();
    }) << Redo << "quantity; quantity total";
    QTest::newRow("undo of the clear command names what it restores") << clear << Undo << cleared;
}

void TestSheetController::changedNamesWhatChanged() {
    QFETCH(Change, setup);
    QFETCH(Change, change);
    QFETCH(QString, named);
    SheetController controller;
    controller.reset(TotalledSheet());
    setup(controller);
    // Created after the setup on purpose: created earlier, it would also count the signals of the
    // setup.
    QSignalSpy changed(&controller, &SheetController::changed);
    change(controller);
    // An action that changes nothing must send no signal at all, rather than one with all flags
    // off.
    if (named == "nothing") {
        QCOMPARE(changed.count(), 0);
        return;
    }
    // One action gives one signal that holds all its changes, so whoever listens can refresh once.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(Describe(changed.at(0).at(0).value<SheetChange>()), named);
}

void TestSheetController::refusalTellsWhy_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<Change>("change");
    QTest::addColumn<SheetCell>("cell");
    QTest::addColumn<QString>("why");
    using C = SheetController;
    const QString long25 = "1." + QString(23, u'0');
    QTest::newRow("a 25th character in a у.е. cell")
        << "150" << Typing(Ue(Processor), long25) << Ue(Processor)
        << "Цена не изменена: в цене в у.е. не больше 24 знаков.";
    QTest::newRow("a 25th character in a тенге cell")
        << "150" << Typing(Tenge(Processor), long25) << Tenge(Processor)
        << "Цена не изменена: в цене в тенге не больше 24 знаков.";
    QTest::newRow("an eighth digit in у.е., ten million")
        << "150" << Typing(Ue(Processor), "12345678") << Ue(Processor)
        << "Цена не изменена: в у.е. она должна быть меньше 10 000 000.";
    QTest::newRow("a тенге price of 10^15 at a rate of 0")
        << "0" << Typing(Tenge(Processor), "1000000000000000") << Tenge(Processor)
        << "Цена не изменена: в тенге она должна быть меньше 1 000 000 000 000 000.";
    QTest::newRow("a тенге key whose у.е. would come to ten million")
        << "150" << Typing(Tenge(Processor), "1500000000") << Tenge(Processor)
        << "Цена не изменена: в у.е. по курсу «150» она была бы слишком велика для расчёта.";
    QTest::newRow("a у.е. key whose тенге would overflow")
        << "1e308" << Typing(Ue(Processor), "5") << Ue(Processor)
        << "Цена не изменена: в тенге по курсу «1e308» она была бы слишком велика для расчёта.";
    QTest::newRow("a тенге key at a tiny rate")
        << " 1e-300 " << Typing(Tenge(Processor), "5") << Tenge(Processor)
        << "Цена не изменена: в у.е. по курсу «1e-300» она была бы слишком велика для расчёта.";
    QTest::newRow("a key at an infinite rate of 401 characters shows its start")
        << "1" + QString(400, u'0') << Typing(Ue(Processor), "5") << Ue(Processor)
        << "Цена не изменена: курс «10000000000000000000…» слишком велик для расчёта.";
    QTest::newRow("an entered price tells its first refusal once")
        << "150" << Change([=](C& c) { c.enterPrice(RowIndex(Processor), Currency::Ue, long25); })
        << Ue(Processor) << "Цена не изменена: в цене в у.е. не больше 24 знаков.";
    QTest::newRow("a repricing that would overflow a typed price names its first row")
        << "150" << Change([](C& c) { c.reprice("1e300"); }) << Ue(Case)
        << "Цена не изменена: в тенге по курсу «1e300» она была бы слишком велика для расчёта.";
}

void TestSheetController::refusalTellsWhy() {
    QFETCH(QString, rate);
    QFETCH(Change, change);
    QFETCH(SheetCell, cell);
    QFETCH(QString, why);
    PriceSheet start = TotalledSheet();
    start.header.rate = rate;
    SheetController controller;
    controller.reset(start);
    QSignalSpy refused(&controller, &SheetController::refused);
    change(controller);
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(0).value<SheetCell>(), cell);
    QCOMPARE(refused.at(0).at(1).toString(), why);
}

// At a rate that would overflow them, the rows typed in у.е. keep their тенге.
void TestSheetController::repricingKeepsWhatWouldOverflow() {
    SheetController controller;
    controller.reset(TotalledSheet());
    const PriceSheet before = controller.sheet();
    controller.reprice("1e300");
    const PriceSheet& after = controller.sheet();
    QCOMPARE(after.header.rate, QStringLiteral("1e300"));
    for (const SheetRow row : {Case, Monitor, Scanner})
        QVERIFY2(after.row(row) == before.row(row), qPrintable(QString::number(RowIndex(row))));
}

void TestSheetController::clearLeavesTheFileUntilUndone_data() {
    QTest::addColumn<PriceSheet>("opened");
    PriceSheet cleared = StartSheet();
    ClearSheet(cleared, Today);
    QTest::newRow("a filled sheet") << TotalledSheet();
    QTest::newRow("a sheet the clear leaves as it is") << cleared;
}

// A cleared sheet is the next customer's and must never overwrite the file;
// the clear undone is the file's sheet again, unchanged since it was opened.
void TestSheetController::clearLeavesTheFileUntilUndone() {
    QFETCH(PriceSheet, opened);
    const QString file = QStringLiteral("/offers/Иванов.zelvan");
    SheetController controller;
    controller.reset(opened, file);
    QCOMPARE(controller.filePath(), file);
    QSignalSpy fileChanged(&controller, &SheetController::filePathChanged);
    QUndoStack& stack = controller.undoStack();

    controller.clear(Today);
    QCOMPARE(controller.filePath(), QString());
    QCOMPARE(fileChanged.count(), 1);
    QCOMPARE(stack.undoText(), QStringLiteral("очистку полей"));
    stack.undo();
    QCOMPARE(controller.filePath(), file);
    QVERIFY(stack.isClean());
    QVERIFY2(controller.sheet() == opened, FirstDifference(controller.sheet(), opened));
    stack.redo();
    QCOMPARE(controller.filePath(), QString());
    QCOMPARE(fileChanged.count(), 3);
    // A clear of a sheet no file's leaves nothing to undo.
    controller.clear(Today);
    QCOMPARE(stack.count(), 1);
}

// Only the clear takes the file: undoing an edit keeps the file the sheet was
// saved to since.
void TestSheetController::otherStepsKeepTheFile() {
    SheetController controller;
    controller.reset(TotalledSheet(), QStringLiteral("/offers/a.zelvan"));
    controller.setModel(RowIndex(Processor), "Athlon XP");
    controller.setFilePath(QStringLiteral("/offers/b.zelvan"));
    controller.takeItem(RowIndex(Cooler), "Kingston", Currency::Ue, u"40");
    controller.undoStack().undo();
    controller.undoStack().undo();
    QCOMPARE(controller.filePath(), QStringLiteral("/offers/b.zelvan"));
    controller.undoStack().redo();
    QCOMPARE(controller.filePath(), QStringLiteral("/offers/b.zelvan"));
}

void TestSheetController::textsAreCutToWhatAFileHolds_data() {
    QTest::addColumn<Change>("enter");
    QTest::addColumn<FieldText>("field");

    // A paste of the longest text a line edit takes by default.
    static const QString pasted = QString(32767, u'Ж');
    using C = SheetController;
    const auto row = [](const char* name, Change enter, QString (*field)(const PriceSheet&)) {
        QTest::newRow(name) << enter << FieldText(field);
    };
    row(
        "a model typed", [](C& c) { c.setModel(RowIndex(Cooler), pasted); },
        [](const PriceSheet& s) { return s.row(Cooler).model; });
    row(
        "a model taken from a list",
        [](C& c) { c.takeItem(RowIndex(Cooler), pasted, Currency::Ue, u"40"); },
        [](const PriceSheet& s) { return s.row(Cooler).model; });
    row(
        "a free category", [](C& c) { c.setCategory(RowIndex(FirstFree), pasted); },
        [](const PriceSheet& s) { return s.row(FirstFree).category; });
    row(
        "the customer", [](C& c) { c.setCustomer(pasted); },
        [](const PriceSheet& s) { return s.header.customer; });
    row(
        "the date", [](C& c) { c.setDate(pasted); },
        [](const PriceSheet& s) { return s.header.date; });
    row(
        "the rate", [](C& c) { c.setRate(QStringLiteral("150") + pasted); },
        [](const PriceSheet& s) { return s.header.rate; });
}

void TestSheetController::textsAreCutToWhatAFileHolds() {
    QFETCH(Change, enter);
    QFETCH(FieldText, field);
    SheetController controller;
    controller.reset(StartSheet(), {});
    enter(controller);
    QCOMPARE(field(controller.sheet()).size(), MaxModelLength);
}

// A QCoreApplication is enough, because the tests drive the controller without any window. The moc
// include below supplies the generated code for the Q_OBJECT class in this same unit.
QTEST_GUILESS_MAIN(TestSheetController)
#include "test_sheet_controller.moc"
