/*
 * Drives the main window with key presses to check that saved reports can be listed and read back
 * into the sheet. A fresh window is opened and made active before each test, as its shortcuts need
 * that. A test of the Ctrl+R command writes the report file, queues its answers with the watchdog
 * in the order the dialogs open, and calls browse() last. The answers leave what they saw in local
 * structs, compared afterwards.
 */
#include "main_window.h"
#include "report_browser.h"
#include "report_file.h"
#include "scroll_bar_place.h"
#include "window_answers.h"
#include "window_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

struct BrowserSeen {
    QStringList customers; // the list's first column, top to bottom
    QString text;          // the chosen report's text
};

// Notes what the report list shows, chooses the row and loads it.
DialogWatchdog::Answer LoadRow(int row, BrowserSeen* seen) {
    // The pointer is used once the dialog is open, so the caller's BrowserSeen must live until
    // then. Rows count from 0 at the top.
    return [row, seen](QWidget* dialog) {
        auto* browser = qobject_cast<ReportBrowser*>(dialog);
        QVERIFY2(browser,
                 qPrintable(u"the report list, not "_s + dialog->metaObject()->className()));
        auto* list = browser->findChild<QTreeWidget*>();
        QVERIFY(list && list->topLevelItemCount() > row);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            seen->customers << list->topLevelItem(i)->text(0);
        }
        // The row is made current before the text is read, because the text pane shows the report
        // of the current row.
        list->setCurrentItem(list->topLevelItem(row));
        seen->text = browser->findChild<QPlainTextEdit*>()->toPlainText();
        // Return comes last: it loads the row and may close the dialog, so everything wanted from
        // its widgets is read by then.
        QTest::keyClick(list, Qt::Key_Return);
    };
}

} // namespace

// "Отчёты...": a report file's reports listed and read back into the sheet.
class TestReportCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { fixture.initTestCase(); }
    void init() {
        fixture.init();
        fixture.open();
        QVERIFY(QTest::qWaitForWindowActive(fixture.window()));
    }
    void cleanup() { fixture.cleanup(); }

    void loadedReportGivesTheSameReport();
    void partlyReadReportIsLoadedOnlyWhenAgreed_data();
    void partlyReadReportIsLoadedOnlyWhenAgreed();
    void fileWithoutReportsIsRefused();
    void theReportsTextScrollsAtItsFrame();

private:
    QLineEdit* field(const QString& name) const { return fixture.field(name); }
    // A shortcut as the keyboard gives it; the window is made active again
    // first, as the desktop does when a dialog closes.
    void shortcut(const QKeySequence& keys) {
        fixture.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fixture.window()));
        // The keys go to a cell, not to the window itself. A line edit has an undo of its own, so
        // Undo sent here also shows that the sheet's undo takes the key.
        QTest::keySequence(field(u"model0"_s), keys);
    }
    void browse() { shortcut(QKeySequence(Qt::CTRL | Qt::Key_R)); }
    // One row is priced in u.e. and one in tenge, so the report holds both a computed tenge price
    // and a typed one.
    void fill(const QString& customer) {
        Type(field(u"customer"_s), customer);
        Type(field(u"model2"_s), u"Intel Pentium 4"_s);
        fixture.typePrice(u"ue2"_s, u"172.5"_s);
        fixture.typePrice(u"tenge18"_s, u"45000"_s);
    }
    QString reports() const { return fixture.folder() + u"/отчёты.txt"_s; }
    MainWindow* window() const { return fixture.window(); }

    WindowFixture fixture;
};

// Two reports in a file, the older one loaded: the report saved from the
// sheet then is that report byte for byte, and the load is one undo step.
void TestReportCommands::loadedReportGivesTheSameReport() {
    fill(u"ТОО Альфа"_s);
    QVERIFY(SaveReport(reports(), window()->sheet()));
    const QByteArray first = ComposeReport(window()->sheet());
    // Just a press is sent, so the button has to act without waiting for the release.
    QTest::mousePress(window()->findChild<QWidget*>(u"clearButton"_s), Qt::LeftButton);
    fill(u"ИП Бета"_s);
    QVERIFY(SaveReport(reports(), window()->sheet()));
    QTest::mousePress(window()->findChild<QWidget*>(u"clearButton"_s), Qt::LeftButton);
    const PriceSheet cleared = window()->sheet();

    BrowserSeen seen;
    fixture.watchdog().expect(Choose(reports()));
    // Row 1 is the older report: the list puts the latest first, so Бета, saved second, is row 0.
    fixture.watchdog().expect(LoadRow(1, &seen));
    browse();
    QCOMPARE(seen.customers, (QStringList{u"ИП Бета"_s, u"ТОО Альфа"_s}));
    QVERIFY2(seen.text.startsWith(u"Покупатель: ТОО Альфа"_s), qPrintable(seen.text));
    QCOMPARE(ComposeReport(window()->sheet()), first);
    // 172.5 u.e. at a rate of 150 makes 25875. The computed price has a leading space; the one
    // typed into tenge18 has none.
    QCOMPARE(field(u"tenge2"_s)->text(), u" 25875"_s);
    shortcut(QKeySequence::Undo);
    QCOMPARE(window()->sheet(), cleared);
}

void TestReportCommands::partlyReadReportIsLoadedOnlyWhenAgreed_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("Не загружать leaves the sheet") << u"Не загружать"_s;
    QTest::newRow("Загрузить takes what was read") << u"Загрузить"_s;
}

void TestReportCommands::partlyReadReportIsLoadedOnlyWhenAgreed() {
    QFETCH(QString, answer);
    fill(u"ТОО Альфа"_s);
    QByteArray report = ComposeReport(window()->sheet());
    const QByteArray row = Cp1251(u"Процессор"_s);
    // The row's name and the ten bytes after it give way to an unknown name: in this one-byte
    // encoding 19 bytes go out and 9 come in. That row can no longer be read, while the rest of
    // the report stays as composed.
    report.replace(report.indexOf(row), row.size() + 10, Cp1251(u"Неведомое"_s));
    QFile file(reports());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(report);
    // Closed before the program reads the file, or buffered bytes might not be in it yet.
    file.close();
    QTest::mousePress(window()->findChild<QWidget*>(u"clearButton"_s), Qt::LeftButton);
    const PriceSheet cleared = window()->sheet();

    BrowserSeen seen;
    MessageSeen told;
    fixture.watchdog().expect(Choose(reports()));
    fixture.watchdog().expect(LoadRow(0, &seen));
    fixture.watchdog().expect(Press(answer, &told));
    browse();
    QCOMPARE(told.text, u"Часть отчёта прочитать не удалось."_s);
    if (answer == u"Не загружать") {
        QCOMPARE(window()->sheet(), cleared);
    } else {
        QCOMPARE(field(u"customer"_s)->text(), u"ТОО Альфа"_s);
        QCOMPARE(field(u"tenge18"_s)->text(), u"45000"_s);
        QCOMPARE(field(u"model2"_s)->text(), QString());
    }
}

// No answer is queued for the report list: once the file is chosen, the next dialog has to be the
// warning.
void TestReportCommands::fileWithoutReportsIsRefused() {
    QFile file(reports());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("just some notes\r\n");
    file.close();
    const PriceSheet before = window()->sheet();
    MessageSeen told;
    fixture.watchdog().expect(Choose(reports()));
    fixture.watchdog().expect(Reply(QMessageBox::Ok, &told));
    browse();
    QCOMPARE(told.icon, QMessageBox::Warning);
    QVERIFY2(told.text.contains(u"Не удалось прочитать отчёты"_s), qPrintable(told.text));
    QCOMPARE(window()->sheet(), before);
}

// A report longer than the text pane: its scroll bar stands at the frame's edge.
void TestReportCommands::theReportsTextScrollsAtItsFrame() {
    fill(u"ТОО Альфа"_s);
    QVERIFY(SaveReport(reports(), window()->sheet()));
    auto entries = IndexReportFile(reports());
    QVERIFY(std::holds_alternative<std::vector<ReportEntry>>(entries));
    // The entries are given up to the browser and not used again. The check above comes first
    // because std::get throws when the variant holds another alternative.
    ReportBrowser browser(reports(), std::get<std::vector<ReportEntry>>(std::move(entries)),
                          window());
    browser.show();
    VerifyVerticalBarAtTheFrame(browser.findChild<QPlainTextEdit*>());
}

QTEST_MAIN(TestReportCommands)
#include "test_report_commands.moc"
