/*
 * Checks how SheetKeyOf() turns a key event into its meaning for a price cell, or into no meaning
 * at all. One table drives one test method: a row gives the platform name, the codes and the text
 * such an event carries there, and the expected result. The method builds a key release from the
 * row and compares. The platform name has to travel with the codes, since the same number stands
 * for different keys on different systems. When a comparison fails, toString() puts both meanings
 * into words for the test log.
 */
#include "key_mapping.h"

#include <QKeyEvent>
#include <QTest>

using Meaning = std::optional<SheetKey>;

// How QCOMPARE shows a meaning when a row fails.
char* toString(const Meaning& meaning) {
    // The empty case comes first because reading *meaning without a value is undefined. The texts
    // are made by qstrdup() since the test library frees them with delete[].
    if (!meaning) {
        return qstrdup("no meaning");
    }
    const int key = static_cast<int>(*meaning);
    // Relies on the digits being the lowest enumerators, with Digit9 the last of them, and on
    // their values being the digits themselves, so that the value 7 prints as "digit 7". An
    // enumerator placed before Digit9 would be printed as a digit too.
    if (key <= static_cast<int>(SheetKey::Digit9)) {
        return qstrdup((QByteArray("digit ") + QByteArray::number(key)).constData());
    }
    switch (*meaning) {
    case SheetKey::DecimalPoint:
        return qstrdup("decimal point");
    case SheetKey::Backspace:
        return qstrdup("Backspace");
    case SheetKey::Delete:
        return qstrdup("Delete");
    case SheetKey::Up:
        return qstrdup("Up");
    case SheetKey::Down:
        return qstrdup("Down");
    case SheetKey::Left:
        return qstrdup("Left");
    case SheetKey::Right:
        return qstrdup("Right");
    // Reached by an enumerator without a case above, so a newly added one shows as "?" until it
    // gets its own text.
    default:
        return qstrdup("?");
    }
}

// Every key the price cells react to, as each platform reports it.
class TestKeyMapping : public QObject {
    Q_OBJECT

private slots:
    void mapsThePhysicalKey_data();
    void mapsThePhysicalKey();
};

void TestKeyMapping::mapsThePhysicalKey_data() {
    QTest::addColumn<QString>("platform");
    // The native scan code; 0 is used for events that carry none.
    QTest::addColumn<int>("scanCode");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    // A keysym on X11 and Wayland, a virtual-key code on Windows. The number 46 shows why the
    // platform matters: as keysym 0x2e it belongs to the full stop, as a Windows code to Delete.
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Meaning>("expected");

    // Held as int because the values streamed into a row must have exactly the type of their
    // column; the bare Qt enumerators would not match. The int(...) casts in the rows are there
    // for the same reason.
    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    const int shift = Qt::ShiftModifier;
    // The results are typed Meaning rather than SheetKey, again to match their column.
    const auto digit = [](int d) { return Meaning(DigitKey(d)); };
    const Meaning point = SheetKey::DecimalPoint;
    const Meaning backspace = SheetKey::Backspace;
    const Meaning del = SheetKey::Delete;
    const Meaning up = SheetKey::Up;
    const Meaning down = SheetKey::Down;
    const Meaning left = SheetKey::Left;
    const Meaning right = SheetKey::Right;
    // An empty optional, expected wherever the key means nothing to the cells.
    const Meaning nothing;
    const int cyrillicBe = 0x0411; // Qt's key for "б": the capital letter's code
    const int cyrillicYu = 0x042e; // "ю"

    // X11: key code (evdev + 8) and keysym.
    QTest::newRow("X11 digit 1 of the main block")
        << "xcb" << 10 << int(Qt::Key_1) << none << 0x31 << "1" << digit(1);
    // The digit row runs from 1 to 9 and then to 0. Key code 10 is the key "1" and 17 the key "8",
    // so code minus 9 gives the digit, but code 19 would give 10 and has to become 0.
    QTest::newRow("X11 digit 0 of the main block")
        << "xcb" << 19 << int(Qt::Key_0) << none << 0x30 << "0" << digit(0);
    // Shift turns both the Qt key and the keysym into the asterisk. Just the key code, 17, still
    // tells that this is the key of the 8 (17 - 9 = 8).
    QTest::newRow("X11 shift with digit 8 is still 8")
        << "xcb" << 17 << int(Qt::Key_Asterisk) << shift << 0x2a << "*" << digit(8);
    QTest::newRow("X11 comma key")
        << "xcb" << 59 << int(Qt::Key_Comma) << none << 0x2c << "," << point;
    // The Qt key and the keysym name the letter here, not the position. Key code 59, the same as
    // in the row above, is what makes it the comma key; a mapping by character would find no
    // decimal point.
    QTest::newRow("X11 comma key on the Russian layout (б)")
        << "xcb" << 59 << cyrillicBe << none << 0x6c2 << "б" << point;
    QTest::newRow("X11 full-stop key")
        << "xcb" << 60 << int(Qt::Key_Period) << none << 0x2e << "." << point;
    QTest::newRow("X11 full-stop key on the Russian layout (ю)")
        << "xcb" << 60 << cyrillicYu << none << 0x6c0 << "ю" << point;
    // The third of three neighbouring keys, codes 59, 60 and 61, that are all taken as the decimal
    // point whatever the layout prints on them.
    QTest::newRow("X11 key right of the full stop")
        << "xcb" << 61 << int(Qt::Key_Slash) << none << 0x2f << "/" << point;
    QTest::newRow("X11 key right of the full stop on the Russian layout (.)")
        << "xcb" << 61 << int(Qt::Key_Period) << none << 0x2e << "." << point;
    QTest::newRow("X11 Backspace")
        << "xcb" << 22 << int(Qt::Key_Backspace) << none << 0xff08 << "\b" << backspace;
    QTest::newRow("X11 Delete") << "xcb" << 119 << int(Qt::Key_Delete) << none << 0xffff << "\x7f"
                                << del;
    QTest::newRow("X11 Up") << "xcb" << 111 << int(Qt::Key_Up) << none << 0xff52 << "" << up;
    QTest::newRow("X11 Left") << "xcb" << 113 << int(Qt::Key_Left) << none << 0xff51 << "" << left;
    QTest::newRow("X11 Right") << "xcb" << 114 << int(Qt::Key_Right) << none << 0xff53 << ""
                               << right;
    QTest::newRow("X11 Down") << "xcb" << 116 << int(Qt::Key_Down) << none << 0xff54 << "" << down;
    // With NumLock the keypad keysyms count up from 0xffb0, so 0xffb0 is digit 0 and 0xffb9 in the
    // next row is digit 9. The key codes 90 and 81 follow no such order.
    QTest::newRow("X11 keypad 0 with NumLock")
        << "xcb" << 90 << int(Qt::Key_0) << keypad << 0xffb0 << "0" << digit(0);
    QTest::newRow("X11 keypad 9 with NumLock")
        << "xcb" << 81 << int(Qt::Key_9) << keypad << 0xffb9 << "9" << digit(9);
    // Key code 91 appears three times for X11: with this keysym, with the one of the keypad comma,
    // and with the one of Delete. The first two are the decimal point and the third is not, so the
    // code alone cannot decide for the keypad.
    QTest::newRow("X11 keypad decimal point")
        << "xcb" << 91 << int(Qt::Key_Period) << keypad << 0xffae << "." << point;
    QTest::newRow("X11 keypad comma of the Russian layout")
        << "xcb" << 91 << int(Qt::Key_Comma) << keypad << 0xffac << "," << point;
    // The key is the one that types 1 with NumLock on. Reading a digit off its position would be
    // wrong here, as End has no meaning in the cells.
    QTest::newRow("X11 keypad 1 without NumLock is End, no digit")
        << "xcb" << 87 << int(Qt::Key_End) << keypad << 0xff9c << "" << nothing;
    // The keypad arrow has a keysym of its own, 0xff97, where the separate Up key sends 0xff52;
    // both must give Up.
    QTest::newRow("X11 keypad 8 without NumLock is Up")
        << "xcb" << 80 << int(Qt::Key_Up) << keypad << 0xff97 << "" << up;
    QTest::newRow("X11 keypad point without NumLock is Delete")
        << "xcb" << 91 << int(Qt::Key_Delete) << keypad << 0xff9f << "" << del;
    QTest::newRow("X11 letter A is no key of the cells")
        << "xcb" << 38 << int(Qt::Key_A) << none << 0x61 << "a" << nothing;
    QTest::newRow("X11 Return is no key of the cells")
        << "xcb" << 36 << int(Qt::Key_Return) << none << 0xff0d << "\r" << nothing;
    QTest::newRow("X11 Escape is no key of the cells")
        << "xcb" << 9 << int(Qt::Key_Escape) << none << 0xff1b << "\x1b" << nothing;
    QTest::newRow("X11 Tab is no key of the cells")
        << "xcb" << 23 << int(Qt::Key_Tab) << none << 0xff09 << "\t" << nothing;
    QTest::newRow("X11 Shift alone")
        << "xcb" << 50 << int(Qt::Key_Shift) << shift << 0xffe1 << "" << nothing;
    // Scan code and virtual key are both 0, as in an event made by a program rather than a
    // keyboard. The Qt key is then all there is to go by, even on a platform that normally reads
    // native codes.
    QTest::newRow("X11 event without native codes falls back on the Qt key")
        << "xcb" << 0 << int(Qt::Key_3) << none << 0 << "3" << digit(3);

    // Wayland: the same XKB key code and keysym as X11, from the compositor's
    // keymap, whichever QtWayland plugin runs. QtWayland 6.4 sets no keypad
    // modifier on keypad keys.
    QTest::newRow("Wayland digit 1 of the main block")
        << "wayland" << 10 << int(Qt::Key_1) << none << 0x31 << "1" << digit(1);
    // Code 14 is the 5 here (14 - 9 = 5), while a Windows row below has 14 as the scan code of
    // Backspace.
    QTest::newRow("Wayland digit 5 of the main block")
        << "wayland" << 14 << int(Qt::Key_5) << none << 0x35 << "5" << digit(5);
    QTest::newRow("Wayland digit 0 of the main block")
        << "wayland" << 19 << int(Qt::Key_0) << none << 0x30 << "0" << digit(0);
    QTest::newRow("Wayland shift with digit 8 is still 8")
        << "wayland" << 17 << int(Qt::Key_Asterisk) << shift << 0x2a << "*" << digit(8);
    // Qt has no digit key to report for "№", so it passes the character's code, 0x2116. Key code
    // 12 still gives 12 - 9 = 3.
    QTest::newRow("Wayland shift with digit 3 on the Russian layout (№) is still 3")
        << "wayland" << 12 << 0x2116 << shift << 0x6b0 << "№" << digit(3);
    QTest::newRow("Wayland comma key")
        << "wayland" << 59 << int(Qt::Key_Comma) << none << 0x2c << "," << point;
    QTest::newRow("Wayland comma key on the Russian layout (б)")
        << "wayland" << 59 << cyrillicBe << none << 0x6c2 << "б" << point;
    // Against the row above the keysym moves from 0x6c2 to 0x6e2, the capital letter, while the Qt
    // key stays the same, because Qt names a letter key by its capital with or without Shift.
    QTest::newRow("Wayland shift with the comma key on the Russian layout (Б)")
        << "wayland" << 59 << cyrillicBe << shift << 0x6e2 << "Б" << point;
    QTest::newRow("Wayland full-stop key")
        << "wayland" << 60 << int(Qt::Key_Period) << none << 0x2e << "." << point;
    QTest::newRow("Wayland full-stop key on the Russian layout (ю)")
        << "wayland" << 60 << cyrillicYu << none << 0x6c0 << "ю" << point;
    QTest::newRow("Wayland key right of the full stop")
        << "wayland" << 61 << int(Qt::Key_Slash) << none << 0x2f << "/" << point;
    QTest::newRow("Wayland key right of the full stop on the Russian layout (.)")
        << "wayland" << 61 << int(Qt::Key_Period) << none << 0x2e << "." << point;
    QTest::newRow("Wayland shift with the key right of the full stop on the Russian layout (,)")
        << "wayland" << 61 << int(Qt::Key_Comma) << shift << 0x2c << "," << point;
    QTest::newRow("Wayland Backspace")
        << "wayland" << 22 << int(Qt::Key_Backspace) << none << 0xff08 << "\b" << backspace;
    QTest::newRow("Wayland Delete")
        << "wayland" << 119 << int(Qt::Key_Delete) << none << 0xffff << "\x7f" << del;
    QTest::newRow("Wayland Up") << "wayland" << 111 << int(Qt::Key_Up) << none << 0xff52 << ""
                                << up;
    QTest::newRow("Wayland Down") << "wayland" << 116 << int(Qt::Key_Down) << none << 0xff54 << ""
                                  << down;
    QTest::newRow("Wayland Left") << "wayland" << 113 << int(Qt::Key_Left) << none << 0xff51 << ""
                                  << left;
    QTest::newRow("Wayland Right")
        << "wayland" << 114 << int(Qt::Key_Right) << none << 0xff53 << "" << right;
    // These keypad rows carry no keypad modifier, unlike the X11 ones. The mapping therefore
    // cannot wait for that flag and has to recognise the keypad by its keysyms: 0xffb0 is 0,
    // 0xffb5 is 5 and 0xffb9 is 9.
    QTest::newRow("Wayland keypad 0 with NumLock")
        << "wayland" << 90 << int(Qt::Key_0) << none << 0xffb0 << "0" << digit(0);
    QTest::newRow("Wayland keypad 5 with NumLock")
        << "wayland" << 84 << int(Qt::Key_5) << none << 0xffb5 << "5" << digit(5);
    QTest::newRow("Wayland keypad 9 with NumLock")
        << "wayland" << 81 << int(Qt::Key_9) << none << 0xffb9 << "9" << digit(9);
    QTest::newRow("Wayland keypad decimal point")
        << "wayland" << 91 << int(Qt::Key_Period) << none << 0xffae << "." << point;
    QTest::newRow("Wayland keypad comma of the Russian layout")
        << "wayland" << 91 << int(Qt::Key_Comma) << none << 0xffac << "," << point;
    QTest::newRow("Wayland keypad 8 without NumLock is Up")
        << "wayland" << 80 << int(Qt::Key_Up) << none << 0xff97 << "" << up;
    QTest::newRow("Wayland keypad 2 without NumLock is Down")
        << "wayland" << 88 << int(Qt::Key_Down) << none << 0xff99 << "" << down;
    QTest::newRow("Wayland keypad 4 without NumLock is Left")
        << "wayland" << 83 << int(Qt::Key_Left) << none << 0xff96 << "" << left;
    QTest::newRow("Wayland keypad 6 without NumLock is Right")
        << "wayland" << 85 << int(Qt::Key_Right) << none << 0xff98 << "" << right;
    QTest::newRow("Wayland keypad point without NumLock is Delete")
        << "wayland" << 91 << int(Qt::Key_Delete) << none << 0xff9f << "" << del;
    QTest::newRow("Wayland keypad 1 without NumLock is End, no digit")
        << "wayland" << 87 << int(Qt::Key_End) << none << 0xff9c << "" << nothing;
    // The same key code, 90, as keypad 0 with NumLock, which must give digit 0. The keysym 0xff9e
    // and the Insert key tell the two apart.
    QTest::newRow("Wayland keypad 0 without NumLock is Insert, no digit")
        << "wayland" << 90 << int(Qt::Key_Insert) << none << 0xff9e << "" << nothing;
    QTest::newRow("Wayland letter A is no key of the cells")
        << "wayland" << 38 << int(Qt::Key_A) << none << 0x61 << "a" << nothing;
    // Here too the Qt key is the capital letter's code, 0x0424. Together with the Latin "a" on the
    // same key code, 38, it shows that a letter key stays without meaning on either layout.
    QTest::newRow("Wayland letter ф of the Russian layout is no key of the cells")
        << "wayland" << 38 << 0x0424 << none << 0x6c6 << "ф" << nothing;
    QTest::newRow("Wayland Return is no key of the cells")
        << "wayland" << 36 << int(Qt::Key_Return) << none << 0xff0d << "\r" << nothing;
    QTest::newRow("Wayland keypad Enter is no key of the cells")
        << "wayland" << 104 << int(Qt::Key_Enter) << none << 0xff8d << "\r" << nothing;
    QTest::newRow("Wayland Escape is no key of the cells")
        << "wayland" << 9 << int(Qt::Key_Escape) << none << 0xff1b << "\x1b" << nothing;
    QTest::newRow("Wayland Tab is no key of the cells")
        << "wayland" << 23 << int(Qt::Key_Tab) << none << 0xff09 << "\t" << nothing;
    QTest::newRow("Wayland Shift alone")
        << "wayland" << 50 << int(Qt::Key_Shift) << shift << 0xffe1 << "" << nothing;
    // Platform names that merely begin with "wayland" must be read like "wayland" itself. The
    // letter rows test this, as "б" and "ю" become the point through the key code and not through
    // the Qt key.
    QTest::newRow("wayland-egl comma key on the Russian layout (б)")
        << "wayland-egl" << 59 << cyrillicBe << none << 0x6c2 << "б" << point;
    QTest::newRow("wayland-xcomposite-glx full-stop key on the Russian layout (ю)")
        << "wayland-xcomposite-glx" << 60 << cyrillicYu << none << 0x6c0 << "ю" << point;
    QTest::newRow("Wayland event without native codes falls back on the Qt key")
        << "wayland" << 0 << int(Qt::Key_3) << none << 0 << "3" << digit(3);

    // Windows hands over the virtual-key code, which names the position for
    // these keys on every layout.
    QTest::newRow("Windows digit 1")
        << "windows" << 2 << int(Qt::Key_1) << none << 0x31 << "1" << digit(1);
    QTest::newRow("Windows digit 0")
        << "windows" << 11 << int(Qt::Key_0) << none << 0x30 << "0" << digit(0);
    QTest::newRow("Windows comma key")
        << "windows" << 51 << int(Qt::Key_Comma) << none << 188 << "," << point;
    // Code 188 is the same as in the row before although the character is now "б"; the scan code
    // 51 and the Qt key are not needed to find the point.
    QTest::newRow("Windows comma key on the Russian layout (б)")
        << "windows" << 51 << cyrillicBe << none << 188 << "б" << point;
    QTest::newRow("Windows full-stop key on the Russian layout (ю)")
        << "windows" << 52 << cyrillicYu << none << 190 << "ю" << point;
    QTest::newRow("Windows key right of the full stop on the Russian layout (.)")
        << "windows" << 53 << int(Qt::Key_Period) << none << 191 << "." << point;
    QTest::newRow("Windows keypad decimal point")
        << "windows" << 83 << int(Qt::Key_Period) << keypad << 110 << "." << point;
    // The keypad digits count up from virtual key 96: 101 - 96 = 5 and 105 - 96 = 9 in the next
    // rows.
    QTest::newRow("Windows keypad 0")
        << "windows" << 82 << int(Qt::Key_0) << keypad << 96 << "0" << digit(0);
    QTest::newRow("Windows keypad 5")
        << "windows" << 76 << int(Qt::Key_5) << keypad << 101 << "5" << digit(5);
    QTest::newRow("Windows keypad 9")
        << "windows" << 73 << int(Qt::Key_9) << keypad << 105 << "9" << digit(9);
    // Virtual key 38 is shared with the separate Up key below. Their scan codes differ by 0x100
    // (72 is 0x48, against 0x148), but both must give Up.
    QTest::newRow("Windows keypad 8 without NumLock is Up")
        << "windows" << 72 << int(Qt::Key_Up) << keypad << 38 << "" << up;
    QTest::newRow("Windows Backspace")
        << "windows" << 14 << int(Qt::Key_Backspace) << none << 8 << "\b" << backspace;
    // 0x153 is 0x100 + 83, and 83 is the scan code of the keypad's decimal key above. A mapping
    // that dropped the high part would confuse Delete with the point. The text is empty here,
    // where X11 sends "\x7f", so the text cannot identify the key either.
    QTest::newRow("Windows Delete")
        << "windows" << 0x153 << int(Qt::Key_Delete) << none << 46 << "" << del;
    QTest::newRow("Windows Left") << "windows" << 0x14b << int(Qt::Key_Left) << none << 37 << ""
                                  << left;
    QTest::newRow("Windows Up") << "windows" << 0x148 << int(Qt::Key_Up) << none << 38 << "" << up;
    QTest::newRow("Windows Right")
        << "windows" << 0x14d << int(Qt::Key_Right) << none << 39 << "" << right;
    QTest::newRow("Windows Down") << "windows" << 0x150 << int(Qt::Key_Down) << none << 40 << ""
                                  << down;
    QTest::newRow("Windows letter A is no key of the cells")
        << "windows" << 30 << int(Qt::Key_A) << none << 65 << "a" << nothing;
    QTest::newRow("Windows Return is no key of the cells")
        << "windows" << 28 << int(Qt::Key_Return) << none << 13 << "\r" << nothing;
    QTest::newRow("Windows Escape is no key of the cells")
        << "windows" << 1 << int(Qt::Key_Escape) << none << 27 << "\x1b" << nothing;
    QTest::newRow("Windows Tab is no key of the cells")
        << "windows" << 15 << int(Qt::Key_Tab) << none << 9 << "\t" << nothing;
    QTest::newRow("Windows event without native codes falls back on the Qt key")
        << "windows" << 0 << int(Qt::Key_3) << none << 0 << "3" << digit(3);

    // No native codes: the Qt key.
    QTest::newRow("Qt digit 7") << "offscreen" << 0 << int(Qt::Key_7) << none << 0 << "7"
                                << digit(7);
    // The keypad modifier makes no difference when the Qt key decides: the row before has the same
    // key without it and the same result.
    QTest::newRow("Qt keypad digit 7")
        << "offscreen" << 0 << int(Qt::Key_7) << keypad << 0 << "7" << digit(7);
    QTest::newRow("Qt full stop") << "offscreen" << 0 << int(Qt::Key_Period) << none << 0 << "."
                                  << point;
    QTest::newRow("Qt keypad full stop")
        << "offscreen" << 0 << int(Qt::Key_Period) << keypad << 0 << "." << point;
    QTest::newRow("Qt comma") << "offscreen" << 0 << int(Qt::Key_Comma) << none << 0 << ","
                              << point;
    // The slash counts as the decimal point here as well, in line with key code 61 on X11 and
    // Wayland and virtual key 191 on Windows.
    QTest::newRow("Qt slash") << "offscreen" << 0 << int(Qt::Key_Slash) << none << 0 << "/"
                              << point;
    QTest::newRow("Qt Backspace") << "offscreen" << 0 << int(Qt::Key_Backspace) << none << 0 << "\b"
                                  << backspace;
    QTest::newRow("Qt Delete") << "offscreen" << 0 << int(Qt::Key_Delete) << none << 0 << "" << del;
    QTest::newRow("Qt Left") << "offscreen" << 0 << int(Qt::Key_Left) << none << 0 << "" << left;
    QTest::newRow("Qt Down") << "offscreen" << 0 << int(Qt::Key_Down) << none << 0 << "" << down;
    QTest::newRow("Qt letter") << "offscreen" << 0 << int(Qt::Key_A) << none << 0 << "a" << nothing;
    QTest::newRow("Qt Return") << "offscreen" << 0 << int(Qt::Key_Return) << none << 0 << "\r"
                               << nothing;
    QTest::newRow("Qt Escape") << "offscreen" << 0 << int(Qt::Key_Escape) << none << 0 << "\x1b"
                               << nothing;
    QTest::newRow("Qt Tab") << "offscreen" << 0 << int(Qt::Key_Tab) << none << 0 << "\t" << nothing;
    // Codes that mean the decimal point under "xcb" and "wayland" are ignored for a platform whose
    // codes are not known. What remains is the Qt key of "б", which means nothing.
    QTest::newRow("offscreen reads the Qt key even with native codes")
        << "offscreen" << 59 << cyrillicBe << none << 0x6c2 << "б" << nothing;
}

void TestKeyMapping::mapsThePhysicalKey() {
    QFETCH(QString, platform);
    QFETCH(int, scanCode);
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(int, virtualKey);
    QFETCH(QString, text);
    QFETCH(Meaning, expected);

    // A release, since it is on the release that the cells act. The native modifiers are left at
    // 0, so Shift reaches the mapping only through the Qt modifiers and its effect on the key and
    // the keysym.
    const QKeyEvent event(QEvent::KeyRelease, qtKey, Qt::KeyboardModifiers(modifiers),
                          quint32(scanCode), quint32(virtualKey), 0, text);
    QCOMPARE(SheetKeyOf(event, platform), expected);
}

// Key events can be built without a window system, so a core application will do, and the rows for
// all platforms run on any one of them.
QTEST_GUILESS_MAIN(TestKeyMapping)
#include "test_key_mapping.moc"
