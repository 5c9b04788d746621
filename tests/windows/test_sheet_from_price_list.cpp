#include "price_store.h"
#include "report_text.h"
#include "window_answers.h"
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// The user's price database holding one supplier's list.
bool StoreList(const QList<PriceItem>& items) {
    const QString path = DefaultPriceDatabasePath();
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    PriceStore store(path);
    return bool(
        store.replaceList({u"Альфа"_s, Currency::Ue, QDateTime::currentDateTime(), {}, items}));
}

const QList<PriceItem> MouseAndKeyboard = {
    {u"Мышь"_s, u"Мышь Logitech M90"_s, 5.5, Currency::Ue, {}},
    {u"Клавиатура"_s, u"Клавиатура BTC 5107"_s, 9, Currency::Ue, {}}};

} // namespace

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
        QVERIFY(StoreList(MouseAndKeyboard));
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
        QVERIFY(StoreList(MouseAndKeyboard));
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

    // The list prices at the sheet's rate; the cell then shows the name's
    // beginning, and its tool tip all of it until the text changes.
    void takenLongModelShowsItsBeginning() {
        const QString name = u"Материнская плата ASUS PRIME B660M-A D4 Pro"_s;
        QVERIFY(StoreList({{u"Материнские платы"_s, name, 120, Currency::Ue, {}}}));
        MainWindow& window = fixture.open();
        window.controller().setRate(u"500"_s);
        QLineEdit* model = fixture.field(u"model1"_s);
        model->setFocus();
        QTest::keyClicks(model, "b660");
        const auto* list = window.findChild<QTreeWidget*>(u"modelCompletion"_s);
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->topLevelItem(0)->text(2), u"60000 тенге"_s);
        QTest::keyClick(model, Qt::Key_Down);
        QTest::keyClick(model, Qt::Key_Return);

        QCOMPARE(model->text(), name);
        QCOMPARE(model->cursorPosition(), 0);
        QCOMPARE(model->toolTip(), name);
        QCOMPARE(fixture.field(u"tenge1"_s)->text(), u" 60000"_s);
        QTest::keyClick(model, Qt::Key_End);
        QTest::keyClicks(model, " x");
        QVERIFY(model->toolTip().isEmpty());
    }

private:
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
