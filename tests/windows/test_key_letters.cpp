/*
 * Checks the two overloads of KeyLettersOf, one taking a key event with a platform name and the
 * other a single letter, against pairs of US and Russian letters. Each _data method fills a table,
 * and the test of the same name runs once for each row. An empty optional stands for a key or
 * character that has no pair, and toString() puts either outcome into words for a failed
 * comparison.
 */
#include "key_letters.h"

#include <QKeyEvent>
#include <QTest>

using namespace Qt::StringLiterals;

using Letters = std::optional<KeyLetters>;

// QCOMPARE prints both sides through this overload when they differ, and frees the text with
// delete[]; the result must therefore come from qstrdup.
char* toString(const Letters& letters) {
    if (!letters)
        return qstrdup("no letter key");
    return qstrdup(QString(letters->us + u" "_s + letters->russian).toUtf8().constData());
}

// The letters of a key on the US and the Russian layout, as each platform
// reports the key.
class TestKeyLetters : public QObject {
    Q_OBJECT

private slots:
    void findsTheKeysLetters_data();
    void findsTheKeysLetters();
    void findsTheKeyOfALetter_data();
    void findsTheKeyOfALetter();
};

void TestKeyLetters::findsTheKeysLetters_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("scanCode");
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Letters>("expected");

    // One pair serves rows with different virtual keys: 0x70 and 0x6da both arrive with scan code
    // 33 and must give the same letters.
    const Letters p = KeyLetters{u'p', u'з'};
    const Letters e = KeyLetters{u'\'', u'э'};
    const Letters nothing;
    QTest::newRow("X11 key of P on the US layout") << "xcb" << 33 << 0x70 << "p" << p;
    QTest::newRow("X11 the same key on the Russian layout") << "xcb" << 33 << 0x6da << "з" << p;
    QTest::newRow("X11 key of Э, an apostrophe on the US layout")
        << "xcb" << 48 << 0x27 << "'" << e;
    QTest::newRow("X11 key of Ё") << "xcb" << 49 << 0x6a3 << "ё" << Letters(KeyLetters{u'`', u'ё'});
    QTest::newRow("X11 digit 1 is no letter key") << "xcb" << 10 << 0x31 << "1" << nothing;
    QTest::newRow("X11 key right of the full stop is no letter key")
        << "xcb" << 61 << 0x2e << "." << nothing;
    QTest::newRow("Wayland key of P on the Russian layout") << "wayland" << 33 << 0x6da << "з" << p;
    QTest::newRow("Windows VK_P on the Russian layout") << "windows" << 25 << 0x50 << "з" << p;
    QTest::newRow("Windows VK_OEM_7, the key of Э") << "windows" << 40 << 0xde << "э" << e;
    // Zero in both native columns leaves the text as the one clue to the key.
    QTest::newRow("without native codes, by the letter typed: з")
        << "offscreen" << 0 << 0 << "з" << p;
    QTest::newRow("without native codes, a capital") << "offscreen" << 0 << 0 << "P" << p;
    QTest::newRow("without native codes, no punctuation: the full stop stands elsewhere "
                  "on the Russian layout")
        << "offscreen" << 0 << 0 << "." << nothing;
    QTest::newRow("X11 event without native codes, by the letter") << "xcb" << 0 << 0 << "з" << p;
}

void TestKeyLetters::findsTheKeysLetters() {
    QFETCH(QString, platform);
    QFETCH(int, scanCode);
    QFETCH(int, virtualKey);
    QFETCH(QString, text);
    QFETCH(Letters, expected);
    // Key_unknown keeps Qt's own key code from hinting at the answer.
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, quint32(scanCode),
                          quint32(virtualKey), 0, text);
    QCOMPARE(KeyLettersOf(event, platform), expected);
}

void TestKeyLetters::findsTheKeyOfALetter_data() {
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<Letters>("expected");
    QTest::newRow("a Latin letter") << QChar(u'x') << Letters(KeyLetters{u'x', u'ч'});
    // The pair comes back in small letters even for a capital: Ч gives x and ч.
    QTest::newRow("a Cyrillic capital") << QChar(u'Ч') << Letters(KeyLetters{u'x', u'ч'});
    QTest::newRow("Х, on the key of [") << QChar(u'х') << Letters(KeyLetters{u'[', u'х'});
    QTest::newRow("a question mark") << QChar(u'?') << Letters();
}

void TestKeyLetters::findsTheKeyOfALetter() {
    QFETCH(QChar, letter);
    QFETCH(Letters, expected);
    QCOMPARE(KeyLettersOf(letter), expected);
}

// No display is needed, since the platform is passed in as a plain name.
QTEST_GUILESS_MAIN(TestKeyLetters)
#include "test_key_letters.moc"
