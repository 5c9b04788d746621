#include "key_mapping.h"

#include <QKeyEvent>
#include <QTest>

// Every key the price cells react to, as each platform reports it.
class TestKeyMapping : public QObject {
    Q_OBJECT

private slots:
    void mapsThePhysicalKey_data();
    void mapsThePhysicalKey();
};

void TestKeyMapping::mapsThePhysicalKey_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("scanCode");
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<int>("expected");

    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    const int shift = Qt::ShiftModifier;
    // X11: key code (evdev + 8) and keysym.
    QTest::newRow("X11 digit 1 of the main block")
        << "xcb" << int(Qt::Key_1) << none << 10 << 0x31 << 49;
    QTest::newRow("X11 digit 0 of the main block")
        << "xcb" << int(Qt::Key_0) << none << 19 << 0x30 << 48;
    QTest::newRow("X11 shift with digit 8 is still 8")
        << "xcb" << int(Qt::Key_Asterisk) << shift << 17 << 0x2a << 56;
    QTest::newRow("X11 comma key") << "xcb" << int(Qt::Key_Comma) << none << 59 << 0x2c << 188;
    QTest::newRow("X11 comma key on the Russian layout (б)")
        << "xcb" << 0x0411 << none << 59 << 0x6c2 << 188;
    QTest::newRow("X11 full-stop key") << "xcb" << int(Qt::Key_Period) << none << 60 << 0x2e << 190;
    QTest::newRow("X11 full-stop key on the Russian layout (ю)")
        << "xcb" << 0x042e << none << 60 << 0x6c0 << 190;
    QTest::newRow("X11 key right of the full stop")
        << "xcb" << int(Qt::Key_Slash) << none << 61 << 0x2f << 191;
    QTest::newRow("X11 key right of the full stop on the Russian layout (.)")
        << "xcb" << int(Qt::Key_Period) << none << 61 << 0x2e << 191;
    QTest::newRow("X11 Backspace") << "xcb" << int(Qt::Key_Backspace) << none << 22 << 0xff08 << 8;
    QTest::newRow("X11 Delete") << "xcb" << int(Qt::Key_Delete) << none << 119 << 0xffff << 46;
    QTest::newRow("X11 Up") << "xcb" << int(Qt::Key_Up) << none << 111 << 0xff52 << 38;
    QTest::newRow("X11 Left") << "xcb" << int(Qt::Key_Left) << none << 113 << 0xff51 << 37;
    QTest::newRow("X11 Right") << "xcb" << int(Qt::Key_Right) << none << 114 << 0xff53 << 39;
    QTest::newRow("X11 Down") << "xcb" << int(Qt::Key_Down) << none << 116 << 0xff54 << 40;
    QTest::newRow("X11 keypad 0 with NumLock")
        << "xcb" << int(Qt::Key_0) << keypad << 90 << 0xffb0 << 96;
    QTest::newRow("X11 keypad 9 with NumLock")
        << "xcb" << int(Qt::Key_9) << keypad << 81 << 0xffb9 << 105;
    QTest::newRow("X11 keypad decimal point")
        << "xcb" << int(Qt::Key_Period) << keypad << 91 << 0xffae << 110;
    QTest::newRow("X11 keypad comma of the Russian layout")
        << "xcb" << int(Qt::Key_Comma) << keypad << 91 << 0xffac << 110;
    QTest::newRow("X11 keypad 1 without NumLock is End, no digit")
        << "xcb" << int(Qt::Key_End) << keypad << 87 << 0xff9c << 0;
    QTest::newRow("X11 keypad 8 without NumLock is Up")
        << "xcb" << int(Qt::Key_Up) << keypad << 80 << 0xff97 << 38;
    QTest::newRow("X11 keypad point without NumLock is Delete")
        << "xcb" << int(Qt::Key_Delete) << keypad << 91 << 0xff9f << 46;
    QTest::newRow("X11 letter A is no key of the cells")
        << "xcb" << int(Qt::Key_A) << none << 38 << 0x61 << 0;
    QTest::newRow("X11 Return is no key of the cells")
        << "xcb" << int(Qt::Key_Return) << none << 36 << 0xff0d << 0;
    QTest::newRow("X11 Shift alone") << "xcb" << int(Qt::Key_Shift) << shift << 50 << 0xffe1 << 0;
    // Windows hands over the virtual-key code itself.
    QTest::newRow("Windows comma key")
        << "windows" << int(Qt::Key_Comma) << none << 51 << 188 << 188;
    QTest::newRow("Windows keypad 5") << "windows" << int(Qt::Key_5) << keypad << 76 << 101 << 101;
    // No native codes: the Qt key.
    QTest::newRow("Qt digit 7") << "offscreen" << int(Qt::Key_7) << none << 0 << 0 << 55;
    QTest::newRow("Qt keypad digit 7") << "offscreen" << int(Qt::Key_7) << keypad << 0 << 0 << 103;
    QTest::newRow("Qt full stop") << "offscreen" << int(Qt::Key_Period) << none << 0 << 0 << 190;
    QTest::newRow("Qt keypad full stop")
        << "offscreen" << int(Qt::Key_Period) << keypad << 0 << 0 << 110;
    QTest::newRow("Qt comma") << "offscreen" << int(Qt::Key_Comma) << none << 0 << 0 << 188;
    QTest::newRow("Qt slash") << "offscreen" << int(Qt::Key_Slash) << none << 0 << 0 << 191;
    QTest::newRow("Qt Backspace") << "offscreen" << int(Qt::Key_Backspace) << none << 0 << 0 << 8;
    QTest::newRow("Qt Delete") << "offscreen" << int(Qt::Key_Delete) << none << 0 << 0 << 46;
    QTest::newRow("Qt Left") << "offscreen" << int(Qt::Key_Left) << none << 0 << 0 << 37;
    QTest::newRow("Qt Down") << "offscreen" << int(Qt::Key_Down) << none << 0 << 0 << 40;
    QTest::newRow("Qt letter") << "offscreen" << int(Qt::Key_A) << none << 0 << 0 << 0;
    QTest::newRow("X11 event without native codes falls back on the Qt key")
        << "xcb" << int(Qt::Key_3) << none << 0 << 0 << 51;
}

void TestKeyMapping::mapsThePhysicalKey() {
    QFETCH(QString, platform);
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(int, scanCode);
    QFETCH(int, virtualKey);
    QFETCH(int, expected);

    const QKeyEvent event(QEvent::KeyRelease, qtKey, Qt::KeyboardModifiers(modifiers),
                          quint32(scanCode), quint32(virtualKey), 0);
    QCOMPARE(VirtualKeyCode(event, platform), expected);
}

QTEST_GUILESS_MAIN(TestKeyMapping)
#include "test_key_mapping.moc"
