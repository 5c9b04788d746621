#include "drawn_texts.h"
#include "page_image.h"
#include "print_layout.h"
#include "print_sheet.h"
#include "quote_page.h"
#include "sample_sheet.h"
#include "ui_font.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

using enum FieldKind;

constexpr qreal TwipsPerInch = 1440;
constexpr qreal SmallestPoints = 6;
constexpr qreal PointStep = 0.75;
// Qt's own two pixels on either side of a frameless field's text.
constexpr qreal TextMargins = 4;
// A text may end this many device pixels past its field's edge: rounding, no more.
constexpr qreal Slack = 0.01;

// A text of a line edit's most characters, 32767, of that phrase over and over.
QString Longest(const QString& phrase) {
    constexpr qsizetype LineEditLimit = 32767;
    QString text;
    while (text.size() < LineEditLimit)
        text += phrase;
    return text.left(LineEditLimit);
}

// What the widest page holds in each field, the texts cycling down a column:
// the widest each field may hold (the model cell's and the customer field's
// longest, prices of 24 characters, totals of 15 digits, captions an operator
// lengthened on the sheet), beside texts that only need a smaller size and
// texts that fit.
QStringList WidestTexts(FieldKind text) {
    const QString digits = u" 888888888888888"_s;
    const QString price = u" 88888888888888888888888"_s;
    switch (text) {
    case CustomerCaption:
        return {u"Покупатель (юридическое лицо)"_s};
    case Customer:
        return {Longest(u"Товарищество с ограниченной ответственностью «Шыгыс Жарык» "_s)};
    case DateCaption:
        return {u"Дата составления расчёта"_s};
    case Date:
        return {u"четверг, 31 декабря 2026 г."_s};
    case RateCaption:
        return {u"Курс USD"_s};
    case Rate:
        return {u" 505.123456789012"_s};
    case TotalCaption:
        return {u"ИТОГО ПО КОНФИГУРАЦИИ"_s};
    case Category:
        return {u"Дополнительное оборудование"_s, u"Материнская плата"_s, u"Корпус"_s};
    case Model:
        return {Longest(u"Корпус Zalman N5 MF черный, "_s), u"Корпус Zalman N5 MF черный"_s,
                u"ASUS"_s};
    case PriceUe:
    case PriceTenge:
        return {price, u" 26345.85"_s, u" 1344.25"_s, u" 35"_s};
    case FieldKind::SummaryCaption:
        return {u"Источник бесперебойного питания"_s, u"Системный блок"_s};
    case SummaryUe:
    case SummaryTenge:
        return {digits, u" 1344.25"_s, u" 35"_s};
    case AssembledTotalCaption:
        return {u"ИТОГО ЗА КОМПЬЮТЕР"_s};
    case Quantity:
        return {u"99"_s};
    case TotalUe:
    case TotalTenge:
    case AssembledTotalUe:
    case AssembledTotalTenge:
    case QuantityTotalUe:
    case QuantityTotalTenge:
        return {digits};
    }
    return {};
}

void FillWidest(PrintSheet& sheet) {
    for (const FieldRun& run : FieldRuns()) {
        const QStringList texts = WidestTexts(run.kind);
        for (int index = 0; index < run.count; ++index)
            sheet.field(run.kind, index)->setText(texts[index % texts.size()]);
    }
}

QRectF OnPage(TwipsRect rect, int dpi) {
    const qreal scale = dpi / TwipsPerInch;
    return {rect.left * scale, rect.top * scale, rect.width * scale, rect.height * scale};
}

QFont NormalFace(const FieldRun& run) {
    return run.look == FieldLook::LargeCentred ? UiFont(12, true) : UiFont();
}

// Whether the whole text fits the field at that size. The page draws the
// sheet's own layout of its texts at the page's scale, so the sheet's metrics
// say what fits on the page.
bool FitsAt(qreal points, QFont face, const QString& text, const FieldRun& run, int index) {
    face.setPointSizeF(points);
    const qreal width = ToPixels(FieldRect(run, index)).width() - TextMargins;
    return QFontMetricsF(face).horizontalAdvance(text) <= width;
}

QString Place(const FieldRun& run, int index) {
    return u"text %1 of row or item %2"_s.arg(int(run.kind)).arg(index);
}

// What is wrong with the texts of one field as the page drew them.
QStringList FieldProblems(const FieldRun& run, int index, const QString& whole,
                          std::vector<DrawnText> drawn, const QRectF& field) {
    const QString where = Place(run, index);
    if (drawn.empty())
        return whole.isEmpty() ? QStringList() : QStringList{where + u": nothing drawn"_s};
    std::sort(drawn.begin(), drawn.end(),
              [](const DrawnText& a, const DrawnText& b) { return a.box.left() < b.box.left(); });
    QStringList problems;
    QString shown;
    const qreal points = drawn.front().font.pointSizeF();
    for (const DrawnText& part : drawn) {
        shown += part.text;
        if (part.font.pointSizeF() != points)
            problems << where + u": drawn in more than one size"_s;
        // Along the line only: the layout gives every field the height of its line.
        if (part.box.left() < field.left() - Slack || part.box.right() > field.right() + Slack)
            problems << u"%1: «%2» overflows its field"_s.arg(where, part.text.left(40));
    }
    const QFont normal = NormalFace(run);
    if (points < SmallestPoints || points > normal.pointSizeF())
        problems << u"%1: drawn at %2 point"_s.arg(where).arg(points);
    if (shown != whole) {
        if (!shown.endsWith(u'…') || !whole.startsWith(shown.chopped(1)))
            problems << u"%1: «%2» is cut without a sign"_s.arg(where, shown.left(40));
        if (points != SmallestPoints)
            problems << u"%1: cut at %2 point, before the smallest size"_s.arg(where).arg(points);
    } else if (points < normal.pointSizeF() &&
               FitsAt(points + PointStep, normal, whole, run, index)) {
        problems << u"%1: «%2» shrunk to %3 point needlessly"_s.arg(where, whole).arg(points);
    }
    return problems;
}

// Every text of the page against its field: inside it, whole at the largest
// size it fits at, or at 6 point its start and "…"; nothing drawn elsewhere.
QStringList PageProblems(const PrintSheet& sheet, std::vector<DrawnText> drawn, int dpi) {
    QStringList problems;
    for (const FieldRun& run : FieldRuns()) {
        for (int index = 0; index < run.count; ++index) {
            const QRectF field = OnPage(FieldRect(run, index), dpi);
            std::vector<DrawnText> inField;
            std::erase_if(drawn, [&](const DrawnText& text) {
                const bool inside = field.contains(QPointF(text.box.left(), text.box.center().y()));
                if (inside)
                    inField.push_back(text);
                return inside;
            });
            problems << FieldProblems(run, index, sheet.field(run.kind, index)->text(),
                                      std::move(inField), field);
        }
    }
    for (const DrawnText& stray : drawn)
        problems << u"«%1» drawn outside every field"_s.arg(stray.text.left(40));
    return problems;
}

bool WritePdfFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && write(file) && file.commit();
}

// The page's resolution for the comparison, and the mean difference allowed
// inside a field: one level of 255.
constexpr int CompareDpi = 150;
constexpr double MostDifference = 1.0;

} // namespace

Q_DECLARE_METATYPE(TextRecorder::Kind)

// The printed page's texts at the page's resolution, drawn through a device
// that keeps them, as a PDF writer and the preview's and the printers' way
// through a recorded picture take them.
class TestPageTexts : public QObject {
    Q_OBJECT

private slots:
    void everyText_isWholeInItsFieldOrEndsInAnEllipsis_data();
    void everyText_isWholeInItsFieldOrEndsInAnEllipsis();
    void drawnPage_matchesTheSheetsOwnInEveryField_data();
    void drawnPage_matchesTheSheetsOwnInEveryField();
};

void TestPageTexts::everyText_isWholeInItsFieldOrEndsInAnEllipsis_data() {
    QTest::addColumn<bool>("widest");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<TextRecorder::Kind>("kind");
    for (const bool widest : {true, false}) {
        for (const int dpi : {96, 300, 600}) {
            for (const auto kind : {TextRecorder::Kind::Writer, TextRecorder::Kind::Printer}) {
                QTest::addRow("%s at %d dpi %s", widest ? "the widest texts" : "the sample sheet",
                              dpi, kind == TextRecorder::Kind::Writer ? "as a PDF" : "on a printer")
                    << widest << dpi << kind;
            }
        }
    }
}

void TestPageTexts::everyText_isWholeInItsFieldOrEndsInAnEllipsis() {
    QFETCH(bool, widest);
    QFETCH(int, dpi);
    QFETCH(TextRecorder::Kind, kind);
    PrintSheet sheet(nullptr, SampleSheet());
    if (widest)
        FillWidest(sheet);
    TextRecorder page(dpi, kind);
    QPainter painter(&page);
    PaintQuotePage(painter, dpi, sheet.page());
    painter.end();
    const QStringList problems = PageProblems(sheet, page.texts(), dpi);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestPageTexts::drawnPage_matchesTheSheetsOwnInEveryField_data() {
    QTest::addColumn<bool>("widest");
    QTest::addColumn<ShopDetails>("shop");
    QTest::addColumn<QString>("reference");
    ShopDetails shop;
    shop.name = u"ТОО «Алтын»"_s;
    shop.address = u"г. Алматы, пр. Абая, 10"_s;
    shop.phone = u"+7 727 000 00 00"_s;
    const QString sample = QFINDTESTDATA("pages/sample_sheet_150dpi.png");
    QTest::newRow("the sample sheet") << false << ShopDetails{} << sample;
    QTest::newRow("the widest texts")
        << true << ShopDetails{} << QFINDTESTDATA("pages/widest_texts_150dpi.png");
    QTest::newRow("the sample sheet with the shop's details") << false << shop << sample;
}

// The page against the print sheet's rendering of its widgets, kept as
// pictures of the page's top left at 150 dpi in grey.
void TestPageTexts::drawnPage_matchesTheSheetsOwnInEveryField() {
    QFETCH(bool, widest);
    QFETCH(ShopDetails, shop);
    QFETCH(QString, reference);
    PrintSheet sheet(nullptr, SampleSheet(), NormalZoom, shop);
    if (widest)
        FillWidest(sheet);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"page.pdf"_s);
    QVERIFY(WritePdfFile(pdf, [&](QIODevice& device) { return sheet.writePdf(device); }));
    const QImage before(reference);
    const QImage after = RenderPdfPage(pdf, CompareDpi).convertToFormat(QImage::Format_Grayscale8);
    QVERIFY(!before.isNull() && !after.isNull());
    const QPointF origin = DefaultPageLayout().paintRect(QPageLayout::Inch).topLeft() * CompareDpi;
    const PageImage page{before, CompareDpi, origin};
    double most = 0;
    double sum = 0;
    int fields = 0;
    for (const FieldRun& run : FieldRuns()) {
        for (int index = 0; index < run.count; ++index) {
            const QRect field = page.place(FieldRect(run, index));
            const double difference = Difference(before.copy(field), after.copy(field));
            QVERIFY2(difference <= MostDifference,
                     qPrintable(u"%1 differs by %2"_s.arg(Place(run, index)).arg(difference)));
            most = std::max(most, difference);
            sum += difference;
            ++fields;
        }
    }
    qInfo("fields: mean %.4f, most %.4f of 255", sum / fields, most);
}

QTEST_MAIN(TestPageTexts)
#include "test_page_texts.moc"
