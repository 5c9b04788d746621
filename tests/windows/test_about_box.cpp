/*
 * Checks the modal about box from the outside: its look, its nine labels, the answer one of them
 * gives to a click, its zoom and its place over the main window. A test shows a MainWindow and
 * hands WithAboutBox a lambda with the checks, which a timer runs inside the box's own event loop;
 * control comes back once the box is closed. Labels are reached by object name, Label1 to Label9.
 * The tests share nothing but constants, so their order does not matter. CentredOver is tried on
 * plain rectangles and then against real window frames.
 */
#include "about_box.h"

#include "centring.h"
#include "twips.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
// Label5 reads ToolName when the box opens and Enough after a left click on it.
const QString ToolName = QStringLiteral("C++20 / Qt 6");
const QString Enough = QStringLiteral("Хватит тыкать");

// A stand-in main window of the program's outer size.
struct MainWindow {
    QWidget widget;
    MainWindow(QPoint at = {266, 143}) {
        widget.setWindowTitle(QStringLiteral(" Zelvan 2.00 "));
        widget.setFixedSize(551, 515);
        // For a top-level window move() places the frame, not the content, which is why
        // opensCentred can compare frameGeometry().topLeft() with the point given here.
        widget.move(at);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
};

// Opens the about box over the window, runs the checks on it while it is up,
// then closes it with its close box.
QPointer<QDialog> WithAboutBox(QWidget* mainWindow, const std::function<void(QDialog*)>& check,
                               int zoom = NormalZoom) {
    QPointer<QDialog> opened;
    // ShowAboutBox blocks until the box is closed, so the checks have to be queued before it is
    // called; the zero timer fires once the box's event loop is running. The captures by reference
    // rely on the same blocking.
    QTimer::singleShot(0, [&] {
        opened = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(opened);
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        // A failed QCOMPARE or QVERIFY inside check returns from check alone, so the box is still
        // closed and ShowAboutBox can return.
        check(opened);
        opened->close();
    });
    ShowAboutBox(mainWindow, zoom);
    // The QPointer turns null by itself if the dialog was deleted on closing;
    // reopeningShowsTheToolAgain relies on that.
    return opened;
}

// Label n stands at index n - 1, so the tool's line, Label5, is element 4. All nine labels have to
// exist, as the pointers are used directly.
QStringList Texts(const QDialog* box) {
    QStringList texts;
    for (int i = 1; i <= 9; ++i)
        texts << box->findChild<QLabel*>(QStringLiteral("Label%1").arg(i))->text();
    return texts;
}

// Gives null when the box has no label of that number.
QLabel* Label(const QDialog* box, int number) {
    return box->findChild<QLabel*>(QStringLiteral("Label%1").arg(number));
}
} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    void window() {
        MainWindow main;
        WithAboutBox(&main.widget, [&](QDialog* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("О программе"));
            QVERIFY(box->isModal());
            QCOMPARE(box->size(), QSize(235, 192));
            // Equal minimum and maximum sizes mean the user cannot resize the box.
            QCOMPARE(box->minimumSize(), box->maximumSize());
            QVERIFY(box->windowFlags() & Qt::WindowCloseButtonHint);
            QVERIFY(!(box->windowFlags() & Qt::WindowMinMaxButtonsHint));
            const QImage ownIcon = QPixmap(QStringLiteral(":/icons/zelvan.xpm")).toImage();
            // If the resource failed to load, a box without an icon would give a null image too
            // and the comparison would pass for nothing.
            QVERIFY(!ownIcon.isNull());
            // QImage treats images of different pixel formats as unequal, so the icon is brought
            // to the format of the resource first.
            QCOMPARE(box->windowIcon().pixmap(32).toImage().convertToFormat(ownIcon.format()),
                     ownIcon);
            const QImage shot = box->grab().toImage();
            QCOMPARE(shot.pixelColor(1, 1), QColor(0, 0, 255));
            QCOMPARE(shot.pixelColor(box->width() - 2, box->height() - 2), QColor(0, 0, 255));
            // 900 twips down lies between Label3, which ends at 600 + 255 = 855, and Label4, which
            // starts at 1140, so bare background shows there even in the middle of the width.
            QCOMPARE(shot.pixelColor(box->width() / 2, Pixels(900)), QColor(0, 0, 255));
        });
    }

    // The tops are in twips. Lines of one group follow at steps of 240, less than their height of
    // 255, so neighbours overlap by 15: Label1 reaches down to 375 while Label2 starts at 360. The
    // step before a new heading is larger, 540 to Label4 and 420 to Label6.
    void labels_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("text");
        QTest::newRow("Label1 is the bold heading of the program")
            << 1 << 120 << true << "ПРОГРАММА";
        QTest::newRow("Label2 names the program and version")
            << 2 << 360 << false << "Zelvan В.2.00";
        QTest::newRow("Label3 gives the date") << 3 << 600 << false << "25.01.2004";
        QTest::newRow("Label4 heads the tool") << 4 << 1140 << true << "НАПИСАНА НА";
        QTest::newRow("Label5 names the tool") << 5 << 1380 << false << ToolName;
        QTest::newRow("Label6 heads the author") << 6 << 1800 << true << "АВТОР";
        QTest::newRow("Label7 is the first credit line")
            << 7 << 2040 << false << "Команда разработчиков";
        QTest::newRow("Label8 is the second credit line") << 8 << 2280 << false << "Zelvan";
        QTest::newRow("Label9 is the place") << 9 << 2520 << false << "Казахстан";
    }
    void labels() {
        QFETCH(int, number);
        QFETCH(int, top);
        QFETCH(bool, bold);
        QFETCH(QString, text);
        MainWindow main;
        WithAboutBox(&main.widget, [&](QDialog* box) {
            QLabel* label = Label(box, number);
            QVERIFY(label);
            QCOMPARE(label->text(), text);
            QCOMPARE(label->geometry(), ToPixels(TwipsRect{60, top, 3400, 255}));
            QCOMPARE(label->font().bold(), bold);
            QCOMPARE(label->font().pointSizeF(), 8.25);
            QCOMPARE(label->alignment(), Qt::AlignCenter);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(128, 255, 255));
            // The whole text fits its line.
            QVERIFY(label->fontMetrics().horizontalAdvance(text) < label->width());
            QVERIFY(label->fontMetrics().height() <= label->height());
            // Drawn in light cyan on the blue: every pixel lies between the
            // two, and some are cyan or nearly so.
            const QImage shot = label->grab().toImage();
            int strongest = 0;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    // Smoothed text mixes the two colours: at a share t of cyan, red is 128t and
                    // green 255t, while blue stays 255. Red is therefore about half of green, say
                    // 100 beside 200. Pure cyan gives 128 - 127 = 1, and the tolerance of 2 leaves
                    // room for rounding.
                    const QColor pixel = shot.pixelColor(x, y);
                    QCOMPARE(pixel.blue(), 255);
                    QVERIFY(qAbs(pixel.red() - pixel.green() / 2) <= 2);
                    strongest = qMax(strongest, pixel.green());
                }
            }
            // A label that drew no text would pass the loop with green at 0 throughout, so at
            // least one pixel has to come near the full 255.
            QVERIFY(strongest > 200);
            QCOMPARE(shot.pixelColor(0, 0), QColor(0, 0, 255));
        });
    }

    void zoom_data() {
        QTest::addColumn<int>("zoom");
        QTest::newRow("75 %") << 75;
        QTest::newRow("200 %") << 200;
    }
    // At the main window's zoom, centred over it as ever.
    void zoom() {
        QFETCH(int, zoom);
        MainWindow main;
        WithAboutBox(
            &main.widget,
            [&](QDialog* box) {
                // The product is taken first, so rounding happens once: at 75 % the width is
                // 176.25, rounded to 176, and the height 144; at 200 % the box is 470 x 384.
                QCOMPARE(box->size(), QSize(235, 192) * zoom / 100);
                for (int number = 1; number <= 9; ++number) {
                    const QLabel* label = Label(box, number);
                    // The size is expected unrounded: 6.1875 points at 75 % and 16.5 at 200 %.
                    QCOMPARE(label->font().pointSizeF(), 8.25 * zoom / 100);
                    // Glyph widths need not grow in exact step with the point size, so the fit is
                    // checked again at this zoom.
                    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) < label->width());
                }
                QCOMPARE(Label(box, 5)->geometry(), ToPixels(TwipsRect{60, 1380, 3400, 255}, zoom));
                const QRect outer = main.widget.frameGeometry();
                QCOMPARE(box->frameGeometry().topLeft(),
                         CentredOver(outer, box->frameGeometry().size()));
            },
            zoom);
    }

    // The first row is the one that expects Enough: left button, pressed and released on Label5.
    // Each of the others changes one thing about it, the button, the place of release or the
    // target.
    void clicks_data() {
        QTest::addColumn<QString>("target"); // a label's name, or the box itself
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("releaseInside");
        QTest::addColumn<QString>("toolLine");
        QTest::newRow("a click on the tool's line answers back")
            << "Label5" << Qt::LeftButton << true << Enough;
        QTest::newRow("a right click on the tool's line changes nothing")
            << "Label5" << Qt::RightButton << true << ToolName;
        QTest::newRow("a press there released elsewhere changes nothing")
            << "Label5" << Qt::LeftButton << false << ToolName;
        QTest::newRow("a click on the heading above it changes nothing")
            << "Label4" << Qt::LeftButton << true << ToolName;
        QTest::newRow("a click on a credit line changes nothing")
            << "Label7" << Qt::LeftButton << true << ToolName;
        QTest::newRow("a click on the blue background changes nothing")
            << "About" << Qt::LeftButton << true << ToolName;
    }
    void clicks() {
        QFETCH(QString, target);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, releaseInside);
        QFETCH(QString, toolLine);
        MainWindow main;
        WithAboutBox(&main.widget, [&](QDialog* box) {
            // The texts are read before the click and just the fifth is replaced, so a click that
            // altered another line fails as well.
            QStringList expected = Texts(box);
            expected[4] = toolLine;
            // findChild searches the descendants of the box and would not find the box itself,
            // hence the separate case.
            QWidget* widget = target == "About" ? box : box->findChild<QWidget*>(target);
            QVERIFY(widget);
            // For the box the point must miss the labels; the height of 900 twips sees to that, as
            // it falls in the gap between Label3 and Label4.
            const QPoint at = target == "About" ? QPoint(5, Pixels(900)) : widget->rect().center();
            QTest::mousePress(widget, button, {}, at);
            // The point is in the widget's own coordinates, so (-5, -5) lies outside it. The
            // release still goes to the widget that took the press, as it does when a real mouse
            // is dragged off.
            QTest::mouseRelease(widget, button, {}, releaseInside ? at : QPoint(-5, -5));
            QCOMPARE(Texts(box), expected);
        });
    }

    // A second click must not switch the line back to ToolName.
    void furtherClicksKeepTheAnswer() {
        MainWindow main;
        WithAboutBox(&main.widget, [&](QDialog* box) {
            QTest::mouseClick(Label(box, 5), Qt::LeftButton);
            QTest::mouseClick(Label(box, 5), Qt::LeftButton);
            QCOMPARE(Label(box, 5)->text(), Enough);
        });
    }

    void reopeningShowsTheToolAgain() {
        MainWindow main;
        const QPointer<QDialog> first = WithAboutBox(&main.widget, [](QDialog* box) {
            QTest::mouseClick(Label(box, 5), Qt::LeftButton);
            QCOMPARE(Label(box, 5)->text(), Enough);
        });
        // Null shows that the first dialog was destroyed, so the second call builds a new one
        // instead of showing the old one again.
        QVERIFY(first.isNull());
        WithAboutBox(&main.widget, [](QDialog* box) { QCOMPARE(Label(box, 5)->text(), ToolName); });
    }

    // The expected corner is the outer corner plus half the difference in size: 266 + (553 - 241)
    // / 2 = 422 and 143 + (540 - 218) / 2 = 304. For a larger box the difference is negative, 100
    // + (200 - 300) / 2 = 50. The differences in these rows are all even, so no row depends on how
    // a half is rounded.
    void centredOver_data() {
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("in the middle of the screen")
            << QRect(266, 143, 553, 540) << QSize(241, 218) << QPoint(422, 304);
        QTest::newRow("at the top left corner")
            << QRect(0, 0, 553, 540) << QSize(241, 218) << QPoint(156, 161);
        QTest::newRow("partly off the left and top edges, not clamped")
            << QRect(-400, -300, 553, 540) << QSize(241, 218) << QPoint(-244, -139);
        QTest::newRow("off the bottom right edge, not clamped")
            << QRect(1200, 950, 553, 540) << QSize(241, 218) << QPoint(1356, 1111);
        QTest::newRow("a box as large as the window covers it")
            << QRect(10, 20, 300, 200) << QSize(300, 200) << QPoint(10, 20);
        QTest::newRow("a box larger than the window overhangs it")
            << QRect(100, 100, 200, 100) << QSize(300, 200) << QPoint(50, 50);
    }
    void centredOver() {
        QFETCH(QRect, outer);
        QFETCH(QSize, size);
        QFETCH(QPoint, topLeft);
        QCOMPARE(CentredOver(outer, size), topLeft);
    }

    void opensCentred_data() {
        QTest::addColumn<QPoint>("mainAt");
        QTest::newRow("the main window at its start place") << QPoint(266, 143);
        QTest::newRow("the main window at the top left corner") << QPoint(0, 0);
        QTest::newRow("the main window partly off the left and top edges") << QPoint(-400, -300);
        QTest::newRow("the main window off the bottom right edge") << QPoint(1200, 950);
    }
    void opensCentred() {
        QFETCH(QPoint, mainAt);
        MainWindow main(mainAt);
        // If the window system moved the window, for instance back onto the screen, the test stops
        // here, as the row's position would not be the one tried.
        QCOMPARE(main.widget.frameGeometry().topLeft(), mainAt);
        WithAboutBox(&main.widget, [&](QDialog* box) {
            const QRect outer = main.widget.frameGeometry();
            const QRect boxOuter = box->frameGeometry();
            QCOMPARE(boxOuter.topLeft(), CentredOver(outer, boxOuter.size()));
            // Whole pixels cannot centre exactly when the two sizes differ by an odd number, and
            // QRect::center() rounds as well, so one pixel is allowed.
            QVERIFY(qAbs(boxOuter.center().x() - outer.center().x()) <= 1);
            QVERIFY(qAbs(boxOuter.center().y() - outer.center().y()) <= 1);
        });
    }
};

// QTEST_MAIN sets up a QApplication, which widgets need. The moc file is included below because a
// class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(TestAboutBox)
#include "test_about_box.moc"
