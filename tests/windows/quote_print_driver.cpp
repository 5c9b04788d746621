// Drives "Печать на принтер..." and "Предварительный просмотр" for the spooler
// test, as the operator would, on a window of its own. Set in the environment:
//   PRINT_FROM   "dialog" (the print dialog) or "preview" (the preview's "Печать",
//                then its print dialog)
//   PRINTER      the printer chosen in the print dialog
//   COPIES       the copies chosen there (1 where unset)
//   TOLD         what the operator must be told, in part; nothing where unset
//   TOLD_AS      "warning" or "information", the kind of message TOLD comes in
#include "application_setup.h"
#include "dialog_watchdog.h"
#include "preferences.h"
#include "print_sheet.h"
#include "quote_commands.h"
#include "sheet_controller.h"
#include "window_answers.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

using namespace Qt::StringLiterals;

class QuotePrintDriver : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void printsAsTold();
};

void QuotePrintDriver::printsAsTold() {
    const QString from = qEnvironmentVariable("PRINT_FROM");
    const QString printer = qEnvironmentVariable("PRINTER");
    const int copies =
        qEnvironmentVariableIsSet("COPIES") ? qEnvironmentVariableIntValue("COPIES") : 1;
    const QString told = qEnvironmentVariable("TOLD");
    QVERIFY2(from == u"dialog"_s || from == u"preview"_s, "PRINT_FROM is dialog or preview");
    QVERIFY2(!printer.isEmpty(), "PRINTER names the printer to choose");

    Preferences preferences;
    QMainWindow window;
    auto* controller = new SheetController(&window);
    controller->setCustomer(u"ТОО Алем"_s);
    controller->setModel(RowIndex(SheetRow::Case), u"Intel Core i5; 12400F"_s);
    QVERIFY(controller->enterPrice(RowIndex(SheetRow::Case), Currency::Ue, u"125.5"));
    auto* commands =
        new QuoteCommands(*controller, preferences, &window, {PaintQuotePdf, PrintQuote});
    commands->addPrintingTo(window.menuBar()->addMenu(u"&Файл"_s));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    DialogWatchdog watchdog;
    if (from == u"preview"_s)
        watchdog.expect(PrintFromPreview());
    PrintDialogSeen dialog;
    watchdog.expect(PrintOn(printer, copies, &dialog));
    MessageSeen message;
    if (!told.isEmpty())
        watchdog.expect(Reply(QMessageBox::Ok, &message));
    const QString item =
        from == u"dialog"_s ? u"Печать н&а принтер..."_s : u"Пре&дварительный просмотр"_s;
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == item)
            action->trigger();
    }
    QTRY_COMPARE(watchdog.pending(), 0);
    QVERIFY2(watchdog.unexpected().isEmpty(), qPrintable(watchdog.unexpected().join(u"; ")));
    qInfo("the print dialog listed: %s", qPrintable(dialog.printers.join(u", ")));
    if (told.isEmpty())
        return;
    qInfo("the operator was told: %s", qPrintable(message.text));
    QVERIFY2(message.text.contains(told), qPrintable(message.text));
    QCOMPARE(message.icon, qEnvironmentVariable("TOLD_AS") == u"information"_s
                               ? QMessageBox::Information
                               : QMessageBox::Warning);
}

QTEST_MAIN(QuotePrintDriver)
#include "quote_print_driver.moc"
