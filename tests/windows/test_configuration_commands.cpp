#include "application_setup.h"
#include "configuration_commands.h"
#include "dialog_watchdog.h"
#include "main_window.h"
#include "preferences.h"
#include "recovery_file.h"
#include "report_text.h"
#include "window_answers.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

// Configurations saved and opened through the "Файл" menu and its shortcuts,
// the dialogs answered as an operator would.
class TestConfigurationCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstSaveAsksANameAndAddsTheExtension();
    void openedFileShowsWhatWasSaved();
    void clearedSheetNeverOverwritesTheFile();
    void closeOffersToKeepTheChanges_data();
    void closeOffersToKeepTheChanges();
    void openingAsksFirstAboutUnsavedChanges();
    void anotherRateIsOfferedForRepricing_data();
    void anotherRateIsOfferedForRepricing();
    void damagedFileChangesNothing();
    void recentFilesOutliveTheProgram();
    void changesKeptAtAnEndThatCouldNotAskComeBack_data();
    void changesKeptAtAnEndThatCouldNotAskComeBack();

private:
    MainWindow& open();
    QLineEdit* field(const QString& name) const;
    QAction* menuItem(const QString& text) const;
    void shortcut(const QKeySequence& keys);
    void typeKeys(const QString& cell, const QString& keys);
    void fillSheet();
    QString path(const QString& name) const { return folder->filePath(name); }

    QTemporaryDir configHome;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<DialogWatchdog> watchdog;
    std::unique_ptr<MainWindow> window;
};

void TestConfigurationCommands::initTestCase() {
    QVERIFY(configHome.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    SetUpApplication(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestConfigurationCommands::init() {
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    QFile::remove(Preferences::DefaultPath());
    watchdog = std::make_unique<DialogWatchdog>();
}

void TestConfigurationCommands::cleanup() {
    window.reset();
    QVERIFY2(watchdog->unexpected().isEmpty(), qPrintable(watchdog->unexpected().join(u"; ")));
    QCOMPARE(watchdog->pending(), 0);
}

MainWindow& TestConfigurationCommands::open() {
    window = std::make_unique<MainWindow>(folder->path());
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) {
        qWarning("the main window did not become active");
    }
    return *window;
}

QLineEdit* TestConfigurationCommands::field(const QString& name) const {
    auto* found = window->findChild<QLineEdit*>(name);
    if (!found) {
        qFatal("no field %s", qPrintable(name));
    }
    return found;
}

QAction* TestConfigurationCommands::menuItem(const QString& text) const {
    const QList<QAction*> all = window->findChildren<QAction*>();
    for (QAction* item : all) {
        if (item->text() == text) {
            return item;
        }
    }
    qFatal("no menu item %s", qPrintable(text));
}

// A shortcut as the keyboard gives it, from a cell of the sheet; the window is
// made active again first, as the desktop does when a dialog closes.
void TestConfigurationCommands::shortcut(const QKeySequence& keys) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keySequence(field(u"model0"_s), keys);
}

void TestConfigurationCommands::typeKeys(const QString& cell, const QString& keys) {
    for (const QChar key : keys) {
        QTest::keyClick(field(cell), key == u'.' ? Qt::Key_Period : Qt::Key(key.unicode()));
    }
}

void TestConfigurationCommands::fillSheet() {
    Type(field(u"customer"_s), u"ТОО «Алтын»"_s);
    Type(field(u"model2"_s), u"Intel \"Pentium\" 4"_s);
    typeKeys(u"ue2"_s, u"172.5"_s);
    typeKeys(u"tenge6"_s, u"1350"_s);
}

void TestConfigurationCommands::firstSaveAsksANameAndAddsTheExtension() {
    open();
    fillSheet();
    FileDialogSeen seen;
    watchdog->expect(Choose(path(u"Иванов"_s), &seen));
    shortcut(QKeySequence::Save);
    QCOMPARE(seen.mode, QFileDialog::AcceptSave);
    QCOMPARE(seen.filters, QStringList{u"Расчёты Zelvan (*.zelvan)"_s});
    QVERIFY(QFile::exists(path(u"Иванов.zelvan"_s)));
    QCOMPARE(window->windowTitle(), u" Zelvan 2.00 — Иванов "_s);

    Type(field(u"model3"_s), u"Titan"_s);
    QCOMPARE(window->windowTitle(), u" Zelvan 2.00 — Иванов* "_s);
    shortcut(QKeySequence::Save); // no dialog the second time
    QCOMPARE(window->windowTitle(), u" Zelvan 2.00 — Иванов "_s);
    QFile saved(path(u"Иванов.zelvan"_s));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("Titan"));
}

// Save, clear, open: the sheet and its report are what they were, and the
// opened file starts a history of its own.
void TestConfigurationCommands::openedFileShowsWhatWasSaved() {
    open();
    fillSheet();
    const PriceSheet saved = window->sheet();
    watchdog->expect(Choose(path(u"offer.zelvan"_s)));
    menuItem(u"Сохранить расчёт &как..."_s)->trigger();
    QTest::mousePress(window->findChild<QWidget*>(u"clearButton"_s), Qt::LeftButton);
    QCOMPARE(window->windowTitle(), u" Zelvan 2.00 "_s);

    watchdog->expect(Choose(path(u"offer.zelvan"_s)));
    shortcut(QKeySequence::Open);
    QCOMPARE(window->sheet(), saved);
    QCOMPARE(ComposeReport(window->sheet()), ComposeReport(saved));
    QCOMPARE(field(u"tenge2"_s)->text(), u" 25875"_s);
    QCOMPARE(window->controller().undoStack().count(), 0);
    QCOMPARE(window->windowTitle(), u" Zelvan 2.00 — offer "_s);
}

void TestConfigurationCommands::clearedSheetNeverOverwritesTheFile() {
    open();
    fillSheet();
    watchdog->expect(Choose(path(u"offer.zelvan"_s)));
    shortcut(QKeySequence::Save);
    const QByteArray before = [this] {
        QFile file(path(u"offer.zelvan"_s));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QTest::mousePress(window->findChild<QWidget*>(u"clearButton"_s), Qt::RightButton);
    FileDialogSeen seen;
    watchdog->expect(Choose(QString(), &seen)); // asks for a name, and is cancelled
    shortcut(QKeySequence::Save);
    QCOMPARE(seen.mode, QFileDialog::AcceptSave);
    QFile file(path(u"offer.zelvan"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestConfigurationCommands::closeOffersToKeepTheChanges_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Сохранить, then OK") << u"Сохранить"_s << true << true;
    QTest::newRow("Не сохранять, then OK") << u"Не сохранять"_s << false << true;
    QTest::newRow("Отмена keeps the program running") << u"Отмена"_s << false << false;
}

void TestConfigurationCommands::closeOffersToKeepTheChanges() {
    QFETCH(QString, answer);
    QFETCH(bool, saved);
    QFETCH(bool, closes);
    open();
    watchdog->expect(Choose(path(u"offer.zelvan"_s)));
    shortcut(QKeySequence::Save);
    Type(field(u"model3"_s), u"Titan"_s);

    MessageSeen question;
    watchdog->expect(Press(answer, &question));
    if (closes) {
        watchdog->expect(Reply(QMessageBox::Ok));
    }
    window->close();
    QCOMPARE(question.text, u"Сохранить изменения в «offer»?"_s);
    question.buttons.sort();
    QCOMPARE(question.buttons, (QStringList{u"Не сохранять"_s, u"Отмена"_s, u"Сохранить"_s}));
    QCOMPARE(window->isVisible(), !closes);
    QFile file(path(u"offer.zelvan"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().contains("Titan"), saved);
    // The settings were written before the questions, whatever the answer.
    QVERIFY(QFileInfo(folder->filePath(u"zelvan.ini"_s)).size() > 0);
}

void TestConfigurationCommands::openingAsksFirstAboutUnsavedChanges() {
    open();
    watchdog->expect(Choose(path(u"offer.zelvan"_s)));
    shortcut(QKeySequence::Save);
    Type(field(u"model3"_s), u"Titan"_s);
    const PriceSheet changed = window->sheet();
    watchdog->expect(Press(u"Отмена"_s));
    shortcut(QKeySequence::Open); // no file dialog after Отмена
    QCOMPARE(window->sheet(), changed);
}

void TestConfigurationCommands::anotherRateIsOfferedForRepricing_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("tenge");
    QTest::newRow("repriced at the rate in use")
        << u"Пересчитать по текущему курсу"_s << u"150"_s << u" 1500"_s;
    QTest::newRow("the quote's own rate kept") << u"Оставить курс расчёта"_s << u"160"_s
                                               << u" 1600"_s;
}

// A quote made at 160 opened while 150 is in use.
void TestConfigurationCommands::anotherRateIsOfferedForRepricing() {
    QFETCH(QString, answer);
    QFETCH(QString, rate);
    QFETCH(QString, tenge);
    open();
    field(u"rate"_s)->selectAll();
    Type(field(u"rate"_s), u"160"_s);
    typeKeys(u"ue0"_s, u"10"_s);
    watchdog->expect(Choose(path(u"offer.zelvan"_s)));
    shortcut(QKeySequence::Save);
    QTest::mousePress(window->findChild<QWidget*>(u"clearButton"_s), Qt::LeftButton);
    field(u"rate"_s)->selectAll();
    Type(field(u"rate"_s), u"150"_s);

    MessageSeen offer;
    watchdog->expect(Choose(path(u"offer.zelvan"_s)));
    watchdog->expect(Press(answer, &offer));
    shortcut(QKeySequence::Open);
    QVERIFY2(offer.text.contains(u"160"_s) && offer.text.contains(u"150"_s),
             qPrintable(offer.text));
    QCOMPARE(field(u"rate"_s)->text(), rate);
    QCOMPARE(field(u"tenge0"_s)->text(), tenge);
    QCOMPARE(field(u"grandTotalTenge"_s)->text(), tenge);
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
    damaged.write("{\"format\": \"zelvan-configuration\", \"version\": 1, \"quantity\": 500}");
    damaged.close();
    const PriceSheet before = window->sheet();
    MessageSeen told;
    watchdog->expect(Choose(damaged.fileName()));
    watchdog->expect(Reply(QMessageBox::Ok, &told));
    shortcut(QKeySequence::Open);
    QVERIFY2(told.text.contains(u"количество компьютеров 500"_s), qPrintable(told.text));
    QCOMPARE(told.icon, QMessageBox::Warning);
    QCOMPARE(window->sheet(), before);
    QCOMPARE(window->windowTitle(), u" Zelvan 2.00 "_s);
}

// Kept in the per-user preferences, never in zelvan.ini.
void TestConfigurationCommands::recentFilesOutliveTheProgram() {
    open();
    for (const QString& name : {u"first"_s, u"second"_s}) {
        watchdog->expect(Choose(path(name)));
        menuItem(u"Сохранить расчёт &как..."_s)->trigger();
    }
    watchdog->expect(Reply(QMessageBox::Ok));
    window->close();
    window.reset();
    open();
    QMenu* recent = menuItem(u"&Недавние расчёты"_s)->menu();
    QVERIFY(recent);
    emit recent->aboutToShow();
    QStringList shown;
    for (const QAction* item : recent->actions()) {
        shown << item->text();
    }
    QCOMPARE(shown, (QStringList{u"&1 second.zelvan"_s, u"&2 first.zelvan"_s}));
    recent->actions().at(1)->trigger();
    QCOMPARE(window->windowTitle(), u" Zelvan 2.00 — first "_s);
    QFile ini(folder->filePath(u"zelvan.ini"_s));
    QVERIFY(ini.open(QIODevice::ReadOnly));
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
    QFile::remove(RecoveryFilePath());
    open();
    watchdog->expect(Choose(path(u"offer.zelvan"_s)));
    shortcut(QKeySequence::Save);
    Type(field(u"model3"_s), u"Titan"_s);
    window->findChild<ConfigurationCommands*>()->keepChangesForNextStart();
    QVERIFY(QFile::exists(RecoveryFilePath()));
    window.reset(); // ended without a question

    MessageSeen offer;
    watchdog->expect(Press(answer, &offer));
    open();
    QVERIFY2(offer.text.contains(u"«offer»"_s), qPrintable(offer.text));
    QVERIFY(!QFile::exists(RecoveryFilePath()));
    if (answer == u"Восстановить") {
        QCOMPARE(field(u"model3"_s)->text(), u"Titan"_s);
        QCOMPARE(window->windowTitle(), u" Zelvan 2.00 — offer* "_s);
    } else {
        QCOMPARE(field(u"model3"_s)->text(), QString());
        QCOMPARE(window->windowTitle(), u" Zelvan 2.00 "_s);
    }
}

QTEST_MAIN(TestConfigurationCommands)
#include "test_configuration_commands.moc"
