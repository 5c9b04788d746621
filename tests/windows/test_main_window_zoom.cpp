/*
 * Checks what a change of zoom does to the main window and its dialogs: geometry, fonts, icons,
 * the remembered setting and the text that fits into number fields. Expected sizes are worked out
 * from the MainLayout tables with Pixels and ToPixels, or from sizes at the normal zoom with
 * Scaled, while TextWidth and WidestSheet serve the tests of whole and shortened numbers.
 * FittingZoom and OpeningPosition are called directly with made-up screens, so their rows do not
 * depend on the screen the test runs on. The remaining tests open a window through the shared
 * fixture, and where a zoom is to be remembered beforehand, that must happen before the window
 * opens.
 */
#include "cell_widgets.h"
#include "centring.h"
#include "full_disk.h"
#include "main_layout.h"
#include "preferences.h"
#include "window_answers.h"
#include "window_fixture.h"
#include "zoom.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The pixels a field's text has: inside the frame and Qt's own two pixels on
// either side.
qreal TextWidth(const QLineEdit* field) {
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    const QMargins margins = field->textMargins();
    // The 4 is two pixels on each side. A field 60 wide with a frame of 2 and no margins has 60 -
    // 4 - 4 = 52 pixels for its text.
    return field->width() - 2 * frame - margins.left() - margins.right() - 4;
}

// The sheet with the widest number each kind of field shows: a 7-character
// у.е. price and a 10-character тенге price (their report columns), the
// у.е. grand total and the sums for the number of computers with all 15
// digits, the тенге grand total and the assembled computer's figures with 10
// characters (the report gives the assembled тенге 15, which no field of that
// width shows at a readable size).
PriceSheet WidestSheet() {
    PriceSheet sheet = StartSheet();
    // Every row gets the same pair, because numbersShowWhole compares all cells of a column with
    // one expected text.
    for (ComponentRow& row : sheet.rows)
        row.price = {u"8888888"_s, u"8888888888"_s};
    // The leading space is part of a total's text and takes its share of the field's width, so it
    // has to be here for the measurement to be true.
    sheet.grandTotal = {u" 888888888888888"_s, u" 8888888888"_s};
    // The items get the same texts as the total below: numbersShowWhole_data takes the expected
    // texts of systemUnitUe and upsTenge from the total.
    for (Amount& item : sheet.assembled.items)
        item = {u" 888888.88"_s, u" 888888888"_s};
    sheet.assembled.total = {u" 888888.88"_s, u" 888888888"_s};
    sheet.quantityTotal = {u" 888888888888888"_s, u" 888888888888888"_s};
    return sheet;
}

// Multiplies before dividing, so that rounding happens once, at the end: 643 x 551 at 75 % is
// 482.25 x 413.25 and becomes 482 x 413.
QSize Scaled(QSize size, int zoom) {
    return size * zoom / NormalZoom;
}

} // namespace

// The zoom of "Вид" → "Масштаб": the whole window from its twips tables at
// 75 %, 100 % and 200 %, its keys, its memory, its fit on the screen; and the
// numbers, which show whole at every zoom.
class TestMainWindowZoom : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { fixture.initTestCase(); }
    void init() { fixture.init(); }
    void cleanup() { fixture.cleanup(); }

    void zoomScalesTheWindowFromItsTables_data();
    void zoomScalesTheWindowFromItsTables();
    void aZoomTheDiskCannotKeepIsToldOnce();
    void zoomKeysTypeNothingIntoTheCell_data();
    void zoomKeysTypeNothingIntoTheCell();
    void secondaryWindowsOpenAtTheZoom_data();
    void secondaryWindowsOpenAtTheZoom();
    void numbersShowWhole_data();
    void numbersShowWhole();
    void aLongerNumberShowsItsStartAndItsWholeTextInTheToolTip_data();
    void aLongerNumberShowsItsStartAndItsWholeTextInTheToolTip();
    void fittingZoom_data();
    void fittingZoom();
    void openingPosition_data();
    void openingPosition();
    void opensAtItsPlaceOnlyWhereItFits_data();
    void opensAtItsPlaceOnlyWhereItFits();

private:
    WindowFixture fixture;
};

// The test screen is the offscreen platform's 800 x 800 pixels, without
// window frames; 125 % is the largest zoom at which the window fits it.
void TestMainWindowZoom::zoomScalesTheWindowFromItsTables_data() {
    QTest::addColumn<int>("zoom");
    // The zoom of the next window, which differs from the chosen one where the screen cannot hold
    // it.
    QTest::addColumn<int>("reopened");
    QTest::newRow("75 %, which the next window opens at") << 75 << 75;
    QTest::newRow("100 %, which the next window opens at") << 100 << 100;
    // The window is 551 pixels wide at 100 %: at 125 % that is about 689, which 800 holds, and at
    // 150 % about 826, which it does not.
    QTest::newRow("200 %, larger than the screen: the next window opens at 125 %") << 200 << 125;
}

void TestMainWindowZoom::zoomScalesTheWindowFromItsTables() {
    QFETCH(int, zoom);
    QFETCH(int, reopened);
    MainWindow& window = fixture.open();
    // From another zoom, so that every step is a change.
    window.zoomTo(zoom == 150 ? 125 : 150);
    // Each step in the menu is an action named after its percentage, such as zoom75. Triggering it
    // takes the operator's way, while zoomTo above only sets the starting point.
    auto* step = window.findChild<QAction*>(u"zoom%1"_s.arg(zoom));
    QVERIFY(step);
    step->trigger();
    QCOMPARE(window.zoom(), zoom);
    QVERIFY(step->isChecked());

    // The tables are in twips, 15 to a pixel at 100 %: 8265 twips are 551 pixels there and 1102 at
    // 200 %.
    QCOMPARE(window.width(), Pixels(8265, zoom));
    // The height in the table leaves out the menu bar, so the bar is taken off before comparing:
    // 7455 twips are 497 pixels at 100 %.
    QCOMPARE(window.height() - window.menuBar()->height(), Pixels(7455, zoom));
    QCOMPARE(fixture.widget(u"sheetFrame"_s)->geometry(),
             ToPixels(MainLayout::Frames[0].rect, zoom));
    QCOMPARE(fixture.widget(u"ue2"_s)->geometry(),
             ToPixels(MainLayout::CellRect({Column::Ue, 2}), zoom));
    QCOMPARE(fixture.widget(u"quantity"_s)->geometry(), ToPixels(MainLayout::Quantity, zoom));
    auto* clear = qobject_cast<QToolButton*>(fixture.widget(u"clearButton"_s));
    QCOMPARE(clear->geometry(), ToPixels(MainLayout::Buttons[0].rect, zoom));
    QCOMPARE(clear->iconSize(), Scaled({32, 32}, zoom));
    // The icon itself must come in the zoomed size, 64 x 64 at 200 %; with iconSize alone a
    // picture of 32 x 32 could pass.
    QCOMPARE(clear->icon().availableSizes().value(0), Scaled({32, 32}, zoom));

    // The faces are drawn at their zoomed sizes, not enlarged: sharp.
    QCOMPARE(fixture.widget(u"customerCaption"_s)->font().pointSizeF(), 8.25 * zoom / 100);
    QCOMPARE(fixture.widget(u"quantity"_s)->font().pointSizeF(), 12.0 * zoom / 100);
    QCOMPARE(window.findChild<QGroupBox*>(u"buttonsFrame"_s)->font().pointSizeF(),
             8.25 * zoom / 100);
    QCOMPARE(window.menuBar()->font().pointSizeF(), 8.25 * zoom / 100);
    QCOMPARE(window.statusBar()->font().pointSizeF(), 8.25 * zoom / 100);
    QCOMPARE(window.statusBar()->height(), Pixels(255, zoom));
    QCOMPARE(window.statusBar()->findChildren<QLabel*>().value(2)->width(), Pixels(5325, zoom));
    const QCheckBox* option = window.findChild<QCheckBox*>(u"configurationOption"_s);
    // Whole-number division drops the fraction: the box is 26 pixels at 200 % and 9, not 9.75, at
    // 75 %.
    QCOMPARE(option->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, option),
             13 * zoom / 100);

    // Remembered: the next window opens at that zoom where the screen holds it.
    QCOMPARE(Preferences().zoom(), std::optional<int>(zoom));
    MainWindow& again = fixture.open();
    QCOMPARE(again.zoom(), reopened);
    QCOMPARE(again.width(), Pixels(8265, reopened));
    // Opening at a smaller zoom must not overwrite the choice: after 200 % was chosen and the
    // window opened at 125 %, 200 is still remembered for a larger screen.
    QCOMPARE(Preferences().zoom(), std::optional<int>(zoom));
}

// The zoom holds until the program ends; telling it at every step would nag.
void TestMainWindowZoom::aZoomTheDiskCannotKeepIsToldOnce() {
    // The small disk takes the place of the preferences' folder, so it has to be mounted before
    // the window opens.
    FullDisk disk(QFileInfo(Preferences::DefaultPath()).path());
    if (!disk.mounted())
        QSKIP("mounting a small tmpfs needs root");
    MainWindow& window = fixture.open();
    // Filled only after the window is open, so that the first write to fail is the one that keeps
    // the zoom.
    QVERIFY(disk.fill());
    MessageSeen seen;
    // One reply for two changes of zoom: the first step shows the message, and the second must
    // pass in silence.
    fixture.watchdog().expect(Reply(QMessageBox::Ok, &seen));
    window.findChild<QAction*>(u"zoom150"_s)->trigger();
    window.findChild<QAction*>(u"zoom125"_s)->trigger();
    // Waits until the message has been answered, since seen.text is filled only by then.
    QTRY_COMPARE(fixture.watchdog().pending(), 0);
    QVERIFY2(seen.text.contains(u"preferences.conf"_s), qPrintable(seen.text));
    // The second step took effect although neither could be saved; the empty file below shows that
    // nothing was written.
    QCOMPARE(window.zoom(), 125);
    QCOMPARE(FileBytes(Preferences::DefaultPath()), QByteArray());
}

void TestMainWindowZoom::zoomKeysTypeNothingIntoTheCell_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("to");

    QTest::newRow("Ctrl+plus enlarges") << 100 << QKeySequence(QKeySequence::ZoomIn) << 125;
    // Starts from 150 so that this row also covers a step in the upper half, 150 to 175.
    QTest::newRow("Ctrl+= enlarges too") << 150 << QKeySequence(Qt::CTRL | Qt::Key_Equal) << 175;
    QTest::newRow("Ctrl+minus reduces") << 100 << QKeySequence(QKeySequence::ZoomOut) << 75;
    QTest::newRow("Ctrl+0 goes back to the normal size, typing no 0")
        << 200 << QKeySequence(Qt::CTRL | Qt::Key_0) << 100;
    // At either end the key is still taken but changes nothing: 200 stays 200, and 75 in the next
    // row stays 75.
    QTest::newRow("200 % is the largest") << 200 << QKeySequence(QKeySequence::ZoomIn) << 200;
    QTest::newRow("75 % is the smallest") << 75 << QKeySequence(QKeySequence::ZoomOut) << 75;
}

// The keys work in a price cell, and their release types nothing there.
void TestMainWindowZoom::zoomKeysTypeNothingIntoTheCell() {
    QFETCH(int, from);
    QFETCH(QKeySequence, keys);
    QFETCH(int, to);
    MainWindow& window = fixture.open();
    window.zoomTo(from);
    fixture.field(u"ue2"_s)->setFocus();
    // Leaves the cell in the middle of an entry, so that a stray character from the zoom keys
    // would show: a 0 let through by Ctrl+0 would make it 50 too early.
    fixture.typePrice(u"ue2"_s, u"5"_s);
    QTest::keySequence(fixture.field(u"ue2"_s), keys);
    QCOMPARE(window.zoom(), to);
    QCOMPARE(fixture.field(u"ue2"_s)->text(), u"5"_s);
    QVERIFY(fixture.field(u"ue2"_s)->hasFocus());
    // Typing goes on where it stopped: 0 after 5 gives 50, which shows that the zoom neither ended
    // the entry nor selected the text to be replaced.
    fixture.typePrice(u"ue2"_s, u"0"_s);
    QCOMPARE(fixture.field(u"ue2"_s)->text(), u"50"_s);
}

void TestMainWindowZoom::secondaryWindowsOpenAtTheZoom_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QSize>("normalSize");

    // Gives four rows, each of the two dialogs at the smallest and the largest zoom. The names are
    // printf formats, hence the doubled percent sign.
    for (const int zoom : {75, 200}) {
        QTest::addRow("the print sheet at %d %%", zoom)
            << zoom << QKeySequence(QKeySequence::Print) << QSize(643, 551);
        QTest::addRow("the about box at %d %%", zoom)
            << zoom << QKeySequence(Qt::Key_F1) << QSize(235, 192);
    }
}

// Centred over the main window as ever, at its zoom.
void TestMainWindowZoom::secondaryWindowsOpenAtTheZoom() {
    QFETCH(int, zoom);
    QFETCH(QKeySequence, keys);
    QFETCH(QSize, normalSize);
    MainWindow& window = fixture.open();
    window.zoomTo(zoom);
    QSize size;
    QPoint centre;
    // Registered before the keys are sent, because the dialog is met while it is open. Size and
    // centre are copied out here, since the dialog may be gone by the time they are compared;
    // Escape closes it.
    fixture.watchdog().expect([&](QWidget* dialog) {
        size = dialog->size();
        centre = dialog->frameGeometry().center();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::keySequence(fixture.field(u"model0"_s), keys);
    QCOMPARE(size, Scaled(normalSize, zoom));
    // Two pixels are allowed for the rounding of centres: a window of even size has no middle
    // pixel.
    QVERIFY((centre - window.frameGeometry().center()).manhattanLength() <= 2);
}

void TestMainWindowZoom::numbersShowWhole_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("fields"); // the object names' start
    QTest::addColumn<QString>("widest");

    const PriceSheet sheet = WidestSheet();
    for (const int zoom : {100, 200}) {
        // Adds one row for the current zoom. The second argument is the start of an object name,
        // so "ue" stands for the whole column ue0, ue1 and on.
        const auto row = [zoom](const char* what, const char* fields, const QString& widest) {
            QTest::addRow("%s at %d %%", what, zoom)
                << zoom << QString::fromLatin1(fields) << widest;
        };
        // Any row of the sheet would do here, as WidestSheet gives them all the same price.
        row("a 7-character у.е. price", "ue", sheet.row(SheetRow::Case).price.ue);
        row("a 10-character тенге price", "tenge", sheet.row(SheetRow::Case).price.tenge);
        row("the у.е. grand total", "grandTotalUe", sheet.grandTotal.ue);
        row("the тенге grand total", "grandTotalTenge", sheet.grandTotal.tenge);
        row("the assembled computer in у.е.", "systemUnitUe", sheet.assembled.total.ue);
        row("the assembled total in у.е.", "assembledTotalUe", sheet.assembled.total.ue);
        row("the assembled computer in тенге", "upsTenge", sheet.assembled.total.tenge);
        row("the assembled total in тенге", "assembledTotalTenge", sheet.assembled.total.tenge);
        row("the sum in у.е.", "quantityTotalUe", sheet.quantityTotal.ue);
        row("the sum in тенге", "quantityTotalTenge", sheet.quantityTotal.tenge);
    }
}

// Each field holds its widest text inside its frame, at 6 point or more.
void TestMainWindowZoom::numbersShowWhole() {
    QFETCH(int, zoom);
    QFETCH(QString, fields);
    QFETCH(QString, widest);
    MainWindow& window = fixture.open();
    window.zoomTo(zoom);
    // Puts the widest numbers into the sheet after the zoom is set, so that the fields are
    // measured with the fonts and widths of that zoom.
    window.controller().reset(WidestSheet());
    QStringList cut;
    int checked = 0;
    for (const QLineEdit* field : window.findChildren<QLineEdit*>()) {
        const QString name = field->objectName();
        // Takes the field with exactly this name, or those that start with it and end in a digit:
        // "ue" takes ue2 and ue23, while a longer name without a closing digit is passed over.
        if (!name.startsWith(fields) || (name != fields && !name.back().isDigit()))
            continue;
        ++checked;
        QCOMPARE(field->text(), widest);
        const qreal width = QFontMetricsF(field->font()).horizontalAdvance(widest);
        // The smallest readable size grows with the zoom: 6 points at 100 %, 12 at 200 %. Without
        // this limit a field could pass by shrinking its font until anything fits.
        if (width > TextWidth(field) || field->font().pointSizeF() < 6.0 * zoom / 100)
            cut << u"%1: %2 px of %3 at %4 pt"_s.arg(name)
                       .arg(width)
                       .arg(TextWidth(field))
                       .arg(field->font().pointSizeF());
    }
    // Fails when no field matched, for example after a field was renamed; the loop alone would
    // pass with nothing compared.
    QVERIFY(checked > 0);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s)));
}

void TestMainWindowZoom::aLongerNumberShowsItsStartAndItsWholeTextInTheToolTip_data() {
    QTest::addColumn<int>("zoom");
    QTest::newRow("at 100 %") << 100;
    QTest::newRow("at 200 %") << 200;
}

// At a rate with many decimals a converted price has 15 digits, which no
// field shows.
void TestMainWindowZoom::aLongerNumberShowsItsStartAndItsWholeTextInTheToolTip() {
    QFETCH(int, zoom);
    MainWindow& window = fixture.open();
    window.zoomTo(zoom);
    QLineEdit* rate = fixture.field(u"rate"_s);
    rate->setFocus();
    // Selected whole, so that the typed rate replaces the old one instead of being added to it.
    rate->selectAll();
    QTest::keyClicks(rate, u"150.123456789"_s);
    // 1234.5 at 150.123456789 makes about 185327.407406, with more decimals behind it than the
    // field has room for.
    fixture.typePrice(u"ue2"_s, u"1234.5"_s);
    // shownText belongs to NumberField, not to QLineEdit, so the field is cast to its own type
    // first.
    const auto* price = dynamic_cast<NumberField*>(fixture.field(u"tenge2"_s));
    QVERIFY(price);
    const QString whole = window.sheet().row(SheetRow::Processor).price.tenge;
    QVERIFY2(whole.size() > 15, qPrintable(whole));
    // The field's text stays the whole number; only what it draws is shortened, so copying or
    // reading the text loses nothing.
    QCOMPARE(price->text(), whole);
    QCOMPARE(price->toolTip(), whole);
    const QString shown = price->shownText();
    // At least three characters must stand before the ellipsis, so a field that shows little more
    // than «…» fails.
    QVERIFY2(shown.endsWith(u'…') && shown.size() > 3, qPrintable(shown));
    // With the ellipsis taken off, the rest must be the true beginning of the number, neither
    // rounded nor cut at the front.
    QVERIFY2(whole.startsWith(shown.chopped(1)), qPrintable(shown));
    QVERIFY(QFontMetricsF(price->font()).horizontalAdvance(shown) <= TextWidth(price));
    // A number that fits again has no tool tip.
    QTest::keyClick(fixture.field(u"tenge2"_s), Qt::Key_Delete);
    fixture.typePrice(u"tenge2"_s, u"12"_s);
    QCOMPARE(price->shownText(), u"12"_s);
    QCOMPARE(price->toolTip(), QString());
}

void TestMainWindowZoom::fittingZoom_data() {
    QTest::addColumn<int>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("zoom");

    // The outer window is 559 x 554 at 100 %, 14 pixels too high for 540; at 75 % it is about 419
    // x 416 and fits.
    QTest::newRow("1920 x 1080 at a scale factor of 2 takes 75 %")
        << 100 << QRect(0, 0, 960, 540) << 75;
    QTest::newRow("the same less a desktop's top bar") << 100 << QRect(0, 16, 960, 524) << 75;
    QTest::newRow("1280 x 1024 keeps the normal size") << 100 << QRect(0, 0, 1280, 1024) << 100;
    // At 175 % the window is about 978 x 970, which fits; at 200 % it would be 1118 x 1108, higher
    // than 1024.
    QTest::newRow("a remembered 200 % on 1280 x 1024 gives the largest that fits")
        << 200 << QRect(0, 0, 1280, 1024) << 175;
    QTest::newRow("200 % on a large screen") << 200 << QRect(0, 0, 2560, 1600) << 200;
    QTest::newRow("a stored zoom that is no step is the normal size")
        << 333 << QRect(0, 0, 1280, 1024) << 100;
    // Even 75 % needs about 419 x 416 here, yet a zoom must be given, so the smallest is the
    // answer.
    QTest::newRow("no zoom fits: the smallest") << 100 << QRect(0, 0, 320, 240) << 75;
}

// The window's outer size grows with the zoom: 559 x 554 pixels at 100 %.
void TestMainWindowZoom::fittingZoom() {
    QFETCH(int, wanted);
    QFETCH(QRect, available);
    QFETCH(int, zoom);
    // The size is asked through a function of the zoom, so the choice can be checked here without
    // building a window.
    QCOMPARE(FittingZoom(wanted, available, [](int at) { return Scaled({559, 554}, at); }), zoom);
}

void TestMainWindowZoom::openingPosition_data() {
    QTest::addColumn<QPoint>("wanted");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("position");

    const QRect screen(0, 0, 1280, 1024);
    QTest::newRow("its own place where it fits")
        << QPoint(266, 143) << QSize(559, 554) << screen << QPoint(266, 143);
    // 721 + 559 = 1280 and 470 + 554 = 1024: touching both far edges still counts as fitting.
    QTest::newRow("it fits to the last pixel")
        << QPoint(721, 470) << QSize(559, 554) << screen << QPoint(721, 470);
    // Centring halves the free space and drops the half pixel: (1280 - 559) / 2 = 360.5 gives 360,
    // and (1024 - 554) / 2 is 235.
    QTest::newRow("one pixel beyond the right edge: centred")
        << QPoint(722, 143) << QSize(559, 554) << screen << QPoint(360, 235);
    QTest::newRow("below a screen too low: centred on it")
        << QPoint(266, 143) << QSize(559, 554) << QRect(0, 0, 800, 600) << QPoint(120, 23);
    // The available area starts at 32, so the centre is counted from there: 32 + (568 - 200) / 2 =
    // 216.
    QTest::newRow("above the desktop's top bar: centred below it")
        << QPoint(266, 10) << QSize(300, 200) << QRect(0, 32, 800, 568) << QPoint(250, 216);
    QTest::newRow("on a second screen to the right, where it fits")
        << QPoint(1400, 143) << QSize(559, 554) << QRect(1280, 0, 1280, 1024) << QPoint(1400, 143);
    // Centring keeps the screen's own offset: 1280 + 360 = 1640 stays on the second screen, where
    // 360 alone would land on the first.
    QTest::newRow("off the bottom of a second screen: centred on that screen")
        << QPoint(1400, 600) << QSize(559, 554) << QRect(1280, 0, 1280, 1024) << QPoint(1640, 235);
    // Centring would give -75 and -257; both are held at the screen's top left corner, so the
    // title bar can still be reached.
    QTest::newRow("larger than the screen: its title bar stays on it")
        << QPoint(266, 143) << QSize(1110, 1054) << QRect(0, 0, 960, 540) << QPoint(0, 0);
}

void TestMainWindowZoom::openingPosition() {
    QFETCH(QPoint, wanted);
    QFETCH(QSize, outer);
    QFETCH(QRect, available);
    QFETCH(QPoint, position);
    QCOMPARE(OpeningPosition(wanted, outer, available), position);
}

void TestMainWindowZoom::opensAtItsPlaceOnlyWhereItFits_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("atItsPlace");
    // On the 800 x 800 test screen.
    QTest::newRow("at 75 % it opens at its place") << 75 << true;
    QTest::newRow("at 100 % its place would take it off the right edge: centred") << 100 << false;
}

void TestMainWindowZoom::opensAtItsPlaceOnlyWhereItFits() {
    QFETCH(int, zoom);
    QFETCH(bool, atItsPlace);
    // Has to come before open(), which is when the remembered zoom is used.
    fixture.rememberZoom(zoom);
    MainWindow& window = fixture.open();
    const QRect available = window.screen()->availableGeometry();
    QVERIFY(available.contains(window.frameGeometry()));
    // Taken without the row's zoom: the place on the screen is the same at each zoom, and only the
    // window's size decides whether it fits there.
    const QPoint place = ToPixels(MainLayout::Window).topLeft();
    if (atItsPlace)
        QCOMPARE(window.frameGeometry().topLeft(), place);
    else // within the room kept for a window manager's frame, which this screen has not
        QVERIFY((window.frameGeometry().center() - available.center()).manhattanLength() <= 20);
}

QTEST_MAIN(TestMainWindowZoom)
#include "test_main_window_zoom.moc"
