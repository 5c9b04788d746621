/*
 * Checks that reports composed from a price sheet can be found again in a file and read back.
 * Sheets are built up from a start sheet, composed into bytes and indexed into entries holding
 * offset, length and first line; the slices those entries name are then read into texts and
 * problems. For the round trip a sheet is rebuilt from what was read, and the bytes of its second
 * composing are compared with the first. Many inputs are rows of a slot whose name ends in _data,
 * which Qt Test runs before the slot it feeds. The checks on real files share one temporary
 * folder.
 */
#include "file_fixtures.h"
#include "key_entry.h"
#include "report_file.h"
#include "report_reader.h"
#include "totals.h"

#include <QDir>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using enum SheetRow;

// Stores the texts exactly as given, without the conversion between currencies that EnterPrice
// brings, so a caller passes both prices, leading blanks included. A price left out becomes empty
// even if the row had one. The totals are out of date afterwards until the sheet goes through
// Computed.
void SetRow(PriceSheet& sheet, SheetRow row, const QString& model, const QString& ue = {},
            const QString& tenge = {}) {
    sheet.row(row).model = model;
    sheet.row(row).price = {ue, tenge};
}

// The braces fill ReportOptions by position, so the arguments must keep the order of its fields:
// Sections(true, false, true) asks for configuration and quantity without the assembled computer.
// All three have the same type, so the compiler would not notice a changed order.
ReportOptions Sections(bool configuration, bool assembled, bool quantity) {
    const auto box = [](bool on) { return on ? CheckValue::Checked : CheckValue::Unchecked; };
    return {box(configuration), box(assembled), box(quantity)};
}

// Takes a copy, so the caller's sheet keeps its old totals and only the returned one is up to
// date. Call it after the last change to rows, rate or quantity.
PriceSheet Computed(PriceSheet sheet) {
    ComputeTotals(sheet);
    return sheet;
}

// A customer's quote: a few rows filled, two computers.
PriceSheet QuoteSheet(const QString& customer = u"ТОО «Альфа»"_s) {
    // The prices agree with the rate of 150: 45 × 150 = 6750, 120 × 150 = 18000 and 150.5 × 150 =
    // 22575. The quantity is set before the totals are computed, because a change to it afterwards
    // would need another pass through Computed.
    PriceSheet sheet = StartSheet();
    sheet.header = {customer, u"25.01.2004"_s, u"150"_s};
    SetRow(sheet, Case, u"InWin S508"_s, u" 45"_s, u" 6750"_s);
    SetRow(sheet, Processor, u"P4 2.4"_s, u"120"_s, u" 18000"_s);
    SetRow(sheet, Monitor, u"Samsung 753DFX"_s, u" 150.5"_s, u" 22575"_s);
    sheet.quantity = 2;
    return Computed(sheet);
}

// What the sheet takes back from a report: the start sheet, the texts read,
// the sections it holds as the report options, and the totals recomputed.
PriceSheet SheetFromReport(const ReadReport& report) {
    // Whatever the report does not hold stays as in a start sheet, so a section or row that was
    // not read shows up as a difference when the sheet is composed again.
    PriceSheet sheet = StartSheet();
    if (report.sections.configuration)
        sheet.header = report.header;
    for (int row = 0; row < RowCount; ++row) {
        // A row that could not be read has no value; it is skipped and keeps its start texts
        // instead of being emptied.
        const std::optional<ComponentRow>& read = report.rows[row];
        if (!read)
            continue;
        SetCategoryText(sheet, row, read->category); // fixed rows keep their own
        sheet.rows[row].model = read->model;
        sheet.rows[row].price = read->price;
    }
    if (report.quantity)
        sheet.quantity = *report.quantity;
    // Without this the sheet would keep the start sheet's choice of sections, and composing it
    // again could write other sections than the report had.
    sheet.reportOptions = Sections(report.sections.configuration, report.sections.assembled,
                                   report.sections.quantity);
    // The totals printed in the report are not copied. They are worked out anew from the prices,
    // so equal bytes also prove that the printed figures follow from the rows.
    return Computed(sheet);
}

// Keeps the order in which the reader reported the problems; the comparisons in problems() depend
// on it.
QStringList ProblemTexts(const ReadReport& report) {
    QStringList texts;
    for (const ReportProblem& problem : report.problems)
        texts.append(ProblemText(problem));
    return texts;
}

// The encoding is looked up by name, so the Qt build must support it; beyond the Unicode
// encodings, Latin-1 and the system's own, Qt relies on ICU for this.
QString Windows1251Text(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1251");
    // decode() returns a proxy that refers to the decoder and does its work when converted to
    // QString. The declared return type forces that conversion while the local decoder still
    // exists; returning auto would not.
    return decoder.decode(bytes);
}

// The lines of a report, to change one and write it again.
QStringList LinesOf(const QByteArray& report) {
    // Splitting leaves one empty string after the final line end, and the next step drops it:
    // "a\r\n\r\n" gives "a", "", "" and then "a", "". The empty line that follows the end marker
    // therefore stays in the list, and line n of the report is at index n - 1.
    QStringList lines = Windows1251Text(report).split(u"\r\n"_s);
    lines.removeLast();
    return lines;
}
// The inverse of LinesOf: it puts back the final line end that was dropped there, so an unchanged
// list gives the same bytes again.
QByteArray ReportOf(const QStringList& lines) {
    return Cp1251(lines.join(u"\r\n"_s) + u"\r\n"_s);
}

// Works on the argument's own copy. The pair \r\n has the same two bytes in Windows-1251 and
// UTF-8, so this can be applied before or after InUtf8.
QByteArray WithLfLineEnds(QByteArray bytes) {
    return bytes.replace("\r\n", "\n");
}
// The input must still be Windows-1251; bytes already in UTF-8 would be encoded twice. Each
// Russian letter grows from one byte to two, so offsets and lengths have to be taken after the
// conversion.
QByteArray InUtf8(const QByteArray& windows1251) {
    return Windows1251Text(windows1251).toUtf8();
}

// Why a result failed, for the message of a check; empty for a success.
template <typename Value> QByteArray ReasonOf(const std::variant<Value, QString>& result) {
    // get_if gives null when the variant holds a value, where std::get would throw, so this can be
    // called on a success too.
    const QString* reason = std::get_if<QString>(&result);
    return reason ? reason->toUtf8() : QByteArray();
}

// An entry in one line, so that a failed comparison shows what differs.
QString Described(const ReportEntry& entry) {
    // The three numbers fill %1 to %3 first; the texts then go in together through the overload of
    // arg() for several strings, which replaces them in one pass. A customer's name containing
    // something like %5 is therefore not taken for a place marker.
    return u"at %1, %2 bytes, line %3, «%4», «%5», «%6» / «%7»%8"_s.arg(entry.offset)
        .arg(entry.length)
        .arg(entry.firstLine)
        .arg(entry.customer, entry.date, entry.grandTotal.ue, entry.grandTotal.tenge,
             entry.complete ? QString() : u", incomplete"_s);
}
// Keeps the order of the entries, so comparing two lists also checks the order of the index.
QStringList Described(const std::vector<ReportEntry>& entries) {
    QStringList lines;
    for (const ReportEntry& entry : entries)
        lines.append(Described(entry));
    return lines;
}

// A report file put together piece by piece, with the entries its index is to
// give, in file order.
struct ReportFileBuilder {
    QByteArray bytes;
    std::vector<ReportEntry> entries;

    // The bytes are passed apart from the sheet so that a report can be converted, cut or preceded
    // by a note, while the expected customer, date and total still come from the sheet. If a cut
    // removes one of those, the caller must correct the entry, as the torn report in index_data()
    // does.
    ReportFileBuilder& report(const PriceSheet& sheet, const QByteArray& written) {
        ReportEntry entry;
        // Customer, date and grand total are printed in the configuration section; for a report
        // without it the entry keeps its default values.
        if (sheet.reportOptions.configuration == CheckValue::Checked) {
            entry.customer = sheet.header.customer;
            entry.date = sheet.header.date;
            entry.grandTotal = sheet.grandTotal;
        }
        // Offset and first line describe the end of what is there so far, so they must be taken
        // before the new bytes are appended.
        entry.offset = bytes.size();
        entry.length = written.size();
        entry.firstLine = bytes.count('\n') + 1;
        // Looks in the bytes as written, so a report cut before its marker is expected to be
        // listed as incomplete without further help.
        entry.complete = written.contains("--END--");
        entries.push_back(entry);
        bytes += written;
        return *this;
    }
    ReportFileBuilder& report(const PriceSheet& sheet) {
        return report(sheet, ComposeReport(sheet));
    }
    // Adds bytes that belong to no report: no entry is made, but the offset and first line of the
    // next one move on.
    ReportFileBuilder& text(const QByteArray& other) {
        bytes += other;
        return *this;
    }
    // The entries are gathered in file order, while IndexReports lists the last report of the file
    // first, hence the reversed iterators.
    QStringList newestFirst() const {
        return Described(std::vector<ReportEntry>(entries.rbegin(), entries.rend()));
    }
};

// Changes a copy and leaves the totals alone. The choice of sections decides what is printed, so a
// sheet already computed needs no second pass.
PriceSheet WithSections(PriceSheet sheet, ReportOptions sections) {
    sheet.reportOptions = sections;
    return sheet;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a PriceSheet as table data. The macro has to stand at
// global scope, outside any namespace and before the first use of the type in a column.
Q_DECLARE_METATYPE(PriceSheet)

class TestReportReader : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    // Stands outside the private slots on purpose of Qt Test's rules: each private slot there is
    // run as a test or as the data of one, and this is a plain helper called by a data slot.
    void addRoundTripSheets() {
        QTest::addColumn<PriceSheet>("sheet");

        QTest::newRow("a fresh sheet with its totals computed") << Computed(StartSheet());
        QTest::newRow("a customer's quote") << QuoteSheet();

        PriceSheet texts = QuoteSheet(uR"(ИП "Ёлка" \\server\share\ «Ъ»)"_s);
        SetRow(texts, Memory, uR"(Kingston "HyperX" 2x512 \ DDR)"_s, u" 60"_s, u" 9000"_s);
        SetRow(texts, Keyboard, uR"(C:\drivers\ключ\)"_s);
        QTest::newRow("Cyrillic, quotes and backslashes in every text") << Computed(texts);

        // Column widths are 19 for the category, 30 for the model, 7 for у.е. and 10 for тенге, 66
        // in all. Here a model of 30 characters, a price of 7 and one of 10 leave no full stop
        // between them, so the line can be split by position alone.
        PriceSheet wide = QuoteSheet();
        SetRow(wide, HardDisk, u"Seagate Barracuda 7200.7 80 ГБ"_s, u"1234567"_s, u" 185185050"_s);
        SetRow(wide, SecondFree, u"Кабель питания ATX 20-pin, 1 м"_s, u" .01"_s, u" 1.5"_s);
        QTest::newRow("texts as long as their columns run straight into the next")
            << Computed(wide);

        // Up to 24 characters, as keys may leave them: typed on a converted
        // value, ending with a typed point, in the exponent form.
        PriceSheet keyed = StartSheet();
        // This sheet does not go through Computed, so its totals are those left by the key
        // functions. They must equal what SheetFromReport computes, or the bytes will differ.
        EnterPrice(keyed, RowIndex(Processor), Currency::Tenge, u"135220.5");
        ReleaseKey(keyed, {Column::Ue, RowIndex(Processor)}, SheetKey::Digit3);
        EnterPrice(keyed, 8, Currency::Ue, u".0000001");
        EnterPrice(keyed, 17, Currency::Ue, u"1234567.");
        EnterPrice(keyed, 18, Currency::Ue, u"1234.5678901234567890123");
        QTest::newRow("prices wider than their columns, as keys leave them")
            << WithSections(keyed, Sections(true, true, true));

        // The typed price has no leading blank and the у.е. price before it has overflowed its 7
        // characters, so neither a blank nor padding separates the two. The typed price itself, at
        // 9 characters, still fits its column of 10.
        PriceSheet pointed = StartSheet();
        EnterPrice(pointed, 5, Currency::Tenge, u"1851840.5");
        QTest::newRow("a typed тенге price after a converted у.е. price wider than its column")
            << Computed(pointed);

        // Both typed prices have 11 characters, one more than the тенге column, so counting 10
        // back from the end of the line no longer finds where they start.
        PriceSheet unmarked = StartSheet();
        EnterPrice(unmarked, 5, Currency::Tenge, u"1851840.555");
        EnterPrice(unmarked, 21, Currency::Tenge, u"1499999999.");
        QTest::newRow("a typed тенге price wider than its column after a converted у.е. one")
            << Computed(unmarked);

        PriceSheet gaps = StartSheet();
        SetRow(gaps, Motherboard, u"ASUS P4P800"_s, u" 99"_s, u" 14850"_s);
        SetRow(gaps, SoundCard, u"Sound Blaster Live!"_s);
        SetRow(gaps, SurgeProtector, QString(), QString(), u" 700"_s);
        QTest::newRow("empty rows between filled ones, a model without prices, a price alone")
            << Computed(gaps);

        // The rate must be set before the prices are entered, because the other currency is worked
        // out at that moment: 12.5 у.е. at 150.75 is 1884.375 тенге.
        PriceSheet typed = StartSheet();
        typed.header.rate = u"150.75"_s;
        EnterPrice(typed, RowIndex(Processor), Currency::Ue, u"12.5");
        EnterPrice(typed, RowIndex(HardDisk), Currency::Tenge, u"9000");
        EnterPrice(typed, RowIndex(VideoCard), Currency::Ue, u"0.3");
        QTest::newRow("a rate with decimals and prices typed and converted") << Computed(typed);

        // The rate is free text: the тенге prices converted at each rate
        // stay as they were when the rate changes.
        PriceSheet rates = StartSheet();
        // At -150 a price of 12 becomes -1800, and at 1E20 it becomes 1.2E21. 1E400 is beyond the
        // range of a double, whose largest value is about 1.8E308, so that price is infinite. The
        // last rate stays in the header and is printed there.
        const std::array<std::pair<QString, int>, 3> rateRows = {
            {{u"-150"_s, RowIndex(Motherboard)},
             {u"1E20"_s, RowIndex(Processor)},
             {u"1E400"_s, RowIndex(Cooler)}}};
        for (const auto& [rate, row] : rateRows) {
            rates.header.rate = rate;
            EnterPrice(rates, row, Currency::Ue, u"12");
        }
        QTest::newRow("negative, exponent and infinite prices from odd rates") << Computed(rates);

        // Choices are counted from zero, so 3 selects the fourth drive, «Привод DVD-RW».
        // SelectChoice changes the category, which the reader has to recognise among the choices
        // of that row.
        PriceSheet choices = QuoteSheet();
        SelectChoice(choices, RowIndex(OpticalDrive), 3);
        SelectChoice(choices, RowIndex(Printer), 3);
        SelectChoice(choices, RowIndex(PrinterCable), 1);
        SetRow(choices, Printer, u"Epson LX-300"_s, u" 210"_s, u" 31500"_s);
        QTest::newRow("the last choice of every list row") << Computed(choices);

        PriceSheet free = QuoteSheet();
        SetCategoryText(free, RowIndex(FirstFree), u"Джойстик"_s);
        SetCategoryText(free, RowIndex(SecondFree), u"Блок питания 400 Вт"_s);
        SetRow(free, FirstFree, u"Genius F-23"_s, u" 12"_s, u" 1800"_s);
        SetRow(free, SecondFree, u"FSP"_s, u" 30"_s, u" 4500"_s);
        QTest::newRow("free categories, one as long as its column") << Computed(free);

        // The padding is made of full stops too. A model starting with them follows straight on
        // the padding of its category, and only the column position tells which stops belong to
        // the text.
        PriceSheet dots = QuoteSheet();
        SetCategoryText(dots, RowIndex(FirstFree), u"...Прочее"_s);
        SetRow(dots, Cooler, u"Titan...Vanessa L"_s, u" 7"_s, u" 1050"_s);
        SetRow(dots, FloppyDrive, u"...Mitsumi"_s);
        QTest::newRow("full stops at the start and inside texts") << Computed(dots);

        // "Titan..." plus 22 full stops of padding looks the same as "Titan" plus 25. The shorter
        // text comes back, yet the line is unchanged, which is why the round trip compares bytes
        // and not sheets.
        PriceSheet trailing = QuoteSheet();
        SetRow(trailing, Cooler, u"Titan..."_s, u"12."_s, u" 1800"_s);
        QTest::newRow("full stops ending a text within its column merge into the padding")
            << Computed(trailing);

        // Windows-1251 has № and the long dash but no ü, ä or ½. The loss happens at the first
        // composing; the question marks then read back and print as themselves.
        PriceSheet foreign = QuoteSheet(u"Müller 😀"_s);
        SetRow(foreign, Mouse, u"Gerät № 5 — ½"_s);
        QTest::newRow("characters the code page lacks come back as question marks")
            << Computed(foreign);

        // The blanks are part of the texts and have to survive; trimming them while reading would
        // shift the second line of the report.
        PriceSheet date = QuoteSheet();
        date.header.date = u"  25.01.2004 "_s;
        date.header.rate = u" 150.5 "_s;
        QTest::newRow("blanks around the date and the rate") << Computed(date);

        PriceSheet empty = QuoteSheet(QString());
        empty.header.date.clear();
        empty.header.rate.clear();
        QTest::newRow("an empty customer, date and rate") << Computed(empty);

        // Every changed row has exactly one text over its width: a model of 39 characters for 30,
        // a у.е. price of 8 for 7, a тенге price of 11 for 10 and a category of 33 for 19. The
        // other texts of the row then still let the reader find the borders.
        PriceSheet longer = QuoteSheet();
        SetRow(longer, Memory, u"Kingston KVR400X64C3A/512 DDR400 PC3200"_s, u" 80"_s, u" 12000"_s);
        SetRow(longer, VideoCard, u"GeForce FX 5200"_s, u" 1234.56"_s, u" 185184"_s);
        SetRow(longer, Speakers, u"Genius SP-Q06S"_s, u"1.5"_s, u" 18563.1765"_s);
        SetCategoryText(longer, RowIndex(FirstFree), u"Устройство бесперебойного питания"_s);
        SetRow(longer, FirstFree, u"APC"_s, u" 99"_s, u" 14850"_s);
        QTest::newRow("one text of a row longer than its column") << Computed(longer);

        const PriceSheet quote = QuoteSheet();
        QTest::newRow("all three sections") << WithSections(quote, Sections(true, true, true));
        QTest::newRow("configuration and assembled computer")
            << WithSections(quote, Sections(true, true, false));
        QTest::newRow("configuration and quantity")
            << WithSections(quote, Sections(true, false, true));
        // The quantity changes after the quote was computed, so this row needs Computed again,
        // unlike the three before it.
        PriceSheet most = quote;
        most.quantity = MaxQuantity;
        QTest::newRow("99 computers") << Computed(WithSections(most, Sections(true, true, true)));

        // Without the configuration section a report holds no prices: its
        // figures come back only for a sheet that has none.
        PriceSheet unpriced = StartSheet();
        unpriced.quantity = 37;
        unpriced = Computed(unpriced);
        QTest::newRow("assembled computer only")
            << WithSections(unpriced, Sections(false, true, false));
        QTest::newRow("quantity only") << WithSections(unpriced, Sections(false, false, true));
        QTest::newRow("assembled computer and quantity")
            << WithSections(unpriced, Sections(false, true, true));
        QTest::newRow("no section: the end marker alone")
            << WithSections(unpriced, Sections(false, false, false));
    }

private slots:
    void roundTripGivesTheSameBytes_data() { addRoundTripSheets(); }
    void roundTripGivesTheSameBytes() {
        QFETCH(PriceSheet, sheet);
        const QByteArray report = ComposeReport(sheet);
        const ReadReport read = ReadReportBytes(report);
        // Checked before the bytes, so that a failure names the lines that were not understood
        // instead of showing two long byte arrays.
        QVERIFY2(read.problems.empty(), qPrintable(ProblemTexts(read).join(u'\n')));
        QCOMPARE(ComposeReport(SheetFromReport(read)), report);
    }

    void convertedFilesReadAsTheOriginal_data() {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<bool>("lf");

        QTest::newRow("LF line ends") << QByteArray() << false << true;
        QTest::newRow("UTF-8") << QByteArray() << true << false;
        QTest::newRow("UTF-8 with LF line ends") << QByteArray() << true << true;
        QTest::newRow("UTF-8 with a byte-order mark")
            << QByteArray("\xEF\xBB\xBF") << true << false;
    }
    void convertedFilesReadAsTheOriginal() {
        QFETCH(QByteArray, prefix);
        QFETCH(bool, utf8);
        QFETCH(bool, lf);
        // Two different reports share the file, so the second can be found only if the length of
        // the first is counted in the converted bytes.
        const QByteArray older =
            ComposeReport(WithSections(QuoteSheet(), Sections(true, true, true)));
        PriceSheet sheet = QuoteSheet(u"Ёлкин Ю."_s);
        SetCategoryText(sheet, RowIndex(FirstFree), u"Джойстик"_s);
        SetRow(sheet, FirstFree, u"Genius «Ф»"_s, u" 12"_s, u" 1800"_s);
        const QByteArray newer =
            ComposeReport(WithSections(Computed(sheet), Sections(true, false, true)));
        QByteArray file = older + newer;
        // The order matters for the prefix: it is put on last because InUtf8 would decode the
        // three bytes of the mark as Windows-1251 letters.
        if (utf8)
            file = InUtf8(file);
        if (lf)
            file = WithLfLineEnds(file);
        file.prepend(prefix);

        const auto index = IndexReports(file);
        QVERIFY2(std::holds_alternative<std::vector<ReportEntry>>(index),
                 ReasonOf(index).constData());
        const auto& entries = std::get<std::vector<ReportEntry>>(index);
        QCOMPARE(entries.size(), std::size_t(2));
        QCOMPARE(entries[0].customer, u"Ёлкин Ю."_s);
        // The older report starts right after the byte-order mark, at offset 3, or at 0 without
        // one. With the two checks that follow, the entries cover the rest of the file with no gap
        // and no overlap.
        QCOMPARE(entries[1].offset, qint64(prefix.size()));
        QCOMPARE(entries[0].offset, entries[1].offset + entries[1].length);
        QCOMPARE(entries[0].offset + entries[0].length, qint64(file.size()));
        // Listed newest first, to match the entries. These are the bytes before conversion, so the
        // reader must give the same texts whatever the encoding and line ends of the file.
        const QList<QByteArray> originals = {newer, older};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const ReadReport read =
                ReadReportBytes(QByteArrayView(file).sliced(entries[i].offset, entries[i].length),
                                entries[i].firstLine);
            QVERIFY2(read.problems.empty(), qPrintable(ProblemTexts(read).join(u'\n')));
            QCOMPARE(ComposeReport(SheetFromReport(read)), originals[qsizetype(i)]);
        }
    }

    void index_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("entries");

        const PriceSheet alpha = QuoteSheet();
        PriceSheet beta = QuoteSheet(u"Бета"_s);
        beta.header.date = u"26.01.2004"_s;
        SetRow(beta, Cooler, u"Titan"_s, u" 5"_s, u" 750"_s);
        beta = WithSections(Computed(beta), Sections(true, true, true));
        const PriceSheet gamma = WithSections(QuoteSheet(u"Гамма"_s), Sections(true, false, true));
        const PriceSheet none = WithSections(alpha, Sections(false, false, false));
        const PriceSheet quantity = WithSections(alpha, Sections(false, false, true));

        // Entries are described from the builder's own count of bytes and lines, so the expected
        // positions do not depend on the code being checked.
        ReportFileBuilder three;
        three.report(alpha).report(beta).report(gamma);
        QTest::newRow("three reports are listed newest first")
            << three.bytes << three.newestFirst();

        ReportFileBuilder sections;
        sections.report(none).report(quantity).report(alpha).report(none);
        QTest::newRow("reports without the configuration section have no customer")
            << sections.bytes << sections.newestFirst();

        ReportFileBuilder lf;
        lf.report(alpha, WithLfLineEnds(ComposeReport(alpha)))
            .report(beta, WithLfLineEnds(ComposeReport(beta)));
        QTest::newRow("LF line ends") << lf.bytes << lf.newestFirst();

        ReportFileBuilder utf8;
        utf8.report(alpha, InUtf8(ComposeReport(alpha))).report(beta, InUtf8(ComposeReport(beta)));
        QTest::newRow("a file an editor saved in UTF-8") << utf8.bytes << utf8.newestFirst();

        // The two reports differ in encoding, so one decision for the whole file would garble one
        // of the customers; the encoding has to be settled report by report.
        ReportFileBuilder mixed;
        mixed.report(alpha, InUtf8(ComposeReport(alpha))).report(beta);
        QTest::newRow("a report appended in Windows-1251 to a file converted to UTF-8")
            << mixed.bytes << mixed.newestFirst();

        ReportFileBuilder bom;
        bom.text("\xEF\xBB\xBF").report(alpha, InUtf8(ComposeReport(alpha)));
        QTest::newRow("a byte-order mark before the first report")
            << bom.bytes << bom.newestFirst();

        ReportFileBuilder blanks;
        blanks.text("\r\n  \r\n").report(alpha).text("\r\n\t\r\n").report(gamma).text("\r\n");
        QTest::newRow("blank lines around reports belong to none")
            << blanks.bytes << blanks.newestFirst();

        // The note is passed as part of the report's bytes, so the expected entry starts at offset
        // 0 and its length includes the note.
        ReportFileBuilder before;
        before.report(alpha, Cp1251(u"Заметки оператора\r\n"_s) + ComposeReport(alpha))
            .report(beta);
        QTest::newRow("text before the first report belongs to it")
            << before.bytes << before.newestFirst();

        ReportFileBuilder junk;
        junk.report(alpha).report(gamma).text(Cp1251(u"конец смены\r\nитого 3 отчёта"_s));
        QTest::newRow("text after the last end marker without a section is no report")
            << junk.bytes << junk.newestFirst();

        ReportFileBuilder cut;
        // Cut exactly before the end marker, the report still has its total line, so customer,
        // date and total are expected as usual and only the completeness changes.
        const QByteArray gammaBytes = ComposeReport(gamma);
        cut.report(alpha).report(gamma, gammaBytes.first(gammaBytes.indexOf("--END--")));
        QTest::newRow("a report without its end marker at the end is listed as incomplete")
            << cut.bytes << cut.newestFirst();

        ReportFileBuilder torn;
        // The header fits in 300 bytes, but the total line does not: it comes after 24 rows of at
        // least 66 characters. The expected total is therefore emptied by hand.
        torn.report(alpha).report(beta, ComposeReport(beta).first(300));
        torn.entries[1].grandTotal = {};
        QTest::newRow("a report torn inside a line is listed as incomplete")
            << torn.bytes << torn.newestFirst();

        ReportFileBuilder bare;
        // Removes the last line end, that is the empty line after the marker. The marker itself
        // remains, so the entry counts as complete.
        bare.report(alpha).report(gamma, ComposeReport(gamma).chopped(2));
        QTest::newRow("an end marker without its empty line ends the file")
            << bare.bytes << bare.newestFirst();
    }
    void index() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, entries);
        const auto index = IndexReports(file);
        QVERIFY2(std::holds_alternative<std::vector<ReportEntry>>(index),
                 ReasonOf(index).constData());
        QCOMPARE(Described(std::get<std::vector<ReportEntry>>(index)), entries);
    }

    void fileWithoutReports_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");

        QTest::newRow("an empty file") << QByteArray() << u"файл пуст"_s;
        QTest::newRow("blank lines only") << QByteArray("\r\n \r\n\n") << u"в файле нет отчётов"_s;
        QTest::newRow("a letter") << Cp1251(u"Уважаемый покупатель!\r\nЦены на сентябрь.\r\n"_s)
                                  << u"в файле нет отчётов"_s;
        // The length is given because the bytes include zeros, at which a plain string would end.
        // The literal is split after \x7F since the E that follows is a hexadecimal digit and
        // would be read into the escape.
        QTest::newRow("binary bytes") << QByteArray("\x7F"
                                                    "ELF\x02\x01\x01\0\0\0\n\xFF\xD8",
                                                    13)
                                      << u"в файле нет отчётов"_s;
        // The marker counts only when it is a line of its own.
        QTest::newRow("an end marker that is part of a line")
            << QByteArray("see --END--\r\n\r\n") << u"в файле нет отчётов"_s;
        // WriteBom puts the byte-order mark in front of the text, as an editor does when it saves
        // in UTF-16.
        QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        QTest::newRow("a report saved in UTF-16")
            << QByteArray(utf16.encode(Windows1251Text(ComposeReport(QuoteSheet()))))
            << u"файл в кодировке UTF-16: отчёты читаются в Windows-1251 или UTF-8"_s;
    }
    void fileWithoutReports() {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        const auto index = IndexReports(file);
        QVERIFY(std::holds_alternative<QString>(index));
        QCOMPARE(std::get<QString>(index), reason);
    }

    void problems_data() {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<qint64>("firstLine");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<QList<int>>("unreadRows");

        const QByteArray quote = ComposeReport(QuoteSheet());
        const QStringList lines = LinesOf(quote);
        // Takes the line number as the messages give it, counted from 1, and works on a copy, so
        // that the cases do not affect one another.
        const auto changed = [&](int number, const QString& line) {
            QStringList copy = lines;
            copy[number - 1] = line;
            return ReportOf(copy);
        };
        const QString rowFailed = u"не удалось разобрать строку комплектации: "_s;

        // The line holds 19 characters of category and padding and 6 of the model, 25 of the 66 a
        // row has at least.
        QTest::newRow("a torn row line")
            << changed(5, u"Процессор..........P4 2.4"_s) << qint64(1)
            << QStringList{u"строка 5: "_s + rowFailed + u"в ней 25 знаков из 66"_s}
            << QList<int>{RowIndex(Processor)};
        QTest::newRow("lines are numbered from the report's first line in the file")
            << changed(5, u"Процессор..........P4 2.4"_s) << qint64(101)
            << QStringList{u"строка 105: "_s + rowFailed + u"в ней 25 знаков из 66"_s}
            << QList<int>{RowIndex(Processor)};

        // Two neighbouring texts overflow, 33 characters for 19 and 33 for 30, so neither border
        // can be found from the other and the reader must refuse the row instead of guessing.
        PriceSheet bothLong = QuoteSheet();
        SetCategoryText(bothLong, RowIndex(FirstFree), u"Устройство бесперебойного питания"_s);
        SetRow(bothLong, FirstFree, u"APC Back-UPS CS 500 USB/Serial RS"_s, u" 99"_s);
        QTest::newRow("a model too long for its column after a free category too long for its own")
            << ComposeReport(Computed(bothLong)) << qint64(1)
            << QStringList{u"строка 25: "_s + rowFailed +
                           u"текст длиннее своей колонки, и колонки не разделить однозначно"_s}
            << QList<int>{RowIndex(FirstFree)};

        // The model has 32 characters and the price fills its column with no blank in front, so
        // the line reads "x21234567": "x2" with 1234567 and "x" with 21234567 are equally
        // possible.
        PriceSheet digits = QuoteSheet();
        SetRow(digits, HardDisk, u"Seagate Barracuda 7200.7 80GB x2"_s, u"1234567"_s,
               u" 185185050"_s);
        QTest::newRow(
            "a model too long for its column, its last digit as good a start of the price")
            << ComposeReport(Computed(digits)) << qint64(1)
            << QStringList{u"строка 8: "_s + rowFailed +
                           u"текст длиннее своей колонки, и колонки не разделить однозначно"_s}
            << QList<int>{5};

        PriceSheet dotted = QuoteSheet();
        SetRow(dotted, Cooler, u"Titan TTC-D5TB/CU35 для Socket 478..."_s, u" 7"_s, u" 1050"_s);
        QTest::newRow("a text longer than its column that ends with full stops")
            << ComposeReport(Computed(dotted)) << qint64(1)
            << QStringList{u"строка 6: "_s + rowFailed +
                           u"текст длиннее своей колонки или кончается точками, или цена не число"_s}
            << QList<int>{3};

        QTest::newRow("a price that is not a number")
            << changed(5, u"Процессор..........P4 2.4........................12a.... 18000...."_s)
            << qint64(1)
            << QStringList{u"строка 5: "_s + rowFailed +
                           u"текст длиннее своей колонки или кончается точками, или цена не число"_s}
            << QList<int>{RowIndex(Processor)};

        QTest::newRow("a fixed row holding another category")
            << changed(5, u"Кулер..............P4 2.4........................120.... 18000...."_s)
            << qint64(1)
            << QStringList{u"строка 5: "_s + rowFailed + u"ожидалась категория «Процессор»"_s}
            << QList<int>{RowIndex(Processor)};

        QTest::newRow("a list row holding none of its choices")
            << changed(10, PadWithDots(u"Привод BD-ROM"_s, 66)) << qint64(1)
            << QStringList{u"строка 10: "_s + rowFailed +
                           u"ожидалась одна из категорий «Привод CD-ROM», «Привод DVD-ROM», "
                           u"«Привод CD-RW», «Привод DVD-RW»"_s}
            << QList<int>{RowIndex(OpticalDrive)};

        // The label of the rate now appears twice on the line, so there are two places where the
        // date could end.
        PriceSheet rateInDate = QuoteSheet();
        rateInDate.header.date = u"25.01.2004     Курс: 140"_s;
        QTest::newRow("a date that holds the rate's label")
            << ComposeReport(Computed(rateInDate)) << qint64(1)
            << QStringList{u"строка 2: не удалось отделить дату от курса"_s} << QList<int>{};

        QStringList noDate = lines;
        noDate.removeAt(1);
        QTest::newRow("a missing date line")
            << ReportOf(noDate) << qint64(1)
            << QStringList{u"строка 2: нет строки с датой и курсом"_s} << QList<int>{};

        QTest::newRow("a grand-total line with too few full stops")
            << changed(27, QString(lines[26]).replace(u"...."_s, u"..."_s)) << qint64(1)
            << QStringList{u"строка 27: не удалось разобрать строку итогов"_s} << QList<int>{};

        QList<int> lastRows;
        for (int row = RowIndex(Speakers); row < RowCount; ++row)
            lastRows.append(row);
        QTest::newRow("a report cut off among its rows")
            << ReportOf(lines.first(12)) << qint64(1)
            << QStringList{u"строка 13: строк комплектации 10 из 24"_s,
                           u"строка 13: нет строки итогов"_s,
                           u"строка 13: отчёт не закончен: нет строки «--END--»"_s}
            << lastRows;

        QStringList note = lines;
        note.insert(27, u"Примечание: доставка завтра"_s);
        QTest::newRow("a line of no section")
            << ReportOf(note) << qint64(1) << QStringList{u"строка 28: строка не из отчёта"_s}
            << QList<int>{};

        QStringList after = lines;
        after.append(u"лишнее"_s);
        QTest::newRow("a line after the end marker")
            << ReportOf(after) << qint64(1)
            << QStringList{u"строка 30: строка после конца отчёта"_s} << QList<int>{};

        const QByteArray withQuantity =
            ComposeReport(WithSections(QuoteSheet(), Sections(true, false, true)));
        QStringList twice = LinesOf(withQuantity);
        twice.insert(30, u"Количество компьютеров: 5"_s);
        twice.insert(31, u"Сумма в у.е.: "_s);
        QTest::newRow("the quantity section twice, the second cut short")
            << ReportOf(twice) << qint64(1)
            << QStringList{u"строка 31: второй раздел «Количество компьютеров» в одном отчёте"_s,
                           u"строка 33: нет строки «Сумма в тенге: …»"_s}
            << QList<int>{};

        QStringList hundred = LinesOf(withQuantity);
        hundred[27] = u"Количество компьютеров: 100"_s;
        QTest::newRow("a hundred computers")
            << ReportOf(hundred) << qint64(1)
            << QStringList{u"строка 28: число компьютеров «100» не от 1 до 99"_s} << QList<int>{};

        QStringList assembled =
            LinesOf(ComposeReport(WithSections(QuoteSheet(), Sections(false, true, false))));
        assembled.removeAt(3);
        QTest::newRow("a missing line of the assembled computer")
            << ReportOf(assembled) << qint64(1)
            << QStringList{u"строка 4: не удалось разобрать строку «Сканер» раздела «Компьютер в сборе»"_s,
                           u"строка 5: в разделе «Компьютер в сборе» нет строки «ИБП»"_s}
            << QList<int>{};
    }
    void problems() {
        QFETCH(QByteArray, report);
        QFETCH(qint64, firstLine);
        QFETCH(QStringList, problems);
        QFETCH(QList<int>, unreadRows);
        const ReadReport read = ReadReportBytes(report, firstLine);
        QCOMPARE(ProblemTexts(read), problems);
        // Without the configuration section there are no rows to look for, so the check of unread
        // rows would say nothing.
        if (!read.sections.configuration)
            return;
        // Checks both directions: the listed rows must be without a value, and all others must
        // have been read, so one bad line may not spoil its neighbours.
        for (int row = 0; row < RowCount; ++row)
            QCOMPARE(read.rows[row].has_value(), !unreadRows.contains(row));
    }

    void readsTheChosenReportFromItsFile() {
        const QString path = folder_.filePath(u"chosen.txt"_s);
        // Saving adds to what the file already holds, and the check below counts exactly three
        // reports.
        QFile::remove(path);
        const PriceSheet alpha = WithSections(QuoteSheet(), Sections(true, true, true));
        PriceSheet beta = QuoteSheet(u"Бета"_s);
        SetRow(beta, Cooler, u"Titan"_s, u" 5"_s, u" 750"_s);
        beta = Computed(beta);
        for (const PriceSheet& sheet : {alpha, beta, alpha})
            QVERIFY(SaveReport(path, sheet));

        const auto index = IndexReportFile(path);
        QVERIFY2(std::holds_alternative<std::vector<ReportEntry>>(index),
                 ReasonOf(index).constData());
        const auto& entries = std::get<std::vector<ReportEntry>>(index);
        QCOMPARE(entries.size(), std::size_t(3));
        // Newest first, the middle entry is beta in either direction, with a different report on
        // each side. A wrong offset or length would bring in text from a neighbour.
        const auto read = ReadReportFromFile(path, entries[1]);
        QVERIFY2(std::holds_alternative<ReadReport>(read), ReasonOf(read).constData());
        QCOMPARE(ComposeReport(SheetFromReport(std::get<ReadReport>(read))), ComposeReport(beta));
    }

    void fileThatCannotBeRead_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");

        QTest::newRow("a missing file") << u"missing.txt"_s << u"файл не найден"_s;
        QTest::newRow("a folder") << u"."_s << u"это не обычный файл"_s;
        QTest::newRow("an empty file") << u"empty.txt"_s << u"файл пуст"_s;
    }
    void fileThatCannotBeRead() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // Written for each data row, though only one of them reads it. The name "." gives the
        // folder itself, and missing.txt must not be created by any other check here.
        QVERIFY(WriteFileBytes(folder_.filePath(u"empty.txt"_s), {}));
        const QString path = QDir(folder_.path()).filePath(name);
        const auto index = IndexReportFile(path);
        QVERIFY(std::holds_alternative<QString>(index));
        QCOMPARE(std::get<QString>(index), reason);
    }

    void reportGoneSinceTheIndex() {
        const QString path = folder_.filePath(u"shrunk.txt"_s);
        const QByteArray report = ComposeReport(QuoteSheet());
        QVERIFY(WriteFileBytes(path, report + report));
        const auto index = IndexReportFile(path);
        QVERIFY(std::holds_alternative<std::vector<ReportEntry>>(index));
        // Entry 0 is the second copy, which starts at report.size() and needs as many bytes again.
        // After the cut only 100 of them remain, so the position still exists but the whole report
        // does not, and the entry from before the cut has to be refused.
        QVERIFY(QFile::resize(path, report.size() + 100));
        const auto read = ReadReportFromFile(path, std::get<std::vector<ReportEntry>>(index)[0]);
        QVERIFY(std::holds_alternative<QString>(read));
        QCOMPARE(std::get<QString>(read), u"файл изменился: отчёта больше нет на прежнем месте"_s);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc output is included
// after the class because a class with Q_OBJECT is defined in a source file here, not in a header.
QTEST_GUILESS_MAIN(TestReportReader)
#include "test_report_reader.moc"
