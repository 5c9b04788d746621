/*
 * Checks that an XLSX book given as bytes is read into numbered rows of text, or refused with an
 * exact reason in Russian. Most tests build a book in memory or through a fixture file, pass it to
 * ReadFirstSheet, and compare either the rows or the text that ReasonOf takes from the result. The
 * refusal tests include inputs that are small when packed but huge when read, where memory and
 * time count as well as the answer. The zip bomb test has to stay first, because it measures the
 * growth of the process's peak memory.
 */
#include "price_fixtures.h"
#include "xlsx_reader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Needed for the SourceRows column of readsHandWrittenParts_data, which travels in a QVariant.
Q_DECLARE_METATYPE(SourceRows)

namespace {

// Serves both as the name of the entry put in the archive and as the part name expected in the
// reasons, so the two cannot drift apart.
const QString SheetPart = QStringLiteral("xl/worksheets/sheet1.xml");

// The highest resident memory of the process so far, in bytes.
qint64 PeakMemory() {
    // This file exists on Linux; where it cannot be opened the result is -1.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The kernel gives the figure in kB. From "VmHWM:   51200 kB" the label is cut off, the
        // first word 51200 is taken, and 51200 * 1024 gives 52428800 bytes.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong() * 1024;
    }
    // Reached when the status has no such line.
    return -1;
}

// A billion laughs: each entity ten of the one before.
QByteArray EntityBomb(const QByteArray& root, const QByteArray& content) {
    QByteArray declarations = "<!ENTITY lol0 \"lol\">";
    // Level 1 stands for ten "lol", level 2 for a hundred, and level 9 for 10^9 of them, about 3
    // GB of text from a declaration of well under a kilobyte.
    for (int level = 1; level <= 9; ++level) {
        declarations += "<!ENTITY lol" + QByteArray::number(level) + " \"";
        for (int i = 0; i < 10; ++i)
            declarations += "&lol" + QByteArray::number(level - 1) + ";";
        declarations += "\">";
    }
    // The declaration is put in front of the content, so the content must not bring an XML
    // declaration of its own. Its root element should be the one named by root.
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE " + root + " [" + declarations + "]>\n" + content;
}

// The bomb is the string at index 0, the one that CellsSheet refers to.
const QByteArray SharedStringsBomb =
    EntityBomb("sst", "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                      "<si><t>&lol9;</t></si></sst>");

// Type "s" makes the 0 an index into the shared strings rather than a number, so the cell's text
// has to come from that part.
const QByteArray CellsSheet = SheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>");

// A refusal by open() is passed on unchanged, so callers need not know whether opening or reading
// failed. front() relies on open() having refused a book without sheets.
std::variant<SourceRows, QString> ReadFirstSheet(const QByteArray& bytes) {
    auto book = XlsxBook::open(bytes);
    if (const QString* reason = std::get_if<QString>(&book))
        return *reason;
    const XlsxBook& opened = std::get<XlsxBook>(book);
    return opened.readSheet(opened.sheetNames().front());
}

// An empty string means that the rows were read, so a test expecting a refusal fails when the book
// is accepted.
QString ReasonOf(const std::variant<SourceRows, QString>& read) {
    return std::holds_alternative<QString>(read) ? std::get<QString>(read) : QString();
}

} // namespace

// Qt Test runs the slots in the order of their declaration and on one object, so the temporary
// folder is shared by all tests and removed when the object is destroyed.
class TestXlsxReader : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    // Tests share the folder, so each book needs a file name of its own.
    QString bookPath(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

private slots:
    // A failure here makes Qt Test skip the remaining tests, which could not write their books.
    void initTestCase() { QVERIFY(folder_.isValid()); }

    // First, while the process has not yet grown: the peak memory then shows
    // what reading the bomb costs.
    void refusesAZipBombWithoutFillingTheMemory_data() {
        QTest::addColumn<bool>("declaredSizeLies");

        // An honest size lets the reader refuse before unpacking. The second case declares a small
        // one, so the limit must also hold for the bytes that really come out.
        QTest::newRow("declaring its size") << false;
        QTest::newRow("declaring a small size") << true;
    }

    void refusesAZipBombWithoutFillingTheMemory() {
        QFETCH(bool, declaredSizeLies);

        // 120 MB of empty rows, a valid sheet that no parser error stops early.
        constexpr qint64 Rows = 10'000'000;
        // The repeated row has 12 characters, so 10,000,000 of them make 120,000,000 bytes, above
        // the 100 MB limit named in the expected reason.
        const RepeatedEntry sheet{SheetPart,
                                  "<worksheet xmlns=\"http://schemas.openxmlformats.org/"
                                  "spreadsheetml/2006/main\"><sheetData>",
                                  "<row r=\"7\"/>", Rows, "</sheetData></worksheet>"};
        QByteArray bomb = ZipWithRepeatedEntry(BookPartsWithoutSheet(false), sheet);
        // Shows that the packed size gives no warning: the archive stays under 1 MB.
        QVERIFY(bomb.size() < 1024 * 1024);
        if (declaredSizeLies)
            bomb = WithDeclaredSize(bomb, SheetPart, 5000);
        // Taken after the bomb is built, so the cost of building it is not charged to the reader.
        // The peak does not fall again, so the later difference is what reading added to it.
        const qint64 before = PeakMemory();
        const QString reason = ReasonOf(ReadFirstSheet(bomb));
        QVERIFY2(reason.contains(QStringLiteral("распаковывается больше чем в 100 МБ")),
                 qPrintable(reason));
        // The bound is 64 MiB, about half of the unpacked sheet, so a reader holding all 120 MB at
        // once would be expected to exceed it.
        QVERIFY(PeakMemory() - before < 64 * 1024 * 1024);
    }

    // Each would take minutes if a token cut by every chunk's end were scanned
    // again from its start: the test's timeout shows it.
    void refusesATokenOfMegabytesInLinearTime_data() {
        // The filler goes between head and tail. The head ends with a token just opened and the
        // tail begins by closing it.
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<bool>("declaredSizeLies");

        const QByteArray sheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/"
                                 "spreadsheetml/2006/main\"><sheetData>";
        const QByteArray end = "</sheetData></worksheet>";
        // + binds tighter than <<, so this line streams three values: the sheet's start with the
        // comment's opening, the comment's closing with the sheet's end, and the flag.
        QTest::newRow("a comment") << sheet + "<!--"
                                   << "-->" + end << false;
        // With a false size in the archive the bound on a single token must still apply.
        QTest::newRow("a comment, its size understated") << sheet + "<!--"
                                                         << "-->" + end << true;
        QTest::newRow("a processing instruction") << sheet + "<?x "
                                                  << "?>" + end << false;
        // The start tag is not complete until its closing quote and bracket arrive, so here the
        // whole tag is the long token.
        QTest::newRow("an attribute") << sheet + "<row r=\"1\" x=\""
                                      << "\"/>" + end << false;
        QTest::newRow("a cell's text") << sheet + "<row><c t=\"inlineStr\"><is><t>"
                                       << "</t></is></c></row>" + end << false;
        // Inside CDATA the text runs on to "]]>", a different end from that of the plain cell text
        // above.
        QTest::newRow("a character data section") << sheet + "<row><c><is><t><![CDATA["
                                                  << "]]></t></is></c></row>" + end << false;
    }

    void refusesATokenOfMegabytesInLinearTime() {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, tail);
        QFETCH(bool, declaredSizeLies);

        // 99 * 1024 blocks of 1024 bytes make 99 MiB, just under the size limit tested above, so
        // the refusal has to come from the bound on text without markup.
        const RepeatedEntry sheet{SheetPart, head, QByteArray(1024, 'x'), 99 * 1024, tail};
        QByteArray book = ZipWithRepeatedEntry(BookPartsWithoutSheet(false), sheet);
        QVERIFY(book.size() < 1024 * 1024);
        if (declaredSizeLies)
            book = WithDeclaredSize(book, SheetPart, 5000);
        const QString reason = ReasonOf(ReadFirstSheet(book));
        // All the kinds of token share one reason, so the bound counts the bytes between markup
        // whatever they belong to.
        QVERIFY2(reason.contains(QStringLiteral("больше 4 МБ текста без разметки")),
                 qPrintable(reason));
    }

    // Under the bound a long text is read whole, though no chunk holds it.
    void readsATextOfMegabytes() {
        // 3 MiB lies below the 4 MB bound, so this is the accepted side of the test above.
        const QByteArray text(3 * 1024 * 1024, 'x');
        const auto read = ReadFirstSheet(BookWithSheetXml(
            SheetXml("<row r=\"2\"><c t=\"inlineStr\"><is><t>" + text + "</t></is></c></row>")));
        // Must come before std::get, which throws if the variant holds a reason; this way the
        // reason is printed instead.
        QVERIFY2(std::holds_alternative<SourceRows>(read), qPrintable(ReasonOf(read)));
        // The row keeps its own number 2 although it is the first in the sheet, and the cell
        // without a reference lands in the first column.
        QCOMPARE(std::get<SourceRows>(read), SourceRows({{2, {QString::fromLatin1(text)}}}));
    }

    void readsABookOfSeveralSheets() {
        const QString path = bookPath("several.xlsx");
        {
            // The fixture counts rows and columns from 0, while SourceRows numbers rows from 1:
            // text(4, 3, ...) is expected as the fourth value of row 5. The block ends the
            // fixture's life before the file is read.
            XlsxFixture book(path);
            book.addSheet(QStringLiteral("Обложка"));
            book.text(0, 0, QStringLiteral("ТОО «Альфа»"));
            book.addSheet(QStringLiteral("Прайс"));
            // The arguments are first row, first column, last row, last column. This range is one
            // row by four columns, so the title is expected four times in row 1.
            book.merge(0, 0, 0, 3, QStringLiteral("Прайс-лист ТОО «Альфа»"));
            // A range going down: the heading is expected in both row 3 and row 4, so a two-line
            // table head can be read line by line.
            book.merge(2, 0, 3, 0, QStringLiteral("Наименование"));
            book.text(2, 1, QStringLiteral("Артикул"));
            book.merge(2, 2, 2, 3, QStringLiteral("Цена"));
            book.text(3, 2, QStringLiteral("у.е."));
            book.text(3, 3, QStringLiteral("тенге"));
            book.richText(4, 0, {QStringLiteral("Процессор "), QStringLiteral("Intel Core i5")});
            book.number(4, 1, 12400);
            // Numbers come back as text with a dot, here "150.5", while the price typed as text in
            // the next cell keeps its space and comma.
            book.number(4, 2, 150.5);
            book.text(4, 3, QStringLiteral("72 240,00"));
            book.text(6, 0, QStringLiteral("Мышь"));
            book.text(6, 1, QStringLiteral("M90"));
            book.number(6, 2, 5);
            // Columns 3 and 4 are left unset in this row, so two empty strings must hold the place
            // before this value.
            book.text(6, 5, QStringLiteral("новинка"));
            QVERIFY(book.close());
        }
        const auto opened = XlsxBook::open(FileBytes(path));
        QVERIFY(std::holds_alternative<XlsxBook>(opened));
        const XlsxBook& book = std::get<XlsxBook>(opened);
        QCOMPARE(book.sheetNames(), QStringList({"Обложка", "Прайс"}));

        const auto read = book.readSheet(QStringLiteral("Прайс"));
        QVERIFY(std::holds_alternative<SourceRows>(read));
        const QString title = QStringLiteral("Прайс-лист ТОО «Альфа»");
        // Rows 2 and 6 hold nothing and are absent, yet later rows keep their true numbers. Within
        // a row, gaps become empty strings and the row ends at its last filled cell.
        const SourceRows expected = {
            {1, {title, title, title, title}},
            {3, {"Наименование", "Артикул", "Цена", "Цена"}},
            {4, {"Наименование", "", "у.е.", "тенге"}},
            {5, {"Процессор Intel Core i5", "12400", "150.5", "72 240,00"}},
            {7, {"Мышь", "M90", "5", "", "", "новинка"}},
        };
        QCOMPARE(std::get<SourceRows>(read), expected);

        // The first sheet is read after the second, so one opened book must serve several reads in
        // any order, with nothing carried over from the sheet before.
        const auto cover = book.readSheet(QStringLiteral("Обложка"));
        QVERIFY(std::holds_alternative<SourceRows>(cover));
        QCOMPARE(std::get<SourceRows>(cover), SourceRows({{1, {"ТОО «Альфа»"}}}));
    }

    void readsInlineStrings() {
        const QString path = bookPath("inline.xlsx");
        {
            XlsxFixture book(path, true);
            book.addSheet(QStringLiteral("Лист1"));
            book.row(0, {QStringLiteral("Наименование"), QStringLiteral("Цена")});
            book.text(2, 0, QStringLiteral("Видеокарта MSI GeForce RTX 4060"));
            book.number(2, 1, 310);
            QVERIFY(book.close());
        }
        QVERIFY(FileBytes(path).size() > 0);
        // The fixture's row 2 becomes number 3, and the empty row between leaves no entry.
        const SourceRows expected = {{1, {"Наименование", "Цена"}},
                                     {3, {"Видеокарта MSI GeForce RTX 4060", "310"}}};
        const auto read = ReadFirstSheet(FileBytes(path));
        QVERIFY2(std::holds_alternative<SourceRows>(read), qPrintable(ReasonOf(read)));
        QCOMPARE(std::get<SourceRows>(read), expected);
    }

    // What other writers do and libxlsxwriter does not.
    void readsHandWrittenParts_data() {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QByteArray>("sharedStrings");
        QTest::addColumn<SourceRows>("rows");

        // The first row is taken as 1 and its second cell as column B. The row after r="5" becomes
        // 6, and B5 alone leaves an empty string for column A.
        QTest::newRow("cells and rows without references follow the one before")
            << SheetXml("<row><c t=\"inlineStr\"><is><t>a</t></is></c><c><v>1</v></c></row>"
                        "<row r=\"5\"><c r=\"B5\"><v>2</v></c></row><row><c><v>3</v></c></row>")
            << QByteArray() << SourceRows{{1, {"a", "1"}}, {5, {"", "2"}}, {6, {"3"}}};
        // The two runs give one string whose trailing space is kept, and the text inside rPh is
        // dropped.
        QTest::newRow("rich text runs are joined and phonetic hints left out")
            << CellsSheet
            << QByteArray(
                   "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                   "<si><r><t>Видео</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">"
                   "карта </t></r><rPh sb=\"0\" eb=\"1\"><t>ビデオ</t></rPh></si></sst>")
            << SourceRows{{1, {"Видеокарта "}}};
        // A2 gives the formula's stored result and not the formula, and the boolean stays "1".
        // Index 7 is past the single shared string, so C2 is empty without failing the sheet, and
        // D2 still finds "x".
        QTest::newRow("formula strings, booleans and an index past the strings")
            << SheetXml("<row r=\"2\"><c r=\"A2\" t=\"str\"><f>A1</f><v>итог</v></c>"
                        "<c r=\"B2\" t=\"b\"><v>1</v></c><c r=\"C2\" t=\"s\"><v>7</v></c>"
                        "<c r=\"D2\" t=\"s\"><v>0</v></c></row>")
            << QByteArray("<sst><si><t>x</t></si></sst>")
            << SourceRows{{2, {"итог", "1", "", "x"}}};
        // XFD is column 16384. Reading it would pad the row with thousands of empty strings for
        // one stray cell.
        QTest::newRow("a cell far to the right is not read")
            << SheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"XFD1\"><v>2</v></c></row>")
            << QByteArray() << SourceRows{{1, {"1"}}};
        // A cell holding just a space counts as empty, but "0" is a value, so row 3 stays with two
        // empty strings before it.
        QTest::newRow("rows with only empty cells are left out")
            << SheetXml(
                   "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t> </t></is></c></row>"
                   "<row r=\"2\"><c r=\"B2\"/></row><row r=\"3\"><c r=\"C3\"><v>0</v></c></row>")
            << QByteArray() << SourceRows{{3, {"", "", "0"}}};
        // The range spans a million rows, but rows 1 and 3 alone exist and get the text. Making a
        // row for each line of the range would let one short tag produce a million rows.
        QTest::newRow("a merged range fills only rows that hold something")
            << SheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>m</t></is></c></row>"
                        "<row r=\"3\"><c r=\"C3\"><v>1</v></c></row>",
                        "<mergeCells><mergeCell ref=\"A1:B1000000\"/></mergeCells>")
            << QByteArray() << SourceRows{{1, {"m", "m"}}, {3, {"m", "m", "1"}}};
    }

    void readsHandWrittenParts() {
        QFETCH(QByteArray, sheet);
        QFETCH(QByteArray, sharedStrings);
        QFETCH(SourceRows, rows);

        // A null shared strings argument is used by the cases whose cells do not refer to that
        // part.
        const auto read = ReadFirstSheet(BookWithSheetXml(sheet, sharedStrings));
        QVERIFY2(std::holds_alternative<SourceRows>(read), qPrintable(ReasonOf(read)));
        QCOMPARE(std::get<SourceRows>(read), rows);
    }

    void refusesWhatIsNoUsableBook_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");

        QTest::newRow("CSV bytes are no zip")
            << QByteArray("Наименование;Цена\nМышь;5\n")
            << QStringLiteral("файл не является книгой XLSX: это не zip-архив");
        // Twenty bytes end inside the first entry's 30-byte header, long before the directory at
        // the archive's end, so starting like a zip is not enough.
        QTest::newRow("a zip cut short")
            << ZipOf({{"a.txt", "text"}}).left(20)
            << QStringLiteral("файл не является книгой XLSX: это не zip-архив");
        QTest::newRow("a zip without a workbook")
            << ZipOf({{"readme.txt", "Прайс-лист"}})
            << QStringLiteral("файл не является книгой XLSX: в архиве нет xl/workbook.xml");
        QTest::newRow("a workbook without sheets")
            << ZipOf({{"xl/workbook.xml", "<workbook><sheets/></workbook>"},
                      {"xl/_rels/workbook.xml.rels", "<Relationships/>"}})
            << QStringLiteral("в книге XLSX нет ни одного листа");
        // rId9 is not among the relationships, so the sheet leads to no part. It does not count as
        // a sheet, and the reason is the same as for an empty list.
        QTest::newRow("a workbook whose sheet has no relationship")
            << ZipOf({{"xl/workbook.xml",
                       "<workbook xmlns:r=\"r\"><sheets><sheet name=\"a\" r:id=\"rId9\"/></sheets>"
                       "</workbook>"},
                      {"xl/_rels/workbook.xml.rels", "<Relationships/>"}})
            << QStringLiteral("в книге XLSX нет ни одного листа");
        // The workbook still names the sheet here, so the reason can give both the sheet's name
        // and the part that was looked for.
        QTest::newRow("a sheet part that is missing")
            << ZipOf(BookPartsWithoutSheet(false))
            << QStringLiteral("лист «Лист1» не читается: в архиве нет части «%1»").arg(SheetPart);
        // A sheet without rows is a refusal, not a success with an empty SourceRows.
        QTest::newRow("a sheet with no rows")
            << BookWithSheetXml(SheetXml(QByteArray())) << QStringLiteral("лист «Лист1» пуст");
        // This DOCTYPE declares no entities at all: its presence is enough for the refusal.
        QTest::newRow("a document type in the workbook")
            << ZipOf({{"xl/workbook.xml", "<!DOCTYPE workbook><workbook/>"},
                      {"xl/_rels/workbook.xml.rels", "<Relationships/>"}})
            << QStringLiteral("книга XLSX повреждена: часть «xl/workbook.xml» объявляет тип "
                              "документа (DOCTYPE), которого в книге XLSX не бывает");
        // Damage in a part shared by the sheets is reported for the whole book, while the next
        // case, with the bomb in the sheet's own part, names the sheet.
        QTest::newRow("an entity bomb in the shared strings")
            << BookWithSheetXml(CellsSheet, SharedStringsBomb)
            << QStringLiteral("книга XLSX повреждена: часть «xl/sharedStrings.xml» объявляет тип "
                              "документа (DOCTYPE), которого в книге XLSX не бывает");
        QTest::newRow("an entity bomb in the sheet")
            << BookWithSheetXml(EntityBomb("worksheet",
                                           "<worksheet><sheetData><row><c t=\"inlineStr\">"
                                           "<is><t>&lol9;</t></is></c></row>"
                                           "</sheetData></worksheet>"))
            << QStringLiteral("лист «Лист1» не читается: часть «%1» объявляет тип документа "
                              "(DOCTYPE), которого в книге XLSX не бывает")
                   .arg(SheetPart);
        // Each tag present is whole and just the closing ones are lacking, so the reason says that
        // the part breaks off and gives no line.
        QTest::newRow("a sheet cut short")
            << BookWithSheetXml("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v>")
            << QStringLiteral("лист «Лист1» не читается: часть «%1» повреждена: она обрывается")
                   .arg(SheetPart);
    }

    void refusesWhatIsNoUsableBook() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);

        // The whole reason is compared, so a change of wording in the reader has to be made here
        // too.
        QCOMPARE(ReasonOf(ReadFirstSheet(bytes)), reason);
    }

    void refusesBrokenXmlWithItsLine() {
        const QString reason = ReasonOf(
            ReadFirstSheet(BookWithSheetXml("<worksheet>\n<sheetData>\n<row></c></worksheet>")));
        QVERIFY2(
            reason.startsWith(QStringLiteral("лист «Лист1» не читается: часть «%1» повреждена: "
                                             "строка 3: ")
                                  .arg(SheetPart)),
            qPrintable(reason));
    }

    void refusesASheetTheBookDoesNotHave() {
        // The book itself opens; the unknown name is refused by readSheet, with a reason rather
        // than empty rows.
        const auto opened = XlsxBook::open(BookWithSheetXml(CellsSheet));
        QVERIFY(std::holds_alternative<XlsxBook>(opened));
        const auto read = std::get<XlsxBook>(opened).readSheet(QStringLiteral("Лист2"));
        QCOMPARE(ReasonOf(read), QStringLiteral("в книге нет листа «Лист2»"));
    }
};

// No GUI is needed for reading books, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestXlsxReader)
#include "test_xlsx_reader.moc"
