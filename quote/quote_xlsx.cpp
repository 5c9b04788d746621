/*
 * Builds the quote as a one-sheet spreadsheet and puts it in place of the target file. The logo is
 * read and, if it is an SVG, drawn to a PNG before any file is created, so a bad logo ends the
 * work early. QuoteBook then fills the sheet from the top down: its methods share one row cursor,
 * so the order of their calls is the order of the blocks on the sheet. They also share the widest
 * text seen in each column and the first error met. After an error nothing more is written to
 * cells, and close() reports it; otherwise close() sets the widths and writes the book out.
 */
#include "quote_xlsx.h"

#include "c_numeric_locale.h"
#include "file_reason.h"
#include "quote_content.h"
#include "quote_number.h"
#include "replace_file.h"
#include "shop_details_check.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <map>
#include <tuple>
#include <variant>
#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

const QString SheetName = u"Расчёт"_s;
constexpr int ColumnCount = 4; // category, model, у.е., тенге
// Columns count from 0, so this is the first one to the right of the table's four.
constexpr int LogoColumn = ColumnCount;
// The logo's box on the sheet, in pixels; an SVG is drawn at twice that, so
// that it stays sharp when the sheet is zoomed.
constexpr QSize LogoBox(160, 80);
constexpr int SvgOversampling = 2;
constexpr double MinColumnWidth = 8;
constexpr double MaxColumnWidth = 60;

// у.е. to the cent, тенге whole, each with more places where the sheet shows more.
int Places(Currency currency, int decimals) {
    // The larger of the two wins: у.е. shown as 12 or 12.5 gets 2 places and 12.345 gets 3, while
    // тенге shown as 37500 gets none.
    return std::max(decimals, currency == Currency::Ue ? 2 : 0);
}

// The number format of a figure; тенге are grouped by thousands (a Russian
// spreadsheet shows "#,##0" as "37 500").
QByteArray NumberFormat(Currency currency, int decimals) {
    // Two examples: у.е. with no decimals shown gives "0.00", тенге with one gives "#,##0.0".
    const int places = Places(currency, decimals);
    const QByteArray whole = currency == Currency::Ue ? "0" : "#,##0";
    return places == 0 ? whole : whole + '.' + QByteArray(places, '0');
}

// A shown figure's width in characters, as its number format writes it.
qsizetype ShownWidth(double value, Currency currency, int decimals) {
    const QString digits = QString::number(std::abs(value), 'f', Places(currency, decimals));
    // The separators are missing from the digits, so they are added here: 37500 тенге has five
    // whole digits, (5 - 1) / 3 = 1 separator, width 6. 999 gets none, 1000 gets one. A minus sign
    // takes one character more.
    const qsizetype whole = digits.indexOf(u'.') < 0 ? digits.size() : digits.indexOf(u'.');
    const qsizetype groups = currency == Currency::Tenge ? (whole - 1) / 3 : 0;
    return digits.size() + groups + (value < 0 ? 1 : 0);
}

// The error number counts only in the default branch: where it is set, the system's reason is
// given, where it is 0, the library's own message. The other codes explain themselves without it.
QString LibraryFailure(lxw_error error, int errorNumber, const QString& file) {
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return u"не хватает памяти"_s;
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return u"текст длиннее 32 767 знаков не помещается в ячейку"_s;
    case LXW_ERROR_IMAGE_DIMENSIONS:
        return u"логотип не вставляется в книгу"_s;
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return u"не удалось записать временный файл"_s;
    default:
        return errorNumber != 0 ? FailureReason(errorNumber, QFile(file))
                                : u"ошибка записи книги: %1"_s.arg(lxw_strerror(error));
    }
}

// The logo as libxlsxwriter takes it: a PNG or a JPEG as it is, an SVG drawn
// into a PNG.
struct RasterLogo {
    QByteArray bytes;
    QSize size;
};

// Drawing an SVG may need fonts, which only a QGuiApplication has.
std::variant<RasterLogo, QString> Rasterized(const LogoImage& logo) {
    if (logo.format != LogoFormat::Svg)
        return RasterLogo{logo.bytes, logo.size};
    // Checked before anything is drawn, so that a program without a graphical application gets a
    // reason instead of a failure inside the font code.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return u"логотип SVG рисуется только в графической среде"_s;
    // The larger box is 320 by 160 pixels: a 100 by 100 drawing becomes 160 by 160, and logo()
    // later shows it at half that, 80 by 80.
    const QSize size = (logo.size.isEmpty() ? LogoBox : logo.size)
                           .scaled(LogoBox * SvgOversampling, Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory; without the fill, the places the drawing leaves
    // uncovered would show garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(logo.bytes).render(&painter);
    // Painting must be finished before the image is saved.
    painter.end();
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "png");
    return RasterLogo{png.data(), size};
}

class QuoteBook {
public:
    explicit QuoteBook(const QString& file)
        : file_(file), workbook_(workbook_new(QFile::encodeName(file).constData())),
          sheet_(workbook_ ? workbook_add_worksheet(workbook_, SheetName.toUtf8().constData())
                           : nullptr),
          bold_(workbook_ ? workbook_add_format(workbook_) : nullptr),
          title_(workbook_ ? workbook_add_format(workbook_) : nullptr) {
        // A workbook that was not created leaves the sheet null too, so this one test covers both.
        if (!sheet_)
            failed(LXW_ERROR_MEMORY_MALLOC_FAILED);
        if (bold_)
            format_set_bold(bold_);
        if (title_) {
            format_set_bold(title_);
            format_set_font_size(title_, 14);
        }
    }
    // Frees a book that close() did not hand to the library, for example after a failed cell,
    // without writing it out. close() clears the pointer, so the book is not freed twice.
    ~QuoteBook() {
        if (workbook_)
            lxw_workbook_free(workbook_);
    }
    // The object owns the workbook: a copy would free it a second time.
    QuoteBook(const QuoteBook&) = delete;
    QuoteBook& operator=(const QuoteBook&) = delete;

    bool ok() const { return error_ == LXW_NO_ERROR; }

    void shop(const ShopDetails& shop);
    void header(const SheetHeader& header);
    void table(const Quote& quote);
    void note(const QString& note);
    void logo(const RasterLogo& logo);
    FileResult close();

private:
    enum class Style { Plain, Bold, Title };

    void text(int column, const QString& text, Style style = Style::Plain, bool measured = true);
    void figure(int column, const QString& shown, Currency currency, Style style);
    void number(int column, const QString& shown, Style style);
    void line(const QuoteLine& line, Style style, bool detailIsNumber);
    void failed(lxw_error error);
    lxw_format* style(Style style) const {
        return style == Style::Title ? title_ : style == Style::Bold ? bold_ : nullptr;
    }
    lxw_format* figureFormat(Currency currency, int decimals, Style style);

    QString file_;
    // Must stay declared before the sheet and the two formats: members are initialised in the
    // order of declaration, and those three are made from the workbook. They belong to it and go
    // when it is freed.
    lxw_workbook* workbook_;
    lxw_worksheet* sheet_;
    lxw_format* bold_;
    lxw_format* title_;
    // One format for each currency, number of places and style, shared by the cells that look
    // alike. The workbook owns the formats, the map just finds them again.
    std::map<std::tuple<Currency, int, Style>, lxw_format*> figureFormats_;
    QByteArray logoBytes_; // the library reads the image when the book is closed
    // The longest measured text of each column, in characters; close() turns it into the column's
    // width.
    std::array<qsizetype, ColumnCount> widths_{};
    // The next row to write, counted from 0.
    lxw_row_t row_ = 0;
    lxw_error error_ = LXW_NO_ERROR;
    int errorNumber_ = 0;
};

// Takes the result of a library call directly, success included. The first error stays, with the
// errno of that moment: later ones are often its consequences and would hide the cause.
void QuoteBook::failed(lxw_error error) {
    if (error == LXW_NO_ERROR || !ok())
        return;
    error_ = error;
    errorNumber_ = errno;
}

// An empty text leaves the cell unwritten, but the caller still moves the row. A measured text
// needs a column below ColumnCount, since it indexes the widths.
void QuoteBook::text(int column, const QString& text, Style style, bool measured) {
    if (!ok() || text.isEmpty())
        return;
    failed(worksheet_write_string(sheet_, row_, lxw_col_t(column), text.toUtf8().constData(),
                                  this->style(style)));
    if (measured)
        widths_[column] = std::max(widths_[column], text.size());
}

lxw_format* QuoteBook::figureFormat(Currency currency, int decimals, Style style) {
    // A key met for the first time gets a null pointer in the map, and the reference lets the new
    // format be stored straight into its place.
    lxw_format*& format = figureFormats_[{currency, decimals, style}];
    if (!format) {
        format = workbook_add_format(workbook_);
        if (!format) {
            failed(LXW_ERROR_MEMORY_MALLOC_FAILED);
            return nullptr;
        }
        format_set_num_format(format, NumberFormat(currency, decimals).constData());
        if (style == Style::Bold)
            format_set_bold(format);
    }
    return format;
}

// A figure that does not read as a number is written as the text it is. If no format can be made,
// that error is recorded before the cell's own result, which then changes nothing.
void QuoteBook::figure(int column, const QString& shown, Currency currency, Style style) {
    const std::optional<ShownNumber> read = ReadShownNumber(shown);
    if (!read || !ok()) {
        text(column, shown, style);
        return;
    }
    failed(worksheet_write_number(sheet_, row_, lxw_col_t(column), read->value,
                                  figureFormat(currency, read->decimals, style)));
    widths_[column] = std::max(widths_[column], ShownWidth(read->value, currency, read->decimals));
}

// The rate and the number of computers: numbers in the General format.
void QuoteBook::number(int column, const QString& shown, Style style) {
    const std::optional<ShownNumber> read = ReadShownNumber(shown);
    if (!read || !ok()) {
        text(column, shown, style);
        return;
    }
    failed(
        worksheet_write_number(sheet_, row_, lxw_col_t(column), read->value, this->style(style)));
    widths_[column] = std::max(widths_[column], shown.trimmed().size());
}

// The caller says whether the detail is a number, rather than the text deciding: an item's model
// made of digits alone stays a text, while a total's count becomes a number.
void QuoteBook::line(const QuoteLine& line, Style style, bool detailIsNumber) {
    text(0, line.label, style);
    if (detailIsNumber)
        number(1, line.detail, style);
    else
        text(1, line.detail, style);
    figure(2, line.figures.ue, Currency::Ue, style);
    figure(3, line.figures.tenge, Currency::Tenge, style);
    ++row_;
}

// The shop's lines stand over the table and run on into its columns: they
// are not measured for the columns' widths.
void QuoteBook::shop(const ShopDetails& shop) {
    const QString lines[] = {
        shop.address,
        shop.phone.isEmpty() ? QString() : u"Тел.: "_s + shop.phone,
        shop.bin.isEmpty() ? QString() : u"БИН: "_s + shop.bin,
    };
    if (!shop.name.isEmpty()) {
        text(0, shop.name, Style::Title, false);
        ++row_;
    }
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        text(0, line, Style::Plain, false);
        ++row_;
    }
    // A blank row parts the shop from the customer. With a name and an address, rows 0 and 1 are
    // filled and the customer comes in row 3; with nothing set the customer starts in row 0. The
    // test relies on this method being called first.
    if (row_ > 0)
        ++row_;
}

void QuoteBook::header(const SheetHeader& header) {
    text(0, Caption::Customer);
    text(1, header.customer);
    ++row_;
    text(0, Caption::Date);
    text(1, header.date);
    ++row_;
    text(0, Caption::Rate);
    number(1, header.rate, Style::Plain);
    // One step past the rate and one for a blank row above the captions.
    row_ += 2;
}

void QuoteBook::table(const Quote& quote) {
    const QString captions[] = {QuoteCaption::Category, QuoteCaption::Model, QuoteCaption::Ue,
                                QuoteCaption::Tenge};
    for (int column = 0; column < ColumnCount; ++column)
        text(column, captions[column], Style::Bold);
    ++row_;
    for (const QuoteLine& item : quote.items)
        line(item, Style::Plain, false);
    for (const QuoteLine& total : quote.totals)
        line(total, Style::Bold, true);
}

void QuoteBook::note(const QString& note) {
    if (note.isEmpty())
        return;
    // The table leaves the cursor just below its last total, so this makes a blank row. Empty
    // lines inside the note keep their rows too.
    ++row_;
    for (const QString& line : note.split(u'\n')) {
        text(0, line, Style::Plain, false);
        ++row_;
    }
}

// Placed from the sheet's top row whatever the cursor says, and the cursor does not move, so the
// logo stands beside the shop's lines.
void QuoteBook::logo(const RasterLogo& logo) {
    if (!ok() || logo.bytes.isEmpty())
        return;
    logoBytes_ = logo.bytes;
    const QSize shown = logo.size.scaled(LogoBox, Qt::KeepAspectRatio);
    // The fitted width over the true one: 1000 by 250 pixels fit as 160 by 40, scale 0.16. A 40 by
    // 40 logo would give 2, which the cap below brings to 1, so small logos are not blown up. An
    // empty size would divide by zero.
    const double scale = logo.size.isEmpty() ? 1.0 : double(shown.width()) / logo.size.width();
    lxw_image_options options{};
    options.x_scale = std::min(scale, 1.0);
    options.y_scale = options.x_scale;
    static char description[] = "Логотип";
    options.description = description;
    failed(worksheet_insert_image_buffer_opt(
        sheet_, 0, LogoColumn, reinterpret_cast<const unsigned char*>(logoBytes_.constData()),
        size_t(logoBytes_.size()), &options));
}

// Comes last and once: the widths are known only when the cells are written, and the workbook is
// gone afterwards.
FileResult QuoteBook::close() {
    for (int column = 0; column < ColumnCount && ok(); ++column) {
        // Two characters of room, then the limits: a longest text of 3 gives 5, raised to 8; 20
        // gives 22; 70 gives 72, cut to 60.
        const double width =
            std::clamp(double(widths_[column] + 2), MinColumnWidth, MaxColumnWidth);
        failed(worksheet_set_column(sheet_, lxw_col_t(column), lxw_col_t(column), width, nullptr));
    }
    if (!ok())
        return FileResult::failure(LibraryFailure(error_, errorNumber_, file_));
    // Cleared so that a failure of the library's own is not explained by an errno left over from
    // an earlier call.
    errno = 0;
    const lxw_error closed = workbook_close(workbook_);
    workbook_ = nullptr; // freed by the close, whatever it says
    if (closed != LXW_NO_ERROR)
        return FileResult::failure(LibraryFailure(closed, errno, file_));
    return FileResult::success();
}

} // namespace

FileResult WriteQuoteXlsx(const QString& path, const PriceSheet& sheet, const ShopDetails& shop) {
    RasterLogo logo;
    if (!shop.logo.isEmpty()) {
        const auto read = ReadLogo(shop.logo);
        if (const auto* problem = std::get_if<QString>(&read))
            return FileResult::failure(u"логотип магазина: %1"_s.arg(*problem));
        const auto raster = Rasterized(std::get<LogoImage>(read));
        if (const auto* problem = std::get_if<QString>(&raster))
            return FileResult::failure(u"логотип магазина: %1"_s.arg(*problem));
        logo = std::get<RasterLogo>(raster);
    }
    const Quote quote = QuoteOf(sheet);
    // The book is written under the new file's name; the result returned here decides whether that
    // file is renamed over the target or removed.
    return ReplaceFileByPath(path, [&](const QString& newFile) {
        // libxlsxwriter prints the numbers and the column widths with printf.
        const CNumericLocale numbers;
        if (!numbers)
            return FileResult::failure(LibraryFailure(LXW_ERROR_MEMORY_MALLOC_FAILED, 0, path));
        // Made after the locale guard and so destroyed before it: the guard is in force for the
        // whole life of the book, the close included.
        QuoteBook book(newFile);
        book.shop(shop);
        book.header(quote.header);
        book.table(quote);
        book.note(shop.note);
        book.logo(logo);
        return book.close();
    });
}
