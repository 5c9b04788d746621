/*
 * Checks the scrolling caption and the cycling icon that a TitleAnimation gives a window. The data
 * tables pair a number of ticks with the caption or picture expected after them, and a fresh
 * Window is built for each row and advanced by direct calls. No event loop runs during those
 * calls, so a timer cannot slip in extra ticks. The last test does the opposite: it lets events
 * run and waits for the timer.
 */
#include "title_animation.h"

#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace {
// Thirteen characters with the blank at either end, so a full turn takes 13 ticks and tick 14
// looks like tick 1.
const QString StartCaption = QStringLiteral(" Zelvan 2.00 ");

// One fixed pixel format for both sides of a comparison, since images in different formats do not
// compare equal.
QImage ImageOf(const QIcon& icon) {
    return icon.pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Loaded through a QIcon like the window's icon, so both pass the same conversion. A picture that
// cannot be loaded comes out as a null image.
QImage Frame(int number) {
    return ImageOf(QIcon(QPixmap(QStringLiteral(":/frames/frame%1.xpm").arg(number))));
}

// The main window as the animation sees it: a caption and an icon of its own.
struct Window {
    QWidget widget;
    QIcon ownIcon;
    TitleAnimation* animation;

    Window() {
        QPixmap own(32, 32);
        // A new pixmap's contents are undefined until it is filled.
        own.fill(Qt::magenta);
        ownIcon = QIcon(own);
        widget.setWindowTitle(StartCaption);
        widget.setWindowIcon(ownIcon);
        animation = new TitleAnimation(&widget);
    }
    void tick(int times) {
        for (int i = 0; i < times; ++i)
            animation->tick();
    }
};
} // namespace

class TestTitleAnimation : public QObject {
    Q_OBJECT

private slots:
    void framesAreSevenDistinctPictures() {
        for (int i = 1; i <= 7; ++i) {
            QVERIFY2(!Frame(i).isNull(), qPrintable(QString::number(i)));
            QCOMPARE(Frame(i).size(), QSize(32, 32));
            // Comparing with the earlier pictures alone covers each of the 21 pairs once.
            for (int j = 1; j < i; ++j)
                QVERIFY(Frame(i) != Frame(j));
        }
    }

    void caption_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("caption");
        QTest::newRow("before any tick the caption is the start text") << 0 << StartCaption;
        QTest::newRow("the first tick leaves two blanks at the end") << 1 << "Zelvan 2.00  ";
        QTest::newRow("the second tick moves the Z to the end") << 2 << "elvan 2.00  Z";
        QTest::newRow("the third tick turns on as well") << 3 << "lvan 2.00  Ze";
        // Twelve of the thirteen characters have moved, so the start text's closing blank now
        // leads, followed by its opening one.
        QTest::newRow("the twelfth tick brings the leading blank last") << 12 << "  Zelvan 2.00";
        QTest::newRow("the thirteenth tick restores the start text") << 13 << StartCaption;
        QTest::newRow("the fourteenth tick starts the next round") << 14 << "Zelvan 2.00  ";
    }
    void caption() {
        QFETCH(int, ticks);
        QFETCH(QString, caption);
        Window window;
        window.tick(ticks);
        QCOMPARE(window.widget.windowTitle(), caption);
    }

    // A new picture comes at every third tick: 23 / 3 gives 7, while 24 / 3 gives 8, which wraps
    // to 1. The own icon does not come back.
    void icon_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("picture"); // 0: the window's own icon
        QTest::newRow("the own icon stays before any tick") << 0 << 0;
        QTest::newRow("the own icon stays after one tick") << 1 << 0;
        QTest::newRow("the own icon stays after two ticks") << 2 << 0;
        QTest::newRow("picture 1 shows after the third tick") << 3 << 1;
        QTest::newRow("picture 1 stays after the fifth tick") << 5 << 1;
        QTest::newRow("picture 2 shows after the sixth tick") << 6 << 2;
        QTest::newRow("picture 7 shows after the 21st tick") << 21 << 7;
        QTest::newRow("picture 7 stays after the 23rd tick") << 23 << 7;
        QTest::newRow("picture 1 returns after the 24th tick") << 24 << 1;
    }
    void icon() {
        QFETCH(int, ticks);
        QFETCH(int, picture);
        Window window;
        window.tick(ticks);
        const QImage expected = picture == 0 ? ImageOf(window.ownIcon) : Frame(picture);
        // Two null images would compare equal, so a picture that failed to load could pass
        // unnoticed.
        QVERIFY(!expected.isNull());
        QCOMPARE(ImageOf(window.widget.windowIcon()), expected);
        QCOMPARE(window.animation->frameNumber(), picture);
    }

    void countersStayInTheirRanges() {
        Window window;
        QCOMPARE(window.animation->tickCount(), 0);
        QCOMPARE(window.animation->frameNumber(), 0);
        // 840 ticks, which is forty full rounds of seven pictures at three ticks each.
        for (int tick = 1; tick <= 7 * 3 * 40; ++tick) {
            window.animation->tick();
            QVERIFY(window.animation->tickCount() <= 2);
            // Until the third tick the number is still 0, for the own icon.
            if (tick >= 3)
                QVERIFY(window.animation->frameNumber() >= 1 &&
                        window.animation->frameNumber() <= 7);
        }
    }

    void theTimerTicksByItself() {
        Window window;
        // The macro processes events while it polls, which lets the timer fire. Picture 1 lasts
        // from tick 3 to tick 5, well before the caption returns to its start text at tick 13.
        QTRY_VERIFY_WITH_TIMEOUT(window.animation->frameNumber() == 1, 3000);
        QVERIFY(window.widget.windowTitle() != StartCaption);
    }
};

QTEST_MAIN(TestTitleAnimation)
#include "test_title_animation.moc"
