#pragma once

#include "file_result.h"
#include "page_printer.h"
#include "quote_export.h"
#include "shop_details.h"

#include <QObject>
#include <QString>
#include <functional>

class Preferences;
class QMenu;
class QPrinter;
class QWidget;
class SheetController;

// Prints the quote's page on the printer the print dialog or the preview set
// up, and says what became of it.
using PrinterPainter = std::function<PrintOutcome(const PriceSheet& sheet, const ShopDetails& shop,
                                                  QPrinter& printer)>;

// How the quote's page is drawn, as a PDF and on a printer. A command whose
// painter is not given stays greyed out in its menu.
struct QuotePainters {
    PdfPainter pdf;
    PrinterPainter printer;
};

// The quote as the customer takes it away: exported as a file, printed through
// Qt's print dialog or its preview, copied to the clipboard; and the shop's
// details on it.
class QuoteCommands : public QObject {
    Q_OBJECT

public:
    // The shop's details are kept in the preferences.
    QuoteCommands(SheetController& controller, Preferences& preferences, QWidget* window,
                  QuotePainters painters = {}, QString logoFolder = {});

    // "Экспорт ▸ PDF..., CSV..., XLSX...".
    void addExportTo(QMenu* file);
    // "Печать на принтер..." and "Предварительный просмотр".
    void addPrintingTo(QMenu* file);
    // "Копировать": the quote as text and HTML.
    void addCopyTo(QMenu* edit);
    // "Реквизиты магазина...".
    void addShopDetailsTo(QMenu* service);

    // The file name the export proposes: the customer and the date, with what
    // a file name cannot hold replaced by "_".
    QString proposedName(const QString& suffix) const;

private:
    using Writer = std::function<FileResult(const QString& path)>;
    void exportAs(const QString& suffix, const QString& filter, const Writer& write);
    void printWithDialog();
    void preview();
    PrintOutcome print(QPrinter& printer);
    void tell(const PrintOutcome& outcome);
    void copy();
    void editShopDetails();

    SheetController& controller_;
    QWidget* window_;
    QuotePainters painters_;
    QString logoFolder_;
    Preferences& preferences_;
};
