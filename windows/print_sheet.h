#pragma once

#include "page_printer.h"
#include "price_sheet.h"
#include "print_layout.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QToolButton;

// Shows the print sheet modally over the main window, filled afresh from the
// price sheet, and returns when it closes. The price sheet is only read.
void ShowPrintSheet(QWidget* mainWindow, const PriceSheet& sheet);

// The print sheet: a copy of the price sheet the operator may still correct,
// which prints its own image with the shop's logo in place of its buttons.
class Form1 : public QDialog {
    Q_OBJECT
public:
    Form1(QWidget* mainWindow, const PriceSheet& sheet);

    // Text1(index); null for an index the sheet has no field for.
    QLineEdit* field(int index) const;
    QToolButton* printButton() const { return Command1; }
    QToolButton* cancelButton() const { return Command2; }
    QLabel* logo() const { return ImgVelaro; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void addFields();
    void addButtons();
    void load(const PriceSheet& sheet);
    void print();
    void showLogo(bool printing);
    bool offerPdf(PrintResult failure);
    bool savePdf();

    std::array<QLineEdit*, LastField + 1> Text1{};
    QToolButton* Command1;
    QToolButton* Command2;
    QLabel* ImgVelaro;
};
