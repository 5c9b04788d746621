/*
 * Feeds byte strings to ReadCsv and checks what the returned variant holds: a CsvTable with the
 * rows and the format used, or a QString with the reason for refusing the input. One price list,
 * kept with "|" between its cells, is written out in several separators, encodings and line ends
 * and must read back as the same rows. The table-driven tests come in pairs: Qt Test runs the slot
 * ending in _data first, then the slot of the same name once for each row it added. Expected rows
 * carry the 1-based line of the input they start on.
 */
#include "csv_reader.h"
#include "price_fixtures.h"

#include <QStringDecoder>
#include <QTest>

// addColumn and QFETCH find a column's type through Qt's meta-type system, so the types used as
// columns below are declared to it.
Q_DECLARE_METATYPE(TextEncoding)
Q_DECLARE_METATYPE(CsvSeparator)
Q_DECLARE_METATYPE(SourceRows)
Q_DECLARE_METATYPE(CsvFormat)

namespace {

// A list with a title line, Cyrillic text and a decimal comma in the price.
const QString PriceList = QStringLiteral("Прайс-лист на 12.05.2026\n"
                                         "Наименование|Цена|Группа\n"
                                         "Процессор Intel Core i5-12400F|95,50|Процессоры\n"
                                         "Жёсткий диск WD Blue 1 ТБ|41|Накопители\n");

// Must stay in step with PriceList line by line. The title row has a single cell because rows are
// not padded to the width of the table, and the price stands without quotes whatever the separator
// was.
const SourceRows PriceListRows = {
    {1, {QStringLiteral("Прайс-лист на 12.05.2026")}},
    {2, {QStringLiteral("Наименование"), QStringLiteral("Цена"), QStringLiteral("Группа")}},
    {3,
     {QStringLiteral("Процессор Intel Core i5-12400F"), QStringLiteral("95,50"),
      QStringLiteral("Процессоры")}},
    {4,
     {QStringLiteral("Жёсткий диск WD Blue 1 ТБ"), QStringLiteral("41"),
      QStringLiteral("Накопители")}},
};

// A value other than Comma and Tab, Detect included, gives a semicolon.
QChar SeparatorChar(CsvSeparator separator) {
    return separator == CsvSeparator::Comma ? u',' : separator == CsvSeparator::Tab ? u'\t' : u';';
}

// The price list's text with its separator; the decimal comma of a
// comma-separated file is quoted, as a spreadsheet saves it.
QString WithSeparator(CsvSeparator separator) {
    QString text = PriceList;
    if (separator == CsvSeparator::Comma)
        text.replace(QStringLiteral("95,50"), QStringLiteral("\"95,50\""));
    return text.replace(u'|', SeparatorChar(separator));
}

// A refusal gives an empty list, so the caller's comparison fails where std::get would throw.
SourceRows RowsOf(const std::variant<CsvTable, QString>& read) {
    return std::holds_alternative<CsvTable>(read) ? std::get<CsvTable>(read).rows : SourceRows();
}

} // namespace

class TestCsvReader : public QObject {
    Q_OBJECT

private slots:
    void detectsEncodingAndSeparator_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<CsvSeparator>("separator");

        // Three separators in four byte forms make twelve rows; the separator's name in each keeps
        // the row names distinct.
        for (const CsvSeparator separator :
             {CsvSeparator::Semicolon, CsvSeparator::Comma, CsvSeparator::Tab}) {
            const QString text = WithSeparator(separator);
            const char* name = separator == CsvSeparator::Semicolon ? "semicolons"
                               : separator == CsvSeparator::Comma   ? "commas"
                                                                    : "tabs";
            QTest::addRow("UTF-8 with %s", name)
                << text.toUtf8() << TextEncoding::Utf8 << separator;
            // The mark must not reach the first cell, which is expected to begin with the title
            // text.
            QTest::addRow("UTF-8 with a byte order mark and %s", name)
                << "\xEF\xBB\xBF" + text.toUtf8() << TextEncoding::Utf8 << separator;
            QTest::addRow("Windows-1251 with %s", name)
                << Cp1251(text) << TextEncoding::Windows1251 << separator;
            // CR LF has to count as one line end: counted as two, the rows would be numbered 1, 3,
            // 5 and 7 instead of 1 to 4.
            QTest::addRow("Windows-1251 with %s and CR LF line ends", name)
                << Cp1251(QString(text).replace(u'\n', QStringLiteral("\r\n")))
                << TextEncoding::Windows1251 << separator;
        }
    }

    void detectsEncodingAndSeparator() {
        QFETCH(QByteArray, bytes);
        QFETCH(TextEncoding, encoding);
        QFETCH(CsvSeparator, separator);

        // Without a format argument both the encoding and the separator are detected, and
        // table.format tells what was found.
        const auto read = ReadCsv(bytes);
        QVERIFY(std::holds_alternative<CsvTable>(read));
        const CsvTable& table = std::get<CsvTable>(read);
        QCOMPARE(table.rows, PriceListRows);
        QCOMPARE(table.format.encoding, encoding);
        QCOMPARE(table.format.separator, separator);
    }

    // Capitals before a no-break space or "№" are whole UTF-8 sequences too.
    void windows1251WithSomeUtf8LookalikesIsDetected() {
        // In Windows-1251 "М" is 0xCC and the no-break space 0xA0, which together form a valid
        // two-byte UTF-8 sequence. Pairs of letters such as "На" do not, so a few valid sequences
        // must not decide for UTF-8.
        const QString text = QStringLiteral("Наименование;Цена\nКабель ОМ\u00a0№3;5\n");
        const auto read = ReadCsv(Cp1251(text));
        QVERIFY(std::holds_alternative<CsvTable>(read));
        QCOMPARE(std::get<CsvTable>(read).format.encoding, TextEncoding::Windows1251);
        QCOMPARE(std::get<CsvTable>(read).rows[1].cells[0], QStringLiteral("Кабель ОМ\u00a0№3"));
    }

    void separatorInsideUnquotedTextDoesNotMisleadDetection() {
        // Commas in the model names vary from line to line; the semicolons do not.
        const QByteArray bytes = "Наименование;Цена\n"
                                 "Монитор 24, IPS, 75 Гц;120\n"
                                 "Мышь;5\n"
                                 "Клавиатура, USB;12,5\n";
        // Both characters occur four times in total, so a plain count cannot decide. By line there
        // are 0, 2, 0 and 2 commas but one semicolon in each.
        const auto read = ReadCsv(bytes);
        QVERIFY(std::holds_alternative<CsvTable>(read));
        QCOMPARE(std::get<CsvTable>(read).format.separator, CsvSeparator::Semicolon);
        QCOMPARE(std::get<CsvTable>(read).rows[1].cells,
                 QStringList({QStringLiteral("Монитор 24, IPS, 75 Гц"), QStringLiteral("120")}));
    }

    void theCallerCanForceEncodingAndSeparator() {
        // Valid UTF-8 that the caller says is Windows-1251 is read as such.
        const QByteArray bytes = QStringLiteral("Цена,Наименование\n1;2,Мышь\n").toUtf8();
        const auto read = ReadCsv(bytes, {TextEncoding::Windows1251, CsvSeparator::Comma});
        QVERIFY(std::holds_alternative<CsvTable>(read));
        const CsvTable& table = std::get<CsvTable>(read);
        QCOMPARE(table.format, CsvFormat({TextEncoding::Windows1251, CsvSeparator::Comma}));
        // The four letters are eight bytes in UTF-8, and Windows-1251 makes one character of each
        // byte. The garbled text expected here is therefore computed, not typed in.
        QStringDecoder cp1251("windows-1251");
        QCOMPARE(table.rows[0].cells[0], cp1251.decode(QStringLiteral("Цена").toUtf8()));
        // A semicolon is plain text once the comma is forced.
        QCOMPARE(table.rows[1].cells[0], QStringLiteral("1;2"));
    }

    void quotedFields_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<SourceRows>("rows");

        QTest::newRow("doubled quotes stand for one")
            << QByteArray("\"Кабель \"\"Bitronix\"\"\";5\n")
            << SourceRows{{1, {QStringLiteral("Кабель \"Bitronix\""), QStringLiteral("5")}}};
        QTest::newRow("a separator inside quotes is text")
            << QByteArray("\"Мышь; USB\";5\n")
            << SourceRows{{1, {QStringLiteral("Мышь; USB"), QStringLiteral("5")}}};
        QTest::newRow("a line break inside quotes is text and counts as a line")
            << QByteArray("\"Монитор\n24\"\"\";120\nМышь;5\n")
            << SourceRows{{1, {QStringLiteral("Монитор\n24\""), QStringLiteral("120")}},
                          {3, {QStringLiteral("Мышь"), QStringLiteral("5")}}};
        QTest::newRow("CR LF inside quotes is one line break")
            << QByteArray("\"a\r\nb\";1\r\nc;2\r\n")
            << SourceRows{{1, {QStringLiteral("a\nb"), QStringLiteral("1")}},
                          {3, {QStringLiteral("c"), QStringLiteral("2")}}};
        // A quote is special only where it begins a field.
        QTest::newRow("a quote inside unquoted text is a character")
            << QByteArray("Монитор 17\";120\n")
            << SourceRows{{1, {QStringLiteral("Монитор 17\""), QStringLiteral("120")}}};
        QTest::newRow("text after a closing quote is kept")
            << QByteArray("\"abc\"def;1\n")
            << SourceRows{{1, {QStringLiteral("abcdef"), QStringLiteral("1")}}};
        QTest::newRow("blank lines are left out and the next keep their numbers")
            << QByteArray("a;1\n\n;;\n  ; \nb;2\n")
            << SourceRows{{1, {QStringLiteral("a"), QStringLiteral("1")}},
                          {5, {QStringLiteral("b"), QStringLiteral("2")}}};
        QTest::newRow("a last line without a line end is read")
            << QByteArray("a;1\nb;2")
            << SourceRows{{1, {QStringLiteral("a"), QStringLiteral("1")}},
                          {2, {QStringLiteral("b"), QStringLiteral("2")}}};
        QTest::newRow("a CR alone ends a line")
            << QByteArray("a;1\rb;2\r")
            << SourceRows{{1, {QStringLiteral("a"), QStringLiteral("1")}},
                          {2, {QStringLiteral("b"), QStringLiteral("2")}}};
        // Three separators make four fields. A null and an empty QString compare equal, so the
        // quoted empty field matches QString() too.
        QTest::newRow("empty fields keep their places")
            << QByteArray(";a;;\"\"\n")
            << SourceRows{{1, {QString(), QStringLiteral("a"), QString(), QString()}}};
    }

    void quotedFields() {
        QFETCH(QByteArray, bytes);
        QFETCH(SourceRows, rows);

        // The separator is fixed so that these short samples test the quoting rules alone; the
        // encoding is still detected.
        const auto read = ReadCsv(bytes, {TextEncoding::Detect, CsvSeparator::Semicolon});
        QVERIFY(std::holds_alternative<CsvTable>(read));
        QCOMPARE(RowsOf(read), rows);
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<CsvFormat>("format");
        QTest::addColumn<QString>("reason");

        QTest::newRow("a quote left open is named by the line it opens on")
            << QByteArray("Наименование;Цена\nМышь;5\n\"Клавиатура;7\nМонитор;120\n") << CsvFormat{}
            << QStringLiteral("строка 3: кавычка не закрыта до конца файла");
        QTest::newRow("a quote opened after a quoted line break")
            << QByteArray("\"a\nb\";1\n\"c;2\n") << CsvFormat{}
            << QStringLiteral("строка 3: кавычка не закрыта до конца файла");
        // A chosen encoding is binding: the reader refuses and names the other encoding instead of
        // switching to it.
        QTest::newRow("Windows-1251 bytes when UTF-8 was chosen")
            << Cp1251(QStringLiteral("Наименование;Цена\n"))
            << CsvFormat{TextEncoding::Utf8, CsvSeparator::Detect}
            << QStringLiteral("файл не в кодировке UTF-8: выберите кодировку Windows-1251");
        const QString damaged = QStringLiteral(
            "строка %1: текст не в кодировке UTF-8, в которой написан остальной файл: "
            "файл повреждён или в нём смешаны кодировки");
        // 0xFF can't occur in UTF-8. One such byte must not tip detection to Windows-1251, which
        // would read the file as garbled text.
        QTest::newRow("a broken byte in UTF-8, the encoding detected")
            << QByteArray("Наименование;Цена\nМышь\xFF;5\n") << CsvFormat{} << damaged.arg(2);
        QTest::newRow("a Windows-1251 word in UTF-8")
            << QByteArray("Наименование;Цена\nМышь;5\n") + Cp1251(QStringLiteral("Кабель;7\n"))
            << CsvFormat{} << damaged.arg(3);
        QTest::newRow("a UTF-8 letter cut off at the end, behind a byte order mark")
            << QByteArray("\xEF\xBB\xBFНаименование;Цена\nМышь;5").chopped(3) + "\xD0"
            << CsvFormat{} << damaged.arg(2);
    }

    void refusals() {
        QFETCH(QByteArray, bytes);
        QFETCH(CsvFormat, format);
        QFETCH(QString, reason);

        const auto read = ReadCsv(bytes, format);
        QVERIFY(std::holds_alternative<QString>(read));
        QCOMPARE(std::get<QString>(read), reason);
    }

    void cellsPastTheLastColumnAreNotRead() {
        // The last separator is followed by one more empty field, so the line has MaxColumns + 41
        // of them. The excess is dropped and the row is kept.
        const QByteArray line = QByteArray("x;").repeated(MaxColumns + 40) + "\n";
        const SourceRows rows = RowsOf(ReadCsv(line));
        // QCOMPARE leaves the test on a mismatch, so rows[0] is not reached when the list is
        // empty.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].cells.size(), MaxColumns);
    }
};

// Runs with a QCoreApplication, so no display is needed. The class has Q_OBJECT in a .cpp, which
// is why its .moc is included after it.
QTEST_GUILESS_MAIN(TestCsvReader)
#include "test_csv_reader.moc"
