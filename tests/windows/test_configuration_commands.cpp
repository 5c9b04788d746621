/*
 * Qt Test cases that drive the program's main window from outside: they type into its cells, send
 * shortcuts, trigger menu items, and then check the caption, the sheet, the report and the files
 * on disk. The shared WindowFixture holds the window, the folder the files go to and a watchdog
 * with the answers for coming dialogs. Answers are queued before the step that opens a dialog, in
 * the order the dialogs will appear, because that step returns only once they are answered. Where
 * a case expects no dialog, it queues no answer. Recovery files are state that outlives a window,
 * so the order in which windows are opened, ended and reopened matters.
 */
#include "configuration_commands.h"
#include "main_window.h"
#include "preferences.h"
#include "recovery_file.h"
#include "report_text.h"
#include "window_answers.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// Configurations saved and opened through the "Файл" menu and its shortcuts,
// the dialogs answered as an operator would.
class TestConfigurationCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test finds these slots by name and runs init and cleanup around each test function, once
    // per row where a matching _data slot supplies rows. A row therefore cannot rely on the window
    // of the row before it.
    void init();
    void cleanup();

    void firstSaveAsksANameAndAddsTheExtension();
    void openedFileShowsWhatWasSaved();
    void clearedSheetNeverOverwritesTheFile();
    void undoneClearIsTheFilesSheetAgain();
    void saveAsAsksBeforeReplacingTheFileWritten_data();
    void saveAsAsksBeforeReplacingTheFileWritten();
    void closeOffersToKeepTheChanges_data();
    void closeOffersToKeepTheChanges();
    void notSavingAnswersToItsLetterOnEitherLayout_data();
    void notSavingAnswersToItsLetterOnEitherLayout();
    void openingAsksFirstAboutUnsavedChanges();
    void anotherRateIsOfferedForRepricing_data();
    void anotherRateIsOfferedForRepricing();
    void damagedFileChangesNothing();
    void recentFilesOutliveTheProgram();
    void changesKeptAtAnEndThatCouldNotAskComeBack_data();
    void changesKeptAtAnEndThatCouldNotAskComeBack();
    void eachInstanceKeepsItsOwnChanges();
    void namedFileWaitsForTheRecoveryOffer_data();
    void namedFileWaitsForTheRecoveryOffer();
    void signalDuringTheOfferKeepsTheChanges();

private:
    // The argument is the file named on the command line; left empty, the program starts without
    // one. Any recovery offer appears during this call, so its answer has to be queued beforehand.
    MainWindow& open(const QString& configuration = {}) { return fixture.open(configuration); }
    void keepChangesOf(const QString& name, const QString& model);
    QLineEdit* field(const QString& name) const { return fixture.field(name); }
    QAction* menuItem(const QString& text) const { return fixture.menuItem(text); }
    void shortcut(const QKeySequence& keys);
    void typeKeys(const QString& cell, const QString& keys);
    void fillSheet();
    QString path(const QString& name) const { return QDir(fixture.folder()).filePath(name); }
    QByteArray bytes(const QString& name) const;

    // The one fixture serves every case, so the helpers above reach the same window, watchdog and
    // folder.
    WindowFixture fixture;
};

void TestConfigurationCommands::initTestCase() {
    fixture.initTestCase();
}

void TestConfigurationCommands::init() {
    fixture.init();
}

void TestConfigurationCommands::cleanup() {
    fixture.cleanup();
    // A recovery file left behind would make the next case's open() show an offer for which that
    // case has queued no answer.
    for (const QString& recovery : PendingRecoveryFiles()) {
        QFile::remove(recovery);
    }
}

// NAME.zelvan saved, then MODEL typed into it and kept as an end that could
// not ask keeps it; the window closed.
void TestConfigurationCommands::keepChangesOf(const QString& name, const QString& model) {
    open();
    // With a name given, the save as command ties the sheet to NAME, so the model typed afterwards
    // counts as an unsaved change to that file and never reaches it here.
    fixture.watchdog().expect(Choose(path(name)));
    menuItem(u"Сохранить расчёт как..."_s)->trigger();
    Type(field(u"model3"_s), model);
    // Has to come before closeWindow(), since the commands object is looked up as a child of the
    // window.
    fixture.window()->findChild<ConfigurationCommands*>()->keepChangesForNextStart();
    fixture.closeWindow();
}

// A shortcut as the keyboard gives it, from a cell of the sheet; the window is
// made active again first, as the desktop does when a dialog closes.
void TestConfigurationCommands::shortcut(const QKeySequence& keys) {
    // Qt matches window shortcuts only while their window is active, so without this the key would
    // reach the cell and start no command.
    fixture.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fixture.window()));
    QTest::keySequence(field(u"model0"_s), keys);
}

void TestConfigurationCommands::typeKeys(const QString& cell, const QString& keys) {
    // Fits digits and the decimal point, whose Qt::Key values equal their character codes: '5' is
    // 0x35, and so is Qt::Key_5. Lower-case letters would not work this way, since 'a' is 0x61 and
    // Qt::Key_A is 0x41.
    for (const QChar key : keys) {
        QTest::keyClick(field(cell), key == u'.' ? Qt::Key_Period : Qt::Key(key.unicode()));
    }
}

// A file that cannot be opened gives the same empty array as an empty file, so a contains() check
// on the result fails for a missing file too.
QByteArray TestConfigurationCommands::bytes(const QString& name) const {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Covers text that a file format has to escape or encode, Cyrillic, guillemets and straight
// quotes, and prices entered from both sides: row 2 in the ue column, row 6 in tenge. The rows
// between stay blank, so a save that packed rows together would show up.
void TestConfigurationCommands::fillSheet() {
    Type(field(u"customer"_s), u"ТОО «Алтын»"_s);
    Type(field(u"model2"_s), u"Intel \"Pentium\" 4"_s);
    typeKeys(u"ue2"_s, u"172.5"_s);
    typeKeys(u"tenge6"_s, u"1350"_s);
}

void TestConfigurationCommands::firstSaveAsksANameAndAddsTheExtension() {
    open();
    fillSheet();
    // Filled in when the watchdog answers the dialog, so it is read only after the shortcut has
    // returned.
    FileDialogSeen seen;
    fixture.watchdog().expect(Choose(path(u"Иванов"_s), &seen));
    shortcut(QKeySequence::Save);
    QCOMPARE(seen.mode, QFileDialog::AcceptSave);
    QCOMPARE(seen.filters, QStringList{u"Расчёты Zelvan (*.zelvan)"_s});
    // The name was chosen as Иванов, without an extension; the caption below shows it without one
    // as well.
    QVERIFY(QFile::exists(path(u"Иванов.zelvan"_s)));
    QCOMPARE(fixture.window()->windowTitle(), u" Zelvan 2.00 — Иванов "_s);

    // An edit to a sheet that has a file puts an asterisk after the name, and the next save takes
    // it away.
    Type(field(u"model3"_s), u"Titan"_s);
    QCOMPARE(fixture.window()->windowTitle(), u" Zelvan 2.00 — Иванов* "_s);
    shortcut(QKeySequence::Save); // no dialog the second time
    QCOMPARE(fixture.window()->windowTitle(), u" Zelvan 2.00 — Иванов "_s);
    QFile saved(path(u"Иванов.zelvan"_s));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("Titan"));
}

// Save, clear, open: the sheet and its report are what they were, and the
// opened file starts a history of its own.
void TestConfigurationCommands::openedFileShowsWhatWasSaved() {
    open();
    fillSheet();
    // A copy, not a reference, so that the clear below cannot change what the opened sheet is
    // compared with.
    const PriceSheet saved = fixture.window()->sheet();
    fixture.watchdog().expect(Choose(path(u"offer.zelvan"_s)));
    menuItem(u"Сохранить расчёт как..."_s)->trigger();
    QTest::mousePress(fixture.window()->findChild<QWidget*>(u"clearButton"_s), Qt::LeftButton);
    // Clearing parts the sheet from its file: the name leaves the caption, and the open that
    // follows asks nothing about unsaved changes.
    QCOMPARE(fixture.window()->windowTitle(), u" Zelvan 2.00 "_s);

    fixture.watchdog().expect(Choose(path(u"offer.zelvan"_s)));
    shortcut(QKeySequence::Open);
    QCOMPARE(fixture.window()->sheet(), saved);
    QCOMPARE(ComposeReport(fixture.window()->sheet()), ComposeReport(saved));
    // 172.5 at the starting rate of 150 is 25875; the leading space is part of the cell's text.
    QCOMPARE(field(u"tenge2"_s)->text(), u" 25875"_s);
    // Were the old history kept, Undo could bring the cleared or earlier sheet back under the
    // opened file's name.
    QCOMPARE(fixture.window()->controller().undoStack().count(), 0);
    QCOMPARE(fixture.window()->windowTitle(), u" Zelvan 2.00 — offer "_s);
}

void TestConfigurationCommands::clearedSheetNeverOverwritesTheFile() {
    open();
    fillSheet();
    fixture.watchdog().expect(Choose(path(u"offer.zelvan"_s)));
    shortcut(QKeySequence::Save);
    // Taken after the save and before the clear, so any write made by the later Ctrl+S would
    // differ from it.
    const QByteArray before = [this] {
        QFile file(path(u"offer.zelvan"_s));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The right button here, where the other cases press the left one: this way of clearing has to
    // part the sheet from its file too.
    QTest::mousePress(fixture.window()->findChild<QWidget*>(u"clearButton"_s), Qt::RightButton);
    FileDialogSeen seen;
    fixture.watchdog().expect(Choose(QString(), &seen)); // asks for a name, and is cancelled
    shortcut(QKeySequence::Save);
    QCOMPARE(seen.mode, QFileDialog::AcceptSave);
    QFile file(path(u"offer.zelvan"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

// A clear by a slip is undone, and the sheet is the open file's again: its
// name in the caption, and Ctrl+S saves into it without asking a name.
void TestConfigurationCommands::undoneClearIsTheFilesSheetAgain() {
    open();
    fillSheet();
    fixture.watchdog().expect(Choose(path(u"offer.zelvan"_s)));
    shortcut(QKeySequence::Save);
    QTest::mousePress(fixture.window()->findChild<QWidget*>(u"clearButton"_s), Qt::LeftButton);
    QCOMPARE(fixture.window()->windowTitle(), u" Zelvan 2.00 "_s);
    // Undo brings back the link to the file along with the cells, and redo drops it again, so the
    // caption has to follow in both directions.
    shortcut(QKeySequence::Undo);
    QCOMPARE(fixture.window()->windowTitle(), u" Zelvan 2.00 — offer "_s);
    // Spelled out because QKeySequence::Redo stands for different keys on different platforms.
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QCOMPARE(fixture.window()->windowTitle(), u" Zelvan 2.00 "_s);
    // Leaves the sheet in its restored state, so that the edit below belongs to offer.zelvan.
    shortcut(QKeySequence::Undo);

    Type(field(u"model3"_s), u"Titan"_s);
    QCOMPARE(fixture.window()->windowTitle(), u" Zelvan 2.00 — offer* "_s);
    shortcut(QKeySequence::Save); // no file dialog
    QCOMPARE(fixture.window()->windowTitle(), u" Zelvan 2.00 — offer "_s);
    QVERIFY(bytes(u"offer.zelvan"_s).contains("Titan"));
}

// Here typed is what the operator enters in the file dialog and written is the file the save ends
// up at. They differ when the extension is added, and the question has to be about the second.
void TestConfigurationCommands::saveAsAsksBeforeReplacingTheFileWritten_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("agreed");
    QTest::newRow("a name without the extension, kept on Нет")
        << u"romashka"_s << u"romashka.zelvan"_s << false;
    QTest::newRow("a name without the extension, replaced on Да")
        << u"romashka"_s << u"romashka.zelvan"_s << true;
    QTest::newRow("the extension typed, replaced on Да")
        << u"romashka.zelvan"_s << u"romashka.zelvan"_s << true;
    // The dots must not be taken for an extension: .2027 stays part of the name and .zelvan goes
    // after it.
    QTest::newRow("a name with dots, kept on Нет")
        << u"Иванов 02.01.2027"_s << u"Иванов 02.01.2027.zelvan"_s << false;
}

// The question names the file the save writes, and is answered from the
// keyboard: Enter keeps the file (the default), Tab and Space replace it.
void TestConfigurationCommands::saveAsAsksBeforeReplacingTheFileWritten() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, agreed);
    const QByteArray old = "the old file's bytes\n";
    {
        // The inner scope closes the file, which puts its bytes on disk before the program looks
        // for it.
        QFile file(path(written));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }
    open();
    fillSheet();
    MessageSeen question;
    FileDialogSeen chosenAgain;
    fixture.watchdog().expect(Choose(path(typed)));
    if (agreed) {
        fixture.watchdog().expect(Keys({Qt::Key_Tab, Qt::Key_Space}, &question));
    } else {
        fixture.watchdog().expect(Keys({Qt::Key_Return}, &question));
        // Нет leads back to the file dialog instead of ending the command, so a second answer is
        // needed; the empty path cancels it.
        fixture.watchdog().expect(Choose(QString(), &chosenAgain)); // and cancelled
    }
    menuItem(u"Сохранить расчёт как..."_s)->trigger();

    QCOMPARE(question.title, u"Сохранить расчёт"_s);
    QCOMPARE(question.text, written + u" уже существует.\nЗаменить его?"_s);
    QCOMPARE(question.icon, QMessageBox::Warning);
    // The order of the buttons depends on the platform's dialog layout, so they are compared
    // sorted.
    question.buttons.sort();
    QCOMPARE(question.buttons, (QStringList{u"&Да"_s, u"&Нет"_s}));
    if (agreed) {
        QVERIFY(bytes(written).contains("Pentium"));
        QCOMPARE(fixture.window()->windowTitle(),
                 u" Zelvan 2.00 — %1 "_s.arg(QFileInfo(written).completeBaseName()));
    } else {
        // The dialog comes back with the name as it was typed, without the added extension.
        QCOMPARE(chosenAgain.proposedName, typed);
        QCOMPARE(bytes(written), old);
        // A sheet without a file shows neither a name nor an asterisk, even with cells filled in.
        QCOMPARE(fixture.window()->windowTitle(), u" Zelvan 2.00 "_s);
    }
}

// Here saved tells whether the edit reaches the file and closes whether the window goes away.
// Отмена gives false for both.
void TestConfigurationCommands::closeOffersToKeepTheChanges_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Сохранить, then OK") << u"Сохранить"_s << true << true;
    QTest::newRow("Не сохранять, then OK") << u"&Не сохранять"_s << false << true;
    QTest::newRow("Отмена keeps the program running") << u"Отмена"_s << false << false;
}

void TestConfigurationCommands::closeOffersToKeepTheChanges() {
    QFETCH(QString, answer);
    QFETCH(bool, saved);
    QFETCH(bool, closes);
    open();
    fixture.watchdog().expect(Choose(path(u"offer.zelvan"_s)));
    shortcut(QKeySequence::Save);
    Type(field(u"model3"_s), u"Titan"_s);

    MessageSeen question;
    fixture.watchdog().expect(Press(answer, &question));
    // The message with OK comes only when closing goes ahead; after Отмена there is none, and a
    // queued reply would be left over.
    if (closes) {
        fixture.watchdog().expect(Reply(QMessageBox::Ok));
    }
    fixture.window()->close();
    QCOMPARE(question.text, u"Сохранить изменения в «offer»?"_s);
    question.buttons.sort();
    QCOMPARE(question.buttons, (QStringList{u"&Не сохранять"_s, u"Отмена"_s, u"Сохранить"_s}));
    QCOMPARE(fixture.window()->isVisible(), !closes);
    QFile file(path(u"offer.zelvan"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().contains("Titan"), saved);
    // The settings were written before the questions, whatever the answer.
    QVERIFY(QFileInfo(QDir(fixture.folder()).filePath(u"zelvan.ini"_s)).size() > 0);
}

// Qt has no named key for Cyrillic letters and reports the upper-case letter's Unicode value
// instead, so the first row passes 0x041d as its key while its text is the lower-case letter.
void TestConfigurationCommands::notSavingAnswersToItsLetterOnEitherLayout_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    // The key right of "T", X11's key code 29, with what each layout types.
    QTest::newRow("Н on the Russian layout") << 0x041d << u"н"_s << Qt::KeyboardModifiers();
    QTest::newRow("its key on the US layout, Y")
        << int(Qt::Key_Y) << u"y"_s << Qt::KeyboardModifiers();
    QTest::newRow("Alt and Y on the US layout")
        << int(Qt::Key_Y) << u"y"_s << Qt::KeyboardModifiers(Qt::AltModifier);
}

void TestConfigurationCommands::notSavingAnswersToItsLetterOnEitherLayout() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    open();
    fixture.watchdog().expect(Choose(path(u"offer.zelvan"_s)));
    shortcut(QKeySequence::Save);
    Type(field(u"model3"_s), u"Titan"_s);

    // Runs while the question is on screen, inside the close() below. The row's values are
    // captured by copy.
    fixture.watchdog().expect([=](QWidget* question) {
        // Active, as the desktop makes it: Alt reaches the buttons' shortcuts there.
        question->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(question));
        // Built by hand because QTest::keyClick has no way to set the native scan code, passed
        // here as 29. The same physical key can then be told apart from the letter a layout puts
        // on it.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, 29, 0, 0, text);
        QApplication::sendEvent(question->focusWidget(), &press);
        // A key that reaches no button leaves the question to Отмена.
        if (!QTest::qWaitFor([question] { return !question->isVisible(); }, 1000))
            static_cast<QDialog*>(question)->reject();
    });
    fixture.watchdog().expect(Reply(QMessageBox::Ok));
    fixture.window()->close();
    // The fallback to Отмена would have kept the window open, so a hidden window shows that the
    // key did reach its button.
    QVERIFY(!fixture.window()->isVisible());
    QFile file(path(u"offer.zelvan"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("Titan"));
}

void TestConfigurationCommands::openingAsksFirstAboutUnsavedChanges() {
    open();
    fixture.watchdog().expect(Choose(path(u"offer.zelvan"_s)));
    shortcut(QKeySequence::Save);
    Type(field(u"model3"_s), u"Titan"_s);
    const PriceSheet changed = fixture.window()->sheet();
    // The save question comes before the file dialog, so this single answer ends the command.
    fixture.watchdog().expect(Press(u"Отмена"_s));
    shortcut(QKeySequence::Open); // no file dialog after Отмена
    QCOMPARE(fixture.window()->sheet(), changed);
}

// Row 0 holds 10, so the quote is 10 × 160 = 1600 as saved and 10 × 150 = 1500 when repriced.
void TestConfigurationCommands::anotherRateIsOfferedForRepricing_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("tenge");
    QTest::newRow("repriced at the rate in use")
        << u"Пересчитать по текущему курсу"_s << u"150"_s << u" 1500"_s;
    QTest::newRow("the quote's own rate kept")
        << u"Оставить курс расчёта"_s << u"160"_s << u" 1600"_s;
}

// A quote made at 160 opened while 150 is in use.
void TestConfigurationCommands::anotherRateIsOfferedForRepricing() {
    QFETCH(QString, answer);
    QFETCH(QString, rate);
    QFETCH(QString, tenge);
    open();
    // Selected first so that the typed rate replaces the old one.
    field(u"rate"_s)->selectAll();
    Type(field(u"rate"_s), u"160"_s);
    typeKeys(u"ue0"_s, u"10"_s);
    fixture.watchdog().expect(Choose(path(u"offer.zelvan"_s)));
    shortcut(QKeySequence::Save);
    // Cleared before the rate is changed; otherwise the new rate would be an unsaved change to
    // offer.zelvan, and opening would begin with the save question.
    QTest::mousePress(fixture.window()->findChild<QWidget*>(u"clearButton"_s), Qt::LeftButton);
    field(u"rate"_s)->selectAll();
    Type(field(u"rate"_s), u"150"_s);

    MessageSeen offer;
    fixture.watchdog().expect(Choose(path(u"offer.zelvan"_s)));
    // The rate question follows the file dialog, because the quote's rate is known only once its
    // file has been read.
    fixture.watchdog().expect(Press(answer, &offer));
    shortcut(QKeySequence::Open);
    QVERIFY2(offer.text.contains(u"160"_s) && offer.text.contains(u"150"_s),
             qPrintable(offer.text));
    QCOMPARE(field(u"rate"_s)->text(), rate);
    QCOMPARE(field(u"tenge0"_s)->text(), tenge);
    // Row 0 is the only priced one, so the grand total equals it.
    QCOMPARE(field(u"grandTotalTenge"_s)->text(), tenge);
    // A single Undo has to bring back the price and the rate together, 1500 to 1600 and 150 to
    // 160; a step for each would leave them disagreeing here.
    if (rate == u"150") { // one undoable step
        shortcut(QKeySequence::Undo);
        QCOMPARE(field(u"tenge0"_s)->text(), u" 1600"_s);
        QCOMPARE(field(u"rate"_s)->text(), u"160"_s);
    }
}

void TestConfigurationCommands::damagedFileChangesNothing() {
    open();
    fillSheet();
    QFile damaged(path(u"damaged.zelvan"_s));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // Well-formed JSON with a format and a version, so it is the quantity of 500 that gets it
    // refused, and the warning has to say so.
    damaged.write("{\"format\": \"zelvan-configuration\", \"version\": 1, \"quantity\": 500}");
    damaged.close();
    const PriceSheet before = fixture.window()->sheet();
    MessageSeen told;
    // The filled sheet belongs to no file, so no save question comes before the file dialog.
    fixture.watchdog().expect(Choose(damaged.fileName()));
    fixture.watchdog().expect(Reply(QMessageBox::Ok, &told));
    shortcut(QKeySequence::Open);
    QVERIFY2(told.text.contains(u"количество компьютеров 500"_s), qPrintable(told.text));
    QCOMPARE(told.icon, QMessageBox::Warning);
    QCOMPARE(fixture.window()->sheet(), before);
    QCOMPARE(fixture.window()->windowTitle(), u" Zelvan 2.00 "_s);
}

// Kept in the per-user preferences, never in zelvan.ini.
void TestConfigurationCommands::recentFilesOutliveTheProgram() {
    open();
    for (const QString& name : {u"first"_s, u"second"_s}) {
        fixture.watchdog().expect(Choose(path(name)));
        menuItem(u"Сохранить расчёт как..."_s)->trigger();
    }
    // Both saves are done, so closing asks nothing about changes and shows only the message with
    // OK.
    fixture.watchdog().expect(Reply(QMessageBox::Ok));
    fixture.window()->close();
    fixture.closeWindow();
    open();
    QMenu* recent = menuItem(u"Недавние расчёты"_s)->menu();
    QVERIFY(recent);
    // The menu is never popped up here, so the signal is sent by hand to let the program bring its
    // list up to date.
    emit recent->aboutToShow();
    QStringList shown;
    for (const QAction* item : recent->actions()) {
        shown << item->text();
    }
    // The latest file comes first, numbered by its mnemonic, and is shown by file name without the
    // folder.
    QCOMPARE(shown, (QStringList{u"&1 second.zelvan"_s, u"&2 first.zelvan"_s}));
    // Opens the older file straight from the list, with no file dialog.
    recent->actions().at(1)->trigger();
    QCOMPARE(fixture.window()->windowTitle(), u" Zelvan 2.00 — first "_s);
    QFile ini(QDir(fixture.folder()).filePath(u"zelvan.ini"_s));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The saved files end in .zelvan, so the word would turn up here if their paths were written
    // to the ini.
    QVERIFY(!ini.readAll().contains("zelvan"));
}

void TestConfigurationCommands::changesKeptAtAnEndThatCouldNotAskComeBack_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("restored, still unsaved") << u"Восстановить"_s;
    QTest::newRow("declined") << u"Не восстанавливать"_s;
}

// The changes kept when the session ended without letting the program ask are
// offered at the next start, once.
void TestConfigurationCommands::changesKeptAtAnEndThatCouldNotAskComeBack() {
    QFETCH(QString, answer);
    // Without this, a file from before could satisfy the check below even if nothing had been
    // kept.
    QFile::remove(RecoveryFilePath());
    open();
    fixture.watchdog().expect(Choose(path(u"offer.zelvan"_s)));
    shortcut(QKeySequence::Save);
    Type(field(u"model3"_s), u"Titan"_s);
    fixture.window()->findChild<ConfigurationCommands*>()->keepChangesForNextStart();
    QVERIFY(QFile::exists(RecoveryFilePath()));
    fixture.closeWindow(); // ended without a question

    MessageSeen offer;
    fixture.watchdog().expect(Press(answer, &offer));
    open();
    QVERIFY2(offer.text.contains(u"«offer»"_s), qPrintable(offer.text));
    // The recovery file is gone after either answer, which is what keeps the offer from being made
    // twice.
    QVERIFY(!QFile::exists(RecoveryFilePath()));
    if (answer == u"Восстановить") {
        QCOMPARE(field(u"model3"_s)->text(), u"Titan"_s);
        // Restored changes return under their file's name but with the asterisk, since
        // offer.zelvan itself still lacks them.
        QCOMPARE(fixture.window()->windowTitle(), u" Zelvan 2.00 — offer* "_s);
    } else {
        QCOMPARE(field(u"model3"_s)->text(), QString());
        QCOMPARE(fixture.window()->windowTitle(), u" Zelvan 2.00 "_s);
    }
}

// Two instances ended at once keep a file each, and the next start offers
// both, one after another.
void TestConfigurationCommands::eachInstanceKeepsItsOwnChanges() {
    // Both calls run in this one process and so use the same recovery path. The first file's bytes
    // are therefore read out and the file removed, which also keeps the second call's open() from
    // meeting an offer.
    keepChangesOf(u"first.zelvan"_s, u"Titan"_s);
    QFile ours(RecoveryFilePath());
    QVERIFY(ours.open(QIODevice::ReadOnly));
    const QByteArray firstChanges = ours.readAll();
    ours.close();
    QVERIFY(ours.remove());
    keepChangesOf(u"second.zelvan"_s, u"Atlas"_s);
    // As another process would have left it.
    QFile others(QFileInfo(ours).dir().filePath(u"recovery-1.zelvan"_s));
    QVERIFY(others.open(QIODevice::WriteOnly));
    QCOMPARE(others.write(firstChanges), firstChanges.size());
    others.close();
    QCOMPARE(PendingRecoveryFiles().size(), 2);

    MessageSeen firstOffer, secondOffer;
    fixture.watchdog().expect(Press(u"Не восстанавливать"_s, &firstOffer));
    fixture.watchdog().expect(Press(u"Восстановить"_s, &secondOffer));
    open();
    QStringList offered{firstOffer.text, secondOffer.text};
    // One match for each name shows that neither file was skipped or offered twice; which comes
    // first is left open.
    QCOMPARE(offered.filter(u"«first»"_s).size(), 1);
    QCOMPARE(offered.filter(u"«second»"_s).size(), 1);
    // The second offer is the one accepted, so the expected model depends on the file it named:
    // Titan for first, Atlas for second.
    const QString restored = secondOffer.text.contains(u"«first»"_s) ? u"Titan"_s : u"Atlas"_s;
    QCOMPARE(field(u"model3"_s)->text(), restored);
    QVERIFY(PendingRecoveryFiles().isEmpty());
}

// The answers are given in order: first to the recovery offer, then, if changes were restored, to
// the save question. A declined offer leaves nothing unsaved, so that row has a single answer.
void TestConfigurationCommands::namedFileWaitsForTheRecoveryOffer_data() {
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("caption");
    QTest::newRow("restored, the named file kept out")
        << QStringList{u"Восстановить"_s, u"Отмена"_s} << u"Titan"_s << u" Zelvan 2.00 — offer* "_s;
    QTest::newRow("restored, then given up for the named file")
        << QStringList{u"Восстановить"_s, u"&Не сохранять"_s} << u"Named"_s
        << u" Zelvan 2.00 — named "_s;
    QTest::newRow("restored and saved, then the named file")
        << QStringList{u"Восстановить"_s, u"Сохранить"_s} << u"Named"_s
        << u" Zelvan 2.00 — named "_s;
    QTest::newRow("declined, the named file opens")
        << QStringList{u"Не восстанавливать"_s} << u"Named"_s << u" Zelvan 2.00 — named "_s;
}

// The command line's file opens only after the offer, and over restored
// changes only through the save question.
void TestConfigurationCommands::namedFileWaitsForTheRecoveryOffer() {
    QFETCH(QStringList, answers);
    QFETCH(QString, model);
    QFETCH(QString, caption);
    open();
    // Both files use the same cell, so its text alone tells which of them is on screen: Named or
    // Titan.
    Type(field(u"model3"_s), u"Named"_s);
    fixture.watchdog().expect(Choose(path(u"named.zelvan"_s)));
    menuItem(u"Сохранить расчёт как..."_s)->trigger();
    fixture.closeWindow();
    // Comes after named.zelvan has been made: with a recovery file already waiting, the open()
    // above would have met the offer.
    keepChangesOf(u"offer.zelvan"_s, u"Titan"_s);

    for (const QString& answer : std::as_const(answers)) {
        fixture.watchdog().expect(Press(answer));
    }
    open(path(u"named.zelvan"_s));
    QCOMPARE(field(u"model3"_s)->text(), model);
    QCOMPARE(fixture.window()->windowTitle(), caption);
    // Only the row that answers Сохранить writes the restored model into offer.zelvan.
    if (answers.contains(u"Сохранить"_s))
        QVERIFY(bytes(u"offer.zelvan"_s).contains("Titan"));
}

// A signal while the offer is on screen ends the program and keeps the file
// for the next start, which offers it again.
void TestConfigurationCommands::signalDuringTheOfferKeepsTheChanges() {
    keepChangesOf(u"offer.zelvan"_s, u"Titan"_s);
    // Instead of pressing a button, this ends the program from within the offer's own event loop,
    // while open() is still running.
    fixture.watchdog().expect([this](QWidget*) { fixture.window()->endOnSignal(); });
    open(path(u"offer.zelvan"_s));
    // Neither the kept changes nor the file named on the command line may be loaded once the end
    // has begun, so the sheet stays blank and without a name.
    QCOMPARE(field(u"model3"_s)->text(), QString());
    QCOMPARE(fixture.window()->windowTitle(), u" Zelvan 2.00 "_s);
    // An offer cut short counts as unanswered, so its file has to remain, unlike after either
    // button.
    QCOMPARE(PendingRecoveryFiles().size(), 1);
    fixture.closeWindow();
    // The end asked every event loop to stop; a loop of our own takes that
    // request, so that the next dialogs run again.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();

    MessageSeen offer;
    fixture.watchdog().expect(Press(u"Восстановить"_s, &offer));
    open();
    QVERIFY2(offer.text.contains(u"«offer»"_s), qPrintable(offer.text));
    QCOMPARE(field(u"model3"_s)->text(), u"Titan"_s);
    QVERIFY(PendingRecoveryFiles().isEmpty());
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestConfigurationCommands)
#include "test_configuration_commands.moc"
