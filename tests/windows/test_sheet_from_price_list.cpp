#include "price_store.h"
#include "report_text.h"
#include "window_answers.h"
#include "window_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

// The sheet priced from an imported list: a few letters of a model typed in
// its cell, Down and Enter, and the row holds the model and its price as if
// the operator had typed them.
class TestSheetFromPriceList : public QObject {
    Q_OBJECT

    WindowFixture fixture;

private slots:
    void initTestCase() { fixture.initTestCase(); }
    void init() { fixture.init(); }
    void cleanup() { fixture.cleanup(); }

    void takenItemFillsTheRowAndTheTotals() {
        const QString path = DefaultPriceDatabasePath();
        QDir().mkpath(QFileInfo(path).path());
        QFile::remove(path);
        {
            PriceStore store(path);
            PriceListUpdate list{
                u"Альфа"_s,
                Currency::Ue,
                QDateTime::currentDateTime(),
                {},
                {{u"Мышь"_s, u"Мышь Logitech M90"_s, 5.5, Currency::Ue, {}},
                 {u"Клавиатура"_s, u"Клавиатура BTC 5107"_s, 9, Currency::Ue, {}}}};
            QVERIFY(store.replaceList(list));
        }
        MainWindow& window = fixture.open();
        QLineEdit* model = fixture.field(u"model11"_s);
        model->setFocus();
        QTest::keyClicks(model, "Log");
        QTest::keyClick(model, Qt::Key_Down);
        QTest::keyClick(model, Qt::Key_Return);

        QCOMPARE(model->text(), u"Мышь Logitech M90"_s);
        QCOMPARE(fixture.field(u"ue11"_s)->text(), u"5.5"_s);
        QCOMPARE(fixture.field(u"tenge11"_s)->text(), u" 825"_s);
        QCOMPARE(fixture.field(u"grandTotalTenge"_s)->text(), u" 825"_s);
        // Down moved in the list, not the focus to the next cell.
        QCOMPARE(window.focusWidget(), model);
        QVERIFY(ComposeReport(window.sheet())
                    .contains(Cp1251(
                        u"Мышь...............Мышь Logitech M90.............5.5.... 825......"_s)));
    }
};

QTEST_MAIN(TestSheetFromPriceList)
#include "test_sheet_from_price_list.moc"
