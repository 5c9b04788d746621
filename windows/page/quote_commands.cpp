/*
 * Fills the menus with the commands that take the quote out of the program and carries those
 * commands out. Nothing of the quote is held here: the sheet is asked of the controller and the
 * shop's details of the preferences as a command runs, so what leaves is what stands at that
 * moment. File exports share one path, from a proposed name through a save dialog to a writer; the
 * print dialog and the preview share another, through the printer painter to one message about the
 * outcome.
 */
#include "quote_commands.h"

#include "preferences.h"
#include "quote_clipboard.h"
#include "quote_csv.h"
#include "quote_xlsx.h"
#include "replace_file.h"
#include "save_file_dialog.h"
#include "sheet_controller.h"
#include "shop_details_check.h"
#include "shop_details_dialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

const QString ExportTitle = u"Экспорт"_s;
const QString PrintTitle = u"Печать на принтер"_s;

// An action greyed out where its command cannot run.
QAction* AddItem(QMenu* menu, const QString& text, bool available = true) {
    // The menu owns the action it makes, so callers may drop the pointer once the action is
    // connected.
    QAction* action = menu->addAction(text);
    action->setEnabled(available);
    return action;
}

} // namespace

// Becomes a child of the window and is destroyed with it. The controller and the preferences are
// kept as references and must outlive the menu actions that use them; an empty logo folder is
// replaced by the default one.
QuoteCommands::QuoteCommands(SheetController& controller, Preferences& preferences, QWidget* window,
                             QuotePainters painters, QString logoFolder)
    : QObject(window), controller_(controller), window_(window), painters_(std::move(painters)),
      logoFolder_(logoFolder.isEmpty() ? DefaultLogoFolder() : std::move(logoFolder)),
      preferences_(preferences) {}

void QuoteCommands::addExportTo(QMenu* file) {
    QMenu* menu = file->addMenu(u"&Экспорт"_s);
    connect(AddItem(menu, u"&PDF..."_s, bool(painters_.pdf)), &QAction::triggered, this, [this] {
        exportAs(u"pdf"_s, u"Документ PDF (*.pdf)"_s, [this](const QString& path) {
            // The PDF painter draws onto a device, so ReplaceFile opens one for the path; the CSV
            // and XLSX writers below take the path themselves.
            return ReplaceFile(path, [this](QIODevice& device) {
                return painters_.pdf(controller_.sheet(), preferences_.shopDetails(), device);
            });
        });
    });
    connect(AddItem(menu, u"&CSV..."_s), &QAction::triggered, this, [this] {
        exportAs(u"csv"_s, u"Таблица CSV (*.csv)"_s,
                 [this](const QString& path) { return WriteQuoteCsv(path, controller_.sheet()); });
    });
    connect(AddItem(menu, u"&XLSX..."_s), &QAction::triggered, this, [this] {
        exportAs(u"xlsx"_s, u"Книга Excel (*.xlsx)"_s, [this](const QString& path) {
            return WriteQuoteXlsx(path, controller_.sheet(), preferences_.shopDetails());
        });
    });
}

void QuoteCommands::addPrintingTo(QMenu* file) {
    const bool available = bool(painters_.printer);
    QAction* print = AddItem(file, u"Печать н&а принтер..."_s, available);
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    connect(print, &QAction::triggered, this, &QuoteCommands::printWithDialog);
    connect(AddItem(file, u"Пре&дварительный просмотр"_s, available), &QAction::triggered, this,
            &QuoteCommands::preview);
}

void QuoteCommands::addCopyTo(QMenu* edit) {
    QAction* copy = AddItem(edit, u"&Копировать"_s);
    // Ctrl+C stays the cells' own copy of their text.
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(copy, &QAction::triggered, this, &QuoteCommands::copy);
}

void QuoteCommands::addShopDetailsTo(QMenu* service) {
    connect(AddItem(service, u"&Реквизиты магазина..."_s), &QAction::triggered, this,
            &QuoteCommands::editShopDetails);
}

// For the customer " ООО/Ромашка ", the date "01.02.2030" and the suffix "pdf" this gives
// "ООО_Ромашка 01.02.2030.pdf". With both fields blank the joined text is a single space, which
// trims to nothing and yields "Расчёт.pdf". The suffix comes without its dot.
QString QuoteCommands::proposedName(const QString& suffix) const {
    const SheetHeader& header = controller_.sheet().header;
    QString name = QStringList{header.customer.trimmed(), header.date.trimmed()}.join(u' ');
    static const QRegularExpression forbidden(uR"([/\\:*?"<>|\x00-\x1f])"_s);
    name.replace(forbidden, u"_"_s);
    // Trimmed again because the joining space is left at one end when the customer or the date is
    // empty.
    name = name.trimmed();
    // A name of dots alone would be the folder itself or its parent.
    if (name.isEmpty() || name.count(u'.') == name.size())
        name = u"Расчёт"_s;
    return name + u'.' + suffix;
}

// An empty path means that no file was chosen, and the writer is then not called. A successful
// export says nothing; a failed one is told with the writer's reason.
void QuoteCommands::exportAs(const QString& suffix, const QString& filter, const Writer& write) {
    QFileDialog dialog(window_, ExportTitle, QDir::homePath(), filter);
    dialog.selectFile(proposedName(suffix));
    const QString path = AskSavePath(dialog, u'.' + suffix);
    if (path.isEmpty())
        return;
    if (const FileResult written = write(path); !written) {
        QMessageBox::warning(window_, ExportTitle,
                             u"Не удалось сохранить расчёт в файл\n%1\n\n%2"_s.arg(
                                 QDir::toNativeSeparators(path), written.reason));
    }
}

void QuoteCommands::printWithDialog() {
    // Declared before the dialog, which keeps a pointer to it and so has to be destroyed first.
    QPrinter printer(QPrinter::HighResolution);
    // The name the dialog proposes where the quote is printed to a file.
    printer.setDocName(proposedName(u"pdf"_s));
    QPrintDialog dialog(&printer, window_);
    dialog.setWindowTitle(PrintTitle);
    // The quote is one page: no range to choose.
    dialog.setMinMax(1, 1);
    if (dialog.exec() == QDialog::Accepted)
        tell(print(printer));
}

void QuoteCommands::preview() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(proposedName(u"pdf"_s));
    // Set by the preview's own print button and acted on after the inner block, when the dialog
    // has been destroyed.
    bool printAsked = false;
    {
        QPrintPreviewDialog dialog(&printer, window_);
        dialog.setWindowTitle(u"Предварительный просмотр"_s);
        // Qt's own size shows the page too small to read.
        const QRect screen = window_->screen()->availableGeometry();
        // Four fifths of the free screen area each way: 1920 by 1080 gives 1536 by 864.
        dialog.resize(screen.size() * 4 / 5);
        dialog.move(screen.center() - dialog.rect().center());
        // The preview may ask for its page repeatedly, for instance after a change of orientation,
        // so the flag outlives a single request.
        bool failed = false;
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* target) {
            // Its "Печать" asks for the page on the real printer and closes the
            // preview; the page is handed over then, with the window in front.
            if (!DrawsPreview(*target)) {
                printAsked = true;
                return;
            }
            // A page that cannot be drawn is told once, and no blank page shown.
            const PrintOutcome drawn = print(*target);
            if (!WasPrinted(drawn.result) && !failed) {
                failed = true;
                tell(drawn);
                // Queued, so that the preview closes from the event loop after this slot has
                // returned, not while it is still collecting its page.
                QMetaObject::invokeMethod(&dialog, &QDialog::reject, Qt::QueuedConnection);
            }
        });
        dialog.exec();
    }
    if (printAsked)
        tell(print(printer));
}

// Needs a printer painter, as calling an empty std::function throws; the menu items that lead here
// are greyed out without one.
PrintOutcome QuoteCommands::print(QPrinter& printer) {
    return painters_.printer(controller_.sheet(), preferences_.shopDetails(), printer);
}

// An empty text means there is nothing to tell. A page held in a stopped queue counts as printed
// here and is told as information, not as a warning.
void QuoteCommands::tell(const PrintOutcome& outcome) {
    if (outcome.told.isEmpty())
        return;
    if (WasPrinted(outcome.result))
        QMessageBox::information(window_, PrintTitle, outcome.told);
    else
        QMessageBox::warning(window_, PrintTitle, outcome.told);
}

void QuoteCommands::copy() {
    // The clipboard takes ownership of the data, hence the release from the smart pointer.
    QApplication::clipboard()->setMimeData(QuoteMimeData(controller_.sheet()).release());
}

void QuoteCommands::editShopDetails() {
    // The dialog stores the details itself, so its result is not looked at: the next print or
    // export reads the preferences again.
    ShopDetailsDialog dialog(preferences_, logoFolder_, window_);
    dialog.exec();
}
