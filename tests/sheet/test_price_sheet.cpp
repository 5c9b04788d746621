#include "price_sheet.h"

#include "number_text.h"
#include "sheet_controller.h"
#include "sheet_field.h"

#include <QTest>

// Lets a QVariant hold a SheetCell, which is how addColumn and QFETCH carry it from editing_data
// to editing.
Q_DECLARE_METATYPE(SheetCell)

namespace {

// A fixed day, so that the date ClearSheet writes can be compared exactly on any run.
const QDate Today(2004, 1, 25);

// An operator's text put into a cell the way the window puts it there; true
// when the cell took it.
bool PutText(SheetController& controller, SheetCell cell, const QString& text) {
    switch (cell.column) {
    case Column::Category:
        return controller.setCategory(cell.row, text);
    // Acceptance of a model is read off the sheet: it was taken if anything changed. Entering the
    // text the row already holds would therefore count as not taken, which the cases avoid by
    // starting from empty models.
    case Column::Model: {
        const PriceSheet before = controller.sheet();
        controller.setModel(cell.row, text);
        return controller.sheet() != before;
    }
    case Column::Ue:
    case Column::Tenge:
        return controller.enterPrice(cell.row, CurrencyOf(cell.column), text);
    }
    Q_UNREACHABLE();
}

} // namespace

class TestPriceSheet : public QObject {
    Q_OBJECT

private slots:
    void startState();
    void startTexts_data();
    void startTexts();
    void startCaptionsAndRate();
    void editing_data();
    void editing();
    void listRowsTakeOnlyTheirChoices();
    void clearCommand_data();
    void clearCommand();
};

void TestPriceSheet::startState() {
    const PriceSheet sheet = StartSheet();
    for (int row = 0; row < RowCount; ++row) {
        const ComponentRow& component = sheet.rows[row];
        // The row number is the failure message, since the line alone would not tell which pass of
        // the loop failed.
        QVERIFY2(component.model.isEmpty() && component.price.ue.isEmpty() &&
                     component.price.tenge.isEmpty(),
                 qPrintable(QString::number(row)));
    }
    // No totals before the first price: empty, not " 0".
    QVERIFY(sheet.grandTotal.ue.isEmpty() && sheet.grandTotal.tenge.isEmpty());
    for (const Amount& item : sheet.assembled.items)
        QVERIFY(item.ue.isEmpty() && item.tenge.isEmpty());
    QVERIFY(sheet.assembled.total.ue.isEmpty() && sheet.assembled.total.tenge.isEmpty());
    QVERIFY(sheet.quantityTotal.ue.isEmpty() && sheet.quantityTotal.tenge.isEmpty());
    QCOMPARE(QuantityText(sheet), QStringLiteral("1"));
    QCOMPARE(sheet.quantity, 1);
    QCOMPARE(sheet.reportOptions.configuration, CheckValue::Checked);
    QCOMPARE(sheet.reportOptions.assembled, CheckValue::Unchecked);
    QCOMPARE(sheet.reportOptions.quantity, CheckValue::Unchecked);
    QVERIFY(sheet.insertDate);
}

void TestPriceSheet::startTexts_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    using enum SheetRow;
    QTest::newRow("case") << RowIndex(Case) << "Кейс";
    QTest::newRow("motherboard") << RowIndex(Motherboard) << "Материнская плата";
    QTest::newRow("drive list") << RowIndex(OpticalDrive) << "Привод CD-ROM";
    QTest::newRow("video") << RowIndex(VideoCard) << "Видео плата";
    QTest::newRow("filter") << RowIndex(SurgeProtector) << "Сетевой фильтр";
    QTest::newRow("UPS") << RowIndex(Ups) << "ИБП";
    QTest::newRow("printer list") << RowIndex(Printer) << "Принтер";
    QTest::newRow("cable list") << RowIndex(PrinterCable) << "Кабель Bitronix";
    QTest::newRow("scanner") << RowIndex(Scanner) << "Сканер";
    QTest::newRow("first free row") << RowIndex(FirstFree) << "";
    QTest::newRow("second free row") << RowIndex(SecondFree) << "";
}

void TestPriceSheet::startTexts() {
    QFETCH(int, row);
    QFETCH(QString, text);
    QCOMPARE(StartSheet().rows[row].category, text);
}

void TestPriceSheet::startCaptionsAndRate() {
    QCOMPARE(Caption::Customer, QStringLiteral("Покупатель"));
    QCOMPARE(Caption::Rate, QStringLiteral("Курс"));
    QCOMPARE(StartSheet().header.rate, QStringLiteral("150"));
    QCOMPARE(Caption::Total, QStringLiteral("ИТОГО"));
    QCOMPARE(SummaryCaption(SummaryItem::SystemUnit), QStringLiteral("Системный блок"));
    QCOMPARE(SummaryCaption(SummaryItem::Ups), QStringLiteral("ИБП"));
}

void TestPriceSheet::editing_data() {
    QTest::addColumn<SheetCell>("cell");
    QTest::addColumn<bool>("accepted");
    using enum SheetRow;
    QTest::newRow("fixed category") << SheetCell{Column::Category, RowIndex(Case)} << false;
    QTest::newRow("scanner category") << SheetCell{Column::Category, RowIndex(Scanner)} << false;
    QTest::newRow("first free category")
        << SheetCell{Column::Category, RowIndex(FirstFree)} << true;
    QTest::newRow("second free category")
        << SheetCell{Column::Category, RowIndex(SecondFree)} << true;
    QTest::newRow("model") << SheetCell{Column::Model, RowIndex(Case)} << true;
    QTest::newRow("last model") << SheetCell{Column::Model, RowIndex(SecondFree)} << true;
    QTest::newRow("ue price is built by keys") << SheetCell{Column::Ue, RowIndex(Case)} << false;
    QTest::newRow("tenge price is built by keys")
        << SheetCell{Column::Tenge, RowIndex(SecondFree)} << false;
    QTest::newRow("category outside the sheet") << SheetCell{Column::Category, RowCount} << false;
    QTest::newRow("model outside the sheet") << SheetCell{Column::Model, RowCount} << false;
}

void TestPriceSheet::editing() {
    QFETCH(SheetCell, cell);
    QFETCH(bool, accepted);
    SheetController controller;
    const PriceSheet before = controller.sheet();
    QCOMPARE(PutText(controller, cell, "Athlon XP"), accepted);
    // A refusal must leave the whole sheet as it was, not just the cell that was aimed at.
    if (accepted)
        QCOMPARE(TextOf(controller.sheet(), cell), QStringLiteral("Athlon XP"));
    else
        QVERIFY(controller.sheet() == before);
}

void TestPriceSheet::listRowsTakeOnlyTheirChoices() {
    constexpr int printer = RowIndex(SheetRow::Printer);
    constexpr int drive = RowIndex(SheetRow::OpticalDrive);
    constexpr int cable = RowIndex(SheetRow::PrinterCable);
    PriceSheet sheet = StartSheet();
    QCOMPARE(CategoryEditingOf(printer), CategoryEditing::Choice);
    QVERIFY(!SetCategoryText(sheet, printer, "Плоттер"));
    QCOMPARE(sheet.rows[printer].category, QStringLiteral("Принтер"));
    QVERIFY(SetCategoryText(sheet, printer, "Лазерный принтер"));
    QCOMPARE(sheet.rows[printer].category, QStringLiteral("Лазерный принтер"));
    QVERIFY(SelectChoice(sheet, drive, 3));
    QCOMPARE(sheet.rows[drive].category, QStringLiteral("Привод DVD-RW"));
    QVERIFY(!SelectChoice(sheet, cable, 2));
    QVERIFY(!SelectChoice(sheet, RowIndex(SheetRow::HardDisk), 0));
    QCOMPARE(ListChoices(cable).size(), std::size_t(2));
    QVERIFY(ListChoices(RowIndex(SheetRow::Case)).empty());
}

void TestPriceSheet::clearCommand_data() {
    QTest::addColumn<bool>("dateFlag");
    QTest::newRow("date flag on") << true;
    QTest::newRow("date flag off") << false;
}

void TestPriceSheet::clearCommand() {
    QFETCH(bool, dateFlag);
    PriceSheet sheet = StartSheet();
    sheet.insertDate = dateFlag;
    SelectChoice(sheet, RowIndex(SheetRow::OpticalDrive), 2);
    for (int row = 0; row < RowCount; ++row) {
        ComponentRow& component = sheet.rows[row];
        if (row >= RowIndex(SheetRow::FirstFree))
            component.category = "5";
        component.model = component.price.ue = component.price.tenge = "5";
    }
    sheet.header.customer = "Иванов";
    sheet.header.date = "01.01.2000";
    sheet.header.rate = "160";
    sheet.quantity = 3;
    ClearSheet(sheet, Today);
    for (int row = 0; row < RowCount; ++row) {
        const ComponentRow& component = sheet.rows[row];
        QVERIFY2(component.model.isEmpty() && component.price.ue.isEmpty() &&
                     component.price.tenge.isEmpty(),
                 qPrintable(QString::number(row)));
    }
    QVERIFY(sheet.row(SheetRow::FirstFree).category.isEmpty() &&
            sheet.row(SheetRow::SecondFree).category.isEmpty());
    QCOMPARE(sheet.row(SheetRow::Case).category, QStringLiteral("Кейс"));
    QCOMPARE(sheet.row(SheetRow::OpticalDrive).category, QStringLiteral("Привод CD-RW"));
    QCOMPARE(sheet.row(SheetRow::Scanner).category, QStringLiteral("Сканер"));
    const AssembledComputer& a = sheet.assembled;
    for (const QString& total :
         {sheet.grandTotal.ue, sheet.grandTotal.tenge, a[SummaryItem::SystemUnit].ue,
          a[SummaryItem::Printer].ue, a[SummaryItem::SystemUnit].tenge,
          a[SummaryItem::Printer].tenge, a.total.ue, a.total.tenge, sheet.quantityTotal.ue,
          sheet.quantityTotal.tenge})
        QCOMPARE(total, QStringLiteral(" 0"));
    for (SummaryItem copied : {SummaryItem::Monitor, SummaryItem::Scanner, SummaryItem::Ups})
        QVERIFY(a[copied].ue.isEmpty() && a[copied].tenge.isEmpty());
    QVERIFY(sheet.header.customer.isEmpty());
    QCOMPARE(sheet.header.date, dateFlag ? DateText(Today) : QString());
    QCOMPARE(sheet.header.rate, QStringLiteral("160"));
    QCOMPARE(QuantityText(sheet), QStringLiteral("3"));
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc include must follow
// because a Q_OBJECT class defined in a .cpp file needs its generated code in the same translation
// unit.
QTEST_GUILESS_MAIN(TestPriceSheet)
#include "test_price_sheet.moc"
