/*
 * Tests that a price sheet comes back unchanged from a configuration file, and that files or
 * sheets which break its rules are refused with a reason the operator can act on. A test builds a
 * PriceSheet from StartSheet, turns it into JSON or a saved file, and reads that back into a
 * variant holding either a sheet or the text of the refusal. Many refusal cases take JSON the
 * program itself wrote and replace one piece of its text, so they depend on the exact spelling and
 * spacing of the writer. The test files share one temporary folder for the whole run, so their
 * names matter between tests.
 */
#include "configuration_file.h"
#include "file_fixtures.h"
#include "key_entry.h"
#include "recovery_file.h"
#include "report_text.h"
#include "totals.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

using SheetMaker = std::function<PriceSheet()>;
// addColumn and QFETCH carry values by their Qt meta type, so the function type has to be declared
// as one. The macro specializes a Qt template and therefore stands at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(SheetMaker)

namespace {

// Every section of the report, so that the report shows the whole sheet.
PriceSheet Reported(PriceSheet sheet) {
    // The three values fill the configuration, assembled and quantity boxes, in that order.
    sheet.reportOptions = {CheckValue::Checked, CheckValue::Checked, CheckValue::Checked};
    return sheet;
}

// Works on its own copy of the sheet, so the caller's sheet changes only when the result is
// assigned back to it.
PriceSheet Typed(PriceSheet sheet, const QString& keys, SheetRow row, Currency currency) {
    EnterPrice(sheet, RowIndex(row), currency, keys);
    return sheet;
}

using Opened = std::variant<PriceSheet, QString>;

// Gives an empty string for an opened sheet, so a failure message can call it without knowing
// which alternative is held; std::get on the wrong one would throw.
QString Why(const Opened& opened) {
    return std::holds_alternative<QString>(opened) ? std::get<QString>(opened) : QString();
}

// Feeds the failure messages only; the tests themselves decide with ==. It looks from the
// particular to the general, so the first differing row is named with its texts before the header
// or the totals are blamed. An empty result means the sheets are equal.
QString FirstDifference(const PriceSheet& a, const PriceSheet& b) {
    for (int row = 0; row < RowCount; ++row) {
        // The row number goes in first and the eight texts follow in a single arg call. A model
        // containing a percent sign and a digit is then not mistaken for a placeholder, as it
        // could be with one call per text.
        if (a.rows[row] != b.rows[row])
            return u"row %1: «%2|%3|%4|%5» against «%6|%7|%8|%9»"_s.arg(row).arg(
                a.rows[row].category, a.rows[row].model, a.rows[row].price.ue,
                a.rows[row].price.tenge, b.rows[row].category, b.rows[row].model,
                b.rows[row].price.ue, b.rows[row].price.tenge);
    }
    if (a.header != b.header)
        return u"the header"_s;
    if (a.grandTotal != b.grandTotal || a.assembled != b.assembled ||
        a.quantityTotal != b.quantityTotal)
        return u"the totals"_s;
    // Rows, header and totals agree at this point, so whatever == still finds must lie in the
    // remaining fields.
    return a == b ? QString() : u"the quantity or the options"_s;
}

} // namespace

// Qt Test runs each private slot as a test and first calls the slot of the same name ending in
// _data, if there is one, to fill its table. folder_ lives as long as this object, so a file left
// by one test or table row is still there for the next.
class TestConfigurationFile : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Only builds the name; nothing is created on the disk.
    QString path(const QString& name) const { return folder_.filePath(name); }

private slots:
    // When initTestCase fails, Qt Test runs none of the other tests, so they can rely on the
    // folder being there.
    void initTestCase() { QVERIFY(folder_.isValid()); }

    // The column holds functions instead of finished sheets, so each sheet is built when its own
    // row runs.
    void reopensExactlyWhatWasSaved_data() {
        QTest::addColumn<SheetMaker>("make");

        // Gathers the hard cases in one sheet: characters JSON must escape, Cyrillic, a price
        // typed in each currency, chosen list entries and a named free row. The header comes first
        // because prices are converted at the rate it holds, here 512.5.
        const auto filled = [] {
            PriceSheet sheet = Reported(StartSheet());
            sheet.header = {u"ТОО «Алтын» \"Дала\" \\ и К°"_s, u"22.12.2026"_s, u"512.5"_s};
            // The literal has 31 characters. Cutting it to 30 drops the S and leaves a blank at
            // the end, so the row also shows that a trailing blank is kept.
            sheet.row(SheetRow::Motherboard).model = u"ASUS P4P800-E Deluxe, i865PE, S"_s.left(30);
            sheet.row(SheetRow::Processor).model = u"Intel \"Pentium\" 4 \\ 2800 МГц"_s;
            sheet = Typed(sheet, u"172.5"_s, SheetRow::Processor, Currency::Ue);
            sheet = Typed(sheet, u"1350"_s, SheetRow::FloppyDrive, Currency::Tenge);
            SelectChoice(sheet, RowIndex(SheetRow::Printer), 2);
            SelectChoice(sheet, RowIndex(SheetRow::PrinterCable), 1);
            SetCategoryText(sheet, RowIndex(SheetRow::FirstFree), u"Блок питания"_s);
            sheet = Typed(sheet, u"30"_s, SheetRow::FirstFree, Currency::Ue);
            ChangeQuantity(sheet, 7);
            return sheet;
        };
        QTest::newRow("a fresh sheet, its totals empty")
            << SheetMaker([] { return Reported(StartSheet()); });
        QTest::newRow("quotes, backslashes, Cyrillic, a 30-character model, a rate with decimals")
            << SheetMaker(filled);
        QTest::newRow("the number of computers moved on a fresh sheet") << SheetMaker([] {
            PriceSheet sheet = Reported(StartSheet());
            ChangeQuantity(sheet, 3);
            return sheet;
        });
        // The converted prices were made at 512.5 and no longer fit the rate of 160. For the
        // processor that is 172.5 × 512.5 = 88406.25 before rounding, against 172.5 × 160 = 27600.
        // The file must bring back the old figures and not convert them afresh.
        QTest::newRow("prices converted at a rate changed since") << SheetMaker([filled] {
            PriceSheet sheet = filled();
            sheet.header.rate = u"160"_s;
            return sheet;
        });
        // Empty totals and zero totals are different states of a sheet, and the file has a field
        // for them: a fresh sheet is written with "none". This row and the fresh sheet above check
        // that both states come back.
        QTest::newRow("a cleared sheet, its totals zero") << SheetMaker([filled] {
            PriceSheet sheet = filled();
            ClearSheet(sheet, QDate(2026, 12, 22));
            return sheet;
        });
        // These texts go through EnterPrice, so what is saved is whatever the sheet makes of such
        // keys, not necessarily the string given here.
        QTest::newRow("odd price texts: a lone point, two points, an exponent") << SheetMaker([] {
            PriceSheet sheet = Reported(StartSheet());
            sheet = Typed(sheet, u"."_s, SheetRow::Case, Currency::Ue);
            sheet = Typed(sheet, u"1..2"_s, SheetRow::Cooler, Currency::Tenge);
            sheet = Typed(sheet, u"12345678901234567890"_s, SheetRow::Memory, Currency::Ue);
            return sheet;
        });
    }

    // The sheet comes back field for field, and its report byte for byte.
    void reopensExactlyWhatWasSaved() {
        QFETCH(SheetMaker, make);
        const PriceSheet saved = make();
        // Each row saves under the same name, so from the second row on the save replaces an
        // existing file. The Cyrillic name also tries the encoding of file names.
        const QString file = path(u"расчёт.zelvan"_s);
        QVERIFY(SaveConfiguration(file, saved));
        // The saved sheet is passed as the current one too. Report options come from the current
        // sheet and not from the file, so with another sheet here the full comparison below could
        // fail on them alone.
        auto opened = LoadConfiguration(file, saved);
        QVERIFY2(std::holds_alternative<PriceSheet>(opened), qPrintable(Why(opened)));
        const PriceSheet& sheet = std::get<PriceSheet>(opened);
        QVERIFY2(sheet == saved, qPrintable(FirstDifference(sheet, saved)));
        QCOMPARE(ComposeReport(sheet), ComposeReport(saved));
    }

    // The operator's settings stay the operator's: a file does not carry them.
    void keepsTheReportOptionsAndDateFlagInUse() {
        // The two sheets disagree on purpose: insertDate is false in the one written out, and the
        // result must be true, the value of the current sheet.
        PriceSheet saved = StartSheet();
        saved.insertDate = false;
        PriceSheet current = StartSheet();
        // Greyed is the third state of a box beside clear and checked, so the comparison would
        // also notice an option squeezed into a bool on the way.
        current.reportOptions.quantity = CheckValue::Greyed;
        auto opened = ReadConfigurationJson(ConfigurationJson(saved), current);
        QVERIFY(std::holds_alternative<PriceSheet>(opened));
        QCOMPARE(std::get<PriceSheet>(opened).reportOptions, current.reportOptions);
        QCOMPARE(std::get<PriceSheet>(opened).insertDate, true);
    }

    // Totals are never read from a file: they come from its prices.
    void recomputesTheTotalsFromThePrices() {
        // The price is 10 у.е. at the fresh sheet's rate of 150, or 1500 тенге for one computer.
        // Only the quantity is changed in the text, from 1 to 2, so the 3000 тенге expected below
        // have to be worked out while reading.
        const QByteArray json =
            ConfigurationJson(Typed(StartSheet(), u"10"_s, SheetRow::Case, Currency::Ue))
                .replace("\"quantity\": 1", "\"quantity\": 2");
        auto opened = ReadConfigurationJson(json, StartSheet());
        QVERIFY(std::holds_alternative<PriceSheet>(opened));
        const PriceSheet& sheet = std::get<PriceSheet>(opened);
        // Computed numbers carry a leading blank, which typed prices do not have.
        QCOMPARE(sheet.grandTotal.ue, u" 10"_s);
        QCOMPARE(sheet.quantityTotal.tenge, u" 3000"_s);
    }

    // The second column is a piece of the refusal text that has to appear, such as the row and
    // field at fault.
    void refusesWhatItCannotRead_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("named");

        const QByteArray good = ConfigurationJson(StartSheet());
        // QByteArray::replace changes every occurrence and silently does nothing when there is
        // none. If the writer's spacing ever changes, the patterns below stop matching, the JSON
        // stays good, and the rows fail because it opens.
        const auto with = [&good](const char* from, const char* to) {
            QByteArray json = good;
            return json.replace(from, to);
        };
        QTest::newRow("not JSON") << QByteArray("Покупатель: ТОО") << u"повреждён"_s;
        // Half of the text leaves the outer brace unclosed, so this fails in the parser like the
        // row above and gets the same reason.
        QTest::newRow("truncated") << good.left(good.size() / 2) << u"повреждён"_s;
        // JSON that parses but has the wrong shape gets a different reason from damaged text: it
        // is not a calculation file.
        QTest::newRow("a list, not an object") << QByteArray("[1, 2]") << u"не файл расчёта"_s;
        QTest::newRow("another program's JSON")
            << QByteArray("{\"name\": 1}") << u"не файл расчёта"_s;
        QTest::newRow("a newer format")
            << with("\"version\": 1", "\"version\": 2") << u"более новой версией"_s;
        // The version is present here, but as the text "1" instead of a number, and that counts as
        // having none.
        QTest::newRow("no version") << with("\"version\": 1", "\"version\": \"1\"") << u"версия"_s;
        QTest::newRow("a quantity of 500")
            << with("\"quantity\": 1", "\"quantity\": 500") << u"количество компьютеров 500"_s;
        // The value lies between allowed quantities, so a range check alone would let it through;
        // it must be refused and not rounded.
        QTest::newRow("a quantity of 2.5")
            << with("\"quantity\": 1", "\"quantity\": 2.5") << u"количество компьютеров 2.5"_s;
        // The sheet has 24 rows numbered from 0, so 23 is the last one. 24 and -1 are the nearest
        // numbers outside at either end.
        QTest::newRow("row 24") << with("\"row\": 23", "\"row\": 24") << u"номер строки 24"_s;
        QTest::newRow("row -1") << with("\"row\": 0,", "\"row\": -1,") << u"номер строки -1"_s;
        QTest::newRow("another category in a fixed row")
            << with("\"Процессор\"", "\"Блок питания\"") << u"строка 2: категория"_s;
        // Row 19 takes its category from a list, so a text outside that list is refused, unlike in
        // a free row, which takes what is typed.
        QTest::newRow("a printer no list offers")
            << with("\"category\": \"Принтер\"", "\"category\": \"3D-принтер\"")
            << u"строка 19: категория «3D-принтер»"_s;
        // The replacement fills the empty model of every row that has one, and the reason names
        // row 0, the first of them.
        QTest::newRow("a model one character too long")
            << with("\"model\": \"\"", "\"model\": \"" + QByteArray(MaxModelLength + 1, 'x') + "\"")
            << u"строка 0, модель: текст длиннее 500"_s;
        QTest::newRow("a customer one character too long")
            << with("\"customer\": \"\"",
                    "\"customer\": \"" + QByteArray(MaxModelLength + 1, 'x') + "\"")
            << u"покупатель: текст длиннее 500"_s;
        QTest::newRow("a model that is no text")
            << with("\"model\": \"\"", "\"model\": 5") << u"строка 0, модель"_s;
        // A row in which no price was typed is written with null for its currency, and that is the
        // text replaced here.
        QTest::newRow("an unknown currency")
            << with("\"typed\": null", "\"typed\": \"euro\"") << u"валюта"_s;
        QTest::newRow("an unknown state of the totals")
            << with("\"totals\": \"none\"", "\"totals\": \"some\"") << u"итогов"_s;
    }

    void refusesWhatItCannotRead() {
        QFETCH(QByteArray, json);
        QFETCH(QString, named);
        auto opened = ReadConfigurationJson(json, StartSheet());
        QVERIFY(std::holds_alternative<QString>(opened));
        // Only a part of the reason is compared, so the wording around it may change as long as
        // the field or value at fault is still named.
        QVERIFY2(Why(opened).contains(named), qPrintable(Why(opened)));
    }

    // A price must be one the sheet could hold: a hand-edited one is refused
    // with its row, not counted into the totals.
    void opensOnlyPricesTheSheetCouldHold_data() {
        QTest::addColumn<Currency>("currency");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("opens");

        const auto row = [](const char* name, Currency currency, const QString& price, bool opens) {
            QTest::newRow(name) << currency << price << opens;
        };
        row("typed digits and a point", Currency::Ue, u"172.5"_s, true);
        row("a lone point", Currency::Ue, u"."_s, true);
        row("two points, as keys type them", Currency::Tenge, u"1..2"_s, true);
        // A leading blank marks a number the program computed, and its text must then be just what
        // the number rules write. " 1851" passes, while " 12.50" further down does not because of
        // its last zero.
        row("converted, with its blank", Currency::Tenge, u" 1851"_s, true);
        row("converted in the exponent form", Currency::Tenge, u" 1.5E-06"_s, true);
        // This row and the one with 25 keys have the same value, 1234, and differ by a single
        // leading zero. The limit is thus on the length of the text, not on the amount.
        row("24 keys", Currency::Ue, u"000000000000000000001234"_s, true);
        row("just below ten million у.е.", Currency::Ue, u"9999999.99"_s, true);
        row("fifteen digits of тенге", Currency::Tenge, u" 999999999999999"_s, true);
        row("negative", Currency::Ue, u"-5"_s, false);
        // An exponent is accepted only in a computed number, as in " 1.5E-06" above; without the
        // leading blank it is refused.
        row("an exponent typed by hand", Currency::Ue, u"1e5"_s, false);
        row("letters", Currency::Tenge, u"abc"_s, false);
        row("overflowing a double", Currency::Tenge, u"1e308"_s, false);
        // The number rules can write this text, yet it is no price, so matching those rules is not
        // enough to be opened.
        row("infinity as the number rules write it", Currency::Tenge, u" 1.#INF"_s, false);
        row("a plus sign", Currency::Ue, u"+5"_s, false);
        row("a blank inside", Currency::Ue, u"12 5"_s, false);
        row("a blank before what the rules would not write", Currency::Ue, u" 12.50"_s, false);
        row("ten million у.е.", Currency::Ue, u"10000000"_s, false);
        // As written the price is below ten million, but it is shown rounded up to it. The limit
        // therefore applies to the shown value, which is why 9999999.99 opens and this does not.
        row("shown as ten million у.е.", Currency::Ue, u"9999999.9999999999"_s, false);
        row("10^15 тенге", Currency::Tenge, u"1000000000000000"_s, false);
        row("25 keys", Currency::Ue, u"0000000000000000000001234"_s, false);
    }

    // Puts a marker text straight into row 5, past the rules for typed keys, and swaps it for the
    // price in the finished JSON. That way the file can contain prices no sheet would produce.
    void opensOnlyPricesTheSheetCouldHold() {
        QFETCH(Currency, currency);
        QFETCH(QString, price);
        QFETCH(bool, opens);
        PriceSheet sheet = StartSheet();
        sheet.rows[5].price.in(currency) = u"PRICE"_s;
        sheet.rows[5].typed = currency;
        QByteArray json = ConfigurationJson(sheet);
        // Qt does the escaping: a list of one text is written as ["172.5"], and cutting one
        // character from each end leaves the text in its quotes, ready to take the marker's place.
        json.replace(
            "\"PRICE\"",
            QJsonDocument(QJsonArray{price}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
        auto opened = ReadConfigurationJson(json, StartSheet());
        if (opens) {
            QVERIFY2(std::holds_alternative<PriceSheet>(opened), qPrintable(Why(opened)));
            // The price has to come back as the same text, with its blank or extra zeros, not as a
            // number written anew.
            QCOMPARE(std::get<PriceSheet>(opened).rows[5].price.in(currency), price);
        } else {
            QVERIFY(std::holds_alternative<QString>(opened));
            const QString where =
                currency == Currency::Ue ? u"строка 5, цена в у.е."_s : u"строка 5, цена в тенге"_s;
            QVERIFY2(Why(opened).contains(where), qPrintable(Why(opened)));
        }
    }

    // Every text at its longest, in the characters that take the most bytes
    // (escaped controls, three-byte UTF-8), still saves to a file that opens.
    void savesAndReopensEveryFieldAtItsLongest() {
        // With the limit of 500, this is 250 control characters of six bytes each, as JSON writes
        // them, and 250 characters of three bytes: 1500 + 750 = 2250 bytes for one text.
        const QString longest = QString(MaxModelLength / 2, QChar(0x1)) +
                                QString(MaxModelLength - MaxModelLength / 2, QChar(0xffe0));
        PriceSheet saved = StartSheet();
        // The rate still begins with a number and is filled up to the same length, 3 + 497
        // characters.
        saved.header = {longest, longest, u"150"_s + longest.first(MaxModelLength - 3)};
        for (int row = 0; row < RowCount; ++row) {
            saved.rows[row].model = longest;
            SetCategoryText(saved, row, longest);
            // Odd rows are typed in у.е. and even rows in тенге. The nine characters repeated
            // three times give 27, so PriceTextLimit must not exceed 27, or first would be asked
            // for more than there is.
            EnterPrice(saved, row, row % 2 ? Currency::Ue : Currency::Tenge,
                       u"999999.99"_s.repeated(3).first(PriceTextLimit));
        }
        // The sheet read back has totals worked out from its prices, and the comparison covers
        // them, so they must be up to date here as well.
        ComputeTotals(saved);
        const QString file = path(u"длинный.zelvan"_s);
        QVERIFY(SaveConfiguration(file, saved));
        // LoadConfiguration refuses anything larger, so a bigger file would be saved and then
        // never open again.
        QVERIFY(QFileInfo(file).size() <= ConfigurationMaxBytes);
        auto opened = LoadConfiguration(file, saved);
        QVERIFY2(std::holds_alternative<PriceSheet>(opened), qPrintable(Why(opened)));
        QVERIFY2(std::get<PriceSheet>(opened) == saved,
                 qPrintable(FirstDifference(std::get<PriceSheet>(opened), saved)));
    }

    void refusesToSaveWhatWouldNotOpen_data() {
        QTest::addColumn<SheetMaker>("make");
        QTest::addColumn<QString>("named");

        QTest::newRow("a model one character too long") << SheetMaker([] {
            PriceSheet sheet = StartSheet();
            sheet.row(SheetRow::Processor).model = QString(MaxModelLength + 1, u'x');
            return sheet;
        }) << u"строка 2, модель"_s;
        // At a rate of 150, -0.25 у.е. is -37.5 тенге, so the two prices agree with each other and
        // the sign is what remains to object to. The у.е. price is the one named.
        QTest::newRow("a negative price, as a report may give") << SheetMaker([] {
            PriceSheet sheet = StartSheet();
            sheet.row(SheetRow::Memory).price = {u"-.25"_s, u"-37.5"_s};
            sheet.row(SheetRow::Memory).typed = Currency::Ue;
            return sheet;
        }) << u"строка 4, цена в у.е."_s;
    }

    // A sheet that the file could not bring back is not written.
    void refusesToSaveWhatWouldNotOpen() {
        QFETCH(SheetMaker, make);
        QFETCH(QString, named);
        const QString file = path(u"не записан.zelvan"_s);
        const FileResult saved = SaveConfiguration(file, make());
        QVERIFY(!saved);
        QVERIFY2(saved.reason.contains(named), qPrintable(saved.reason));
        // Both rows use this name, so a file left by the first would also fail the second.
        QVERIFY(!QFileInfo::exists(file));
    }

    // One unknown field goes to the top level and one into row 5, the hard disk. The price of that
    // row, 7 × 150 = 1050, shows that reading went on past both.
    void ignoresUnknownFields() {
        QByteArray json =
            ConfigurationJson(Typed(StartSheet(), u"7"_s, SheetRow::HardDisk, Currency::Ue));
        json.replace("\"rows\":", "\"discount\": 5, \"rows\":");
        json.replace("\"row\": 5,", "\"row\": 5, \"colour\": \"red\",");
        auto opened = ReadConfigurationJson(json, StartSheet());
        QVERIFY(std::holds_alternative<PriceSheet>(opened));
        QCOMPARE(std::get<PriceSheet>(opened).row(SheetRow::HardDisk).price.tenge, u" 1050"_s);
    }

    void refusesFilesUnread_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("named");
        QTest::newRow("missing") << u"missing"_s << u"не найден"_s;
        QTest::newRow("a folder") << u"folder"_s << u"не обычный файл"_s;
        // Opening a FIFO for reading waits until somebody opens it for writing, and nobody does
        // here. The kind of file has to be found out without such an open, or the test would hang.
        QTest::newRow("a FIFO, which would block the open") << u"fifo"_s << u"не обычный файл"_s;
        QTest::newRow("over the size limit") << u"large"_s << u"больше 1024 КБ"_s;
    }

    void refusesFilesUnread() {
        QFETCH(QString, kind);
        QFETCH(QString, named);
        const QString file = path(kind + u".zelvan"_s);
        // The kind "missing" has no branch: nothing is created for it. The large file is one byte
        // over the limit.
        if (kind == u"folder")
            QVERIFY(QDir().mkpath(file));
        else if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else if (kind == u"large")
            QVERIFY(WriteFileBytes(file, QByteArray(ConfigurationMaxBytes + 1, ' ')));
        auto opened = LoadConfiguration(file, StartSheet());
        QVERIFY(std::holds_alternative<QString>(opened));
        QVERIFY2(Why(opened).contains(named), qPrintable(Why(opened)));
    }

    // Unsaved changes kept at an end that could not ask come back whole, with
    // the file they belong to; anything else in their place gives nothing.
    void recoveryKeepsTheChangesAndTheirFile() {
        PriceSheet changed = Typed(StartSheet(), u"45"_s, SheetRow::Case, Currency::Ue);
        changed.header.customer = u"ТОО «Алтын»"_s;
        const QString file = path(u"recovery.zelvan"_s);
        QVERIFY(SaveRecovery(file, {changed, u"/home/shop/Иванов.zelvan"_s}));
        const std::optional<Recovery> recovered = LoadRecovery(file, StartSheet());
        QVERIFY(recovered);
        QVERIFY2(recovered->sheet == changed,
                 qPrintable(FirstDifference(recovered->sheet, changed)));
        QCOMPARE(recovered->configurationPath, u"/home/shop/Иванов.zelvan"_s);

        // The last of the three is a valid configuration, which opens as a sheet elsewhere.
        // LoadRecovery must still refuse it, so a readable sheet alone does not make a recovery
        // file.
        for (const QByteArray& other :
             {QByteArray(), QByteArray("{"), ConfigurationJson(changed)}) {
            QVERIFY(WriteFileBytes(file, other));
            QVERIFY(!LoadRecovery(file, StartSheet()));
        }
        QVERIFY(!LoadRecovery(path(u"none.zelvan"_s), StartSheet()));
    }

    // A failed save says why and leaves what was there byte for byte.
    void failedSaveLeavesTheFileAsItWas_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a file nobody may change") << u"immutable"_s;
        QTest::newRow("a folder in the way") << u"folder"_s;
        QTest::newRow("a path in a deleted folder") << u"deleted"_s;
        QTest::newRow("a device, which a rename would replace") << u"device"_s;
        QTest::newRow("a disk that fills up part-way") << u"full"_s;
    }

    void failedSaveLeavesTheFileAsItWas() {
        QFETCH(QString, kind);
        const QByteArray old = "old bytes";
        QString file = path(kind + u".zelvan"_s);
        // Declared outside the branch so that the file stays immutable during the save and the
        // comparison after it.
        std::unique_ptr<ImmutableFile> immutable;
        if (kind == u"immutable") {
            QVERIFY(WriteFileBytes(file, old));
            immutable = std::make_unique<ImmutableFile>(file);
            if (!immutable->ok())
                QSKIP("the file system takes no immutable attribute");
        } else if (kind == u"folder") {
            // refusesFilesUnread makes a folder of the same name. mkpath also succeeds when the
            // folder exists, so the two tests do not depend on their order.
            QVERIFY(QDir().mkpath(file));
        } else if (kind == u"deleted") {
            // The folder "gone" is not created by any test here, so the path leads nowhere, as it
            // would after a deletion.
            file = path(u"gone/расчёт.zelvan"_s);
        } else if (kind == u"device") {
            file = u"/dev/full"_s;
        } else {
            QVERIFY(WriteFileBytes(file, old));
        }
        std::optional<FileSizeLimit> limit; // under the file's size, over the old bytes
        if (kind == u"full")
            limit.emplace(1000);
        const FileResult saved = SaveConfiguration(file, StartSheet());
        // Lifted before the checks, so that it applies to the save and to nothing written
        // afterwards.
        limit.reset();
        QVERIFY(!saved);
        QVERIFY2(saved.reason.size() > 3, qPrintable(saved.reason));
        if (kind == u"immutable" || kind == u"full")
            QCOMPARE(FileBytes(file), old);
        // Looks for a temporary file left beside the target, whose name would go on after
        // ".zelvan". The test files themselves end in ".zelvan" and do not match.
        QCOMPARE(QDir(folder_.path()).entryList({u"*.zelvan.*"_s}, QDir::Files), QStringList());
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The include after it
// brings in the moc code that a Q_OBJECT class defined in a .cpp file requires.
QTEST_GUILESS_MAIN(TestConfigurationFile)
#include "test_configuration_file.moc"
