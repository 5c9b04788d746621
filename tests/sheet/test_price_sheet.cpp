#include "price_sheet.h"

#include "number_text.h"
#include "sheet_controller.h"
#include "sheet_field.h"

#include <QTest>

Q_DECLARE_METATYPE(SheetCell)

namespace {

const QDate Today(2004, 1, 25);

// An operator's text put into a cell the way the window puts it there; true
// when the cell took it.
bool PutText(SheetController& controller, SheetCell cell, const QString& text) {
    switch (cell.column) {
    case Column::Category:
        return controller.setCategory(cell.row, text);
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
    QTest::newRow("case") << 0 << "Кейс";
    QTest::newRow("motherboard") << 1 << "Материнская плата";
    QTest::newRow("drive list") << 7 << "Привод CD-ROM";
    QTest::newRow("video") << 8 << "Видео плата";
    QTest::newRow("filter") << 16 << "Сетевой фильтр";
    QTest::newRow("UPS") << 17 << "ИБП";
    QTest::newRow("printer list") << 19 << "Принтер";
    QTest::newRow("cable list") << 20 << "Кабель Bitronix";
    QTest::newRow("scanner") << 21 << "Сканер";
    QTest::newRow("free row 22") << 22 << "";
    QTest::newRow("free row 23") << 23 << "";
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
    QTest::newRow("fixed category") << SheetCell{Column::Category, 0} << false;
    QTest::newRow("scanner category") << SheetCell{Column::Category, 21} << false;
    QTest::newRow("free category row 22") << SheetCell{Column::Category, 22} << true;
    QTest::newRow("free category row 23") << SheetCell{Column::Category, 23} << true;
    QTest::newRow("model") << SheetCell{Column::Model, 0} << true;
    QTest::newRow("last model") << SheetCell{Column::Model, 23} << true;
    QTest::newRow("ue price is built by keys") << SheetCell{Column::Ue, 0} << false;
    QTest::newRow("tenge price is built by keys") << SheetCell{Column::Tenge, 23} << false;
    QTest::newRow("category outside the sheet") << SheetCell{Column::Category, 24} << false;
    QTest::newRow("model outside the sheet") << SheetCell{Column::Model, 24} << false;
}

void TestPriceSheet::editing() {
    QFETCH(SheetCell, cell);
    QFETCH(bool, accepted);
    SheetController controller;
    const PriceSheet before = controller.sheet();
    QCOMPARE(PutText(controller, cell, "Athlon XP"), accepted);
    if (accepted)
        QCOMPARE(TextOf(controller.sheet(), cell), QStringLiteral("Athlon XP"));
    else
        QVERIFY(controller.sheet() == before);
}

void TestPriceSheet::listRowsTakeOnlyTheirChoices() {
    PriceSheet sheet = StartSheet();
    QCOMPARE(CategoryEditingOf(19), CategoryEditing::Choice);
    QVERIFY(!SetCategoryText(sheet, 19, "Плоттер"));
    QCOMPARE(sheet.rows[19].category, QStringLiteral("Принтер"));
    QVERIFY(SetCategoryText(sheet, 19, "Лазерный принтер"));
    QCOMPARE(sheet.rows[19].category, QStringLiteral("Лазерный принтер"));
    QVERIFY(SelectChoice(sheet, 7, 3));
    QCOMPARE(sheet.rows[7].category, QStringLiteral("Привод DVD-RW"));
    QVERIFY(!SelectChoice(sheet, 20, 2));
    QVERIFY(!SelectChoice(sheet, 5, 0));
    QCOMPARE(ListChoices(20).size(), std::size_t(2));
    QVERIFY(ListChoices(0).empty());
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
    SelectChoice(sheet, 7, 2);
    for (int row = 0; row < RowCount; ++row) {
        ComponentRow& component = sheet.rows[row];
        if (row >= 22)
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
    QVERIFY(sheet.rows[22].category.isEmpty() && sheet.rows[23].category.isEmpty());
    QCOMPARE(sheet.rows[0].category, QStringLiteral("Кейс"));
    QCOMPARE(sheet.rows[7].category, QStringLiteral("Привод CD-RW"));
    QCOMPARE(sheet.rows[21].category, QStringLiteral("Сканер"));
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

QTEST_GUILESS_MAIN(TestPriceSheet)
#include "test_price_sheet.moc"
