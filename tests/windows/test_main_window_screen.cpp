#include "preferences.h"
#include "window_fixture.h"

#include <QScreen>
#include <QTest>

// On a screen of 1920 x 1080 pixels at a scale factor of 2 (CTest starts this
// test so), 960 x 540 pixels to the window: the main window fits it at 100 %
// (551 x 517), with room for a window manager's frame in the screen's pixels.
class TestMainWindowScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { fixture.init(); }
    void cleanup() { fixture.cleanup(); }

    void opensAtTheZoomThatFits_data();
    void opensAtTheZoomThatFits();

private:
    WindowFixture fixture;
};

void TestMainWindowScreen::initTestCase() {
    fixture.initTestCase();
    const QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->geometry().size(), QSize(960, 540));
    QCOMPARE(screen->devicePixelRatio(), 2.0);
}

void TestMainWindowScreen::opensAtTheZoomThatFits_data() {
    QTest::addColumn<int>("remembered"); // 0: nothing yet
    QTest::addColumn<int>("zoom");
    QTest::newRow("the first start opens at 100 %") << 0 << 100;
    QTest::newRow("a remembered 200 % opens at 100 %, the largest that fits, and stays remembered")
        << 200 << 100;
    QTest::newRow("a remembered 150 % opens at 100 % too") << 150 << 100;
    QTest::newRow("a remembered 75 % stays 75 %") << 75 << 75;
}

void TestMainWindowScreen::opensAtTheZoomThatFits() {
    QFETCH(int, remembered);
    QFETCH(int, zoom);
    if (remembered)
        fixture.rememberZoom(remembered);
    MainWindow& window = fixture.open();
    QCOMPARE(window.zoom(), zoom);
    const QRect available = window.screen()->availableGeometry();
    QVERIFY2(available.contains(window.frameGeometry()),
             qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                            .arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height())
                            .arg(window.frameGeometry().x())
                            .arg(window.frameGeometry().y())));
    // Its own place would take it off the bottom edge: centred, give or take
    // the room kept for a window manager's frame.
    QVERIFY((window.frameGeometry().center() - available.center()).manhattanLength() <= 20);
    // The choice is the screen's, not the operator's: nothing new remembered.
    QCOMPARE(Preferences().zoom(), remembered ? std::optional<int>(remembered) : std::nullopt);
}

QTEST_MAIN(TestMainWindowScreen)
#include "test_main_window_screen.moc"
