#include "price_store.h"
#include "report_text.h"
#include "window_answers.h"
#include "window_fixture.h"

#include <QAction>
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
        storeList();
        MainWindow& window = fixture.open();
        QLineEdit* model = takeFirstFound(u"model11"_s, "Log");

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

    // The model and the price come back together, as one step the Edit menu
    // names: back to the letters typed, then forward to the item again.
    void takenItemIsOneUndoStep() {
        storeList();
        MainWindow& window = fixture.open();
        QLineEdit* model = takeFirstFound(u"model11"_s, "Log");
        QAction* undo = nullptr;
        for (QAction* item : window.findChildren<QAction*>()) {
            if (item->shortcut() == QKeySequence(QKeySequence::Undo))
                undo = item;
        }
        QVERIFY(undo);
        QCOMPARE(undo->text().remove(u'&'), u"Отменить выбор из прайс-листа"_s);

        QTest::keySequence(model, QKeySequence::Undo);
        QCOMPARE(model->text(), u"Log"_s);
        QCOMPARE(fixture.field(u"ue11"_s)->text(), QString());
        QCOMPARE(fixture.field(u"grandTotalTenge"_s)->text(), QString());
        QTest::keySequence(model, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QCOMPARE(model->text(), u"Мышь Logitech M90"_s);
        QCOMPARE(fixture.field(u"ue11"_s)->text(), u"5.5"_s);
        QCOMPARE(fixture.field(u"grandTotalTenge"_s)->text(), u" 825"_s);
    }

private:
    // Two items of one supplier's list in the price store the window opens.
    static void storeList() {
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
    }

    // A few letters typed into the model cell, Down and Enter.
    QLineEdit* takeFirstFound(const QString& cell, const char* letters) const {
        QLineEdit* model = fixture.field(cell);
        model->setFocus();
        QTest::keyClicks(model, letters);
        QTest::keyClick(model, Qt::Key_Down);
        QTest::keyClick(model, Qt::Key_Return);
        return model;
    }
};

QTEST_MAIN(TestSheetFromPriceList)
#include "test_sheet_from_price_list.moc"
