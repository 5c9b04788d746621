/*
 * Checks the conversion between Qt strings and Windows-1251 bytes, from chosen texts to bytes and
 * from all 256 byte values to text and back.
 */
#include "windows_1251.h"

#include <QTest>

class TestWindows1251 : public QObject {
    Q_OBJECT

private slots:
    void encode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("Cyrillic letters take one byte each")
            << QStringLiteral("Курс") << QByteArray("\xCA\xF3\xF0\xF1");
        QTest::newRow("the small letter yo has its own byte")
            << QStringLiteral("ё") << QByteArray("\xB8");
        QTest::newRow("the euro sign has its own byte")
            << QStringLiteral("€") << QByteArray("\x88");
        QTest::newRow("a Latin letter the code page lacks becomes a question mark")
            << QStringLiteral("Müller") << QByteArray("M?ller");
        // The character takes two UTF-16 units in the string but must yield one question mark, not
        // two.
        QTest::newRow("a character beyond 16 bits becomes one question mark")
            << QStringLiteral("a😀b") << QByteArray("a?b");
        QTest::newRow("a lone surrogate becomes a question mark")
            << (QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")) << QByteArray("a?b");
        // The pair is not composed into й first: и keeps its byte E8 and the accent is replaced
        // separately.
        QTest::newRow("a combining accent becomes its own question mark")
            << QStringLiteral("и\u0306") << QByteArray("\xE8?");
        QTest::newRow("a control character of the text stays as it is")
            << QStringLiteral("\x1A\t") << QByteArray("\x1A\t");
    }
    void encode() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(EncodeWindows1251(text), bytes);
        // CharacterCount must agree with the encoder, so the emoji row counts 3 although its
        // string has 4 units.
        QCOMPARE(CharacterCount(text), bytes.size());
    }

    // The round trip needs a distinct character for each byte, including 98, which the code page
    // leaves unassigned.
    void everyByteComesBackAsItWas() {
        QByteArray all(256, Qt::Uninitialized);
        for (int byte = 0; byte < 256; ++byte)
            all[byte] = static_cast<char>(byte);
        const QString text = DecodeWindows1251(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(EncodeWindows1251(text), all);
    }
};

QTEST_GUILESS_MAIN(TestWindows1251)
#include "test_windows_1251.moc"
