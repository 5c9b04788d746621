#pragma once

#include "page_printer.h"
#include "price_sheet.h"
#include "print_layout.h"

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QToolButton;

// Shows the print sheet modally over the main window at its zoom, filled
// afresh from the price sheet, and returns when it closes. The price sheet is
// only read.
void ShowPrintSheet(QWidget* mainWindow, const PriceSheet& sheet, int zoom = NormalZoom);

// The print sheet: a copy of the price sheet the operator may still correct,
// which prints its own image with the shop's logo in place of its buttons.
class PrintSheet : public QDialog {
    Q_OBJECT
public:
    PrintSheet(QWidget* mainWindow, const PriceSheet& sheet, int zoom = NormalZoom);

    // The field showing that text for that row or summary item; null where
    // the text has no such field.
    QLineEdit* field(PrintText text, int index = 0) const;
    QToolButton* printButton() const { return printButton_; }
    QToolButton* cancelButton() const { return cancelButton_; }
    QLabel* logo() const { return logo_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void addFields(const PriceSheet& sheet);
    void addButtons();
    void load(const PriceSheet& sheet);
    void print();
    PrintResult printPage(const std::function<PrintResult(QWidget* page)>& print);
    void showLogo(bool printing);
    bool offerPdf(PrintResult failure);
    bool savePdf();

    const int zoom_;
    std::array<std::vector<QLineEdit*>, PrintTextCount> fields_; // by PrintText
    QToolButton* printButton_;
    QToolButton* cancelButton_;
    QLabel* logo_;
};
