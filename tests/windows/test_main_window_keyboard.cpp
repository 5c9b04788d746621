/*
 * Drives the main window with simulated keys and checks which window opens, how the sheet changes
 * or where the focus lands. The table-driven tests open the window through the shared fixture, put
 * the focus on a widget found by its object name, and send the row's keys or a Tab. Where a dialog
 * is due, the watchdog gets its answer before the keys go out, and that answer fills a local
 * variable that the test compares afterwards. Around each test and data row, init() and cleanup()
 * swap the process's PATH for an empty directory and put it back.
 */
#include "key_letters.h"
#include "number_text.h"
#include "price_sheet.h"
#include "window_answers.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <string_view>

using namespace Qt::StringLiterals;
using namespace std::string_view_literals;

namespace {

// Steps of keys: a key sequence sent to the focused widget ("Ctrl+P",
// "Alt+Ф"), or "menu:" and a letter typed into the menu that is open.
void Press(const QStringList& steps) {
    // One step is one key combination or one menu letter, so Ctrl+N followed by Ctrl+Z takes two
    // entries. A failed QVERIFY2 here returns from Press only: the test is marked as failed, but
    // the caller's next lines still run.
    for (const QString& step : steps) {
        if (step.startsWith(u"menu:")) {
            // Looked up anew at each menu step, as the step before may have opened a submenu: in
            // "Alt+Ф", "menu:э", "menu:p" the last letter goes to whichever popup is active by
            // then.
            QWidget* menu = QApplication::activePopupWidget();
            QVERIFY2(menu, qPrintable(u"no menu open for "_s + step));
            Type(menu, step.mid(5));
        } else {
            const QKeyCombination key = QKeySequence(step)[0];
            // Read for each step and not once, since an earlier key may have moved the focus.
            QWidget* focus = QApplication::focusWidget();
            // QTest's own key names are ASCII; a Cyrillic letter goes with its text.
            if (key.key() > 0x7f)
                QTest::sendKeyEvent(QTest::Click, focus, key.key(),
                                    QString(QChar(key.key())).toLower(), key.keyboardModifiers());
            else
                QTest::keyClick(focus, key.key(), key.keyboardModifiers());
        }
    }
}

// Notes the modal window's title (its class where it has none) and closes it
// with Escape, as the keyboard does.
DialogWatchdog::Answer CloseWithEscape(QString* seen) {
    // The lambda keeps the bare pointer and writes through it when the dialog comes up, so the
    // caller's string must live until then.
    return [seen](QWidget* dialog) {
        *seen = dialog->windowTitle().isEmpty()
                    ? QString::fromLatin1(dialog->metaObject()->className())
                    : dialog->windowTitle();
        // The suffix checks the dialog's mode as well as its title: "Сохранить как" in save mode
        // is noted as "Сохранить как (save)", so a dialog with the right title but the wrong mode
        // fails the comparison.
        if (auto* files = qobject_cast<QFileDialog*>(dialog))
            *seen += files->acceptMode() == QFileDialog::AcceptSave ? u" (save)"_s : u" (open)"_s;
        // Escape goes to the dialog itself, whichever of its children has the focus. It dismisses
        // the dialog without accepting, which is why a test can expect an untouched sheet
        // afterwards.
        QTest::keyClick(dialog, Qt::Key_Escape);
    };
}

} // namespace

// Every command of the main window from the keyboard alone: the menus by
// their mnemonics, the shortcuts, the buttons and the fields by Tab.
class TestMainWindowKeyboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { fixture.initTestCase(); }
    void init();
    void cleanup();

    // Qt Test pairs a slot with its table by name: the _data slot runs first, then the test once
    // for each row. Rename both together.
    void commandsOpenTheirWindows_data();
    void commandsOpenTheirWindows();
    void keysChangeTheSheet_data();
    void keysChangeTheSheet();
    void quantityStepsByItsKeys_data();
    void quantityStepsByItsKeys();
    void tabWalksTheSheetRowByRow();
    void tabPassesTheFixedCategories_data();
    void tabPassesTheFixedCategories();
    void everyStopShowsItsFocus();
    void exportItemsAnswerToTheirKeysOnEitherLayout_data();
    void exportItemsAnswerToTheirKeysOnEitherLayout();
    void everyMenuItemHasAMnemonicOfItsOwn();

private:
    WindowFixture fixture;
    // Created with the test object and removed with it, so one directory serves all the rows. It
    // has to stay empty, or a program in it could be found through PATH.
    QTemporaryDir emptyBin;
    QByteArray savedPath;
};

// No calculator or editor on the PATH: their commands say what they tried.
void TestMainWindowKeyboard::init() {
    fixture.init();
    // The old value must be read before the next line replaces it; cleanup() needs it.
    savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(emptyBin.path()));
}

void TestMainWindowKeyboard::cleanup() {
    // Qt Test calls cleanup() after a failed row too. Were PATH left as it is, the next init()
    // would save the empty directory as the old value and the real one would be lost.
    qputenv("PATH", savedPath);
    fixture.cleanup();
}

// The focus column varies over cells, the customer field and buttons, so that a shortcut is shown
// to work from different places. Each row must stream its values in the order and with the types
// of the columns, hence the _s on the strings.
void TestMainWindowKeyboard::commandsOpenTheirWindows_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("opens");

    const QString print = u"PrintSheet"_s;
    const QString about = u"О программе"_s;
    const QString exit = u"Выход из программы"_s;
    QTest::newRow("Ctrl+P shows the print sheet") << u"ue2"_s << QStringList{u"Ctrl+P"_s} << print;
    QTest::newRow("Alt+Ф and П show it too")
        << u"model2"_s << QStringList{u"Alt+Ф"_s, u"menu:п"_s} << print;
    QTest::newRow("Alt+A and G, the keys of Ф and П on the US layout, show it too")
        << u"model2"_s << QStringList{u"Alt+A"_s, u"menu:g"_s} << print;
    QTest::newRow("F1 shows the about box") << u"ue2"_s << QStringList{u"F1"_s} << about;
    QTest::newRow("Alt+? and О show it too")
        << u"customer"_s << QStringList{u"Alt+?"_s, u"menu:о"_s} << about;
    QTest::newRow("Ctrl+Q asks the exit question")
        << u"tenge5"_s << QStringList{u"Ctrl+Q"_s} << exit;
    QTest::newRow("Alt+Ф and В ask it too")
        << u"ue2"_s << QStringList{u"Alt+Ф"_s, u"menu:в"_s} << exit;
    QTest::newRow("Alt+A and D, the keys of Ф and В on the US layout, too")
        << u"ue2"_s << QStringList{u"Alt+A"_s, u"menu:d"_s} << exit;
    QTest::newRow("Alt+Ф and О choose a report to view")
        << u"ue2"_s << QStringList{u"Alt+Ф"_s, u"menu:о"_s} << u"Открыть (open)"_s;
    // The title tells the two save dialogs apart: "Сохранить как" is for the report, "Сохранить
    // расчёт" for the configuration.
    QTest::newRow("Alt+Ф and С choose the file to save the report in")
        << u"ue2"_s << QStringList{u"Alt+Ф"_s, u"menu:с"_s} << u"Сохранить как (save)"_s;
    QTest::newRow("Ctrl+O chooses a configuration to open")
        << u"ue2"_s << QStringList{u"Ctrl+O"_s} << u"Открыть расчёт (open)"_s;
    QTest::newRow("Ctrl+S asks the new configuration's name")
        << u"ue2"_s << QStringList{u"Ctrl+S"_s} << u"Сохранить расчёт (save)"_s;
    QTest::newRow("Ctrl+Shift+S asks a name")
        << u"ue2"_s << QStringList{u"Ctrl+Shift+S"_s} << u"Сохранить расчёт (save)"_s;
    // Rests on the PATH set in init(): with the usual one, a calculator installed on the machine
    // could start and no message would come up.
    QTest::newRow("Alt+С and К start the calculator, or say which were tried")
        << u"ue2"_s << QStringList{u"Alt+С"_s, u"menu:к"_s} << u"Запуск калькулятора"_s;
    QTest::newRow("Return on the focused save button chooses the report's file")
        << u"saveButton"_s << QStringList{u"Return"_s} << u"Сохранить как (save)"_s;
    QTest::newRow("Enter on the focused print button shows the print sheet")
        << u"printButton"_s << QStringList{u"Enter"_s} << print;
    QTest::newRow("Return on the focused exit button asks the exit question")
        << u"exitButton"_s << QStringList{u"Return"_s} << exit;
    QTest::newRow("Return on the focused calculator button starts it")
        << u"calculatorButton"_s << QStringList{u"Return"_s} << u"Запуск калькулятора"_s;
}

void TestMainWindowKeyboard::commandsOpenTheirWindows() {
    QFETCH(QString, focus);
    QFETCH(QStringList, keys);
    QFETCH(QString, opens);
    MainWindow& window = fixture.open();
    fixture.typePrice(u"ue2"_s, u"5"_s);
    fixture.widget(focus)->setFocus();
    // Taken after the price is typed and the focus is set, so that a difference found later can
    // come only from the keys.
    const PriceSheet before = window.sheet();
    QString seen;
    // Must come before Press: the dialog opens and closes while Press is still running, and seen
    // is compared right after it without waiting. If no dialog appears, seen stays empty and the
    // comparison fails.
    fixture.watchdog().expect(CloseWithEscape(&seen));
    Press(keys);
    QCOMPARE(seen, opens);
    // A command dismissed with Escape must leave the sheet as it was, and for the exit rows the
    // window must still be open.
    QCOMPARE(window.sheet(), before);
    QVERIFY(window.isVisible());
}

// The change column holds a word that the test turns into an expected sheet: "cleared",
// "unchanged", "date flag", or the object name of the check box that flips.
void TestMainWindowKeyboard::keysChangeTheSheet_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("change");

    QTest::newRow("Ctrl+N clears the sheet without a question")
        << u"ue2"_s << QStringList{u"Ctrl+N"_s} << u"cleared"_s;
    QTest::newRow("Ctrl+N and then Ctrl+Z bring it back")
        << u"model2"_s << QStringList{u"Ctrl+N"_s, u"Ctrl+Z"_s} << u"unchanged"_s;
    QTest::newRow("Alt+П and Ч clear it too")
        << u"ue2"_s << QStringList{u"Alt+П"_s, u"menu:ч"_s} << u"cleared"_s;
    QTest::newRow("Alt+G and X, the keys of П and Ч on the US layout, too")
        << u"ue2"_s << QStringList{u"Alt+G"_s, u"menu:x"_s} << u"cleared"_s;
    QTest::newRow("Space on the focused clear button clears")
        << u"clearButton"_s << QStringList{u"Space"_s} << u"cleared"_s;
    QTest::newRow("Return on the focused clear button clears")
        << u"clearButton"_s << QStringList{u"Return"_s} << u"cleared"_s;
    QTest::newRow("Alt+С and Д flip the date flag")
        << u"ue2"_s << QStringList{u"Alt+С"_s, u"menu:д"_s} << u"date flag"_s;
    QTest::newRow("Alt+К clears the Комплектация option")
        << u"ue2"_s << QStringList{u"Alt+К"_s} << u"configurationOption"_s;
    QTest::newRow("Alt+R, the key of К on the US layout, too")
        << u"ue2"_s << QStringList{u"Alt+R"_s} << u"configurationOption"_s;
    QTest::newRow("Alt+М ticks Компьютер в сборе")
        << u"model4"_s << QStringList{u"Alt+М"_s} << u"assembledOption"_s;
    QTest::newRow("Alt+Л ticks Количество компьютеров")
        << u"customer"_s << QStringList{u"Alt+Л"_s} << u"quantityOption"_s;
}

// A key that a shortcut or a mnemonic took types nothing into the focused
// cell: the price typed before stays as it was.
void TestMainWindowKeyboard::keysChangeTheSheet() {
    QFETCH(QString, focus);
    QFETCH(QStringList, keys);
    QFETCH(QString, change);
    MainWindow& window = fixture.open();
    // Gives the sheet a text cell besides the price, so that clearing and undoing have both kinds
    // of content to work on.
    Type(fixture.field(u"model2"_s), u"P4 2.4"_s);
    fixture.typePrice(u"ue2"_s, u"5"_s);
    fixture.widget(focus)->setFocus();
    const PriceSheet before = window.sheet();
    Press(keys);

    // Starts from a copy of the sheet before the keys, so a field that the chosen change doesn't
    // touch is also checked to have kept its value.
    PriceSheet expected = before;
    if (change == u"cleared") {
        ClearSheet(expected, QDate::currentDate());
        QCOMPARE(fixture.field(u"model2"_s)->text(), QString());
    } else if (change == u"date flag") {
        expected.insertDate = !before.insertDate;
    } else if (change != u"unchanged") {
        // Of the three options the configuration one starts checked and the others don't, so its
        // key unticks it while theirs tick them.
        const bool wasChecked = change == u"configurationOption";
        ReportOptions& options = expected.reportOptions;
        // A reference into expected, so the assignment below changes the sheet being compared. The
        // last choice takes any other word as the quantity option: a new kind of change needs a
        // branch of its own.
        CheckValue& value = change == u"configurationOption" ? options.configuration
                            : change == u"assembledOption"   ? options.assembled
                                                             : options.quantity;
        value = wasChecked ? CheckValue::Unchecked : CheckValue::Checked;
    }
    // A check box's mnemonic clicks it after a moment, as a click shows.
    QTRY_COMPARE(window.sheet(), expected);
    // "cleared", "unchanged" and "date flag" are not names of check boxes, so findChild gives null
    // and the check is skipped. For the option rows it makes sure that the box on screen agrees
    // with the sheet.
    if (const auto* option = window.findChild<QCheckBox*>(change))
        QCOMPARE(option->isChecked(), change != u"configurationOption");
}

void TestMainWindowKeyboard::quantityStepsByItsKeys_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("quantity");

    QTest::newRow("Up raises it") << 1 << QStringList{u"Up"_s, u"Up"_s} << 3;
    QTest::newRow("+ raises it") << 4 << QStringList{u"+"_s} << 5;
    QTest::newRow("Down lowers it") << 4 << QStringList{u"Down"_s} << 3;
    QTest::newRow("- lowers it") << 4 << QStringList{u"-"_s, u"-"_s} << 2;
    // Both lowering keys are sent at the lower bound, and in the next row both raising keys at the
    // upper one, so that each key is shown to respect the limit.
    QTest::newRow("it stays at 1") << 1 << QStringList{u"Down"_s, u"-"_s} << 1;
    QTest::newRow("it stays at 99") << 99 << QStringList{u"Up"_s, u"+"_s} << 99;
}

void TestMainWindowKeyboard::quantityStepsByItsKeys() {
    QFETCH(int, start);
    QFETCH(QStringList, keys);
    QFETCH(int, quantity);
    MainWindow& window = fixture.open();
    fixture.typePrice(u"ue2"_s, u"12.5"_s);
    window.controller().setQuantity(start);
    QWidget* field = fixture.widget(u"quantity"_s);
    // setFocus() works whatever the focus policy is, so the test checks separately that Tab can
    // stop at the field.
    QVERIFY(field->focusPolicy() & Qt::TabFocus);
    field->setFocus();
    Press(keys);
    // The same number is checked in the sheet, in its field and in the total: two Ups from 1 give
    // 3, and the total shows 12.5 * 3 = 37.5.
    QCOMPARE(window.sheet().quantity, quantity);
    QCOMPARE(fixture.field(u"quantity"_s)->text(), QString::number(quantity));
    QCOMPARE(fixture.field(u"quantityTotalUe"_s)->text(), NumberToText(12.5 * quantity));
}

// Tab goes through the header, each row's cells, the totals, the command
// buttons and the side frames top to bottom, and round again; captions and
// the fixed categories are passed by. Shift+Tab goes the same way back.
void TestMainWindowKeyboard::tabWalksTheSheetRowByRow() {
    fixture.open();
    QStringList expected{u"customer"_s, u"date"_s, u"rate"_s};
    for (int row = 0; row < RowCount; ++row) {
        for (const char* column : {"category", "model", "ue", "tenge"}) {
            // The sv literal makes this a comparison of characters; two plain const char* would be
            // compared by address. A row with a fixed category adds only its other three cells,
            // such as "model0", "ue0" and "tenge0".
            if (column != "category"sv || CategoryEditingOf(row) != CategoryEditing::Fixed)
                expected << QLatin1StringView(column) + QString::number(row);
        }
    }
    expected << u"grandTotalUe"_s << u"grandTotalTenge"_s << u"clearButton"_s
             << u"calculatorButton"_s << u"printButton"_s << u"saveButton"_s << u"exitButton"_s
             << u"configurationOption"_s << u"assembledOption"_s << u"quantityOption"_s;
    for (const char* line :
         {"systemUnit", "monitor", "printer", "scanner", "ups", "assembledTotal"})
        expected << QLatin1StringView(line) + u"Ue"_s << QLatin1StringView(line) + u"Tenge"_s;
    // The closing "customer" is the first stop again, which proves that Tab wraps round.
    expected << u"quantity"_s << u"quantityTotalUe"_s << u"quantityTotalTenge"_s << u"customer"_s;

    // The starting field is noted before any key, so a list of N names takes N - 1 presses. Only
    // the size of expected is used here; the order is compared by the caller.
    const auto walk = [this, &expected](Qt::KeyboardModifiers modifiers) {
        fixture.widget(u"customer"_s)->setFocus();
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int step = 1; step < expected.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            visited << QApplication::focusWidget()->objectName();
        }
        return visited;
    };
    QCOMPARE(walk(Qt::NoModifier), expected);
    // The list begins and ends with "customer", so reversed it still starts where walk() puts the
    // focus.
    std::reverse(expected.begin(), expected.end());
    QCOMPARE(walk(Qt::ShiftModifier), expected);
}

// The pairs sit where a row's category changes between fixed and editable. A target named "model…"
// means that the category before it was passed by.
void TestMainWindowKeyboard::tabPassesTheFixedCategories_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    QTest::newRow("the rate leads past the case's category") << u"rate"_s << u"model0"_s;
    QTest::newRow("a row's тенге leads past the next fixed category") << u"tenge0"_s << u"model1"_s;
    QTest::newRow("the drive list is a stop") << u"tenge6"_s << u"category7"_s;
    QTest::newRow("after the drive list the video card's category is passed")
        << u"tenge7"_s << u"model8"_s;
    QTest::newRow("the printer list is a stop") << u"tenge18"_s << u"category19"_s;
    QTest::newRow("the cable list is a stop") << u"tenge19"_s << u"category20"_s;
    QTest::newRow("the scanner's category is passed") << u"tenge20"_s << u"model21"_s;
    QTest::newRow("a free category is a stop") << u"tenge21"_s << u"category22"_s;
    QTest::newRow("the last row leads to the totals") << u"tenge23"_s << u"grandTotalUe"_s;
}

// What Tab reaches from a cell, Shift+Tab leaves back to it; a fixed category
// is still reached by the arrows.
void TestMainWindowKeyboard::tabPassesTheFixedCategories() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    fixture.open();
    fixture.widget(from)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), from);
    // Left from the model cell must land on the category Tab skipped: "model8" without its first
    // five characters is "8", which gives "category8".
    if (to.startsWith(u"model")) {
        QTest::keyClick(fixture.widget(to), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"category"_s + to.mid(5));
    }
}

// Each place Tab stops at looks different while it has the focus.
void TestMainWindowKeyboard::everyStopShowsItsFocus() {
    fixture.open();
    QWidget* first = fixture.widget(u"customer"_s);
    first->setFocus();
    QStringList unmarked;
    QWidget* stop = first;
    do {
        // The picture with the focus has to be taken before the focus moves on; the one without it
        // is grabbed below and compared with this.
        const QImage focused = stop->grab().toImage();
        QWidget* next = stop->nextInFocusChain();
        // Follows the focus chain as Tab would, leaving out widgets that Tab doesn't stop at and
        // hidden ones. The chain is a ring, so the outer loop ends when it comes back to the first
        // field.
        while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible())
            next = next->nextInFocusChain();
        next->setFocus();
        // If the focus had not moved, the two pictures would match for the wrong reason and the
        // widget would be listed by mistake.
        QVERIFY(!stop->hasFocus());
        if (stop->grab().toImage() == focused)
            unmarked << stop->objectName();
        stop = next;
    } while (stop != first);
    // Checked after the full round, so that one run names all the widgets that look the same with
    // and without the focus.
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(u", ")));
}

void TestMainWindowKeyboard::exportItemsAnswerToTheirKeysOnEitherLayout_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("filter");
    const QString pdf = u"Документ PDF (*.pdf)"_s;
    QTest::newRow("P on the US layout exports a PDF") << u"p"_s << pdf;
    QTest::newRow("its key on the Russian layout, З, too") << u"з"_s << pdf;
    // The Cyrillic С and the Latin C look alike in the source but are different characters; this
    // row types the Cyrillic one.
    QTest::newRow("С, the key of C, a CSV") << u"с"_s << u"Таблица CSV (*.csv)"_s;
    QTest::newRow("Ч, the key of X, an XLSX") << u"ч"_s << u"Книга Excel (*.xlsx)"_s;
}

// The Latin letters of "Экспорт" answer to their keys whichever layout types them.
void TestMainWindowKeyboard::exportItemsAnswerToTheirKeysOnEitherLayout() {
    QFETCH(QString, letter);
    QFETCH(QString, filter);
    fixture.open();
    fixture.widget(u"model2"_s)->setFocus();
    FileDialogSeen seen;
    fixture.watchdog().expect(Choose(QString(), &seen));
    // Three steps: Alt+Ф opens the menu, э its export submenu, and the row's letter picks the
    // format there.
    Press({u"Alt+Ф"_s, u"menu:э"_s, u"menu:"_s + letter});
    // The dialog must offer exactly one filter, so this also shows which of the export items the
    // letter chose.
    QCOMPARE(seen.filters, QStringList{filter});
}

// Every item has its underlined letter, no key shared within its menu, and the
// menu bar's and the check boxes' keys are all different; only the zoom
// steps (chosen with the arrows) and the empty recent list go without.
void TestMainWindowKeyboard::everyMenuItemHasAMnemonicOfItsOwn() {
    MainWindow& window = fixture.open();
    // By its key: a Latin and a Cyrillic letter of one key clash, as the key
    // types either by the layout.
    const auto mnemonic = [](const QString& text) {
        const qsizetype at = text.indexOf(u'&');
        // No ampersand, or one with nothing after it, gives a null QChar, which checkUnique
        // reports as an item without a letter.
        if (at < 0 || at + 1 >= text.size())
            return QChar();
        const QChar letter = text.at(at + 1).toLower();
        // Brings both layouts to one letter: Ф and A sit on one key, so either comes out as the
        // key's US letter and the two would clash. A character without such a pair stands for
        // itself.
        const std::optional<KeyLetters> key = KeyLettersOf(letter);
        return key ? key->us : letter;
    };
    // A failed check returns from this lambda only, so the menus after it are still checked and
    // reported.
    const auto checkUnique = [&mnemonic](const QStringList& texts, const QString& where) {
        QSet<QChar> letters;
        for (const QString& text : texts) {
            const QChar letter = mnemonic(text);
            QVERIFY2(!letter.isNull(), qPrintable(where + u": "_s + text));
            QVERIFY2(!letters.contains(letter), qPrintable(where + u": "_s + text));
            letters.insert(letter);
        }
    };
    // The menu bar and the check boxes share one set because both answer to Alt and a letter in
    // the same window.
    QStringList bar;
    for (QAction* menu : window.menuBar()->actions())
        bar << menu->text();
    for (const QCheckBox* option : window.findChildren<QCheckBox*>())
        bar << option->text();
    checkUnique(bar, u"the menu bar and the check boxes"_s);
    // findChildren goes down into submenus too. Each menu gets a set of its own, so a letter may
    // return elsewhere: П opens a menu from the bar and also picks the print item inside Ф.
    for (const QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
        QStringList items;
        for (const QAction* item : menu->actions()) {
            // Judged by the state of a freshly opened window: an item that is disabled then is not
            // checked for a letter.
            if (!item->isSeparator() && item->isEnabled() && !item->actionGroup())
                items << item->text();
        }
        checkUnique(items, menu->title());
    }
}

// Supplies main() with a QApplication and runs the slots. The .moc include below is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestMainWindowKeyboard)
#include "test_main_window_keyboard.moc"
