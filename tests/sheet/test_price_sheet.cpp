#include "price_sheet.h"

#include "number_text.h"

#include <QTest>

class TestPriceSheet : public QObject {
    Q_OBJECT

private slots:
    void startState();
    void startTexts_data();
    void startTexts();
    void initialiseKeepsTheProgramFolder();
    void editing_data();
    void editing();
    void listRowsTakeOnlyTheirChoices();
    void clearCommand_data();
    void clearCommand();
};

void TestPriceSheet::startState() {
    PriceSheet sheet;
    sheet.Combo2[50] = "junk";
    sheet.VScroll1 = 7;
    sheet.ChkKol = CheckValue::Greyed;
    Initialise(sheet);
    for (int cell = 24; cell < CellCount; ++cell)
        QVERIFY2(sheet.Combo2[cell].isEmpty(), qPrintable(QString::number(cell)));
    // No totals before the first price: empty, not " 0".
    for (int i : {7, 8})
        QVERIFY(sheet.Text1[i].isEmpty());
    for (int i = 6; i <= 15; ++i)
        QVERIFY(sheet.Text2[i].isEmpty());
    QVERIFY(sheet.Text2[17].isEmpty() && sheet.Text2[18].isEmpty());
    QVERIFY(sheet.Text4[0].isEmpty() && sheet.Text4[1].isEmpty());
    QCOMPARE(sheet.Text3, QStringLiteral("1"));
    QCOMPARE(sheet.VScroll1, 1);
    QCOMPARE(sheet.ChkComp, CheckValue::Checked);
    QCOMPARE(sheet.ChkSbor, CheckValue::Unchecked);
    QCOMPARE(sheet.ChkKol, CheckValue::Unchecked);
    QVERIFY(sheet.cmdDate);
}

void TestPriceSheet::startTexts_data() {
    QTest::addColumn<int>("cell");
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
    QFETCH(int, cell);
    QFETCH(QString, text);
    PriceSheet sheet;
    Initialise(sheet);
    QCOMPARE(sheet.Combo2[cell], text);
}

void TestPriceSheet::initialiseKeepsTheProgramFolder() {
    PriceSheet sheet;
    sheet.programFolder = "/opt/zelvan";
    Initialise(sheet);
    QCOMPARE(sheet.programFolder, QStringLiteral("/opt/zelvan"));
    QCOMPARE(sheet.Text1[0], QStringLiteral("Покупатель"));
    QCOMPARE(sheet.Text1[4], QStringLiteral("Курс"));
    QCOMPARE(sheet.Text1[5], QStringLiteral("150"));
    QCOMPARE(sheet.Text1[6], QStringLiteral("ИТОГО"));
    QCOMPARE(sheet.Text2[1], QStringLiteral("Системный блок"));
    QCOMPARE(sheet.Text2[5], QStringLiteral("ИБП"));
    QCOMPARE(sheet.Text2[16], QStringLiteral("ИТОГО"));
}

void TestPriceSheet::editing_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("fixed category") << 0 << false;
    QTest::newRow("scanner category") << 21 << false;
    QTest::newRow("free category row 22") << 22 << true;
    QTest::newRow("free category row 23") << 23 << true;
    QTest::newRow("model") << 24 << true;
    QTest::newRow("last model") << 47 << true;
    QTest::newRow("ue price is built by keys") << 48 << false;
    QTest::newRow("tenge price is built by keys") << 95 << false;
    QTest::newRow("outside the sheet") << 96 << false;
}

void TestPriceSheet::editing() {
    QFETCH(int, cell);
    QFETCH(bool, accepted);
    PriceSheet sheet;
    Initialise(sheet);
    const QString before = cell < CellCount ? sheet.Combo2[cell] : QString();
    QCOMPARE(SetCellText(sheet, cell, "Athlon XP"), accepted);
    if (cell < CellCount)
        QCOMPARE(sheet.Combo2[cell], accepted ? QStringLiteral("Athlon XP") : before);
}

void TestPriceSheet::listRowsTakeOnlyTheirChoices() {
    PriceSheet sheet;
    Initialise(sheet);
    QCOMPARE(EditingOf(19), CellEditing::Choice);
    QVERIFY(!SetCellText(sheet, 19, "Плоттер"));
    QCOMPARE(sheet.Combo2[19], QStringLiteral("Принтер"));
    QVERIFY(SetCellText(sheet, 19, "Лазерный принтер"));
    QCOMPARE(sheet.Combo2[19], QStringLiteral("Лазерный принтер"));
    QVERIFY(SelectChoice(sheet, 7, 3));
    QCOMPARE(sheet.Combo2[7], QStringLiteral("Привод DVD-RW"));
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
    PriceSheet sheet;
    Initialise(sheet);
    sheet.cmdDate = dateFlag;
    SelectChoice(sheet, 7, 2);
    for (int cell = 22; cell < CellCount; ++cell)
        sheet.Combo2[cell] = "5";
    sheet.Text1[1] = "Иванов";
    sheet.Text1[3] = "01.01.2000";
    sheet.Text1[5] = "160";
    sheet.Text3 = "3";
    ClearSheet(sheet);
    for (int cell = 22; cell < CellCount; ++cell)
        QVERIFY(sheet.Combo2[cell].isEmpty());
    QCOMPARE(sheet.Combo2[0], QStringLiteral("Кейс"));
    QCOMPARE(sheet.Combo2[7], QStringLiteral("Привод CD-RW"));
    QCOMPARE(sheet.Combo2[21], QStringLiteral("Сканер"));
    for (const QString& total :
         {sheet.Text1[7], sheet.Text1[8], sheet.Text2[6], sheet.Text2[8], sheet.Text2[11],
          sheet.Text2[13], sheet.Text2[17], sheet.Text2[18], sheet.Text4[0], sheet.Text4[1]})
        QCOMPARE(total, QStringLiteral(" 0"));
    for (int i : {7, 9, 10, 12, 14, 15})
        QVERIFY(sheet.Text2[i].isEmpty());
    QVERIFY(sheet.Text1[1].isEmpty());
    QCOMPARE(sheet.Text1[3], dateFlag ? DateText() : QString());
    QCOMPARE(sheet.Text1[5], QStringLiteral("160"));
    QCOMPARE(sheet.Text3, QStringLiteral("3"));
}

QTEST_GUILESS_MAIN(TestPriceSheet)
#include "test_price_sheet.moc"
