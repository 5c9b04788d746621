/*
 * Runs the quote's export, print, preview, copy and shop details commands through the menus and
 * shortcuts of a real window, and checks what comes out. A test first queues on the watchdog its
 * answers to the dialogs it expects, in the order they are to appear, then triggers the command,
 * and afterwards reads the files, the clipboard or the stored preferences. The order matters,
 * because the dialogs open while the command runs and the test has no other chance to answer them.
 * The window, sheet, preferences, watchdog and working folder are built anew for each test and
 * data row, while the settings location is shared and redirected once. External tools read the PDF
 * and XLSX files back, so the content is judged independently of the code that wrote it.
 */
#include "application_setup.h"
#include "comma_locale.h"
#include "dialog_watchdog.h"
#include "preferences.h"
#include "print_sheet.h"
#include "quote_clipboard.h"
#include "quote_commands.h"
#include "quote_csv.h"
#include "sheet_controller.h"
#include "shop_details_check.h"
#include "shop_details_dialog.h"
#include "window_answers.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A valid BIN: twelve digits, the last the control digit of the others.
const QString GoodBin = u"971240001315"_s;

// The PDF's text, as pdftotext reads it.
QString PdfText(const QString& path) {
    // The "-" makes pdftotext write to standard output instead of a file beside the PDF. The
    // result of waiting is not checked: if the tool is absent or fails, the text comes back empty
    // and the caller's search for a word in it fails.
    QProcess text;
    text.start(u"pdftotext"_s, {path, u"-"_s});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

// A member of the XLSX book, as unzip reads it.
QByteArray ZipMember(const QString& path, const QString& member) {
    // With -p, unzip sends only the member's bytes to standard output, without its usual listing.
    // A missing member or book gives an empty array, not an error.
    QProcess unzip;
    unzip.start(u"unzip"_s, {u"-p"_s, path, member});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

// The field a label names, found as the keyboard reaches it: through the buddy.
QWidget* Buddy(QWidget* dialog, const QString& labelText) {
    // The text must match exactly, with its "&", as in "&БИН:". Labels are searched at any depth.
    // The result is null both when no label matches and when the label has no buddy, so callers
    // check it before use.
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text() == labelText)
            return label->buddy();
    }
    return nullptr;
}

// Values as a user would enter them, before any checking: the BIN may hold spaces or be too short,
// and an empty logo leaves that field empty.
struct ShopEntry {
    QString name;
    QString bin;
    QString logo;
};

// Fills the shop details dialog and presses "Сохранить"; the click is queued
// so that a refusal's message box reaches the watchdog.
DialogWatchdog::Answer FillShop(const ShopEntry& entry) {
    // The entry is captured by value because the answer runs later, when the dialog appears, and
    // by then the caller's temporary is gone. A failed check in here leaves only this lambda; the
    // test function itself goes on.
    return [entry](QWidget* dialog) {
        QVERIFY2(qobject_cast<ShopDetailsDialog*>(dialog),
                 qPrintable(u"the shop dialog, not "_s + dialog->metaObject()->className()));
        auto* name = qobject_cast<QLineEdit*>(Buddy(dialog, u"&Название:"_s));
        auto* bin = qobject_cast<QLineEdit*>(Buddy(dialog, u"&БИН:"_s));
        auto* logo = qobject_cast<QLineEdit*>(Buddy(dialog, u"&Логотип:"_s));
        QVERIFY(name && bin && logo);
        // Cleared first, so that a name already in the field does not mix with the typed one.
        name->clear();
        Type(name, entry.name);
        bin->setText(entry.bin);
        logo->setText(entry.logo);
        // The button is looked up by its standard role and its caption compared separately, so a
        // changed caption fails with both texts shown.
        auto* save = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QCOMPARE(save->text(), u"Сохранить"_s);
        QMetaObject::invokeMethod(save, &QPushButton::click, Qt::QueuedConnection);
    };
}

// Chooses a file that exists; the accept is queued, so that the dialog's
// question whether to replace it reaches the watchdog.
DialogWatchdog::Answer ChooseExisting(const QString& path) {
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY2(dialog, qPrintable(u"a file dialog, not "_s + modal->metaObject()->className()));
        dialog->selectFile(path);
        // Called by name through the meta-object because accept() is protected in QFileDialog. A
        // misspelt name would compile and fail only at run time.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    };
}

// Closes a dialog still open after a refusal, as Escape does.
DialogWatchdog::Answer Cancel() {
    return [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); };
}

} // namespace

// The quote's commands on a window of the test's own: export, copy, the shop.
class TestQuoteCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The settings paths below lie in this directory, so nothing may go on without it.
        QVERIFY(home.isValid());
        // The environment has to be set before the application is set up and before a Preferences
        // is made, so that settings are looked up under the temporary home and not in the user's
        // own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u"config"_s)));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(u"data"_s)));
        // No print service: the print dialog offers printing to a file alone,
        // whatever the machine has.
        qputenv("CUPS_SERVER", QFile::encodeName(home.filePath(u"no-cupsd.sock"_s)));
        SetUpApplication(*qApp);
        // Windows and dialogs close throughout the run; without this, closing the last one would
        // ask the application to quit while later tests still need its event loop.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    // Qt Test calls this before each test function and again for each data row, so rows share no
    // sheet, folder or queued answers.
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        // Removed before the Preferences below is made, so that a shop stored by an earlier test
        // does not show up in this one.
        QFile::remove(Preferences::DefaultPath());
        preferences = std::make_unique<Preferences>();
        watchdog = std::make_unique<DialogWatchdog>();
        window = std::make_unique<QMainWindow>();
        controller = new SheetController(window.get());
        controller->setCustomer(u"Иванов"_s);
        controller->setDate(u"22.12.2026"_s);
        controller->setModel(RowIndex(SheetRow::Case), u"Intel Core i5; 12400F"_s);
        // The fraction is deliberate input for the XLSX test, which looks for 125.5 with a point
        // whatever the locale's decimal mark.
        QVERIFY(controller->enterPrice(RowIndex(SheetRow::Case), Currency::Ue, u"125.5"));
        controller->setModel(RowIndex(SheetRow::Cooler), u"Kingston 16 ГБ"_s);
        QVERIFY(controller->enterPrice(RowIndex(SheetRow::Cooler), Currency::Ue, u"40"));
        // The real PDF and print functions are passed in, so the tests cover actual output. The
        // logos folder is only named here; it need not exist until a logo is kept. The preferences
        // are passed by reference and must outlive the commands.
        commands = new QuoteCommands(*controller, *preferences, window.get(),
                                     {PaintQuotePdf, PrintQuote}, folder->filePath(u"logos"_s));
        QMenu* file = window->menuBar()->addMenu(u"&Файл"_s);
        commands->addExportTo(file);
        commands->addPrintingTo(file);
        commands->addCopyTo(window->menuBar()->addMenu(u"&Правка"_s));
        commands->addShopDetailsTo(window->menuBar()->addMenu(u"&Сервис"_s));
        window->show();
        window->activateWindow();
        // The print and copy tests send shortcuts to the window, and Qt delivers a window's
        // shortcuts only while it is active.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() {
        // The window goes before the preferences, because the commands built on it were given a
        // reference to them.
        window.reset();
        preferences.reset();
        // Checked after the window is gone, so a dialog raised during its closing counts too. This
        // check catches a dialog that no test asked for; the next one catches an expected dialog
        // that never came.
        QVERIFY2(watchdog->unexpected().isEmpty(), qPrintable(watchdog->unexpected().join(u"; ")));
        QCOMPARE(watchdog->pending(), 0);
    }

    void runsUnderTheExpectedLocale() { VerifyExpectedDecimal(); }
    void exportWritesTheChosenFile_data();
    void exportWritesTheChosenFile();
    void exportProposesCustomerAndDate_data();
    void exportProposesCustomerAndDate();
    void failedExportIsToldAndKeepsTheOldFile();
    void exportAsksBeforeReplacingTheFileWritten_data();
    void exportAsksBeforeReplacingTheFileWritten();
    void printDialogPrintsThePageWithTheShop();
    void previewShowsThePageAndPrintsIt();
    void failedPrintIsTold_data();
    void failedPrintIsTold();
    void previewOfAPageThatCannotBeDrawnIsToldOnce();
    void copyPutsTextAndHtmlOnTheClipboard();
    void shopDetailsAreStored();
    void badShopDetailsAreRefused_data();
    void badShopDetailsAreRefused();

private:
    // The text is compared with its mnemonic, so "&CSV..." matches and "CSV..." does not. The
    // first match wins, and null means there is none.
    QAction* item(const QString& text) const {
        for (QAction* action : window->findChildren<QAction*>()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }
    // Returns after the command has run, dialogs included, so the answers must already be queued.
    // A failed check leaves only this helper: the test continues, and its unanswered expectations
    // stay pending.
    void trigger(const QString& text) {
        QAction* action = item(text);
        QVERIFY2(action, qPrintable(u"no item "_s + text));
        QVERIFY(action->isEnabled());
        action->trigger();
    }
    // Read through a new Preferences, not the one the commands hold, so the tests see what was
    // stored.
    ShopDetails storedShop() const { return Preferences().shopDetails(); }
    // The local object hides the member of the same name. The commands' own Preferences already
    // exists by then, so the tests that use this also rely on the commands picking up a shop saved
    // through another object.
    void storeShop(const ShopDetails& shop) {
        Preferences preferences;
        // The same logos folder as the commands were given, so the kept logo lies where they would
        // keep one.
        QVERIFY(SaveShopDetails(preferences, shop, folder->filePath(u"logos"_s)));
    }
    // Makes a small plain picture in the test's folder and returns its path, or an empty string if
    // it could not be written.
    QString pngLogo() const {
        const QString path = folder->filePath(u"logo.png"_s);
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        return image.save(path) ? path : QString();
    }

    // Lives as long as the test object, unlike the folder below, since the environment points into
    // it for the whole run. Members are destroyed in reverse order, so the window would go first
    // and this directory last.
    QTemporaryDir home;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<DialogWatchdog> watchdog;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<QMainWindow> window;
    // Set anew in init() and not to be used after cleanup() has reset the window.
    SheetController* controller = nullptr;
    QuoteCommands* commands = nullptr;
};

void TestQuoteCommands::exportWritesTheChosenFile_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::newRow("csv") << u"&CSV..."_s << u"quote.csv"_s;
    QTest::newRow("xlsx") << u"&XLSX..."_s << u"quote.xlsx"_s;
    QTest::newRow("pdf") << u"&PDF..."_s << u"quote.pdf"_s;
}

void TestQuoteCommands::exportWritesTheChosenFile() {
    QFETCH(QString, item);
    QFETCH(QString, name);
    const QString path = folder->filePath(name);
    FileDialogSeen seen;
    // The answer writes into seen, which therefore has to live until the command returns.
    watchdog->expect(Choose(path, &seen));
    trigger(item);
    QCOMPARE(seen.mode, QFileDialog::AcceptSave);
    const QByteArray written = FileBytes(path);
    if (name.endsWith(u".csv"_s)) {
        // CSV is compared byte for byte with the generator's output, so a change to encoding or
        // line ends on the way to the file would fail here.
        QCOMPARE(written, QuoteCsv(controller->sheet()));
        return;
    }
    if (name.endsWith(u".pdf"_s)) {
        const QString page = PdfText(path);
        QVERIFY2(page.contains(u"Иванов"_s) && page.contains(u"Kingston 16 ГБ"_s),
                 qPrintable(page));
        return;
    }
    // XLSX keeps texts in a shared table and lets cells refer to them by index, so names are
    // looked for here and numbers in the worksheet.
    const QString strings = QString::fromUtf8(ZipMember(path, u"xl/sharedStrings.xml"_s));
    QVERIFY2(strings.contains(u"Иванов"_s), qPrintable(strings));
    QVERIFY(strings.contains(u"Kingston 16 ГБ"_s));
    const QString cells = QString::fromUtf8(ZipMember(path, u"xl/worksheets/sheet1.xml"_s));
    QVERIFY2(cells.contains(u"<v>125.5</v>"_s), qPrintable(cells));
    // Under any locale, as a spreadsheet reads them.
    QVERIFY2(cells.contains(QRegularExpression(uR"(width="\d+\.\d+")"_s)), qPrintable(cells));
    // A comma inside a value or a width fails: "<v>125,5</v>" would match the first half of the
    // pattern. An empty worksheet would pass this check, but the two above would have failed
    // already.
    QVERIFY2(!cells.contains(QRegularExpression(uR"(<v>[^<]*,|width="[^"]*,)"_s)),
             qPrintable(cells));
}

void TestQuoteCommands::exportProposesCustomerAndDate_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("xlsx") << u"&XLSX..."_s << u"Иванов"_s << u"22.12.2026"_s
                          << u"Иванов 22.12.2026.xlsx"_s;
    QTest::newRow("csv") << u"&CSV..."_s << u"Петров"_s << u"01.02.2027"_s
                         << u"Петров 01.02.2027.csv"_s;
    // Each forbidden character becomes one underscore: the opening quote gives one, the closing
    // quote and the slash next to it give two.
    QTest::newRow("slash and quotes") << u"&CSV..."_s << u"ТОО \"Алем\"/Астана"_s << u"22.12.2026"_s
                                      << u"ТОО _Алем__Астана 22.12.2026.csv"_s;
    // Without a date the joining space goes too, so the name is not "Иванов .xlsx".
    QTest::newRow("no date") << u"&XLSX..."_s << u"Иванов"_s << QString() << u"Иванов.xlsx"_s;
    QTest::newRow("nothing") << u"&CSV..."_s << QString() << QString() << u"Расчёт.csv"_s;
    // A name of dots alone counts as no name, so the proposal falls back to the same word as for
    // an empty customer.
    QTest::newRow("dots alone") << u"&CSV..."_s << u".."_s << QString() << u"Расчёт.csv"_s;
}

void TestQuoteCommands::exportProposesCustomerAndDate() {
    QFETCH(QString, item);
    QFETCH(QString, customer);
    QFETCH(QString, date);
    QFETCH(QString, proposed);
    controller->setCustomer(customer);
    controller->setDate(date);
    FileDialogSeen seen;
    // The empty path cancels the dialog: only the proposed name is of interest, and no file is
    // written.
    watchdog->expect(Choose({}, &seen));
    trigger(item);
    QCOMPARE(seen.proposedName, proposed);
}

// The shop's kept logo deleted since the details were saved: the book is not
// written, and the file it was to replace stays as it was.
void TestQuoteCommands::failedExportIsToldAndKeepsTheOldFile() {
    const QString path = folder->filePath(u"old.xlsx"_s);
    const QByteArray old = "the old file's bytes\r\n";
    QVERIFY(WriteFileBytes(path, old));
    storeShop({u"Компьютеры"_s, {}, {}, {}, {}, pngLogo()});
    // This removes the copy kept in the logos folder, not logo.png, which the shop was saved from
    // and which is still listed at the end.
    QVERIFY(QFile::remove(storedShop().logo));
    MessageSeen replace;
    MessageSeen failure;
    // Three windows in turn: the file dialog, its question about replacing, and the message about
    // the failure.
    watchdog->expect(ChooseExisting(path));
    watchdog->expect(Reply(QMessageBox::Yes, &replace));
    watchdog->expect(Reply(QMessageBox::Ok, &failure));
    trigger(u"&XLSX..."_s);
    QVERIFY2(replace.text.contains(u"old.xlsx"_s), qPrintable(replace.text));
    QCOMPARE(failure.title, u"Экспорт"_s);
    QCOMPARE(failure.icon, QMessageBox::Warning);
    QVERIFY2(failure.text.startsWith(u"Не удалось сохранить расчёт в файл"_s),
             qPrintable(failure.text));
    QVERIFY2(failure.text.contains(u"логотип магазина"_s), qPrintable(failure.text));
    QCOMPARE(FileBytes(path), old);
    // Hidden files are listed as well, so a temporary file left behind by the failed export would
    // show. The logos folder is not in the list because only files are asked for.
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({u"logo.png"_s, u"old.xlsx"_s}));
}

// Ctrl+Shift+P, the dialog's printing to a file: the page with the shop's name.
void TestQuoteCommands::exportAsksBeforeReplacingTheFileWritten_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("agreed");
    QTest::newRow("csv without the extension, kept on Нет")
        << u"&CSV..."_s << u"quote"_s << u"quote.csv"_s << false;
    QTest::newRow("xlsx without the extension, replaced on Да")
        << u"&XLSX..."_s << u"quote"_s << u"quote.xlsx"_s << true;
    // The name already has dots, and ".2026" could pass for an extension. The row requires ".pdf"
    // to be added after it, not put in its place.
    QTest::newRow("pdf named with the date's dots, replaced on Да")
        << u"&PDF..."_s << u"Иванов 22.12.2026"_s << u"Иванов 22.12.2026.pdf"_s << true;
    QTest::newRow("csv named with the date's dots, kept on Нет")
        << u"&CSV..."_s << u"Иванов 22.12.2026"_s << u"Иванов 22.12.2026.csv"_s << false;
}

// The extension goes on whatever the name, and the question is asked for the
// file written; Enter keeps it (the default), Tab and Space replace it.
void TestQuoteCommands::exportAsksBeforeReplacingTheFileWritten() {
    QFETCH(QString, item);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, agreed);
    const QByteArray old = "the old file's bytes\r\n";
    QVERIFY(WriteFileBytes(folder->filePath(written), old));
    MessageSeen question;
    // The typed path itself does not exist, only the one with the extension does, so the question
    // has to come from a check on the completed name.
    watchdog->expect(Choose(folder->filePath(typed)));
    if (agreed) {
        watchdog->expect(Keys({Qt::Key_Tab, Qt::Key_Space}, &question));
    } else {
        watchdog->expect(Keys({Qt::Key_Return}, &question));
        watchdog->expect(Choose({})); // the dialog again, cancelled
    }
    trigger(item);
    QCOMPARE(question.title, u"Экспорт"_s);
    QCOMPARE(question.text, written + u" уже существует.\nЗаменить его?"_s);
    const QByteArray now = FileBytes(folder->filePath(written));
    // After consent the file must have changed and not be empty; after refusal it must be the same
    // to the byte. On failure the first 64 bytes are shown.
    QVERIFY2(agreed ? now != old && !now.isEmpty() : now == old, now.left(64).constData());
    // Nothing may be left under the name as typed, without its extension.
    QVERIFY(!QFile::exists(folder->filePath(typed)));
}

void TestQuoteCommands::printDialogPrintsThePageWithTheShop() {
    storeShop({u"Компьютеры Алем"_s, u"Алматы"_s, {}, {}, {}, {}});
    const QString path = folder->filePath(u"printed.pdf"_s);
    PrintDialogSeen seen;
    watchdog->expect(PrintToFile(path, &seen));
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    // Waits for the file to appear instead of expecting it as soon as the key press returns.
    QTRY_VERIFY(QFile::exists(path));
    QCOMPARE(seen.title, u"Печать на принтер"_s);
    QCOMPARE(seen.lastPage, 1);
    const QString page = PdfText(path);
    // The customer and a model come from the sheet, the last text from the stored shop, so both
    // sources must reach the page.
    for (const QString& text : {u"Иванов"_s, u"Kingston 16 ГБ"_s, u"Компьютеры Алем"_s})
        QVERIFY2(page.contains(text), qPrintable(text + u" not in:\n"_s + page));
}

void TestQuoteCommands::previewShowsThePageAndPrintsIt() {
    const QString path = folder->filePath(u"previewed.pdf"_s);
    PreviewSeen preview;
    // The first answer presses print in the preview, which opens the print dialog that the second
    // one answers.
    watchdog->expect(PrintFromPreview(&preview));
    watchdog->expect(PrintToFile(path));
    trigger(u"Пре&дварительный просмотр"_s);
    QCOMPARE(preview.title, u"Предварительный просмотр"_s);
    QCOMPARE(preview.pages, 1);
    // The sheet's frames and texts on the shown page, not a blank one.
    int dark = 0;
    // Counts pixels with a grey level under 80, on a scale from 0 for black to 255 for white. A
    // blank white page gives 0 and fails the threshold of 3000 below; pale shading at, say, 200
    // adds nothing.
    for (int y = 0; y < preview.shown.height(); ++y) {
        for (int x = 0; x < preview.shown.width(); ++x)
            dark += qGray(preview.shown.pixel(x, y)) < 80 ? 1 : 0;
    }
    QVERIFY2(dark > 3000, qPrintable(u"%1 dark pixels"_s.arg(dark)));
    QVERIFY2(PdfText(path).contains(u"Kingston 16 ГБ"_s), qPrintable(PdfText(path)));
}

// A print that cannot be made is told; nothing is written.
void TestQuoteCommands::failedPrintIsTold_data() {
    QTest::addColumn<bool>("logoGone");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("told");
    QTest::newRow("the shop's logo gone") << true << u"quote.pdf"_s << u"файл логотипа не найден"_s;
    // The page can be drawn here, but the "missing" folder is never created, so it is the writing
    // that fails.
    QTest::newRow("a folder that is not there")
        << false << u"missing/quote.pdf"_s << u"Не удалось записать файл"_s;
}

void TestQuoteCommands::failedPrintIsTold() {
    QFETCH(bool, logoGone);
    QFETCH(QString, file);
    QFETCH(QString, told);
    if (logoGone) {
        storeShop({u"Компьютеры"_s, {}, {}, {}, {}, pngLogo()});
        // The details still name a logo whose file is gone, so the failure comes at drawing, not
        // at saving the shop.
        QVERIFY(QFile::remove(storedShop().logo));
    }
    const QString path = folder->filePath(file);
    MessageSeen seen;
    watchdog->expect(PrintToFile(path));
    watchdog->expect(Reply(QMessageBox::Ok, &seen));
    trigger(u"Печать н&а принтер..."_s);
    // Waits until both answers are used up, since the message may come after the command has
    // returned; seen is not filled before that.
    QTRY_COMPARE(watchdog->pending(), 0);
    QCOMPARE(seen.title, u"Печать на принтер"_s);
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QVERIFY2(seen.text.contains(told), qPrintable(seen.text));
    QVERIFY(!QFile::exists(path));
}

// The shop's logo gone: told once, and the preview closes instead of showing a
// blank page.
void TestQuoteCommands::previewOfAPageThatCannotBeDrawnIsToldOnce() {
    storeShop({u"Компьютеры"_s, {}, {}, {}, {}, pngLogo()});
    QVERIFY(QFile::remove(storedShop().logo));
    MessageSeen seen;
    // One answer only: a second message would be unexpected and fail in cleanup().
    watchdog->expect(Reply(QMessageBox::Ok, &seen));
    trigger(u"Пре&дварительный просмотр"_s);
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QVERIFY2(seen.text.contains(u"файл логотипа не найден"_s), qPrintable(seen.text));
    // The preview must have closed by itself, as no answer was queued to close it.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestQuoteCommands::copyPutsTextAndHtmlOnTheClipboard() {
    // Emptied first, so that content left from before cannot pass for the result of this copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), QuoteClipboardText(controller->sheet()));
    QCOMPARE(data->html(), QuoteClipboardHtml(controller->sheet()));
    // The model contains a semicolon, and the tab must follow its last character directly. Quoting
    // the cell would put a quote mark between them and fail here.
    QVERIFY(data->text().contains(u"Intel Core i5; 12400F\t"_s));
    QVERIFY(data->html().contains(u"<table"_s));
}

void TestQuoteCommands::shopDetailsAreStored() {
    const QString logo = pngLogo();
    // The BIN is entered in groups of three with spaces and must be stored as the bare twelve
    // digits of GoodBin.
    watchdog->expect(FillShop({u"Компьютеры Алем"_s, u"971 240 001 315"_s, logo}));
    trigger(u"&Реквизиты магазина..."_s);
    const ShopDetails stored = storedShop();
    QCOMPARE(stored.name, u"Компьютеры Алем"_s);
    QCOMPARE(stored.bin, GoodBin);
    // The shop's own copy, which outlives the file chosen.
    QVERIFY(stored.logo.startsWith(folder->filePath(u"logos/"_s)));
    // The kept logo must equal the chosen file byte for byte, so it is copied and not encoded
    // again.
    QCOMPARE(FileBytes(stored.logo), FileBytes(logo));
}

void TestQuoteCommands::badShopDetailsAreRefused_data() {
    QTest::addColumn<QString>("bin");
    QTest::addColumn<QByteArray>("logoBytes");
    QTest::addColumn<QString>("reason");
    // GoodBin without its last digit. The empty bytes mean that no logo is entered, so the BIN is
    // the only thing to refuse.
    QTest::newRow("bin of 11 digits") << u"97124000131"_s << QByteArray() << u"БИН"_s;
    // The bytes begin with the PNG signature but hold no picture, so looking at the start of the
    // file is not enough to refuse it. The BIN is good, which leaves the logo as the only reason.
    QTest::newRow("image that does not load")
        << GoodBin << QByteArray("\x89PNG\r\n\x1a\n not a picture") << u"логотип"_s;
}

void TestQuoteCommands::badShopDetailsAreRefused() {
    QFETCH(QString, bin);
    QFETCH(QByteArray, logoBytes);
    QFETCH(QString, reason);
    storeShop({u"Прежний магазин"_s, u"Алматы"_s, {}, GoodBin, {}, {}});
    const ShopDetails previous = storedShop();
    QString logo;
    if (!logoBytes.isEmpty()) {
        logo = folder->filePath(u"broken.png"_s);
        QVERIFY(WriteFileBytes(logo, logoBytes));
    }
    MessageSeen seen;
    watchdog->expect(FillShop({u"Новый магазин"_s, bin, logo}));
    watchdog->expect(Reply(QMessageBox::Ok, &seen));
    // The dialog stays open after the refusal, so it needs a third answer to close it; otherwise
    // the command would not return.
    watchdog->expect(Cancel());
    trigger(u"&Реквизиты магазина..."_s);
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QVERIFY2(seen.text.contains(reason), qPrintable(seen.text));
    QVERIFY2(seen.text.contains(u"прежние"_s), qPrintable(seen.text));
    // The whole record is compared, so a refusal that had already stored the new name would fail.
    QCOMPARE(storedShop(), previous);
    // The previous shop has no logo, so a file in this folder could only be left from the refused
    // entry. The folder may also not exist at all.
    QVERIFY(!QDir(folder->filePath(u"logos"_s)).exists() ||
            QDir(folder->filePath(u"logos"_s)).isEmpty());
}

// Creates the application before the test object, so qApp is valid in initTestCase(), and runs the
// private slots in the order declared. The moc file is included after it because the Q_OBJECT
// class is defined in this source file, not in a header.
QTEST_MAIN(TestQuoteCommands)
#include "test_quote_commands.moc"
