/*
 * Checks the CSV form of a quote byte for byte, and how it is put on disk. The table test compares
 * QuoteCsv with files spelled out by hand; the file tests then take QuoteCsv itself as the
 * expected content of what WriteQuoteCsv leaves at the path. Each file test has a temporary folder
 * of its own, so a listing of it shows a stray file as well.
 */
#include "comma_locale.h"
#include "file_fixtures.h"
#include "quote_csv.h"
#include "quote_sheets.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The expected file, line by line.
QByteArray Csv(const QStringList& lines) {
    // The file opens with the UTF-8 byte order mark, and the last line ends in CR LF like the
    // others.
    return "\xEF\xBB\xBF" + (lines.join(u"\r\n"_s) + u"\r\n"_s).toUtf8();
}

} // namespace

class TestQuoteCsv : public QObject {
    Q_OBJECT

private slots:
    void runsUnderTheExpectedLocale() { VerifyExpectedDecimal(); }

    // The same bytes under any locale (see the comma-locale run).
    void writesTheWholeQuote_data() {
        QTest::addColumn<PriceSheet>("sheet");
        QTest::addColumn<QByteArray>("csv");

        // Empty values keep their separators: the header line has six fields and the table's lines
        // four.
        QTest::newRow("an empty sheet has its header, captions and empty totals")
            << StartSheet()
            << Csv({u"Покупатель;;Дата;;Курс;150"_s, u"Категория;Модель;у.е.;тенге"_s,
                    u"ИТОГО;;;"_s, u"Компьютер в сборе;;;"_s, u"Количество компьютеров;1;;"_s});
        // At 150, 120.5 у.е. make 18075 тенге, 27000 тенге make 180 у.е. and 150 у.е. make 22500.
        // The sums 450.5 and 67575 times three computers give 1351.5 and 202725.
        QTest::newRow("filled rows only, figures with the decimal comma")
            << FilledSheet()
            << Csv({u"Покупатель;ТОО «Алтын»;Дата;22.12.2026;Курс;150"_s,
                    u"Категория;Модель;у.е.;тенге"_s, u"Материнская плата;ASUS P5Q;120,5;18075"_s,
                    u"Процессор;Intel Core 2 Duo E8400;180;27000"_s,
                    u"Монитор;Samsung 943N;150;22500"_s, u"ИТОГО;;450,5;67575"_s,
                    u"Компьютер в сборе;;450,5;67575"_s,
                    u"Количество компьютеров;3;1351,5;202725"_s});
        // The number rules read " 1.#INF" as 1: the totals are the sheet's.
        QTest::newRow("quotes, separators and breaks quoted; formulas and odd figures disarmed")
            << OddSheet()
            << Csv({u"Покупатель;\"ИП \"\"Рога; копыта\"\"\";Дата;01.02.2027;Курс;512,5"_s,
                    u"Категория;Модель;у.е.;тенге"_s,
                    u"Материнская плата;\"<b>Gigabyte</b> & \"\"Ко\"\"\";,5;1234,5"_s,
                    u"Кулер;\"Zalman\nCNPS\t9700\";;"_s, u"Память;'=СУММ(A1:A9);;"_s,
                    u"Видео плата;; 1.#INF; 1.2E+07"_s, u"ИТОГО;;1,5;12001234"_s,
                    u"Компьютер в сборе;;1,5;12001234"_s,
                    u"Количество компьютеров;1;1,5;12001234"_s});
    }

    void writesTheWholeQuote() {
        QFETCH(PriceSheet, sheet);
        QFETCH(QByteArray, csv);
        QCOMPARE(QuoteCsv(sheet), csv);
    }

    // The file is the same bytes, in place of what was there.
    void replacesAFileWhole() {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"расчёт.csv"_s);
        // Longer than the quote, so a write over the old bytes without cutting them off would
        // leave a tail of x.
        QVERIFY(WriteFileBytes(path, QByteArray(10000, 'x')));
        const FileResult written = WriteQuoteCsv(path, FilledSheet());
        QVERIFY2(written, qPrintable(written.reason));
        QCOMPARE(FileBytes(path), QuoteCsv(FilledSheet()));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"расчёт.csv"_s});
    }

    void aDiskThatFillsUpLeavesTheOldFile() {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"расчёт.csv"_s);
        QVERIFY(WriteFileBytes(path, "old bytes"));
        FileResult written;
        {
            // A limit of 100 bytes, less than the quote takes, makes the write fail on the way.
            // The block ends the limit's life before the file is checked, while the result,
            // declared outside, stays.
            const FileSizeLimit limit(100);
            QVERIFY(limit.ok());
            written = WriteQuoteCsv(path, FilledSheet());
        }
        QVERIFY(!written);
        QCOMPARE(written.reason, u"файл слишком велик"_s);
        QCOMPARE(FileBytes(path), QByteArray("old bytes"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"расчёт.csv"_s});
    }
};

QTEST_GUILESS_MAIN(TestQuoteCsv)
#include "test_quote_csv.moc"
