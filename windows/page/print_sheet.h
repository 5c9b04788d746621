#pragma once

#include "file_result.h"
#include "page_printer.h"
#include "page_text_model.h"
#include "preferences.h"
#include "price_sheet.h"
#include "print_layout.h"
#include "quote_page.h"
#include "text_fit.h"

#include <QDialog>
#include <array>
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

// The quote's page as a vector PDF on the device, drawn from the sheet, with
// the shop's details and logo where set.
FileResult PaintQuotePdf(const PriceSheet& sheet, const ShopDetails& shop, QIODevice& device);
// The same page on a printer the operator chose (the print dialog, the preview).
PrintOutcome PrintQuote(const PriceSheet& sheet, const ShopDetails& shop, QPrinter& printer);

// The print sheet: a copy of the price sheet the operator may still correct,
// which prints the page drawn from its fields, with the shop's logo in place
// of its buttons.
class PrintSheet : public QDialog {
    Q_OBJECT
public:
    PrintSheet(QWidget* mainWindow, const PriceSheet& sheet, int zoom = NormalZoom,
               ShopDetails shop = {});

    // The field showing that text for that row or summary item; null where
    // the text has no such field.
    QLineEdit* field(FieldKind text, int index = 0) const;
    QToolButton* printButton() const { return printButton_; }
    QToolButton* cancelButton() const { return cancelButton_; }
    QLabel* logo() const { return logo_; }

    // The page's texts as the operator edits them, with their undo.
    PageTextModel& texts() { return texts_; }
    // The page the sheet prints: its texts as they stand, with the shop's
    // logo or the built-in one, and the shop's details.
    QuotePage page() const;
    // The page as a PDF on A4; false where the device took none.
    bool writePdf(QIODevice& device) const;
    // The page on the printer the operator set up (PrintOn).
    PrintResult printOn(QPrinter& printer);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void addFields(const PriceSheet& sheet);
    void addButtons();
    void load();
    void print();
    void useShopLogo();
    bool offerPdf(PrintResult failure);
    bool savePdf();

    const int zoom_;
    const ShopDetails shop_;
    const TextFit plainFit_;             // the fields' faces, 8.25 point down
    const TextFit largeFit_;             // the number of computers' faces, 12 point bold down
    std::optional<QString> logoProblem_; // why the shop's logo cannot be shown
    QImage pageLogo_;
    PageTextModel texts_; // what the fields show and the page prints
    std::array<std::vector<QLineEdit*>, FieldKindCount> fields_; // by FieldKind
    QToolButton* printButton_;
    QToolButton* cancelButton_;
    QLabel* logo_;
};
