#pragma once

#include "file_result.h"
#include "page_printer.h"
#include "price_sheet.h"
#include "print_layout.h"
#include "shop_details.h"
#include "text_fit.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QIODevice;
class QLabel;
class QLineEdit;
class QToolButton;

// Shows the print sheet modally over the main window at its zoom, filled
// afresh from the price sheet, and returns when it closes. The price sheet is
// only read; the shop's details, where set, are printed with it.
void ShowPrintSheet(QWidget* mainWindow, const PriceSheet& sheet, int zoom = NormalZoom,
                    const ShopDetails& shop = {});

// The quote's page as a vector PDF on the device: the print sheet built
// offscreen from the sheet, with the shop's details and logo where set.
FileResult PaintQuotePdf(const PriceSheet& sheet, const ShopDetails& shop, QIODevice& device);
// The same page on a printer the operator chose (the print dialog, the preview).
PrintOutcome PrintQuote(const PriceSheet& sheet, const ShopDetails& shop, QPrinter& printer);

// The print sheet: a copy of the price sheet the operator may still correct,
// which prints its own image with the shop's logo in place of its buttons.
class PrintSheet : public QDialog {
    Q_OBJECT
public:
    PrintSheet(QWidget* mainWindow, const PriceSheet& sheet, int zoom = NormalZoom,
               ShopDetails shop = {});

    // The field of that kind for that row or summary item; null where the
    // kind has no such field.
    QLineEdit* field(FieldKind kind, int index = 0) const;
    QToolButton* printButton() const { return printButton_; }
    QToolButton* cancelButton() const { return cancelButton_; }
    QLabel* logo() const { return logo_; }
    // Why the shop's logo cannot be shown; nothing where it is, or none is set.
    const std::optional<QString>& logoProblem() const { return logoProblem_; }

    // The page as a PDF (WritePagePdf) on A4; false where the device took none.
    bool writePdf(QIODevice& device);
    // The page on the printer the operator set up: drawn on the preview's
    // pages, written to the file the print dialog named, or else handed to the
    // print service (PrintOnPrinter).
    PrintResult printOn(QPrinter& printer);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void addFields(const PriceSheet& sheet);
    void addButtons();
    void load(const PriceSheet& sheet);
    void print();
    PrintResult printPage(const std::function<PrintResult(QWidget* page)>& print);
    void showLogo(bool printing);
    void useShopLogo();
    bool offerPdf(PrintResult failure);
    bool savePdf();

    const int zoom_;
    const ShopDetails shop_;
    const TextFit plainFit_; // the fields' faces, 8.25 point down
    const TextFit largeFit_; // the number of computers' faces, 12 point bold down
    std::optional<QString> logoProblem_;
    std::array<std::vector<QLineEdit*>, FieldKindCount> fields_; // by FieldKind
    QToolButton* printButton_;
    QToolButton* cancelButton_;
    QLabel* logo_;
};
