/*
 * Drives the price lists window with simulated key presses against a small SQLite store and checks
 * both what the window shows and what the store keeps. Before each test the store is rebuilt with
 * two suppliers' lists; the test opens the window on it, and afterwards a watchdog confirms that
 * no unexpected dialog appeared and no expected one is still awaited. Tables are found by their
 * accessible names, and much of the typing goes to whichever widget has the focus, so the window
 * has to be active.
 */
#include "application_setup.h"
#include "price_lists_window.h"
#include "price_search.h"
#include "window_answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

const QDateTime Monday(QDate(2026, 12, 21), QTime(9, 30));

const QList<PriceItem> Alpha = {
    {u"Мыши"_s, u"Мышь Logitech M90"_s, 5, Currency::Ue, u"910-001793"_s},
    {u"Клавиатуры"_s, u"Клавиатура A4Tech KR-85"_s, 7.5, Currency::Ue, u"KR-85"_s},
};
// The mouse at 2400 stands before the one at 2000, while the search is expected to show 2000
// first, so the order of storing cannot pass for the order of the results.
const QList<PriceItem> Beta = {
    {u"Мыши"_s, u"Мышь A4Tech OP-620D"_s, 2400, Currency::Tenge, {}},
    {u"Мыши"_s, u"Мышь Genius DX-110"_s, 2000, Currency::Tenge, {}},
    {u"Клавиатуры"_s, u"Клавиатура Genius KB-100"_s, 3000, Currency::Tenge, {}},
};

QList<QStringList> Rows(const QTreeWidget* table) {
    QList<QStringList> rows;
    for (int i = 0; i < table->topLevelItemCount(); ++i) {
        QStringList texts;
        for (int column = 0; column < table->columnCount(); ++column)
            texts << table->topLevelItem(i)->text(column);
        rows << texts;
    }
    return rows;
}

} // namespace

class TestPriceListsWindow : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    std::unique_ptr<PriceStore> store_;
    std::unique_ptr<DialogWatchdog> watchdog_;
    // Built on *store_ and declared after it, so it is destroyed before the store even when
    // cleanup() has not reset it.
    std::unique_ptr<PriceListsWindow> window_;

    QTreeWidget* table(const QString& name) const {
        for (QTreeWidget* each : window_->findChildren<QTreeWidget*>()) {
            if (each->accessibleName() == name)
                return each;
        }
        // qFatal ends the program, so no caller ever gets a null table.
        qFatal("no table %s", qPrintable(name));
    }
    QTreeWidget* lists() const { return table(u"Прайс-листы поставщиков"_s); }
    QTreeWidget* found() const { return table(u"Найденные позиции"_s); }

    void open() {
        window_ = std::make_unique<PriceListsWindow>(*store_);
        window_->show();
        window_->activateWindow();
        // The tests type into QApplication::focusWidget(), which is null while no window of the
        // application is active.
        if (!QTest::qWaitForWindowActive(window_.get()))
            qWarning("the window did not become active");
    }

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        SetUpApplication(*qApp);
    }

    void init() {
        const QString path = folder_.filePath(u"prices.sqlite"_s);
        QFile::remove(path);
        store_ = std::make_unique<PriceStore>(path);
        // Бета goes in first, yet the window is expected to list Альфа first.
        QVERIFY(store_->replaceList({u"Бета"_s, Currency::Tenge, Monday.addDays(1), {}, Beta}));
        QVERIFY(store_->replaceList({u"Альфа"_s, Currency::Ue, Monday, {}, Alpha}));
        watchdog_ = std::make_unique<DialogWatchdog>();
    }

    void cleanup() {
        // The window goes before the checks: a failed check returns at once, and the next init()
        // would then replace the store under a living window.
        window_.reset();
        QVERIFY2(watchdog_->unexpected().isEmpty(),
                 qPrintable(watchdog_->unexpected().join(u"; ")));
        QCOMPARE(watchdog_->pending(), 0);
    }

    void listsTheSuppliersAndFindsTheirItems() {
        open();
        QCOMPARE(Rows(lists()),
                 QList<QStringList>({{u"Альфа"_s, u"21.12.2026 09:30"_s, u"2"_s, u"у.е."_s},
                                     {u"Бета"_s, u"22.12.2026 09:30"_s, u"3"_s, u"тенге"_s}}));
        QVERIFY(QApplication::focusWidget()->accessibleName() == u"Найти в прайс-листах"_s);
        Type(QApplication::focusWidget(), u"мышь"_s);
        QCOMPARE(Rows(found()),
                 QList<QStringList>(
                     {{u"Мышь Logitech M90"_s, u"5 у.е."_s, u"Альфа"_s, u"Мыши"_s, u"910-001793"_s},
                      {u"Мышь Genius DX-110"_s, u"2000 тенге"_s, u"Бета"_s, u"Мыши"_s, {}},
                      {u"Мышь A4Tech OP-620D"_s, u"2400 тенге"_s, u"Бета"_s, u"Мыши"_s, {}}}));
        // The search text becomes «мышь a4». Alone, "a4" would also match the A4Tech keyboard in
        // Alpha, so the single row shows that both words must match, in either case.
        Type(QApplication::focusWidget(), u" a4"_s);
        QCOMPARE(found()->topLevelItemCount(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(window_->isVisible());
        QCOMPARE(QApplication::focusWidget(), found());
        QCOMPARE(found()->currentItem()->text(0), u"Мышь A4Tech OP-620D"_s);
    }

    void removesAListAfterAQuestion_data() {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("mice");

        // Alpha holds one mouse and Beta two, so the search finds 2 without Alpha and 3 with both.
        QTest::newRow("Yes removes it") << QMessageBox::Yes << QStringList{u"Бета"_s} << 2;
        QTest::newRow("No keeps it") << QMessageBox::No << QStringList{u"Альфа"_s, u"Бета"_s} << 3;
    }

    void removesAListAfterAQuestion() {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QStringList, left);
        QFETCH(int, mice);

        open();
        Type(QApplication::focusWidget(), u"мышь"_s);
        lists()->setFocus();
        QCOMPARE(lists()->currentItem()->text(0), u"Альфа"_s);
        MessageSeen question;
        // Set up before the key press, because the question has to be answered before the lines
        // below can read its text.
        watchdog_->expect(Reply(answer, &question));
        QTest::keyClick(lists(), Qt::Key_Delete);

        QCOMPARE(question.text, u"Удалить прайс-лист «Альфа» (позиций: 2)?"_s);
        QStringList suppliers;
        for (const QStringList& row : Rows(lists()))
            suppliers << row.front();
        QCOMPARE(suppliers, left);
        QStringList stored;
        // Kept in a variable: std::get returns a reference into it, which would dangle in the loop
        // if taken from a temporary.
        const auto stores = store_->lists();
        for (const PriceListInfo& list : std::get<QList<PriceListInfo>>(stores))
            stored << list.supplier;
        QCOMPARE(stored, left);
        // The search shows what is left.
        QCOMPARE(found()->topLevelItemCount(), mice);
    }

    void everyControlHasAMnemonicOfItsOwn() {
        open();
        QStringList letters;
        for (const QLabel* label : window_->findChildren<QLabel*>()) {
            if (!label->buddy())
                continue;
            QVERIFY2(label->text().contains(u'&'), qPrintable(label->text()));
            // The letter after the first ampersand, in lower case so that a capital and a small
            // letter count as the same key.
            letters << label->text().section(u'&', 1).left(1).toLower();
        }
        for (const QAbstractButton* button : window_->findChildren<QAbstractButton*>()) {
            if (button->text().contains(u'&'))
                letters << button->text().section(u'&', 1).left(1).toLower();
        }
        QVERIFY(!letters.isEmpty());
        // A set drops duplicates, so equal sizes mean that no letter is used twice.
        QCOMPARE(QSet<QString>(letters.cbegin(), letters.cend()).size(), letters.size());
    }
};

QTEST_MAIN(TestPriceListsWindow)
#include "test_price_lists_window.moc"
