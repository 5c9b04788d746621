/*
 * Drives the program's main window as an operator would and compares the fields, the sheet behind
 * them, the files written and the dialogs shown. For each test init() takes a watchdog and a
 * folder from the fixture; the test then prepares settings or programs, calls open(), and acts on
 * widgets found by object name. Modal dialogs block the click or key that opens them, so their
 * answers are queued with watchdog->expect() beforehand, in the order the dialogs appear. Prices
 * are worked out at the start rate of 150 unless a test changes it.
 */
#include "application_setup.h"
#include "dialog_watchdog.h"
#include "main_window.h"
#include "number_text.h"
#include "preferences.h"
#include "print_sheet.h"
#include "sheet_controller.h"
#include "window_answers.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

using namespace Qt::StringLiterals;

// Lets a cell position travel as a column of a data table, as the arrow key rows need.
Q_DECLARE_METATYPE(SheetCell)

// The main window through its widgets: keys and clicks go the real event path
// into the cells and buttons, the answers come from the core.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, and init() and cleanup() around each test function and
    // around each row of its data table, so rows do not share a window.
    void initTestCase();
    void init();
    void cleanup();

    void startsWithEmptyTotals();
    void everyFixedTextShowsWhole();
    void typedPriceIsConvertedAndTotalled_data();
    void typedPriceIsConvertedAndTotalled();
    void heldKeyEditsOnceWhenLetGo();
    void priceCellsIgnoreTyping_data();
    void priceCellsIgnoreTyping();
    void convertedPriceTakesMoreDigits();
    void refusedKeyIsToldBesideTheCell();
    void arrowKeysMoveTheFocus_data();
    void arrowKeysMoveTheFocus();
    void freeFieldsKeepWhatIsTyped_data();
    void freeFieldsKeepWhatIsTyped();
    void pasteIsCutWhereTheSheetCutsIt_data();
    void pasteIsCutWhereTheSheetCutsIt();
    void editedRateConvertsTheNextPrice();
    void listRowsOfferOnlyTheirChoices();
    void clearCommandOnAnyButtonPress_data();
    void clearCommandOnAnyButtonPress();
    void clearLeavesTheKeyboardOnTheCustomer_data();
    void clearLeavesTheKeyboardOnTheCustomer();
    void upperArrowRaisesTheQuantity();
    void undoAndRedoFromTheKeyboard_data();
    void undoAndRedoFromTheKeyboard();
    void undoneClearGivesTheSameReport();
    void keyTakenByAShortcutTypesNothing();
    void reportOptionsToggleOnClick_data();
    void reportOptionsToggleOnClick();
    void saveAppendsOneReportEachTime();
    void cancelledSaveWritesNothing();
    void failedSaveTellsWhatAndWhy();
    void programsAreStartedWithThePath_data();
    void programsAreStartedWithThePath();
    void closeAsksAfterWritingTheSettings_data();
    void closeAsksAfterWritingTheSettings();
    void failedSettingsSaveIsToldBeforeTheQuestion();
    void tooLargeSettingsFileIsReportedAndDeleted();
    void buttonsFrameCaptionIsSpelledRight();
    void printSheetCarriesTheShopsDetails();
    void printSheetPdfAsksBeforeReplacingTheFileWritten();
    void rateTakesWhatIsTyped_data();
    void rateTakesWhatIsTyped();
    void rateFromTheSettingsFileIsUsedAsLoaded_data();
    void rateFromTheSettingsFileIsUsedAsLoaded();
    void missingProgramsAreNamed_data();
    void missingProgramsAreNamed();

private:
    // Call it after the settings file, the PATH or a startup dialog's answer is prepared: the
    // window reads the settings while it opens.
    MainWindow& open();
    QWidget* cell(Column column, int row) const;
    // Takes the position in one piece, as the data tables hold it.
    QWidget* cell(const SheetCell& at) const { return cell(at.column, at.row); }
    QLineEdit* field(const QString& name) const;
    QString text(const QString& name) const { return field(name)->text(); }
    QAction* menuItem(const QString& text) const;
    // Prices have their own helper because their cells take key events, not inserted text.
    void typePrice(Column column, int row, const QString& keys);
    void writeSettings(const QByteArray& bytes) const;
    QString settingsPath() const { return folder->filePath(u"zelvan.ini"_s); }

    // Holds what the pointers below refer to, so the tests delete neither the window nor the
    // watchdog.
    WindowFixture fixture;
    // The fixture's window once opened, its watchdog and the program folder.
    MainWindow* window = nullptr;
    // Null until init() runs, then renewed for each test.
    DialogWatchdog* watchdog = nullptr;
    // Empty until init() sets it; the tests dereference it without asking.
    std::optional<QDir> folder;
};

// The fixture goes first, because the socket path below is built on XDG_CONFIG_HOME as it stands
// after that call. The variable is set once, before a window is opened, and stays for the whole
// run.
void TestMainWindow::initTestCase() {
    fixture.initTestCase();
    // No print service: the print sheet offers its PDF, whatever the machine has.
    qputenv("CUPS_SERVER", qgetenv("XDG_CONFIG_HOME") + "/no-cupsd.sock");
}

// Takes the new watchdog and folder after the fixture has prepared them. The window pointer goes
// back to null so that a test which forgets open() does not work on the window of the test before.
void TestMainWindow::init() {
    fixture.init();
    window = nullptr;
    watchdog = &fixture.watchdog();
    folder = QDir(fixture.folder());
}

void TestMainWindow::cleanup() {
    fixture.cleanup();
}

// Keeps the window in the member as well as returning it; the tests mostly call this for that
// effect and then use the member.
MainWindow& TestMainWindow::open() {
    window = &fixture.open();
    return *window;
}

// Builds the widget's object name from the column's word and the row number, so the у.е. cell of
// row 2 is "ue2". The names are indexed by the enum's value: a column added to or moved within
// Column needs the same change here.
QWidget* TestMainWindow::cell(Column column, int row) const {
    static const char* const names[] = {"category", "model", "ue", "tenge"};
    return fixture.widget(QLatin1StringView(names[int(column)]) + QString::number(row));
}

QLineEdit* TestMainWindow::field(const QString& name) const {
    return fixture.field(name);
}

QAction* TestMainWindow::menuItem(const QString& text) const {
    return fixture.menuItem(text);
}

// Goes through cell() to get the object name the fixture asks for, so the naming rule stays in one
// place.
void TestMainWindow::typePrice(Column column, int row, const QString& keys) {
    fixture.typePrice(cell(column, row)->objectName(), keys);
}

// Replaces the whole settings file and has to run before open() to have an effect. A failed
// QVERIFY in a helper returns from the helper alone: the test is marked as failed, but its caller
// runs on.
void TestMainWindow::writeSettings(const QByteArray& bytes) const {
    QVERIFY(WriteFileBytes(settingsPath(), bytes));
}

// Before the first edit the totals are blank, which is different from the " 0" they show after a
// clear.
void TestMainWindow::startsWithEmptyTotals() {
    open();
    QCOMPARE(window->windowTitle().size(), 13);
    QCOMPARE(text(u"rate"_s), u"150"_s);
    QCOMPARE(text(u"quantity"_s), u"1"_s);
    for (const QString& total :
         {u"grandTotalUe"_s, u"grandTotalTenge"_s, u"systemUnitUe"_s, u"assembledTotalUe"_s,
          u"assembledTotalTenge"_s, u"quantityTotalUe"_s, u"quantityTotalTenge"_s}) {
        QVERIFY2(text(total).isEmpty(), qPrintable(total));
    }
    // The client area below the menu bar, status bar included, is 8265 x 7455 twips.
    QCOMPARE(window->width(), 551);
    // At 15 twips to the pixel, 8265 / 15 is 551 and 7455 / 15 is 497. The menu bar is taken off
    // because its height follows the style and font.
    QCOMPARE(window->height() - window->menuBar()->height(), 497);
}

// The fields' texts fit inside their frames and Qt's two-pixel margins; the
// captions of frames and check boxes fit their widgets.
void TestMainWindow::everyFixedTextShowsWhole() {
    // Collects each text that does not fit before failing, so that one run names them together
    // instead of stopping at the first.
    open();
    QStringList cut;
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        // Editable fields and blank ones have no fixed text to measure and are passed over.
        if (!edit->isReadOnly() || edit->text().isEmpty()) {
            continue;
        }
        // The frame's width comes from the style, so the room is worked out for each field. With a
        // frame of 2 pixels, a field 100 wide has 100 - 4 - 4 = 92 left for its text.
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        if (edit->fontMetrics().horizontalAdvance(edit->text()) > edit->width() - 2 * frame - 4) {
            cut << edit->objectName() + u' ' + edit->text();
        }
    }
    for (const QComboBox* list : window->findChildren<QComboBox*>()) {
        for (int i = 0; i < list->count(); ++i) {
            // Each choice is measured, not just the one showing, since the operator may pick the
            // longest. 24 pixels of the list's width are kept back from the text.
            if (list->fontMetrics().horizontalAdvance(list->itemText(i)) + 24 > list->width()) {
                cut << list->objectName() + u' ' + list->itemText(i);
            }
        }
    }
    // A size hint wider than the widget means that the box and caption together do not fit.
    for (const QCheckBox* check : window->findChildren<QCheckBox*>()) {
        if (check->sizeHint().width() > check->width()) {
            cut << check->text();
        }
    }
    for (const QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        if (frame->minimumSizeHint().width() > frame->width()) {
            cut << frame->title();
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u", ")));
}

// The four rows share one set of expected results: whichever key stands for the decimal point, the
// cell must show a point.
void TestMainWindow::typedPriceIsConvertedAndTotalled_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("main-block digits and full stop")
        << QList<int>{Qt::Key_1, Qt::Key_2, Qt::Key_Period, Qt::Key_5} << int(Qt::NoModifier);
    QTest::newRow("keypad digits and decimal key")
        << QList<int>{Qt::Key_1, Qt::Key_2, Qt::Key_Period, Qt::Key_5} << int(Qt::KeypadModifier);
    QTest::newRow("comma key as the point")
        << QList<int>{Qt::Key_1, Qt::Key_2, Qt::Key_Comma, Qt::Key_5} << int(Qt::NoModifier);
    QTest::newRow("slash key as the point")
        << QList<int>{Qt::Key_1, Qt::Key_2, Qt::Key_Slash, Qt::Key_5} << int(Qt::NoModifier);
}

// The у.е. cell of the processor row at the start rate of 150.
void TestMainWindow::typedPriceIsConvertedAndTotalled() {
    // The other currency and the totals are checked by their exact text. A number the program
    // works out has a leading blank, as in " 1875", while a typed price stands without one, as in
    // "12.5".
    QFETCH(QList<int>, keys);
    QFETCH(int, modifiers);
    open();
    const QStringList texts{u"1"_s, u"12"_s, u"12."_s, u"12.5"_s};
    const QStringList tenge{u" 150"_s, u" 1800"_s, u" 1800"_s, u" 1875"_s};
    // The conversion follows each key, not the finished number: "12" gives 12 * 150 = 1800, "12."
    // still reads as 12 and gives 1800, and "12.5" gives 1875.
    for (int i = 0; i < keys.size(); ++i) {
        QTest::keyClick(cell(Column::Ue, RowIndex(SheetRow::Processor)), Qt::Key(keys[i]),
                        Qt::KeyboardModifiers(modifiers));
        QCOMPARE(text(u"ue2"_s), texts[i]);
        QCOMPARE(text(u"tenge2"_s), tenge[i]);
    }
    // With one price, a quantity of 1 and nothing else on the sheet, the four pairs of totals must
    // all repeat that price.
    QCOMPARE(text(u"grandTotalUe"_s), u" 12.5"_s);
    QCOMPARE(text(u"grandTotalTenge"_s), u" 1875"_s);
    QCOMPARE(text(u"systemUnitUe"_s), u" 12.5"_s);
    QCOMPARE(text(u"systemUnitTenge"_s), u" 1875"_s);
    QCOMPARE(text(u"assembledTotalUe"_s), u" 12.5"_s);
    QCOMPARE(text(u"assembledTotalTenge"_s), u" 1875"_s);
    QCOMPARE(text(u"quantityTotalUe"_s), u" 12.5"_s);
    QCOMPARE(text(u"quantityTotalTenge"_s), u" 1875"_s);
}

// A price cell edits when a key is released. While a key is held down, the keyboard may send
// repeated releases; these must type nothing, or one long press would fill the cell with sevens.
void TestMainWindow::heldKeyEditsOnceWhenLetGo() {
    open();
    for (int repeat = 0; repeat < 3; ++repeat) {
        // Built by hand because the last argument marks the release as an auto-repeat, which
        // QTest's key functions have no parameter for.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, u"7"_s, true);
        QApplication::sendEvent(cell(Column::Ue, RowIndex(SheetRow::Case)), &release);
    }
    QCOMPARE(text(u"ue0"_s), QString());
    // The true release, without the auto-repeat mark, types the digit once.
    QTest::keyRelease(cell(Column::Ue, RowIndex(SheetRow::Case)), Qt::Key_7);
    QCOMPARE(text(u"ue0"_s), u"7"_s);
}

// Rows with pressOnly set use keys that would edit the cell once released, so the test must stop
// at the press.
void TestMainWindow::priceCellsIgnoreTyping_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pressOnly");

    QTest::newRow("a letter") << int(Qt::Key_A) << false;
    QTest::newRow("Enter") << int(Qt::Key_Return) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("a digit before its release") << int(Qt::Key_3) << true;
    QTest::newRow("Backspace before its release") << int(Qt::Key_Backspace) << true;
}

void TestMainWindow::priceCellsIgnoreTyping() {
    QFETCH(int, key);
    QFETCH(bool, pressOnly);
    open();
    // Gives both currencies a value first, so a stray edit or conversion would be seen in one of
    // the two cells.
    typePrice(Column::Tenge, RowIndex(SheetRow::Case), u"90"_s);
    const QString ue = text(u"ue0"_s);
    // The key is left down on purpose: its release would make the edit that this row says has not
    // happened yet.
    if (pressOnly) {
        QTest::keyPress(cell(Column::Tenge, RowIndex(SheetRow::Case)), Qt::Key(key));
    } else {
        QTest::keyClick(cell(Column::Tenge, RowIndex(SheetRow::Case)), Qt::Key(key));
    }
    QCOMPARE(text(u"tenge0"_s), u"90"_s);
    QCOMPARE(text(u"ue0"_s), ue);
}

// A digit typed onto a converted price goes on to the wider text the report
// writes, as the keys always did, without a word.
void TestMainWindow::convertedPriceTakesMoreDigits() {
    // 135220.5 / 150 is 901.47. The added 3 makes 901.473, and converting back gives 901.473 * 150
    // = 135220.95, so the тенге typed first is replaced by the converted value. The leading blank
    // of the converted text stays in front of the new digit.
    open();
    typePrice(Column::Tenge, 0, u"135220.5"_s);
    QCOMPARE(text(u"ue0"_s), u" 901.47"_s);
    typePrice(Column::Ue, 0, u"3"_s);
    QCOMPARE(text(u"ue0"_s), u" 901.473"_s);
    QCOMPARE(text(u"tenge0"_s), u" 135220.95"_s);
    QVERIFY(!QToolTip::isVisible());
}

// Told beside the cell with a beep, not in a box to close: typing goes on.
void TestMainWindow::refusedKeyIsToldBesideTheCell() {
    open();
    // The texts of the status bar are remembered to show later that the refusal did not use them
    // for its message.
    const QList<QLabel*> panels = window->statusBar()->findChildren<QLabel*>();
    QCOMPARE(panels.size(), 3);
    const QString hint = panels[2]->text();
    const QString date = panels[0]->text();
    // Seven digits give 1234567, which is below the limit. The eighth would make 12345678, over 10
    // 000 000, so that key is dropped and the earlier digits stay.
    typePrice(Column::Ue, 2, u"12345678"_s);
    QCOMPARE(text(u"ue2"_s), u"1234567"_s);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), u"Цена не изменена: в у.е. она должна быть меньше 10 000 000."_s);
    // Qt has no public call that returns the tip's widget, so it is looked up by the class name
    // among the top-level windows.
    QWidget* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            tip = widget;
    }
    QVERIFY(tip);
    // The tip is a window of its own, so the cell's corner is turned into screen coordinates
    // before the two are compared. Sideways the tip may be 4 pixels off the cell's left edge;
    // downwards it may start from the cell's top to one cell height below its bottom.
    const QRect at(cell(Column::Ue, 2)->mapToGlobal(QPoint()), cell(Column::Ue, 2)->size());
    QVERIFY2(qAbs(tip->x() - at.left()) <= 4 && tip->y() >= at.top() &&
                 tip->y() <= at.bottom() + at.height(),
             qPrintable(
                 u"tip at %1, %2; cell at %3, %4"_s.arg(tip->x()).arg(tip->y()).arg(at.left()).arg(
                     at.top())));
    QCOMPARE(panels[2]->text(), hint);
    QCOMPARE(panels[0]->text(), date);
    QCOMPARE(window->statusBar()->currentMessage(), QString());
    // A point leaves the value at 1234567, so it is accepted, which shows that the refusal has not
    // locked the cell.
    typePrice(Column::Ue, 2, u"."_s);
    QCOMPARE(text(u"ue2"_s), u"1234567."_s);
    // Qt may hide a tip after a short delay, so this waits for it to go instead of looking once.
    QTRY_VERIFY(!QToolTip::isVisible());
}

// Up and Down walk the cells column by column, 24 rows each, in the order category, model, у.е.,
// тенге, and join the ends. Counted as column * 24 + row, the last category is 23 and the next
// step, 24, is the first model; one step up from 0 is 95, the last тенге cell. Left and Right stay
// in the row and wrap around its four columns.
void TestMainWindow::arrowKeysMoveTheFocus_data() {
    QTest::addColumn<SheetCell>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<SheetCell>("to");

    const auto at = [](Column column, int row) { return SheetCell{column, row}; };
    QTest::newRow("Up in the first cell wraps to the last")
        << at(Column::Category, 0) << int(Qt::Key_Up) << at(Column::Tenge, 23);
    QTest::newRow("Down in the last cell wraps to the first")
        << at(Column::Tenge, 23) << int(Qt::Key_Down) << at(Column::Category, 0);
    QTest::newRow("Down from the last category reaches the first model")
        << at(Column::Category, 23) << int(Qt::Key_Down) << at(Column::Model, 0);
    QTest::newRow("Up from the first у.е. price reaches the last model")
        << at(Column::Ue, 0) << int(Qt::Key_Up) << at(Column::Model, 23);
    QTest::newRow("Right in a тенге cell goes to its category")
        << at(Column::Tenge, 8) << int(Qt::Key_Right) << at(Column::Category, 8);
    QTest::newRow("Left in a category goes to its тенге cell")
        << at(Column::Category, 5) << int(Qt::Key_Left) << at(Column::Tenge, 5);
    QTest::newRow("Right in a category goes to its model")
        << at(Column::Category, 5) << int(Qt::Key_Right) << at(Column::Model, 5);
    QTest::newRow("Down onto a list row")
        << at(Column::Category, 6) << int(Qt::Key_Down) << at(Column::Category, 7);
    QTest::newRow("Right out of a list row")
        << at(Column::Category, 7) << int(Qt::Key_Right) << at(Column::Model, 7);
}

void TestMainWindow::arrowKeysMoveTheFocus() {
    QFETCH(SheetCell, from);
    QFETCH(int, key);
    QFETCH(SheetCell, to);
    open();
    // A price on the sheet gives a wrongly handled arrow key something to change.
    typePrice(Column::Ue, RowIndex(SheetRow::VideoCard), u"4"_s);
    // A copy, so that it keeps the state from before the key.
    const PriceSheet before = window->sheet();
    cell(from)->setFocus();
    QTest::keyClick(cell(from), Qt::Key(key));
    // Asks the window, not the application, for its focus widget: this answer does not depend on
    // the window being the active one.
    QCOMPARE(window->focusWidget(), cell(to));
    QCOMPARE(window->sheet(), before);
}

void TestMainWindow::freeFieldsKeepWhatIsTyped_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");

    QTest::newRow("a model") << u"model0"_s << u"P4 2.4"_s;
    QTest::newRow("a free category row") << u"category22"_s << u"Блок питания 350W"_s;
    QTest::newRow("the customer") << u"customer"_s << u"ТОО Альфа"_s;
    QTest::newRow("the date") << u"date"_s << u"25.01.2004"_s;
}

// What is typed must reach the sheet unchanged, even a date or a model that holds points and
// blanks.
void TestMainWindow::freeFieldsKeepWhatIsTyped() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    open();
    Type(field(name), typed);
    const PriceSheet& sheet = window->sheet();
    // The last branch takes whatever name is left as the date. A new row in the table needs its
    // own branch here, or it is compared with the wrong text.
    const QString& kept = name == u"model0"       ? sheet.row(SheetRow::Case).model
                          : name == u"category22" ? sheet.row(SheetRow::FirstFree).category
                          : name == u"customer"   ? sheet.header.customer
                                                  : sheet.header.date;
    QCOMPARE(kept, typed);
}

void TestMainWindow::pasteIsCutWhereTheSheetCutsIt_data() {
    QTest::addColumn<QString>("name");

    QTest::newRow("a model") << u"model0"_s;
    QTest::newRow("a free category row") << u"category22"_s;
    QTest::newRow("the customer") << u"customer"_s;
    QTest::newRow("the date") << u"date"_s;
}

// A paste of the longest text a line edit takes by default stops where a
// configuration file's text does, on the screen as in the sheet.
void TestMainWindow::pasteIsCutWhereTheSheetCutsIt() {
    QFETCH(QString, name);
    open();
    // 32767 is QLineEdit's default limit, so a field left at that default would let the whole
    // paste through.
    QGuiApplication::clipboard()->setText(QString(32767, u'Ж'));
    QLineEdit* edit = field(name);
    // With the old text selected, the paste replaces it, and the length checked is that of the
    // paste alone.
    edit->selectAll();
    edit->paste();
    const PriceSheet& sheet = window->sheet();
    const QString& kept = name == u"model0"       ? sheet.row(SheetRow::Case).model
                          : name == u"category22" ? sheet.row(SheetRow::FirstFree).category
                          : name == u"customer"   ? sheet.header.customer
                                                  : sheet.header.date;
    // The four fields share one limit. The second comparison catches a field that shows more than
    // the sheet has kept.
    QCOMPARE(kept.size(), MaxModelLength);
    QCOMPARE(edit->text(), kept);
}

void TestMainWindow::editedRateConvertsTheNextPrice() {
    open();
    // Selected first, so that 160 replaces the 150 standing there. Then 2 у.е. convert to 2 * 160
    // = 320.
    field(u"rate"_s)->selectAll();
    Type(field(u"rate"_s), u"160"_s);
    typePrice(Column::Ue, RowIndex(SheetRow::Case), u"2"_s);
    QCOMPARE(text(u"tenge0"_s), u" 320"_s);
}

void TestMainWindow::listRowsOfferOnlyTheirChoices() {
    open();
    // Some categories are lists and others are line edits; the cast fails if this row has become a
    // line edit.
    auto* list = qobject_cast<QComboBox*>(cell(Column::Category, RowIndex(SheetRow::OpticalDrive)));
    QVERIFY(list);
    QVERIFY(!list->isEditable());
    QCOMPARE(list->currentText(), u"Привод CD-ROM"_s);
    // No choice matches this text, so the sheet must keep the first one.
    Type(list, u"Blu-ray"_s);
    QCOMPARE(window->sheet().row(SheetRow::OpticalDrive).category, u"Привод CD-ROM"_s);
    // Down steps to the next choice on its press and moves the focus on its release.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(window->sheet().row(SheetRow::OpticalDrive).category, u"Привод DVD-ROM"_s);
    // The one Down key has done both things: the choice went forward and the focus went to the row
    // below.
    QCOMPARE(window->focusWidget(), cell(Column::Category, RowIndex(SheetRow::VideoCard)));

    auto* cable =
        qobject_cast<QComboBox*>(cell(Column::Category, RowIndex(SheetRow::PrinterCable)));
    QVERIFY(cable);
    QCOMPARE(cable->count(), 2);
    cable->setCurrentIndex(1);
    // QComboBox sends activated() for the operator's choice but not for setCurrentIndex(), so the
    // signal is sent by hand to stand for that choice.
    emit cable->activated(1);
    QCOMPARE(window->sheet().row(SheetRow::PrinterCable).category, u"Кабель USB"_s);
}

void TestMainWindow::clearCommandOnAnyButtonPress_data() {
    QTest::addColumn<bool>("dateFlag");
    QTest::addColumn<int>("button");

    QTest::newRow("left button, date flag set") << true << int(Qt::LeftButton);
    QTest::newRow("right button, date flag set") << true << int(Qt::RightButton);
    QTest::newRow("left button, date flag cleared") << false << int(Qt::LeftButton);
}

// The button acts as soon as it is pressed, with either mouse button, so no release is sent before
// the results are read. The date depends on the flag: today's date if it is set, empty if not.
void TestMainWindow::clearCommandOnAnyButtonPress() {
    QFETCH(bool, dateFlag);
    QFETCH(int, button);
    open();
    Type(field(u"customer"_s), u"ТОО Альфа"_s);
    Type(field(u"date"_s), u"01.01.2004"_s);
    Type(field(u"category22"_s), u"Корзина"_s);
    Type(field(u"model0"_s), u"InWin"_s);
    typePrice(Column::Ue, RowIndex(SheetRow::Case), u"35"_s);
    QAction* date = menuItem(u"Вставка даты"_s);
    // The menu item starts checked, so a single trigger is enough to clear the flag.
    QVERIFY(date->isChecked());
    if (!dateFlag) {
        date->trigger();
    }
    QCOMPARE(window->sheet().insertDate, dateFlag);

    QTest::mousePress(window->findChild<QWidget*>(u"clearButton"_s), Qt::MouseButton(button));
    // Read after the press, so the row holds the cleared values.
    const ComponentRow& first = window->sheet().row(SheetRow::Case);
    for (const QString& emptied : {window->sheet().row(SheetRow::FirstFree).category, first.model,
                                   first.price.ue, first.price.tenge}) {
        QCOMPARE(emptied, QString());
    }
    for (const QString& name : {u"category22"_s, u"model0"_s, u"ue0"_s, u"tenge0"_s}) {
        QCOMPARE(text(name), QString());
    }
    // A clear empties what the operator entered and leaves what the form itself supplies: fixed
    // captions stay, lists return to their first choice and the rate is kept.
    QCOMPARE(text(u"category0"_s), u"Кейс"_s);
    QCOMPARE(qobject_cast<QComboBox*>(cell(Column::Category, RowIndex(SheetRow::OpticalDrive)))
                 ->currentText(),
             u"Привод CD-ROM"_s);
    QCOMPARE(text(u"customer"_s), QString());
    QCOMPARE(text(u"date"_s), dateFlag ? DateText(QDate::currentDate()) : QString());
    QCOMPARE(text(u"rate"_s), u"150"_s);
    // After a clear the totals are worked out again and show " 0", not the blank of a freshly
    // opened window.
    QCOMPARE(text(u"grandTotalUe"_s), u" 0"_s);
    QCOMPARE(text(u"grandTotalTenge"_s), u" 0"_s);
}

void TestMainWindow::clearLeavesTheKeyboardOnTheCustomer_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("the button pressed by the mouse") << u"mouse"_s;
    QTest::newRow("the button pressed by Space") << u"space"_s;
    QTest::newRow("the menu item") << u"menu"_s;
    QTest::newRow("Ctrl+N") << u"shortcut"_s;
}

// The next customer's name typed after a clear goes into "Покупатель", not
// into the price cell the last quote ended in.
void TestMainWindow::clearLeavesTheKeyboardOnTheCustomer() {
    QFETCH(QString, how);
    open();
    typePrice(Column::Ue, RowIndex(SheetRow::HardDisk), u"35"_s);
    // Puts the keyboard in the price cell, where it would stay if the clear did not move it.
    cell(Column::Ue, RowIndex(SheetRow::HardDisk))->setFocus();
    auto* clear = window->findChild<QWidget*>(u"clearButton"_s);
    if (how == u"mouse") {
        QTest::mousePress(clear, Qt::LeftButton);
        // The release is sent too, because it could still move the focus after the press has
        // cleared the sheet.
        QTest::mouseRelease(clear, Qt::LeftButton);
    } else if (how == u"space") {
        clear->setFocus();
        QTest::keyClick(clear, Qt::Key_Space);
    } else if (how == u"menu") {
        menuItem(u"Очистить"_s)->trigger();
    } else {
        // Sent to the price cell, where the operator's hands are: the shortcut must work although
        // that cell handles keys itself.
        QTest::keySequence(cell(Column::Ue, RowIndex(SheetRow::HardDisk)), QKeySequence::New);
    }
    QCOMPARE(text(u"ue5"_s), QString());
    QCOMPARE(QApplication::focusWidget(), field(u"customer"_s));
    // The keys go to whichever widget has the focus, so the sheet's customer shows where typing
    // really ends up.
    QTest::keyClicks(QApplication::focusWidget(), "Petrov");
    QCOMPARE(window->sheet().header.customer, u"Petrov"_s);
    QCOMPARE(text(u"ue5"_s), QString());
}

// The arrows work against QScrollBar's usual sense, in which the upper one lowers the value.
void TestMainWindow::upperArrowRaisesTheQuantity() {
    open();
    typePrice(Column::Ue, RowIndex(SheetRow::Processor), u"12.5"_s);
    auto* bar = window->findChild<QScrollBar*>(u"quantityScroll"_s);
    QVERIFY(bar);
    // Both points lie 2 pixels inside the bar's ends, on the arrows; height() - 3 is 2 short of
    // the last pixel, height() - 1.
    const QPoint upper(bar->width() / 2, 2);
    const QPoint lower(bar->width() / 2, bar->height() - 3);
    QTest::mouseClick(bar, Qt::LeftButton, {}, upper);
    QTest::mouseClick(bar, Qt::LeftButton, {}, upper);
    // Two clicks take the quantity from 1 to 3, so the totals are 12.5 * 3 = 37.5 and 37.5 * 150 =
    // 5625.
    QCOMPARE(text(u"quantity"_s), u"3"_s);
    QCOMPARE(text(u"quantityTotalUe"_s), u" 37.5"_s);
    QCOMPARE(text(u"quantityTotalTenge"_s), u" 5625"_s);
    QTest::mouseClick(bar, Qt::LeftButton, {}, lower);
    QCOMPARE(text(u"quantity"_s), u"2"_s);
    QCOMPARE(window->sheet().quantity, 2);
    // From 2, the first click reaches 1 and the second must change nothing: 1 is the lowest
    // quantity.
    QTest::mouseClick(bar, Qt::LeftButton, {}, lower);
    QTest::mouseClick(bar, Qt::LeftButton, {}, lower);
    QCOMPARE(text(u"quantity"_s), u"1"_s);
}

// Both redo key sequences are tried, on price cells and on text fields.
void TestMainWindow::undoAndRedoFromTheKeyboard_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QKeySequence>("redo");

    const QKeySequence ctrlShiftZ(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
    QTest::newRow("a price typed key by key, redone by Ctrl+Shift+Z")
        << u"ue2"_s << u"12.5"_s << u"12.5"_s << ctrlShiftZ;
    QTest::newRow("a price, redone by Ctrl+Y") << u"tenge2"_s << u"1875"_s << u"1875"_s << ctrlY;
    QTest::newRow("a model") << u"model2"_s << u"P4 2.4"_s << u"P4 2.4"_s << ctrlY;
    QTest::newRow("the customer") << u"customer"_s << u"ТОО Альфа"_s << u"ТОО Альфа"_s
                                  << ctrlShiftZ;
}

// Typing in one field is one step. Ctrl+Z wherever the focus is undoes the
// sheet's last step, not the focused field's own typing, and the redo keys
// bring the steps back.
void TestMainWindow::undoAndRedoFromTheKeyboard() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QKeySequence, redo);
    open();
    // The three sheets are copies taken at the start, after the first field and after the second.
    // Each undo or redo is compared with the copy it has to bring back, so a step that misses a
    // part of the sheet is noticed.
    const PriceSheet start = window->sheet();
    QLineEdit* edit = field(name);
    edit->setFocus();
    if (name.startsWith(u"ue") || name.startsWith(u"tenge")) { // prices take keys, not text
        for (const QChar key : typed) {
            // Qt's code for a digit key equals the digit's character code, '1' and Key_1 both
            // being 0x31, so the character can be used as the key.
            QTest::keyClick(edit, key == u'.' ? Qt::Key_Period : Qt::Key(key.unicode()));
        }
    } else {
        Type(edit, typed);
    }
    QCOMPARE(edit->text(), shown);
    const PriceSheet typedSheet = window->sheet();
    // The second field makes a second step. Without it, undo of the sheet and undo inside the
    // focused field would look alike.
    QLineEdit* last = field(u"model5"_s);
    last->setFocus();
    Type(last, u"X"_s);
    const PriceSheet lastSheet = window->sheet();

    // The focus returns to the first field, yet the first undo must take the X out of the other
    // one and leave this text alone.
    edit->setFocus();
    QTest::keySequence(edit, QKeySequence::Undo);
    QCOMPARE(window->sheet(), typedSheet);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(last->text(), QString());
    QTest::keySequence(edit, QKeySequence::Undo);
    // "12.5" took four keys but goes in one undo, and the totals return to blank, not to " 0".
    QCOMPARE(window->sheet(), start);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(text(u"grandTotalUe"_s), QString());
    QTest::keySequence(edit, redo);
    QTest::keySequence(edit, redo);
    QCOMPARE(window->sheet(), lastSheet);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(last->text(), u"X"_s);
}

// A clear by a slip of the mouse is undone at once, and the report then
// saved is the one saved before the clear, byte for byte.
void TestMainWindow::undoneClearGivesTheSameReport() {
    open();
    Type(field(u"customer"_s), u"ТОО Альфа"_s);
    Type(field(u"category22"_s), u"Корзина"_s);
    Type(field(u"model2"_s), u"P4 2.4"_s);
    typePrice(Column::Ue, RowIndex(SheetRow::Processor), u"120"_s);
    typePrice(Column::Tenge, RowIndex(SheetRow::Monitor), u"45000"_s);
    // Queues the dialog's answer, saves, and reads the file back. The expectation has to precede
    // the click, which does not return until the dialog is closed. An empty result stands for a
    // file that cannot be opened.
    const auto save = [this](const QString& name) {
        const QString path = folder->filePath(name);
        watchdog->expect(Choose(path));
        QTest::mouseClick(window->findChild<QWidget*>(u"saveButton"_s), Qt::LeftButton);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The two saves use different names because saving appends: under one name the second file
    // would hold both reports.
    const QByteArray before = save(u"before.txt"_s);
    // Without this, two failed saves would both be empty and would compare as equal.
    QVERIFY(!before.isEmpty());

    QTest::mousePress(window->findChild<QWidget*>(u"clearButton"_s), Qt::RightButton);
    QCOMPARE(text(u"model2"_s), QString());
    // The item's text names the step it would undo, so finding it by this text also checks the
    // wording.
    QAction* undo = menuItem(u"Отменить очистку полей"_s);
    QVERIFY(undo->isEnabled());
    // The file dialog was the active window last; the shortcut is the main window's.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keySequence(field(u"ue2"_s), QKeySequence::Undo);
    QCOMPARE(text(u"model2"_s), u"P4 2.4"_s);
    // A converted price comes back as it was shown, 120 * 150 = 18000 with its leading blank.
    QCOMPARE(text(u"tenge2"_s), u" 18000"_s);
    QCOMPARE(save(u"after.txt"_s), before);
    // The save in between must not drop the step that can be redone.
    QCOMPARE(menuItem(u"Повторить очистку полей"_s)->isEnabled(), true);
}

// Ctrl+0 taken by a window shortcut (the zoom's normal size) types no "0"
// when its key is let go.
void TestMainWindow::keyTakenByAShortcutTypesNothing() {
    open();
    auto* shortcut = window->findChild<QAction*>(u"zoomNormal"_s);
    QVERIFY(shortcut);
    QCOMPARE(shortcut->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    // Counts the shortcut's runs, since an unchanged cell alone could also mean that the key went
    // nowhere.
    int triggered = 0;
    connect(shortcut, &QAction::triggered, this, [&triggered] { ++triggered; });
    typePrice(Column::Ue, RowIndex(SheetRow::Processor), u"5"_s);
    QTest::keyClick(cell(Column::Ue, RowIndex(SheetRow::Processor)), Qt::Key_0,
                    Qt::ControlModifier);
    QCOMPARE(triggered, 1);
    QCOMPARE(text(u"ue2"_s), u"5"_s);
    // The same key without the shortcut's modifier types as ever.
    QTest::keyClick(cell(Column::Ue, RowIndex(SheetRow::Processor)), Qt::Key_0);
    QCOMPARE(text(u"ue2"_s), u"50"_s);
}

// The last three columns are Qt::CheckState values as the box shows them: on opening, after one
// click and after two.
void TestMainWindow::reportOptionsToggleOnClick_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("afterClick");
    QTest::addColumn<int>("afterSecondClick");

    const QByteArray none;
    QTest::newRow("Комплектация starts checked")
        << none << u"configurationOption"_s << int(Qt::Checked) << int(Qt::Unchecked)
        << int(Qt::Checked);
    QTest::newRow("Компьютер в сборе starts clear")
        << none << u"assembledOption"_s << int(Qt::Unchecked) << int(Qt::Checked)
        << int(Qt::Unchecked);
    // The file and Qt number the states differently: 2 in the file is the greyed state, while in
    // Qt 2 is Checked and 1 is PartiallyChecked. Clicking never leads back to grey.
    QTest::newRow("greyed from the settings file gives way to checked")
        << Cp1251(u"СКоличество = 2\r\n"_s) << u"quantityOption"_s << int(Qt::PartiallyChecked)
        << int(Qt::Checked) << int(Qt::Unchecked);
}

void TestMainWindow::reportOptionsToggleOnClick() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, name);
    QFETCH(int, shown);
    QFETCH(int, afterClick);
    QFETCH(int, afterSecondClick);
    // Rows without settings leave the file out, so the window opens with its start values.
    if (!settings.isEmpty()) {
        writeSettings(settings);
    }
    open();
    auto* check = window->findChild<QCheckBox*>(name);
    QVERIFY(check);
    // Reads the sheet anew at each call, so it can follow the clicks. A name that is neither of
    // the first two is taken as the quantity option.
    const auto value = [this, &name] {
        const ReportOptions& o = window->sheet().reportOptions;
        return name == u"configurationOption" ? o.configuration
               : name == u"assembledOption"   ? o.assembled
                                              : o.quantity;
    };
    // Clicks at the left, on the box itself: the middle of a wide check box may lie beyond its
    // caption, where a click does nothing.
    const QPoint box(8, check->height() / 2);
    QCOMPARE(int(check->checkState()), shown);
    QTest::mouseClick(check, Qt::LeftButton, {}, box);
    QCOMPARE(int(check->checkState()), afterClick);
    // The sheet must follow the widget, since the report is made from the sheet.
    QCOMPARE(value(), afterClick == Qt::Checked ? CheckValue::Checked : CheckValue::Unchecked);
    QTest::mouseClick(check, Qt::LeftButton, {}, box);
    QCOMPARE(int(check->checkState()), afterSecondClick);
}

// Two saves to the same file, by the button and by the menu, append two
// reports; the dialog never offers to replace the file.
void TestMainWindow::saveAppendsOneReportEachTime() {
    open();
    Type(field(u"customer"_s), u"ТОО Альфа"_s);
    Type(field(u"model2"_s), u"P4 2.4"_s);
    typePrice(Column::Ue, RowIndex(SheetRow::Processor), u"120"_s);
    const QString report = folder->filePath(u"отчёт.txt"_s);

    // Each dialog fills its own record while it is open, so the button and the menu can be held to
    // the same demands.
    FileDialogSeen first, second;
    watchdog->expect(Choose(report, &first));
    QTest::mouseClick(window->findChild<QWidget*>(u"saveButton"_s), Qt::LeftButton);
    watchdog->expect(Choose(report, &second));
    menuItem(u"Сохранить"_s)->trigger();

    for (const FileDialogSeen* seen : {&first, &second}) {
        // Qt drops the blank before " Список (*.lst)".
        QCOMPARE(seen->filters,
                 (QStringList{u"Текстовый документ (*.txt)"_s, u"Список (*.lst)"_s}));
        QCOMPARE(seen->folder, QDir(folder->path()).absolutePath());
        QCOMPARE(seen->mode, QFileDialog::AcceptSave);
        QVERIFY(!seen->confirmsOverwrite);
        QCOMPARE(seen->proposedName, QString());
    }
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Cp1251() turns the expected text into the report's single-byte encoding; comparing with
    // UTF-8 bytes would fail at the first Cyrillic letter.
    QVERIFY(bytes.startsWith(Cp1251(u"Покупатель: ТОО Альфа\r\n"_s)));
    QVERIFY(bytes.contains(
        Cp1251(u"\r\nПроцессор..........P4 2.4........................120.... 18000....\r\n"_s)));
    QVERIFY(bytes.endsWith("--END--\r\n\r\n"));
    // Two end marks show two reports, and equal halves show that the second was added whole, with
    // nothing between them and nothing changed in the first.
    QCOMPARE(bytes.count("--END--\r\n\r\n"), 2);
    QCOMPARE(bytes.left(bytes.size() / 2), bytes.mid(bytes.size() / 2));
}

void TestMainWindow::cancelledSaveWritesNothing() {
    open();
    // An empty path makes the dialog's answer a cancel.
    watchdog->expect(Choose(QString()));
    QTest::mouseClick(window->findChild<QWidget*>(u"saveButton"_s), Qt::LeftButton);
    // The settings file is there because opening the window creates it; a report, even an empty
    // one, would appear beside it.
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{u"zelvan.ini"_s});
}

void TestMainWindow::failedSaveTellsWhatAndWhy() {
    open();
    // The folder in this path is not created, so the file cannot be opened for writing.
    const QString report = folder->filePath(u"нет такой папки/отчёт.txt"_s);
    MessageSeen seen;
    // The order matters: first the file is chosen, then the failure is reported.
    watchdog->expect(Choose(report));
    watchdog->expect(Reply(QMessageBox::Ok, &seen));
    QTest::mouseClick(window->findChild<QWidget*>(u"saveButton"_s), Qt::LeftButton);
    QVERIFY2(seen.text.contains(QDir::toNativeSeparators(report)), qPrintable(seen.text));
    // The reason follows the first blank line of the message. Its length is checked instead of its
    // words, which may depend on the system and its language.
    QVERIFY2(seen.text.section(u"\n\n"_s, 1).size() > 3, qPrintable(seen.text)); // the reason
    // The missing folder must not be created on the way.
    QVERIFY(!QFile::exists(report));
}

void TestMainWindow::programsAreStartedWithThePath_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");

    // The table holds the bare name because the folder is not known until the test runs; the test
    // puts the full path in its place.
    const QString report = u"отчёт за январь.txt"_s;
    QTest::newRow("the calculator button") << u"calc"_s << u"gnome-calculator"_s << QStringList{};
    QTest::newRow("the open command hands the editor the chosen report")
        << u"Открыть"_s << u"gedit"_s << QStringList{u"--encoding=WINDOWS-1251"_s, report};
}

// Stub programs on the PATH write down their arguments, one a line.
void TestMainWindow::programsAreStartedWithThePath() {
    QFETCH(QString, command);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    // This folder becomes the whole PATH, so an installed calculator or editor cannot be started
    // in place of the stub.
    const QString bin = folder->filePath(u"bin"_s);
    const QString out = folder->filePath(u"arguments.txt"_s);
    QVERIFY(QDir().mkpath(bin));
    QFile stub(bin + u'/' + program);
    QVERIFY(stub.open(QIODevice::WriteOnly));
    // The script writes to a temporary name and then moves the file, so the arguments appear under
    // the final name complete, not half written. It calls mv by its full path because the PATH
    // holds just the stubs. Without arguments printf still writes one line end.
    stub.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && /bin/mv \"$0.tmp\" \"" +
               QFile::encodeName(out) + "\"\n");
    // Closed before it is run: the text must be on disk, and Linux refuses to execute a file that
    // is open for writing.
    stub.close();
    QVERIFY(stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin));
    open();
    QFile report(folder->filePath(u"отчёт за январь.txt"_s));
    QVERIFY(report.open(QIODevice::WriteOnly));
    report.close();

    if (command == u"calc") {
        QTest::mouseClick(window->findChild<QWidget*>(u"calculatorButton"_s), Qt::LeftButton);
    } else {
        FileDialogSeen seen;
        watchdog->expect(Choose(report.fileName(), &seen));
        menuItem(command)->trigger();
        QCOMPARE(seen.mode, QFileDialog::AcceptOpen);
        QCOMPARE(seen.folder, QDir(folder->path()).absolutePath());
        // The editor has to get the full path, since its working directory need not be the
        // program's folder.
        arguments.last() = report.fileName();
    }
    // Restored once the program has been started, so that later tests find the usual tools again.
    qputenv("PATH", savedPath);
    // The stub may still be running when the click returns, so the test waits for its file.
    QTRY_VERIFY(QFile::exists(out));
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the end after the last line. For the calculator it also turns the
    // single line end into an empty list, which is what is expected.
    QCOMPARE(QString::fromUtf8(written.readAll()).split(u'\n', Qt::SkipEmptyParts), arguments);
}

void TestMainWindow::closeAsksAfterWritingTheSettings_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("ok");

    // Three ways to leave and two answers to each give six rows.
    for (const char* request : {"close box", "exit button", "menu Выход"}) {
        QTest::addRow("%s answered OK", request) << QString::fromUtf8(request) << true;
        QTest::addRow("%s cancelled", request) << QString::fromUtf8(request) << false;
    }
}

// The start settings come out as the file's 81 bytes, whether or not the
// operator then cancels; the question speaks Russian.
void TestMainWindow::closeAsksAfterWritingTheSettings() {
    QFETCH(QString, request);
    QFETCH(bool, ok);
    // The folder starts without a settings file, so the bytes found later were written during this
    // test.
    QVERIFY(!QFile::exists(settingsPath()));
    open();
    QVERIFY(QFile::exists(settingsPath())); // the first start leaves it empty
    MessageSeen seen;
    QByteArray written;
    // The file is read while the question is still on the screen, before it is answered. This
    // proves the order: reading after the close could not tell whether the settings were written
    // before or after the answer.
    watchdog->expect([&](QWidget* dialog) {
        QFile file(settingsPath());
        if (file.open(QIODevice::ReadOnly)) {
            written = file.readAll();
        }
        Reply(ok ? QMessageBox::Ok : QMessageBox::Cancel, &seen)(dialog);
    });
    if (request == u"close box") {
        window->close();
    } else if (request == u"exit button") {
        QTest::mouseClick(window->findChild<QWidget*>(u"exitButton"_s), Qt::LeftButton);
    } else {
        menuItem(u"Выход"_s)->trigger();
    }
    QCOMPARE(seen.title, u"Выход из программы"_s);
    QCOMPARE(seen.text, u"Действительно хотите выйти из программы?"_s);
    QCOMPARE(seen.buttons, (QStringList{u"OK"_s, u"Отмена"_s})); // Qt's Russian OK is Latin
    // Cancel keeps the window open whichever way the request came.
    QCOMPARE(window->isVisible(), !ok);
    const QByteArray start = Cp1251(u"Курс = 150\r\nСКомплектация =  1\r\nСКомпьютер =  0\r\n"
                                    u"СКоличество =  0\r\nВДата = True\r\n"_s);
    // One byte for each Cyrillic letter and two for each line end give 12 + 20 + 17 + 18 + 14 =
    // 81. The options' numbers have an extra blank in front; the rate, kept as text, does not.
    QCOMPARE(start.size(), 81);
    QCOMPARE(written, start);
}

void TestMainWindow::failedSettingsSaveIsToldBeforeTheQuestion() {
    // A folder of the same name makes opening the file fail without changing access rights, which
    // would not stop a privileged user.
    QVERIFY(QDir(folder->path()).mkdir(u"zelvan.ini"_s)); // in the way of the file
    open();
    MessageSeen failure, question;
    // Two dialogs, in this order: the failure must be acknowledged first, and it does not stop the
    // question from being asked.
    watchdog->expect(Reply(QMessageBox::Ok, &failure));
    watchdog->expect(Reply(QMessageBox::Cancel, &question));
    window->close();
    QVERIFY2(failure.text.contains(QDir::toNativeSeparators(settingsPath())),
             qPrintable(failure.text));
    QCOMPARE(failure.icon, QMessageBox::Warning);
    QCOMPARE(question.title, u"Выход из программы"_s);
    // The question was cancelled, so the program goes on although its settings are not saved.
    QVERIFY(window->isVisible());
}

void TestMainWindow::tooLargeSettingsFileIsReportedAndDeleted() {
    // 12 bytes of a readable rate and 257 blanks make 269 bytes. The rate differs from the start
    // value, so the 150 checked at the end shows that nothing was taken from the file.
    writeSettings(Cp1251(u"Курс = 175\r\n"_s) + QByteArray(257, ' '));
    MessageSeen seen;
    // Queued before open(), because the box appears while the window is opening.
    watchdog->expect(Reply(QMessageBox::Ok, &seen));
    open();
    QCOMPARE(seen.title, u"Внимание ! ! !"_s);
    QCOMPARE(seen.text, u"Файл ZELVAN.INI слишком большой."_s);
    QCOMPARE(seen.buttons.size(), 1);
    // Unlike the warnings about failed saves and missing programs, this box has no icon.
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QVERIFY(!QFile::exists(settingsPath()));
    QCOMPARE(text(u"rate"_s), u"150"_s);
}

void TestMainWindow::buttonsFrameCaptionIsSpelledRight() {
    open();
    auto* frame = window->findChild<QGroupBox*>(u"buttonsFrame"_s);
    QVERIFY(frame);
    QCOMPARE(frame->title(), u"Управляющие кнопки"_s);
}

// Ctrl+P's print sheet prints the shop's details, here into the PDF offered
// for want of a printer.
void TestMainWindow::printSheetCarriesTheShopsDetails() {
    // Stored before the window opens; the four details left empty must not prevent printing.
    QVERIFY(Preferences().setShopDetails(
        {u"Компьютеры Алем"_s, u"Алматы, ул. Абая, 1"_s, {}, {}, {}, {}}));
    open();
    typePrice(Column::Ue, RowIndex(SheetRow::Case), u"125"_s);
    const QString pdf = folder->filePath(u"sheet.pdf"_s);
    // Three dialogs follow one another: the print sheet, the box whose button offers to save, and
    // the file dialog.
    watchdog->expect([](QWidget* modal) {
        auto* sheet = qobject_cast<PrintSheet*>(modal);
        QVERIFY2(sheet, qPrintable(u"the print sheet, not "_s + modal->metaObject()->className()));
        // The click is queued instead of made here, because it opens the next dialog. The handler
        // has to return first, so that the watchdog is free to answer that one.
        QMetaObject::invokeMethod(sheet->printButton(), &QToolButton::click, Qt::QueuedConnection);
    });
    watchdog->expect(Press(u"Сохранить"_s));
    watchdog->expect(Choose(pdf));
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    // Clears the details before the page is checked: they are stored outside the window, and a
    // failed check would otherwise leave them to the tests that follow.
    QVERIFY(Preferences().setShopDetails({}));
    QProcess text;
    // The page's text is compressed inside the PDF, so a tool extracts it; "-" sends the text to
    // standard output.
    text.start(u"pdftotext"_s, {pdf, u"-"_s});
    QVERIFY(text.waitForFinished());
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& shown : {u"Компьютеры Алем"_s, u"Алматы, ул. Абая, 1"_s, u"125"_s})
        QVERIFY2(page.contains(shown), qPrintable(shown + u" not in:\n"_s + page));
}

// The name typed carries the date's dots: ".pdf" still goes on, and the file
// of that name is replaced only once the operator agrees.
void TestMainWindow::printSheetPdfAsksBeforeReplacingTheFileWritten() {
    open();
    typePrice(Column::Ue, RowIndex(SheetRow::Case), u"125"_s);
    const QString pdf = folder->filePath(u"лист 02.01.2027.pdf"_s);
    QFile old(pdf);
    // The count confirms that all 9 bytes were accepted, so there is real content to be replaced.
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old bytes") == 9);
    old.close();
    watchdog->expect([](QWidget* modal) {
        auto* sheet = qobject_cast<PrintSheet*>(modal);
        QVERIFY2(sheet, qPrintable(u"the print sheet, not "_s + modal->metaObject()->className()));
        QMetaObject::invokeMethod(sheet->printButton(), &QToolButton::click, Qt::QueuedConnection);
    });
    MessageSeen question;
    watchdog->expect(Press(u"Сохранить"_s));
    // To a plain test for a suffix, this name already has one, ".2027"; the program must still add
    // ".pdf", and must ask about the name so completed.
    watchdog->expect(Choose(folder->filePath(u"лист 02.01.2027"_s)));
    // Tab leaves the button that has the focus first and Space presses the next one, which agrees.
    // The question therefore has to be answerable from the keyboard, with agreement one step away
    // from the starting button.
    watchdog->expect(Keys({Qt::Key_Tab, Qt::Key_Space}, &question));
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(question.text, u"лист 02.01.2027.pdf уже существует.\nЗаменить его?"_s);
    QProcess text;
    text.start(u"pdftotext"_s, {pdf, u"-"_s});
    QVERIFY(text.waitForFinished());
    // The price can be read from the file, so the old bytes have given way to a real page.
    QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains(u"125"_s));
    // Nothing may be left under the name without its suffix.
    QVERIFY(!QFile::exists(folder->filePath(u"лист 02.01.2027"_s)));
}

void TestMainWindow::rateTakesWhatIsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("twoUe"); // the тенге of 2 у.е. at that rate

    // 512.5 * 2 is 1025. If the comma ended the number, the result would be 1024.
    QTest::newRow("the Russian decimal comma is the point")
        << u"512,5"_s << u"512.5"_s << u" 1025"_s;
    QTest::newRow("the point as ever") << u"512.5"_s << u"512.5"_s << u" 1025"_s;
    QTest::newRow("letters are refused, Latin and Cyrillic") << u"1a5б0"_s << u"150"_s << u" 300"_s;
    // 25 characters are typed and 20 are kept: "150." and 16 zeros.
    QTest::newRow("typing stops at 20 characters")
        << u"150,"_s + QString(21, u'0') << u"150."_s + QString(16, u'0') << u" 300"_s;
}

// The field shows what the sheet holds, and the next price converts at it.
void TestMainWindow::rateTakesWhatIsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, rate);
    QFETCH(QString, twoUe);
    open();
    // The local name hides the method field(), which is why the call needs this->.
    QLineEdit* field = this->field(u"rate"_s);
    field->setFocus();
    // The typed rate replaces the 150 instead of joining it.
    field->selectAll();
    Type(field, typed);
    QCOMPARE(field->text(), rate);
    QCOMPARE(window->sheet().header.rate, rate);
    typePrice(Column::Ue, RowIndex(SheetRow::Processor), u"2"_s);
    QCOMPARE(text(u"tenge2"_s), twoUe);
}

void TestMainWindow::rateFromTheSettingsFileIsUsedAsLoaded_data() {
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("twoUe");
    QTest::addColumn<int>("key"); // typed at the end afterwards
    QTest::addColumn<QString>("edited");

    // A loaded comma ends the number, so 2 у.е. are 512 * 2 = 1024, not the 1025 of a typed one.
    // The first key typed afterwards turns the comma into a point in the whole text.
    QTest::newRow("a comma reads as the end of the number, and typing on makes it a point")
        << u"512,5"_s << u" 1024"_s << int(Qt::Key_5) << u"512.55"_s;
    // The number is read up to the first letter, 150 * 2 = 300. Deleting has to work although the
    // text that remains, "150ab", still could not be typed.
    QTest::newRow("letters stay, and may be deleted")
        << u"150abc"_s << u" 300"_s << int(Qt::Key_Backspace) << u"150ab"_s;
}

// A rate in zelvan.ini reads as it always has, and shows as it stands.
void TestMainWindow::rateFromTheSettingsFileIsUsedAsLoaded() {
    QFETCH(QString, loaded);
    QFETCH(QString, twoUe);
    QFETCH(int, key);
    QFETCH(QString, edited);
    // The loaded text is not corrected on its way in: field and sheet both hold it just as the
    // file gives it.
    writeSettings(Cp1251(u"Курс = "_s + loaded + u"\r\n"_s));
    open();
    QCOMPARE(text(u"rate"_s), loaded);
    QCOMPARE(window->sheet().header.rate, loaded);
    typePrice(Column::Ue, RowIndex(SheetRow::Processor), u"2"_s);
    QCOMPARE(text(u"tenge2"_s), twoUe);
    QLineEdit* field = this->field(u"rate"_s);
    field->setFocus();
    // Puts the cursor behind the last character with nothing selected, so the key adds or removes
    // one character and does not replace the rate.
    field->end(false);
    QTest::keyClick(field, Qt::Key(key));
    QCOMPARE(field->text(), edited);
    QCOMPARE(window->sheet().header.rate, edited);
}

void TestMainWindow::missingProgramsAreNamed_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("named");

    // The message must name each of the three calculators, so the operator knows what could be
    // installed.
    const QStringList calculators{u"gnome-calculator"_s, u"kcalc"_s, u"xcalc"_s};
    QTest::newRow("the calculator button")
        << u"calculatorButton"_s << u"Запуск калькулятора"_s << calculators;
    QTest::newRow("the calculator menu item")
        << u"Калькулятор"_s << u"Запуск калькулятора"_s << calculators;
    QTest::newRow("the open command, with the report")
        << u"Открыть"_s << u"Открыть"_s
        << QStringList{u"gedit"_s, u"gnome-text-editor"_s, u"отчёт.txt"_s};
}

// With none of the programs on the PATH the operator is told which were tried.
void TestMainWindow::missingProgramsAreNamed() {
    QFETCH(QString, command);
    QFETCH(QString, title);
    QFETCH(QStringList, named);
    const QString report = folder->filePath(u"отчёт.txt"_s);
    // An empty report is enough here, since no editor will open it.
    QFile(report).open(QIODevice::WriteOnly);
    const QString bin = folder->filePath(u"bin"_s);
    QVERIFY(QDir().mkpath(bin));
    const QByteArray savedPath = qgetenv("PATH");
    // The PATH is one empty folder, so the search fails even on a machine that has these programs.
    qputenv("PATH", QFile::encodeName(bin));
    open();
    MessageSeen seen;
    // The open command asks for the file before it looks for an editor. The calculator has no such
    // dialog, and an answer queued for it would wait for the wrong box.
    if (command == u"Открыть")
        watchdog->expect(Choose(report));
    watchdog->expect(Reply(QMessageBox::Ok, &seen));
    // For the button the row gives an object name, for the menu items their text.
    if (command == u"calculatorButton")
        QTest::mouseClick(window->findChild<QWidget*>(command), Qt::LeftButton);
    else
        menuItem(command)->trigger();
    // Put back before the checks, so a failing one does not leave the later tests with an empty
    // PATH.
    qputenv("PATH", savedPath);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.icon, QMessageBox::Warning);
    for (const QString& name : named)
        QVERIFY2(seen.text.contains(name), qPrintable(seen.text));
}

// Creates the QApplication that widgets need before the tests run.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
