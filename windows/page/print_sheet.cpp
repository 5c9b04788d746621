/*
 * Puts a price sheet on paper or into a PDF, either straight from the sheet or through a dialog
 * where the page's texts can be edited first. In the dialog the text model holds the truth: typing
 * goes from a field into the model, undo and redo come back from the model into the fields, and
 * the page to print is built from the model, not from the widgets. A print ends with the dialog
 * closed once the page is queued or saved as a PDF, and with the dialog still open after a cancel
 * or a failure.
 */
#include "print_sheet.h"

#include "page_texts.h"
#include "quote_page.h"

#include "cell_widgets.h"
#include "centring.h"
#include "field_names.h"
#include "save_file_dialog.h"
#include "twips.h"
#include "zoomed_layout.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <variant>

namespace {

const QString PrintTitle = QStringLiteral("Печать");
const QString BuiltInLogo = QStringLiteral(":/logo/velaro.png");

// A field of the sheet: editable, and fitted as the main window's number
// fields are, so that a text too wide for it never ends silently, on screen or
// on the page. While edited it shows its whole text under the caret. Its undo
// and redo keys step through the page's texts, not its own.
class EditableField : public NumberField {
public:
    // The steps are the undo stack of the sheet's text model, shared by its fields and not owned
    // here, so an undo in one field can change the text of another.
    EditableField(QWidget* parent, QUndoStack& steps) : NumberField(parent), steps_(steps) {
        setReadOnly(false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Must come before the base class sees the key, since a line edit handles undo and redo
        // itself and would change its own text apart from the shared stack.
        if (event->matches(QKeySequence::Undo))
            steps_.undo();
        else if (event->matches(QKeySequence::Redo))
            steps_.redo();
        else
            NumberField::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        // Skips NumberField's fitted drawing by naming QLineEdit directly; the caret and selection
        // need the plain text at its real positions.
        if (hasFocus())
            QLineEdit::paintEvent(event);
        else
            NumberField::paintEvent(event);
    }

private:
    QUndoStack& steps_;
};

constexpr int ButtonPicturePixels = 32;

QToolButton* PictureButton(QWidget* parent, const QString& caption, const QString& picture,
                           TwipsRect place, int zoom) {
    auto* button = new CommandButton(parent);
    button->setText(caption);
    button->setToolTip(caption);
    button->setIcon(ZoomedIcon(picture, ButtonPicturePixels, zoom));
    // Multiplies before dividing, so the size follows the zoom: at NormalZoom the picture is 32 by
    // 32 pixels, at twice that 64 by 64.
    button->setIconSize(QSize(ButtonPicturePixels, ButtonPicturePixels) * zoom / NormalZoom);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Like a command button: a click takes the focus, and Tab reaches it.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setGeometry(ToPixels(place, zoom));
    return button;
}

// Why a page with the shop's logo was not printed, in a sentence.
QString NotPrinted(const QString& logoProblem) {
    return QStringLiteral("Лист не напечатан: %1.").arg(logoProblem);
}

} // namespace

FileResult PaintQuotePdf(const PriceSheet& sheet, const ShopDetails& shop, QIODevice& device) {
    return WriteQuotePdf(sheet, shop, QImage(BuiltInLogo), device);
}

PrintOutcome PrintQuote(const PriceSheet& sheet, const ShopDetails& shop, QPrinter& printer) {
    const auto page = QuotePageOf(sheet, shop, QImage(BuiltInLogo));
    // The variant holds either the page or the reason it could not be made; with a reason, the
    // printer is not touched.
    if (const auto* why = std::get_if<QString>(&page))
        return {PrintResult::PrinterFailed, NotPrinted(*why)};
    const PrintResult result = PrintOn(std::get<QuotePage>(page), printer);
    // With PDF output a failure concerns the file, so the message names its path instead of a
    // printer that took no job. A written file falls through to PrintResultText, which is empty
    // for Printed.
    if (printer.outputFormat() == QPrinter::PdfFormat && result == PrintResult::PrinterFailed) {
        return {result, QStringLiteral("Не удалось записать файл «%1».")
                            .arg(QDir::toNativeSeparators(printer.outputFileName()))};
    }
    return {result, PrintResultText(result, printer.printerName())};
}

void ShowPrintSheet(QWidget* mainWindow, const PriceSheet& sheet, int zoom,
                    const ShopDetails& shop) {
    PrintSheet form(mainWindow, sheet, zoom, shop);
    form.exec();
}

// The price sheet is only read: edits stay in texts_. The fixed size is set before the centring,
// which uses size(), and load() comes after addFields() because it dereferences the fields made
// there.
PrintSheet::PrintSheet(QWidget* mainWindow, const PriceSheet& sheet, int zoom, ShopDetails shop)
    : QDialog(mainWindow, Qt::Tool | Qt::FramelessWindowHint), zoom_(zoom), shop_(std::move(shop)),
      plainFit_({}, zoom), largeFit_({12, true}, zoom), texts_(sheet) {
    setFixedSize(ToPixels(SheetWidth, SheetHeight, zoom));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setFont(ZoomedFont({}, zoom));
    // Creation order is the keyboard order: the buttons, then the fields.
    addButtons();
    addFields(sheet);
    if (mainWindow != nullptr) {
        move(CentredOver(mainWindow->frameGeometry(), size()));
    }
    load();
    printButton_->setFocus();
}

// Gives nullptr for an index outside the run, which includes any index before addFields() has
// filled it. The kind itself is not checked.
QLineEdit* PrintSheet::field(FieldKind text, int index) const {
    const std::vector<QLineEdit*>& run = fields_[static_cast<std::size_t>(text)];
    return index >= 0 && index < int(run.size()) ? run[index] : nullptr;
}

void PrintSheet::addButtons() {
    printButton_ = PictureButton(this, PrintTitle, QStringLiteral(":/icons/printer.xpm"),
                                 PrintButtonRect, zoom_);
    cancelButton_ = PictureButton(this, QStringLiteral("Отмена"),
                                  QStringLiteral(":/icons/cancel.xpm"), CancelButtonRect, zoom_);
    connect(printButton_, &QToolButton::clicked, this, &PrintSheet::print);
    connect(cancelButton_, &QToolButton::clicked, this, &PrintSheet::reject);

    logo_ = new QLabel(this);
    const QPixmap logo(BuiltInLogo);
    logo_->setPixmap(zoom_ == NormalZoom
                         ? logo
                         : logo.scaled(logo.size() * zoom_ / NormalZoom, Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation));
    logo_->setGeometry(ToPixels(LogoRect, zoom_));
    logo_->hide();
    // The built-in logo is the starting value; useShopLogo() replaces it only when the shop's own
    // can be read.
    pageLogo_ = QImage(BuiltInLogo);
    useShopLogo();
}

// The shop's logo in place of the built-in one, where set; it is shown only on
// the printed page, which is always drawn at the normal zoom.
void PrintSheet::useShopLogo() {
    if (shop_.logo.isEmpty())
        return;
    const auto logo = ShopLogoImage(shop_.logo);
    if (const auto* why = std::get_if<QString>(&logo)) {
        // The reason is kept rather than shown here, and print() refuses to start while it is set.
        logoProblem_ = *why;
        return;
    }
    pageLogo_ = std::get<QImage>(logo);
    logo_->setPixmap(QPixmap::fromImage(pageLogo_));
}

void PrintSheet::addFields(const PriceSheet& sheet) {
    for (const FieldRun& run : FieldRuns()) {
        for (int index = 0; index < run.count; ++index) {
            auto* field = new EditableField(this, texts_.undoStack());
            field->setFrame(false);
            field->setGeometry(ToPixels(FieldRect(run, index), zoom_));
            field->setAccessibleName(FieldName::Of(sheet, {run.kind, index}));
            const bool large = run.look == FieldLook::LargeCentred;
            if (large)
                field->setAlignment(Qt::AlignCenter);
            // The fits are handed over by address and shared between fields, so they have to stay
            // in place as long as the fields use them.
            field->setTextFit(large ? &largeFit_ : &plainFit_);
            // textChanged also fires for setText(), so the model receives the values from load()
            // and from undo as well as typed ones.
            connect(field, &QLineEdit::textChanged, this,
                    [this, text = run.kind, index](const QString& value) {
                        texts_.edit(text, index, value);
                    });
            // The position in the vector must equal the index captured above. This holds while a
            // kind has one run; a second run of the same kind would restart at 0 but be appended
            // behind the first.
            fields_[static_cast<std::size_t>(run.kind)].push_back(field);
        }
    }
    connect(&texts_, &PageTextModel::textChanged, this,
            [this](FieldKind text, int index, const QString& value) {
                // Typing comes back here as the model's echo. Setting the same text again would
                // throw the caret to the end: after typing 5 inside "12" to get "152", it would
                // jump behind the 2.
                if (field(text, index)->text() != value)
                    field(text, index)->setText(value);
            });
}

void PrintSheet::load() {
    for (const FieldRun& run : FieldRuns()) {
        for (int index = 0; index < run.count; ++index)
            field(run.kind, index)->setText(texts_.texts().text(run.kind, index));
    }
}

void PrintSheet::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintPageFrame(painter, palette().color(QPalette::WindowText), zoom_);
}

// The page is drawn from the texts at its own size, whatever the zoom.
QuotePage PrintSheet::page() const {
    return {texts_.texts(), pageLogo_, shop_};
}

bool PrintSheet::writePdf(QIODevice& device) const {
    return WriteQuotePagePdf(page(), device, DefaultPageLayout());
}

// The result goes back to the caller as it is: no message, no PDF offer, and the sheet stays open.
PrintResult PrintSheet::printOn(QPrinter& printer) {
    return PrintOn(page(), printer, this);
}

void PrintSheet::print() {
    if (logoProblem_) {
        QMessageBox::warning(this, PrintTitle, NotPrinted(*logoProblem_));
        return;
    }
    QWidget* focused = focusWidget();
    // The empty request means one copy on the default printer and its queue's default paper. The
    // page is built before the wait starts, so texts changed during it do not reach this print.
    const PrintResult result = PrintOnPrinter(page(), {}, this);
    if (result == PrintResult::Held) {
        QMessageBox::information(this, PrintTitle, PrintResultText(result));
    }
    // A cancelled print leaves the sheet open, without questions.
    if (WasPrinted(result) || (result != PrintResult::Cancelled && offerPdf(result) && savePdf())) {
        accept();
        return;
    }
    // The progress and message dialogs may have taken the focus, so it returns to where the
    // operator was working.
    if (focused != nullptr) {
        focused->setFocus();
    }
}

// Asks only, and writes nothing. Closing the box with Escape counts as No, the one button with a
// refusing role.
bool PrintSheet::offerPdf(PrintResult failure) {
    QMessageBox box(QMessageBox::Warning, PrintTitle, PrintResultText(failure),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setInformativeText(QStringLiteral("Сохранить лист в файл PDF?"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Сохранить"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Не сохранять"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool PrintSheet::savePdf() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system may name a documents folder that does not exist; the dialog then starts in the
    // home folder.
    const QString folder = QFileInfo::exists(documents) ? documents : QDir::homePath();
    QFileDialog dialog(this, QStringLiteral("Сохранить лист в PDF"), folder,
                       QStringLiteral("Файлы PDF (*.pdf)"));
    const QString path = AskSavePath(dialog, QStringLiteral(".pdf"));
    // An empty path means no file was chosen. Like a failed write, it returns false, which keeps
    // the sheet and its edits open for another try.
    if (path.isEmpty()) {
        return false;
    }
    const PrintResult result = SavePagePdf(page(), path, DefaultPageLayout());
    if (result != PrintResult::Printed) {
        QMessageBox::warning(this, PrintTitle,
                             QStringLiteral("Не удалось записать файл «%1».").arg(path));
        return false;
    }
    return true;
}
