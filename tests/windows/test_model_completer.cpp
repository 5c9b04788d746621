/*
 * Drives a ModelCompleter attached to a line edit with simulated keys, clicks and focus changes,
 * and checks the list it opens, the item it hands back and the keys it keeps from the cell. A
 * temporary database holds two suppliers' price lists and is shared by the tests, while the chosen
 * items and the exchange rate are reset before each run. A test typically builds a window of two
 * cells, attaches a completer, types a text and then acts on the open list. An event filter plays
 * the part of the sheet, so a key release that slips past the completer is recorded and, for Down,
 * also moves the focus.
 */
#include "application_setup.h"
#include "model_completer.h"
#include "price_store.h"
#include "scroll_bar_place.h"
#include "window_answers.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The tests lean on this content: "intel" matches the first two items and "мышь" only the third.
// The model names must stay distinct, because a test finds its expected item by model.
const QList<PriceItem> Alpha = {
    {u"Процессоры"_s, u"Процессор Intel Core i5-12400F"_s, 150.5, Currency::Ue, u"BX123"_s},
    {u"Кулеры"_s, u"Кулер Intel Laminar RM1"_s, 12, Currency::Ue, {}},
    {u"Мыши"_s, u"Мышь Logitech M90"_s, 5, Currency::Ue, {}},
};
// Priced in tenge so that conversion runs the other way from Alpha's: at a rate of 150 the 2400
// тенге become 16 у.е.
const QList<PriceItem> Beta = {
    {u"Мыши"_s, u"Мышь A4Tech OP-620D"_s, 2400, Currency::Tenge, {}},
};
// The releases of typing "intel".
const QList<int> IntelKeys{Qt::Key_I, Qt::Key_N, Qt::Key_T, Qt::Key_E, Qt::Key_L};
// The same text "intel" is typed in both rows, so a different first match can only come from the
// row.
constexpr int ProcessorRow = RowIndex(SheetRow::Processor);
constexpr int CoolerRow = RowIndex(SheetRow::Cooler);

// Stands for the sheet's filter on a cell: it acts on a key's release, where
// Down moves the focus to the next cell, and notes every release it sees.
class ReleaseRecorder : public QObject {
public:
    // Qt calls the event filter installed last first, so whether this object is built before or
    // after the completer decides which of them sees a cell's event first. The tests use both
    // orders.
    ReleaseRecorder(QLineEdit* cell, QWidget* next) : cell_(cell), next_(next) {
        cell->installEventFilter(this);
    }
    QList<int> released;

protected:
    // Returning false lets the release go on to the cell, so recording a key does not change how
    // the line edit handles it. A release consumed by a filter called earlier does not arrive here
    // and is missing from the record.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == cell_ && event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            released << key;
            if (key == Qt::Key_Down)
                next_->setFocus();
        }
        return false;
    }

private:
    // Neither widget is owned. The tests declare Cells before the recorder, so the recorder is
    // destroyed while both widgets still exist.
    QLineEdit* cell_;
    QWidget* next_;
};

// A window of two cells: the model cell and the one Down moves to.
struct Cells {
    // Adding the two edits to the window's layout makes them its children, so the window deletes
    // them and nobody else may.
    QWidget window;
    QLineEdit* cell = new QLineEdit;
    QLineEdit* next = new QLineEdit;

    Cells() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(cell);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        // Keyboard focus needs an active window, and many tests check hasFocus(). A timeout here
        // is only logged, which explains a focus check that fails later.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window did not become active");
        cell->setFocus();
    }
};

// Gives one entry per row, in list order: model, price in у.е., price in тенге, supplier. A null
// list gives an empty result, because the loop condition tests the pointer first.
QList<QStringList> Shown(const ModelCompleter& completer) {
    QList<QStringList> shown;
    const QTreeWidget* list = completer.list();
    for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        shown << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)};
    }
    return shown;
}

} // namespace

// Fixture for all the tests. Members are destroyed in reverse order, so store_ goes before folder_
// removes the directory holding its database.
class TestModelCompleter : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString databasePath_;
    std::unique_ptr<PriceStore> store_;
    // Filled by the callback that attach() passes on. A test reads it to tell a choice, which
    // leaves an item here, from a list merely closed.
    QList<PriceItem> taken_;
    // Handed to the completer as a function, not as a number, so a test may set it at any time
    // before the list asks for it.
    double rate_ = 150;

    // The callbacks capture this fixture and the cell, so the completer must not outlive either.
    // Tests therefore declare it after Cells, which destroys it first.
    std::unique_ptr<ModelCompleter> attach(QLineEdit* cell, int row) {
        return std::make_unique<ModelCompleter>(
            cell, row, *store_, databasePath_, [this] { return rate_; },
            [this, cell](const PriceItem& item) {
                taken_ << item;
                // QLineEdit::setText() emits textChanged but not textEdited, so this differs from
                // a user typing the model.
                cell->setText(item.model); // as the sheet shows the row's new model
            });
    }

private slots:
    // Runs once before the tests. Both lists get the same date, so neither supplier's offer is
    // newer than the other.
    void initTestCase() {
        QVERIFY(folder_.isValid());
        SetUpApplication(*qApp);
        databasePath_ = folder_.filePath(u"prices.sqlite"_s);
        store_ = std::make_unique<PriceStore>(databasePath_);
        const QDateTime monday(QDate(2026, 12, 21), QTime(9, 0));
        QVERIFY(store_->replaceList({u"Альфа"_s, Currency::Ue, monday, {}, Alpha}));
        QVERIFY(store_->replaceList({u"Бета"_s, Currency::Tenge, monday, {}, Beta}));
    }

    // Qt Test calls this before every test function and every data row. Without it, items taken in
    // one row would break the next row's count, and a changed rate would leak into later tests.
    void init() {
        taken_.clear();
        rate_ = 150;
    }

    // "keys" are pressed after "intel" has been typed, "completerFirst" sets the order in which
    // the two event filters are installed, and "model" is the item expected to be taken.
    void takesTheItemChosenInTheList_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("completerFirst");
        QTest::addColumn<QString>("model");

        // The list opens with nothing chosen, so the first Down lands on the first item and not on
        // the second.
        const QList<int> downEnter{Qt::Key_Down, Qt::Key_Return};
        QTest::newRow("Down and Enter take the best match for a processor row")
            << ProcessorRow << downEnter << false << u"Процессор Intel Core i5-12400F"_s;
        QTest::newRow("the best match for a cooler row is the cooler")
            << CoolerRow << downEnter << false << u"Кулер Intel Laminar RM1"_s;
        // Key_Enter is the numeric keypad's key and Key_Return the main one. Both appear in the
        // rows because either must take the item.
        QTest::newRow("Down twice takes the second")
            << ProcessorRow << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter} << false
            << u"Кулер Intel Laminar RM1"_s;
        // Only two items match, so the third Down has nowhere to go: the choice goes first,
        // second, second and does not wrap round to the first.
        QTest::newRow("Down past the last stays on it")
            << ProcessorRow << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}
            << false << u"Кулер Intel Laminar RM1"_s;
        QTest::newRow("Up goes back")
            << ProcessorRow << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}
            << false << u"Процессор Intel Core i5-12400F"_s;
        // With the recorder installed last, Qt calls it ahead of a filter the completer put on the
        // cell earlier. The list's keys must stay hidden from it even so.
        QTest::newRow("the sheet's filter installed after the completer's sees no release either")
            << ProcessorRow << downEnter << true << u"Процессор Intel Core i5-12400F"_s;
    }

    void takesTheItemChosenInTheList() {
        QFETCH(int, row);
        QFETCH(QList<int>, keys);
        QFETCH(bool, completerFirst);
        QFETCH(QString, model);

        Cells cells;
        std::unique_ptr<ModelCompleter> completer;
        if (completerFirst)
            completer = attach(cells.cell, row);
        ReleaseRecorder sheet(cells.cell, cells.next);
        if (!completerFirst)
            completer = attach(cells.cell, row);
        Type(cells.cell, u"intel"_s);
        QVERIFY(completer->isOpen());
        // Each click is a press and a release sent to the cell, not to the list, because the cell
        // keeps the focus while the list is open.
        for (const int key : keys)
            QTest::keyClick(cells.cell, Qt::Key(key));

        QCOMPARE(taken_.size(), 1);
        // The iterator is dereferenced directly, so a new data row must name a model found in
        // Alpha. Comparing the whole item also covers its price, currency and other fields.
        const auto item = std::find_if(Alpha.cbegin(), Alpha.cend(),
                                       [&](const PriceItem& each) { return each.model == model; });
        QCOMPARE(taken_.front(), *item);
        QVERIFY(!completer->isOpen());
        QCOMPARE(cells.cell->text(), model);
        QCOMPARE(sheet.released, IntelKeys); // the letters typed, none of the list's keys
        // Had the release of Down reached the recorder, the focus would now be in the next cell.
        QVERIFY(cells.cell->hasFocus());
    }

    void closesTheListAndKeepsWhatWasTyped_data() {
        QTest::addColumn<QList<int>>("keys");

        QTest::newRow("Enter with nothing chosen") << QList<int>{Qt::Key_Return};
        QTest::newRow("Escape") << QList<int>{Qt::Key_Escape};
        QTest::newRow("Escape with an item chosen") << QList<int>{Qt::Key_Down, Qt::Key_Escape};
        // Up from the first item leaves nothing chosen instead of staying put, so the Enter that
        // follows only closes the list.
        QTest::newRow("Up from the first item, then Enter")
            << QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Enter};
    }

    void closesTheListAndKeepsWhatWasTyped() {
        QFETCH(QList<int>, keys);

        Cells cells;
        ReleaseRecorder sheet(cells.cell, cells.next);
        const auto completer = attach(cells.cell, ProcessorRow);
        Type(cells.cell, u"intel"_s);
        QVERIFY(completer->isOpen());
        for (const int key : keys)
            QTest::keyClick(cells.cell, Qt::Key(key));

        QVERIFY(!completer->isOpen());
        QVERIFY(taken_.isEmpty());
        // The text is checked as well as taken_, because moving through the list must not write a
        // model into the cell.
        QCOMPARE(cells.cell->text(), u"intel"_s);
        QCOMPARE(sheet.released, IntelKeys);
        QVERIFY(cells.cell->hasFocus());

        // Closed, the arrows are the sheet's again.
        QTest::keyClick(cells.cell, Qt::Key_Down);
        QCOMPARE(sheet.released.last(), int(Qt::Key_Down));
        QVERIFY(cells.next->hasFocus());
    }

    void aHeldDownMovesOnInTheListAndNeverReachesTheCell() {
        Cells cells;
        ReleaseRecorder sheet(cells.cell, cells.next);
        const auto completer = attach(cells.cell, ProcessorRow);
        Type(cells.cell, u"intel"_s);
        // Drops the releases of the typed letters, so that the check for an empty record concerns
        // only Down and Return.
        sheet.released.clear();
        // X repeats a held key as presses and releases marked as repeats.
        const auto send = [&](QEvent::Type type, bool repeat) {
            // The last argument marks the event as an auto-repeat, which QTest::keyClick() has no
            // way to do. sendEvent() delivers before it returns, so an event on the stack is
            // enough.
            QKeyEvent key(type, Qt::Key_Down, Qt::NoModifier, {}, repeat);
            QApplication::sendEvent(cells.cell, &key);
        };
        // The first press chooses item one, the repeated press item two. The release between them
        // is marked as a repeat, so the key is still down; a completer that took it for the end of
        // the key would let the final release through to the sheet.
        send(QEvent::KeyPress, false);
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
        send(QEvent::KeyRelease, false);
        QTest::keyClick(cells.cell, Qt::Key_Return);

        QVERIFY(sheet.released.isEmpty());
        QCOMPARE(taken_, QList<PriceItem>{Alpha[1]}); // the second: two presses
        QVERIFY(cells.cell->hasFocus());
    }

    void aTakenKeyWhoseReleaseWentElsewhereIsTheCellsAgain() {
        Cells cells;
        ReleaseRecorder sheet(cells.cell, cells.next);
        const auto completer = attach(cells.cell, ProcessorRow);
        Type(cells.cell, u"intel"_s);
        // A press without its release: the completer has taken the key and has yet to see it let
        // go.
        QTest::keyPress(cells.cell, Qt::Key_Down);
        cells.next->setFocus(); // a click elsewhere before the key is let go
        QVERIFY(!completer->isOpen());
        cells.cell->setFocus();
        // A fresh press and release with the list closed. If the completer still held on to the
        // earlier Down, it would swallow this release, and the last one recorded would be the L of
        // "intel".
        QTest::keyClick(cells.cell, Qt::Key_Down);
        QCOMPARE(sheet.released.last(), int(Qt::Key_Down));
        QVERIFY(cells.next->hasFocus());
    }

    void showsTheBestMatchesRefreshedAtEveryKey() {
        Cells cells;
        const auto completer = attach(cells.cell, 11);
        Type(cells.cell, u"мышь"_s);
        QVERIFY(completer->isOpen());
        // Each supplier's own figure is converted at 150: 5 × 150 = 750 тенге for the first, 2400
        // / 150 = 16 у.е. for the second.
        QCOMPARE(Shown(*completer),
                 QList<QStringList>(
                     {{u"Мышь Logitech M90"_s, u"5 у.е."_s, u"750 тенге"_s, u"Альфа"_s},
                      {u"Мышь A4Tech OP-620D"_s, u"16 у.е."_s, u"2400 тенге"_s, u"Бета"_s}}));
        // Chooses an item before the text changes, so that the final Enter can show that a refresh
        // drops the choice.
        QTest::keyClick(cells.cell, Qt::Key_Down);
        Type(cells.cell, u" a4"_s);
        QCOMPARE(Shown(*completer), QList<QStringList>({{u"Мышь A4Tech OP-620D"_s, u"16 у.е."_s,
                                                         u"2400 тенге"_s, u"Бета"_s}}));
        // Three Backspaces remove the blank, "a" and "4", which brings back "мышь" and both
        // matches.
        QTest::keyClick(cells.cell, Qt::Key_Backspace);
        QTest::keyClick(cells.cell, Qt::Key_Backspace);
        QTest::keyClick(cells.cell, Qt::Key_Backspace);
        QCOMPARE(Shown(*completer).size(), 2);
        // A refreshed list has nothing chosen: Enter keeps the text.
        QTest::keyClick(cells.cell, Qt::Key_Return);
        QVERIFY(taken_.isEmpty());
        QCOMPARE(cells.cell->text(), u"мышь"_s);
    }

    // Each inner list is one row of the shown list, with the у.е. figure first and the тенге
    // figure second.
    void showsBothPricesAtTheRateTheSuppliersInBold_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QList<QStringList>>("prices"); // у.е., тенге; the bold one marked *

        QTest::newRow("at the sheet's rate")
            << 150.0
            << QList<QStringList>{{u"5 у.е.*"_s, u"750 тенге"_s}, {u"16 у.е."_s, u"2400 тенге*"_s}};
        // 5 × 505 = 2525 тenге, while 2400 / 505 = 4.752…, shown as 4.75. A whole result such as
        // 16 appears without decimals.
        QTest::newRow("у.е. to the cent at another rate")
            << 505.0
            << QList<QStringList>{{u"5 у.е.*"_s, u"2525 тенге"_s},
                                  {u"4.75 у.е."_s, u"2400 тенге*"_s}};
        // Dividing 2400 by a rate of 0 has no result, so the converted column is left empty in
        // both rows, not filled with a zero.
        QTest::newRow("a rate of 0 converts nothing: the supplier's figure alone")
            << 0.0 << QList<QStringList>{{u"5 у.е.*"_s, u""_s}, {u""_s, u"2400 тенге*"_s}};
    }

    void showsBothPricesAtTheRateTheSuppliersInBold() {
        QFETCH(double, rate);
        QFETCH(QList<QStringList>, prices);

        // Set before anything is typed, so the list is built at this rate.
        rate_ = rate;
        Cells cells;
        const auto completer = attach(cells.cell, 11);
        Type(cells.cell, u"мышь"_s);
        QVERIFY(completer->isOpen());
        const QTreeWidget* list = completer->list();
        QList<QStringList> shown;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            QStringList texts;
            for (const int column : {1, 2}) {
                const bool bold = item->font(column).bold();
                // The star turns the bold font into text, so that one comparison covers both the
                // figures and which of them is emphasised.
                texts << item->text(column) + (bold ? u"*"_s : u""_s);
                // Which figure is whose is said, not only shown.
                const QString whose = item->toolTip(column);
                // An empty figure must have no tooltip, a bold one is named as the supplier's
                // price, and another as converted at the sheet's rate.
                QCOMPARE(whose, item->text(column).isEmpty() ? QString()
                                : bold                       ? u"цена поставщика"_s
                                       : u"пересчитана по курсу листа"_s);
                // The same words must reach a screen reader, which cannot tell bold type. For an
                // empty figure, an unset role also reads as an empty string.
                QCOMPARE(item->data(column, Qt::AccessibleDescriptionRole).toString(), whose);
            }
            shown << texts;
        }
        QCOMPARE(shown, prices);
    }

    // A screen reader reads each cell with its column's name.
    void namesItsColumnsToAScreenReader() {
        Cells cells;
        const auto completer = attach(cells.cell, 11);
        Type(cells.cell, u"мышь"_s);
        // Asks Qt for the accessible view of the list, the same interface assistive tools use. The
        // cells are then taken from row 0, so the list must have at least one match.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(completer->list());
        QVERIFY(list && list->tableInterface());
        QAccessibleTableInterface* table = list->tableInterface();
        QStringList headers;
        for (int column = 0; column < table->columnCount(); ++column) {
            QAccessibleInterface* cell = table->cellAt(0, column);
            QVERIFY(cell && cell->tableCellInterface());
            const QList<QAccessibleInterface*> header =
                cell->tableCellInterface()->columnHeaderCells();
            QCOMPARE(header.size(), 1);
            headers << header.front()->text(QAccessible::Name);
            // Qt makes the header cell anew and leaves it to the caller: the
            // cache takes it, as Qt's own screen-reader bridge does, and frees it.
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(header.front()));
        }
        QCOMPARE(headers,
                 (QStringList{u"Модель"_s, u"Цена, у.е."_s, u"Цена, тенге"_s, u"Поставщик"_s}));
    }

    void aClickTakesTheItem() {
        Cells cells;
        const auto completer = attach(cells.cell, 11);
        Type(cells.cell, u"мышь"_s);
        QTreeWidget* list = completer->list();
        QVERIFY(list && list->isVisible());
        // The second match is Beta's only item, which is why taken_ can be compared with the whole
        // of Beta.
        const QRect second = list->visualItemRect(list->topLevelItem(1));
        // visualItemRect() is in the viewport's coordinates, so the click has to be sent to the
        // viewport and not to the tree widget.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(taken_, Beta);
        QVERIFY(!completer->isOpen());
        // Clicking an item must not pull the focus away from the cell.
        QVERIFY(cells.cell->hasFocus());
    }

    void standsUnderTheCellOrAboveItAtTheScreensEnd_data() {
        QTest::addColumn<bool>("atTheBottom");
        QTest::newRow("under the cell") << false;
        QTest::newRow("above a cell at the bottom of the screen") << true;
    }

    void standsUnderTheCellOrAboveItAtTheScreensEnd() {
        QFETCH(bool, atTheBottom);
        Cells cells;
        // The available area leaves out space reserved by the desktop, such as a taskbar, so it
        // may be smaller than the screen.
        const QRect screen = cells.window.screen()->availableGeometry();
        // The cell's bottom 10 pixels above the screen's, where no list fits below.
        const int top = atTheBottom ? screen.bottom() - 10 - cells.cell->geometry().bottom() -
                                          (cells.window.geometry().top() - cells.window.y())
                                    : screen.top() + 50;
        // move() places the window's frame, while the cell's position is relative to the area
        // inside it, so the height of the title bar is subtracted too. With a screen bottom of
        // 1079, a cell bottom of 40 and a title bar of 30, top is 1079 - 10 - 40 - 30 = 999, and
        // the cell ends at 999 + 30 + 40 = 1069.
        cells.window.move(screen.left() + 40, top);
        const auto completer = attach(cells.cell, 11);
        Type(cells.cell, u"мышь"_s);
        const QRect list = completer->list()->geometry();
        // The list's geometry is in screen coordinates, so the cell is mapped to them before the
        // two are compared.
        const QRect cell(cells.cell->mapToGlobal(QPoint(0, 0)), cells.cell->size());
        QCOMPARE(list.left(), cell.left());
        if (atTheBottom) {
            // Confirms that the window really went where it was asked to; otherwise the check on
            // the list would mean little.
            QCOMPARE(cell.bottom(), screen.bottom() - 10);
            // QRect's bottom() is the last row inside the rectangle, so a difference of 1 means
            // that list and cell touch without a gap or an overlap.
            QCOMPARE(list.bottom(), cell.top() - 1);
        }
        if (!atTheBottom)
            QCOMPARE(list.top(), cell.bottom() + 1);
        QVERIFY(list.width() >= cell.width());
        QVERIFY(screen.contains(list));
    }

    // More matches than the list shows, with names wider than the window:
    // the list keeps to the window's right edge, shortens the names rather
    // than the prices, and its scroll bar stands at its frame.
    void aLongListKeepsInsideTheWindowWithItsScrollBarAtTheFrame() {
        // A database of its own keeps these thirty items out of the lists the other tests count
        // on. Declared before the store, the folder is removed after it.
        QTemporaryDir elsewhere;
        const QString path = elsewhere.filePath(u"p.sqlite"_s);
        PriceStore store(path);
        QList<PriceItem> mice;
        for (int i = 1; i <= 30; ++i)
            mice << PriceItem{
                u"Мыши"_s,
                u"Мышь беспроводная Logitech MX Master %1S Graphite для ноутбука"_s.arg(i),
                90.0 + i,
                Currency::Ue,
                {}};
        QVERIFY(store.replaceList(
            {u"Гамма"_s, Currency::Ue, QDateTime(QDate(2026, 12, 21), QTime(9, 0)), {}, mice}));
        Cells cells;
        const QRect screen = cells.window.screen()->availableGeometry();
        cells.window.move(screen.left() + 40, screen.top() + 50);
        // Narrow on purpose: the long model names cannot fit, so the list has to shorten them to
        // stay within the window.
        cells.window.resize(300, cells.window.height());
        // Built directly, because attach() ties a completer to the shared store.
        ModelCompleter completer(
            cells.cell, 11, store, path, [] { return 150.0; }, [](const PriceItem&) {});
        Type(cells.cell, u"мышь"_s);
        QVERIFY(completer.isOpen());

        const QTreeWidget* list = completer.list();
        const QRect window = cells.window.frameGeometry();
        QVERIFY(screen.contains(list->geometry()));
        QVERIFY2(list->geometry().right() <= window.right(),
                 qPrintable(u"the list reaches %1, the window %2"_s.arg(list->geometry().right())
                                .arg(window.right())));
        // The viewport leaves out the vertical scroll bar, so a sum within its width means that no
        // price is cut off or needs sideways scrolling.
        int columns = 0;
        for (int column = 0; column < list->columnCount(); ++column)
            columns += list->columnWidth(column);
        QVERIFY(columns <= list->viewport()->width());
        VerifyVerticalBarAtTheFrame(list);
    }

    // "database" says whether the file exists, and "empty" that it exists but holds no price list.
    void leavesTheCellAsItWasWithoutAList_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("database");
        QTest::addColumn<bool>("empty");

        QTest::newRow("one character") << u"м"_s << true << false;
        // Three characters, but only one that is not blank: leading blanks do not help a text
        // reach the length that opens the list.
        QTest::newRow("two blanks and a character") << u"  м"_s << true << false;
        QTest::newRow("a text no item matches") << u"принтер"_s << true << false;
        QTest::newRow("no database file") << u"мышь"_s << false << false;
        QTest::newRow("a database without lists") << u"мышь"_s << true << true;
    }

    void leavesTheCellAsItWasWithoutAList() {
        QFETCH(QString, typed);
        QFETCH(bool, database);
        QFETCH(bool, empty);

        QTemporaryDir elsewhere;
        // Only a row with a filled database uses the shared file. The other two point to a path in
        // a new folder where nothing exists yet.
        const QString path = database && !empty ? databasePath_ : elsewhere.filePath(u"p.sqlite"_s);
        // Asking for the lists is what creates the file here; constructing a PriceStore alone does
        // not, as the row without a file expects. The variant check confirms that the answer is a
        // list and not an error.
        if (empty)
            QVERIFY(std::holds_alternative<QList<PriceListInfo>>(PriceStore(path).lists()));
        PriceStore store(path);
        Cells cells;
        ReleaseRecorder sheet(cells.cell, cells.next);
        ModelCompleter completer(
            cells.cell, 11, store, path, [] { return 150.0; },
            [this](const PriceItem& item) { taken_ << item; });
        Type(cells.cell, typed);
        QVERIFY(!completer.isOpen());
        // For the row without a file, this checks that typing does not create one as a side
        // effect.
        QCOMPARE(QFile::exists(path), database);
        // With no list open, Down must go through to the sheet and move the focus as usual.
        QTest::keyClick(cells.cell, Qt::Key_Down);
        QCOMPARE(sheet.released.last(), int(Qt::Key_Down));
        QVERIFY(cells.next->hasFocus());
        QVERIFY(taken_.isEmpty());
    }

    void closesWhenTheProgramSetsTheTextOrTheFocusLeaves_data() {
        QTest::addColumn<bool>("setText");
        QTest::newRow("a text set by the program (an undo)") << true;
        QTest::newRow("the focus leaves the cell") << false;
    }

    void closesWhenTheProgramSetsTheTextOrTheFocusLeaves() {
        QFETCH(bool, setText);
        Cells cells;
        const auto completer = attach(cells.cell, 11);
        Type(cells.cell, u"мышь"_s);
        QVERIFY(completer->isOpen());
        // "мы" still occurs in both mouse names, so it is the change by the program that closes
        // the list, not a lack of matches.
        if (setText)
            cells.cell->setText(u"мы"_s);
        else
            cells.next->setFocus();
        // Checked without returning to the event loop, so the list has to close during the call
        // itself.
        QVERIFY(!completer->isOpen());
    }
};

// Supplies main() with the application object the widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestModelCompleter)
#include "test_model_completer.moc"
