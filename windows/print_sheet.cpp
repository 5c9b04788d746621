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

// The main-window field a sheet field copies: Text1(0..8) from Text1, 9 + c
// from Combo2(c), 108 + k from Text2(k), then Text4 and Text3.
const QString& SourceText(const PriceSheet& sheet, int index) {
    if (index <= 8) {
        return sheet.Text1[index];
    }
    if (index <= 104) {
        return sheet.Combo2[index - 9];
    }
    if (index <= 126) {
        return sheet.Text2[index - 108];
    }
    if (index == QuantityField) {
        return sheet.Text3;
    }
    return sheet.Text4[index - 127];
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

QString FailureText(PrintResult failure) {
    if (failure == PrintResult::NoDefaultPrinter) {
        return QStringLiteral("Лист не напечатан: в системе не выбран принтер по умолчанию.");
    }
    return QStringLiteral("Лист не напечатан: не удалось открыть принтер «%1».")
        .arg(QPrinterInfo::defaultPrinter().printerName());
}

} // namespace

void ShowPrintSheet(QWidget* mainWindow, const PriceSheet& sheet) {
    Form1 form(mainWindow, sheet);
    form.exec();
}

Form1::Form1(QWidget* mainWindow, const PriceSheet& sheet)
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
    Command1->setFocus();
}

QLineEdit* Form1::field(int index) const {
    return IsSheetField(index) ? Text1[index] : nullptr;
}

void Form1::addButtons() {
    Command1 =
        PictureButton(this, PrintTitle, QStringLiteral(":/icons/printer.xpm"), PrintButtonRect);
    Command2 = PictureButton(this, QStringLiteral("Отмена"), QStringLiteral(":/icons/cancel.xpm"),
                             CancelButtonRect);
    connect(Command1, &QToolButton::clicked, this, &Form1::print);
    connect(Command2, &QToolButton::clicked, this, &Form1::reject);

    ImgVelaro = new QLabel(this);
    ImgVelaro->setPixmap(QPixmap(QStringLiteral(":/logo/velaro.png")));
    ImgVelaro->setGeometry(ToPixels(LogoRect));
    ImgVelaro->hide();
}

void Form1::addFields() {
    for (int index = 0; index <= LastField; ++index) {
        if (IsSheetField(index)) {
            auto* field = new QLineEdit(this);
            field->setFrame(false);
            field->setGeometry(ToPixels(FieldRect(index)));
            Text1[index] = field;
        }
    }
    Text1[QuantityField]->setFont(UiFont(12, true));
    Text1[QuantityField]->setAlignment(Qt::AlignCenter);
}

void Form1::load(const PriceSheet& sheet) {
    for (int index = 0; index <= LastField; ++index) {
        if (QLineEdit* field = this->field(index)) {
            field->setText(SourceText(sheet, index));
            // A text wider than its field shows from its start, cut at the right edge.
            field->setCursorPosition(0);
        }
    }
}

void Form1::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    for (const TwipsRect& rect : FrameRects()) {
        painter.drawRect(ToPixels(rect));
    }
    for (const TwipsLine& line : FrameLines()) {
        painter.drawLine(Pixels(line.x1), Pixels(line.y1), Pixels(line.x2), Pixels(line.y2));
    }
}

void Form1::print() {
    QWidget* focused = focusWidget();
    showLogo(true);
    const PrintResult result = PrintOnDefaultPrinter(this);
    showLogo(false);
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
void Form1::showLogo(bool printing) {
    if (printing && focusWidget() != nullptr) {
        focusWidget()->clearFocus();
    }
    ImgVelaro->setVisible(printing);
    Command1->setVisible(!printing);
    Command2->setVisible(!printing);
}

bool Form1::offerPdf(PrintResult failure) {
    QMessageBox box(QMessageBox::Warning, PrintTitle, FailureText(failure),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setInformativeText(QStringLiteral("Сохранить лист в файл PDF?"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Сохранить"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Не сохранять"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool Form1::savePdf() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = QFileInfo::exists(documents) ? documents : QDir::homePath();
    QFileDialog dialog(this, QStringLiteral("Сохранить лист в PDF"), folder,
                       QStringLiteral("Файлы PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    const QString path = dialog.selectedFiles().constFirst();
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
