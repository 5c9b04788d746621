/*
 * Copies a price sheet's texts into editable fields on a frameless dialog and prints that dialog.
 * The constructor creates the buttons and the fields, then load fills them; from there on the
 * fields live apart from the price sheet, so corrections are lost when the dialog closes. print
 * swaps the buttons for the logo, tries the default printer and, when that fails, offers a PDF
 * through offerPdf and savePdf. Success either way closes the dialog; otherwise it stays open for
 * another try.
 */
#include "print_sheet.h"

#include "centring.h"
#include "twips.h"
#include "ui_font.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>

namespace {

const QString PrintTitle = QStringLiteral("Печать");

// What a field shows of the price sheet; index is its row or summary item.
QString SheetText(const PriceSheet& sheet, PrintText text, int index) {
    using enum PrintText;
    // Converted for every kind but meaningful only in the summary cases; the row cases use index
    // itself, and the others ignore both.
    const auto item = static_cast<SummaryItem>(index);
    switch (text) {
    case CustomerCaption:
        return Caption::Customer;
    case Customer:
        return sheet.header.customer;
    case DateCaption:
        return Caption::Date;
    case Date:
        return sheet.header.date;
    case RateCaption:
        return Caption::Rate;
    case Rate:
        return sheet.header.rate;
    case TotalCaption:
    case AssembledTotalCaption:
        return Caption::Total;
    case TotalUe:
        return sheet.grandTotal.ue;
    case TotalTenge:
        return sheet.grandTotal.tenge;
    case Category:
        return sheet.rows[index].category;
    case Model:
        return sheet.rows[index].model;
    case PriceUe:
        return sheet.rows[index].price.ue;
    case PriceTenge:
        return sheet.rows[index].price.tenge;
    case SummaryCaption:
        // The global function: without the colons the name would mean the enumerator that using
        // enum brings in.
        return ::SummaryCaption(item);
    case SummaryUe:
        return sheet.assembled[item].ue;
    case SummaryTenge:
        return sheet.assembled[item].tenge;
    case AssembledTotalUe:
        return sheet.assembled.total.ue;
    case AssembledTotalTenge:
        return sheet.assembled.total.tenge;
    case QuantityTotalUe:
        return sheet.quantityTotal.ue;
    case QuantityTotalTenge:
        return sheet.quantityTotal.tenge;
    case Quantity:
        return QuantityText(sheet);
    }
    return {};
}

QToolButton* PictureButton(QWidget* parent, const QString& caption, const QString& picture,
                           TwipsRect place) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setToolTip(caption);
    button->setIcon(QIcon(picture));
    button->setIconSize({32, 32});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Like a command button: a click takes the focus, and Tab reaches it.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setGeometry(ToPixels(place));
    return button;
}

// Each failure other than NoDefaultPrinter gets the second text, which names the default printer
// as it is when the message is built.
QString FailureText(PrintResult failure) {
    if (failure == PrintResult::NoDefaultPrinter) {
        return QStringLiteral("Лист не напечатан: в системе не выбран принтер по умолчанию.");
    }
    return QStringLiteral("Лист не напечатан: не удалось открыть принтер «%1».")
        .arg(QPrinterInfo::defaultPrinter().printerName());
}

} // namespace

void ShowPrintSheet(QWidget* mainWindow, const PriceSheet& sheet) {
    PrintSheet form(mainWindow, sheet);
    form.exec();
}

PrintSheet::PrintSheet(QWidget* mainWindow, const PriceSheet& sheet)
    : QDialog(mainWindow, Qt::Tool | Qt::FramelessWindowHint) {
    setFixedSize(ToPixels(SheetWidth, SheetHeight));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setFont(UiFont());
    // Creation order is the keyboard order: the buttons, then the fields.
    addButtons();
    addFields();
    if (mainWindow != nullptr) {
        move(CentredOver(mainWindow->frameGeometry(), size()));
    }
    load(sheet);
    printButton_->setFocus();
}

// The kind picks the vector and index the place in it, in the order addFields appended: a kind
// with five fields answers 0 to 4 and gives null for 5 or -1.
QLineEdit* PrintSheet::field(PrintText text, int index) const {
    const std::vector<QLineEdit*>& run = fields_[static_cast<std::size_t>(text)];
    return index >= 0 && index < int(run.size()) ? run[index] : nullptr;
}

void PrintSheet::addButtons() {
    printButton_ =
        PictureButton(this, PrintTitle, QStringLiteral(":/icons/printer.xpm"), PrintButtonRect);
    cancelButton_ = PictureButton(this, QStringLiteral("Отмена"),
                                  QStringLiteral(":/icons/cancel.xpm"), CancelButtonRect);
    connect(printButton_, &QToolButton::clicked, this, &PrintSheet::print);
    connect(cancelButton_, &QToolButton::clicked, this, &PrintSheet::reject);

    // The logo shares the buttons' place: it reaches from 780 to 3360 twips down, the buttons from
    // 1800 to 2880. It therefore starts hidden, and showLogo shows either the one or the others.
    logo_ = new QLabel(this);
    logo_->setPixmap(QPixmap(QStringLiteral(":/logo/velaro.png")));
    logo_->setGeometry(ToPixels(LogoRect));
    logo_->hide();
}

void PrintSheet::addFields() {
    for (const FieldRun& run : FieldRuns()) {
        for (int index = 0; index < run.count; ++index) {
            auto* field = new QLineEdit(this);
            field->setFrame(false);
            field->setGeometry(ToPixels(FieldRect(run, index)));
            if (run.look == FieldLook::LargeCentred) {
                field->setFont(UiFont(12, true));
                field->setAlignment(Qt::AlignCenter);
            }
            // Appending makes a field's place in the vector equal to its index in the run, as long
            // as a kind has a single run. A second run of the same kind would land behind the
            // first, and load would not reach it.
            fields_[static_cast<std::size_t>(run.text)].push_back(field);
        }
    }
}

void PrintSheet::load(const PriceSheet& sheet) {
    for (const FieldRun& run : FieldRuns()) {
        for (int index = 0; index < run.count; ++index) {
            // Not null, because these are the same runs and counts from which addFields made the
            // fields; load must run after it.
            QLineEdit* shown = field(run.text, index);
            shown->setText(SheetText(sheet, run.text, index));
            // A text wider than its field shows from its start, cut at the right edge.
            shown->setCursorPosition(0);
        }
    }
}

// The frame is drawn on the dialog itself, so the fields, being child widgets, lie over it. No
// brush is set, which leaves the rectangles as outlines.
void PrintSheet::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    for (const TwipsRect& rect : FrameRects()) {
        painter.drawRect(ToPixels(rect));
    }
    for (const TwipsLine& line : FrameLines()) {
        painter.drawLine(Pixels(line.x1), Pixels(line.y1), Pixels(line.x2), Pixels(line.y2));
    }
}

void PrintSheet::print() {
    // Remembered before showLogo clears the focus, so that a sheet that stays open gives it back
    // to the same widget.
    QWidget* focused = focusWidget();
    showLogo(true);
    const PrintResult result = PrintOnDefaultPrinter(this);
    showLogo(false);
    // The PDF is offered only after a failed print, and the file is asked for only after a yes. A
    // no, a cancelled file dialog or a failed write all lead to the lines below, with the sheet
    // still open.
    if (result == PrintResult::Printed || (offerPdf(result) && savePdf())) {
        accept();
        return;
    }
    if (focused != nullptr) {
        focused->setFocus();
    }
}

// The printed look: the logo where the buttons stand, and no text cursor or
// selection; the focus is cleared first, or hiding a focused button would pass
// the focus on to a field and select its text.
void PrintSheet::showLogo(bool printing) {
    if (printing && focusWidget() != nullptr) {
        focusWidget()->clearFocus();
    }
    logo_->setVisible(printing);
    printButton_->setVisible(!printing);
    cancelButton_->setVisible(!printing);
}

bool PrintSheet::offerPdf(PrintResult failure) {
    QMessageBox box(QMessageBox::Warning, PrintTitle, FailureText(failure),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setInformativeText(QStringLiteral("Сохранить лист в файл PDF?"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Сохранить"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Не сохранять"));
    // Enter saves. Escape or closing the box counts as No, the one button with that role.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool PrintSheet::savePdf() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system may name a documents folder that does not exist; the home folder then stands in.
    const QString folder = QFileInfo::exists(documents) ? documents : QDir::homePath();
    QFileDialog dialog(this, QStringLiteral("Сохранить лист в PDF"), folder,
                       QStringLiteral("Файлы PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    const QString path = dialog.selectedFiles().constFirst();
    // print has already brought the buttons back for the question, so the printed look is set
    // again for the file and undone before a warning can appear.
    showLogo(true);
    const PrintResult result = SavePagePdf(this, path);
    showLogo(false);
    if (result != PrintResult::Printed) {
        QMessageBox::warning(this, PrintTitle,
                             QStringLiteral("Не удалось записать файл «%1».").arg(path));
        return false;
    }
    return true;
}
