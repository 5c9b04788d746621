/*
 * Checks the text of a report and how it is added to a file. The first tests compare the sections
 * with lines written out in full, in Windows-1251 with CR LF ends. The later ones save to real
 * files: targets that refuse the save, two helper processes writing at once, and a helper that
 * holds the lock. ExampleSheet and the expected sections below it belong together, so a change to
 * one needs the same change in the other.
 */
#include "appended_report.h"
#include "file_fixtures.h"
#include "report_file.h"
#include "sheet_field.h"
#include "totals.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <array>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int ProcessorRow = RowIndex(SheetRow::Processor);
constexpr int DriveRow = RowIndex(SheetRow::OpticalDrive);
constexpr int FreeRow = RowIndex(SheetRow::FirstFree);

// The example sheet: the processor row holds «P4 2.4» at 120 у.е. and 18000
// тенге, two computers are ordered, every other price is empty.
PriceSheet ExampleSheet() {
    // The figures are set by hand and not computed, so a fault in the arithmetic cannot hide one
    // in the layout. They agree with each other: 120 × 150 = 18000, and two computers make 240 and
    // 36000.
    PriceSheet sheet = StartSheet();
    sheet.header.customer = u"ТОО «Альфа»"_s;
    sheet.header.date = u"25.01.2004"_s;
    sheet.rows[ProcessorRow].model = u"P4 2.4"_s;
    sheet.rows[ProcessorRow].price = {u"120"_s, u" 18000"_s};
    sheet.grandTotal = {u" 120"_s, u" 18000"_s};
    sheet.assembled[SummaryItem::SystemUnit] = {u" 120"_s, u" 18000"_s};
    sheet.assembled.total = {u" 120"_s, u" 18000"_s};
    sheet.quantity = 2;
    sheet.quantityTotal = {u" 240"_s, u" 36000"_s};
    return sheet;
}

// The texts of the sheet that the configuration lines are tried with.
constexpr SheetField ProcessorModel{FieldKind::Model, ProcessorRow};
constexpr SheetField ProcessorUe{FieldKind::PriceUe, ProcessorRow};
constexpr SheetField FreeCategory{FieldKind::Category, FreeRow};
constexpr SheetField DriveCategory{FieldKind::Category, DriveRow};
// The totals belong to no row, so the row is left at its default.
constexpr SheetField GrandTotalTenge{FieldKind::TotalTenge};

// The sections of the example sheet, line by line.
const QString Configuration =
    u"Покупатель: ТОО «Альфа»\n"
    u"Дата: 25.01.2004     Курс: 150\n"
    u"Кейс..............................................................\n"
    u"Материнская плата.................................................\n"
    u"Процессор..........P4 2.4........................120.... 18000....\n"
    u"Кулер.............................................................\n"
    u"Память............................................................\n"
    u"Жесткий диск......................................................\n"
    u"Дисковод..........................................................\n"
    u"Привод CD-ROM.....................................................\n"
    u"Видео плата.......................................................\n"
    u"Звуковая плата....................................................\n"
    u"Колонки...........................................................\n"
    u"Мышь..............................................................\n"
    u"Клавиатура........................................................\n"
    u"Коврик............................................................\n"
    u"Модем.............................................................\n"
    u"Сетевая плата.....................................................\n"
    u"Сетевой фильтр....................................................\n"
    u"ИБП...............................................................\n"
    u"Монитор...........................................................\n"
    u"Принтер...........................................................\n"
    u"Кабель Bitronix...................................................\n"
    u"Сканер............................................................\n"
    u"..................................................................\n"
    u"..................................................................\n"
    u"Итого в у.е.:  120...........................Итого в тенге:  18000\n"_s;
// The columns are 15, 10 and 15 characters wide, 40 in all. " 120" is filled up with six full
// stops and " 18000" with nine. The section closes with an empty line.
const QString Assembled = u"Системный блок. 120...... 18000.........\n"
                          u"Монитор.................................\n"
                          u"Принтер.................................\n"
                          u"Сканер..................................\n"
                          u"ИБП.....................................\n"
                          u"\n"_s;
const QString Quantity = u"Количество компьютеров: 2\n"
                         u"Сумма в у.е.:  240\n"
                         u"Сумма в тенге:  36000\n"_s;
// The marker closes each report, followed by an empty line. With CR LF ends that makes 7 + 2 + 2 =
// 11 bytes. The test with two programs finds the borders between reports by it.
const QString EndMarker = u"--END--\n\n"_s;

// The helper program that saves as another Zelvan would (report_appender.cpp).
const QString ReportAppender = QStringLiteral(REPORT_APPENDER);

QString DecodeCp1251(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1251");
    return decoder.decode(bytes);
}

// The line of a section, counted from 1.
QByteArray LineOf(const QByteArray& section, int number) {
    // Splitting at LF leaves the CR on each line, and chopped removes it. The number must name a
    // line that exists: value gives an empty array for any other, and chopped needs at least one
    // byte to cut.
    return section.split('\n').value(number - 1).chopped(1);
}

// Ways a report file can refuse a save.
enum class Target {
    FullDisk,      // /dev/full
    ImmutableFile, // a file nobody may change
    KernelFile,    // a file of /proc/sys without write rights, root included
    Folder,        // a folder picked as the file
    MissingFolder, // a file in a folder that does not exist
    SizeLimitOld,  // a file that reaches its size limit part-way
    SizeLimitNew,  // a new file that reaches its size limit part-way
};

} // namespace

Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(SheetField)

class TestReportFile : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    void padWithDots_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("padded");

        // Four letters and fifteen full stops make the 19 characters of the category column.
        QTest::newRow("a short text is filled with full stops")
            << u"Кейс"_s << 19 << u"Кейс..............."_s;
        QTest::newRow("an empty text becomes full stops only") << QString() << 7 << u"......."_s;
        QTest::newRow("the leading blank of a number counts")
            << u" 18000"_s << 10 << u" 18000...."_s;
        QTest::newRow("a text as long as its column gets no full stop")
            << u"1234567"_s << 7 << u"1234567"_s;
        QTest::newRow("a longer text is kept whole") << u"123456789"_s << 7 << u"123456789"_s;
        // The emoji takes two UTF-16 units in a QString. Counted by units it would get one full
        // stop, counted as a character it gets two.
        QTest::newRow("a character beyond 16 bits counts once") << u"😀"_s << 3 << u"😀.."_s;
    }
    void padWithDots() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, padded);
        QCOMPARE(PadWithDots(text, width), padded);
    }

    // The sections are composed while the table is filled, so the test body only compares bytes.
    void sectionsOfTheExample_data() {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QString>("expected");

        const PriceSheet sheet = ExampleSheet();
        QTest::newRow("configuration") << ConfigurationSection(sheet) << Configuration;
        QTest::newRow("assembled computer, without the total row")
            << AssembledSection(sheet) << Assembled;
        QTest::newRow("quantity") << QuantitySection(sheet) << Quantity;
    }
    void sectionsOfTheExample() {
        QFETCH(QByteArray, section);
        QFETCH(QString, expected);
        QCOMPARE(section, Cp1251Lines(expected));
    }

    void configurationLines_data() {
        QTest::addColumn<SheetField>("field");
        QTest::addColumn<QString>("fieldText");
        QTest::addColumn<int>("lineNumber");
        QTest::addColumn<QString>("line");

        // Category, model, у.е. and тенге have columns of 19, 30, 7 and 10 characters, 66 in all.
        // A text that fills its column gets no full stop, and a longer one pushes the rest of the
        // line to the right: a model of 33 characters moves the prices by three.
        const SheetField model = ProcessorModel;
        QTest::newRow("a 30-character model is followed directly by the price")
            << model << QString(30, u'M') << 5
            << u"Процессор.........."_s + QString(30, u'M') + u"120.... 18000...."_s;
        QTest::newRow("a longer model is written whole, nothing cut")
            << model << QString(33, u'M') << 5
            << u"Процессор.........."_s + QString(33, u'M') + u"120.... 18000...."_s;
        QTest::newRow("a 7-character price is followed directly by the other")
            << ProcessorUe << u"1234567"_s << 5
            << u"Процессор..........P4 2.4........................1234567 18000...."_s;
        // The text counts as seven characters and is filled with 23 full stops. Were the emoji
        // counted as two, there would be 22, and the price would start one place too early.
        QTest::newRow("characters the code page lacks are one question mark each")
            << model << u"Gerät 😀"_s << 5
            << u"Процессор..........Ger?t ?.......................120.... 18000...."_s;
        QTest::newRow("a free row takes the category typed")
            << FreeCategory << u"Джойстик"_s << 25
            << u"Джойстик.........................................................."_s;
        QTest::newRow("the chosen entry of a list row is written")
            << DriveCategory << u"Привод DVD-RW"_s << 10
            << u"Привод DVD-RW....................................................."_s;
        // The two totals and the full stops between them share 37 characters. In the example "
        // 120" and " 18000" take 4 + 6 and leave 27 full stops. Here 4 + 34 is one over, and in
        // the next row 4 + 33 fits exactly, so neither line has any.
        QTest::newRow("grand totals longer than 37 characters get no full stops")
            << GrandTotalTenge << QString(34, u'9') << 27
            << u"Итого в у.е.:  120Итого в тенге: "_s + QString(34, u'9');
        QTest::newRow("grand totals exactly 37 characters long get no full stops")
            << GrandTotalTenge << QString(33, u'9') << 27
            << u"Итого в у.е.:  120Итого в тенге: "_s + QString(33, u'9');
    }
    void configurationLines() {
        QFETCH(SheetField, field);
        QFETCH(QString, fieldText);
        QFETCH(int, lineNumber);
        QFETCH(QString, line);
        // StoredText gives access to the text itself, so this one field changes and the prices and
        // totals around it stay as the example has them.
        PriceSheet sheet = ExampleSheet();
        *StoredText(sheet, field) = fieldText;
        QCOMPARE(LineOf(ConfigurationSection(sheet), lineNumber), Cp1251(line));
    }

    void freshSheetGrandTotalLine() {
        // Both totals are empty on a fresh sheet, so all 37 places are full stops, and each label
        // keeps the blank after its colon.
        QCOMPARE(LineOf(ConfigurationSection(StartSheet()), 27),
                 Cp1251(u"Итого в у.е.: .....................................Итого в тенге: "_s));
    }

    void assembledFiguresStandOnTheirItemsLines() {
        // Each item gets figures of its own, 1 to 5 and 10 to 50, so two swapped lines would be
        // noticed. The total, 15 and 150, is set as well and must not appear in the section.
        PriceSheet sheet = StartSheet();
        for (int i = 0; i < SummaryItemCount; ++i)
            sheet.assembled.items[i] = {u" %1"_s.arg(i + 1), u" %1"_s.arg((i + 1) * 10)};
        sheet.assembled.total = {u" 15"_s, u" 150"_s};
        QCOMPARE(AssembledSection(sheet), Cp1251Lines(u"Системный блок. 1........ 10............\n"
                                                      u"Монитор........ 2........ 20............\n"
                                                      u"Принтер........ 3........ 30............\n"
                                                      u"Сканер......... 4........ 40............\n"
                                                      u"ИБП............ 5........ 50............\n"
                                                      u"\n"_s));
    }

    // 82304.52 у.е. at 150 on two computers: every total past ten million is
    // written with all its digits, as the sheet shows it, and the sum for the
    // number of computers is taken from all of them.
    void largeTotalsAreWrittenWithEveryDigit_data() {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<int>("lineNumber");
        QTest::addColumn<QString>("line");

        PriceSheet sheet = StartSheet();
        sheet.rows[ProcessorRow].price = {u"82304.52"_s, u" 12345678"_s};
        sheet.quantity = 2;
        // Here the totals are really computed: 82304.52 × 150 = 12345678, and twice that is
        // 24691356. A total cut to seven significant digits, 12345680, would give 24691360 for two
        // computers.
        ComputeTotals(sheet);
        QTest::newRow("the grand totals")
            << ConfigurationSection(sheet) << 27
            << u"Итого в у.е.:  82304.52...................Итого в тенге:  12345678"_s;
        QTest::newRow("the system unit")
            << AssembledSection(sheet) << 1 << u"Системный блок. 82304.52. 12345678......"_s;
        QTest::newRow("the sum for the number of computers")
            << QuantitySection(sheet) << 3 << u"Сумма в тенге:  24691356"_s;
    }
    void largeTotalsAreWrittenWithEveryDigit() {
        QFETCH(QByteArray, section);
        QFETCH(int, lineNumber);
        QFETCH(QString, line);
        QCOMPARE(LineOf(section, lineNumber), Cp1251(line));
    }

    void report_data() {
        // The numbers are the values of CheckValue: 0 for a clear box, 1 for a checked one, 2 for
        // a greyed one. Only 1 puts a section into the report.
        QTest::addColumn<int>("configuration");
        QTest::addColumn<int>("assembled");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QString>("report");

        QTest::newRow("all boxes clear give the eleven bytes of the end marker")
            << 0 << 0 << 0 << EndMarker;
        QTest::newRow("only the quantity box") << 0 << 0 << 1 << Quantity + EndMarker;
        QTest::newRow("greyed boxes leave their sections out")
            << 2 << 1 << 2 << Assembled + EndMarker;
        QTest::newRow("all three sections follow one another in their order")
            << 1 << 1 << 1 << Configuration + Assembled + Quantity + EndMarker;
        QTest::newRow("configuration and quantity")
            << 1 << 0 << 1 << Configuration + Quantity + EndMarker;
    }
    void report() {
        QFETCH(int, configuration);
        QFETCH(int, assembled);
        QFETCH(int, quantity);
        QFETCH(QString, report);
        PriceSheet sheet = ExampleSheet();
        sheet.reportOptions = {static_cast<CheckValue>(configuration),
                               static_cast<CheckValue>(assembled),
                               static_cast<CheckValue>(quantity)};
        QCOMPARE(ComposeReport(sheet), Cp1251Lines(report));
    }

    void saveAppends_data() {
        QTest::addColumn<QByteArray>("earlier");
        QTest::addColumn<int>("saves");

        QTest::newRow("a new file is created holding one report") << QByteArray() << 1;
        // The earlier text has no line end, and none is added: the first report starts right
        // behind its last letter.
        QTest::newRow("two saves follow earlier content with two identical reports")
            << Cp1251(u"Старый отчёт без конца строки"_s) << 2;
    }
    void saveAppends() {
        QFETCH(QByteArray, earlier);
        QFETCH(int, saves);
        // The row's own name becomes the file name, so the rows do not find each other's files.
        const QString path = folder_.filePath(QString::fromLatin1(QTest::currentDataTag()));
        // Without earlier bytes no file is made, so the save has to create it.
        if (!earlier.isEmpty())
            QVERIFY(WriteFileBytes(path, earlier));
        PriceSheet sheet = ExampleSheet();
        // The expected report holds the configuration and quantity sections, so the fresh sheet
        // already has the first box checked and the assembled one not.
        sheet.reportOptions.quantity = CheckValue::Checked;
        for (int save = 0; save < saves; ++save) {
            const FileResult result = SaveReport(path, sheet);
            QVERIFY2(result, qPrintable(result.reason));
        }
        QCOMPARE(FileBytes(path),
                 earlier + Cp1251Lines(Configuration + Quantity + EndMarker).repeated(saves));
    }

    void failedSaveLeavesTheTargetAsItWas_data() {
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("reason");

        QTest::newRow("a full disk") << Target::FullDisk << u"нет места на диске"_s;
        QTest::newRow("a file nobody may change")
            << Target::ImmutableFile << u"нет доступа к файлу"_s;
        QTest::newRow("a kernel file without write rights")
            << Target::KernelFile << u"нет доступа к файлу"_s;
        QTest::newRow("a folder picked as the file")
            << Target::Folder << u"выбрана папка, а не файл"_s;
        QTest::newRow("a file in a missing folder")
            << Target::MissingFolder << u"нет такой папки"_s;
        QTest::newRow("an old file that fills up part-way is cut back")
            << Target::SizeLimitOld << u"файл слишком велик"_s;
        QTest::newRow("a new file that fills up part-way is removed")
            << Target::SizeLimitNew << u"файл слишком велик"_s;
    }
    // Records what is at the path, tries to save, and compares afterwards. The reason is compared
    // in full, so the exact wording for each kind of failure is fixed here.
    void failedSaveLeavesTheTargetAsItWas() {
        QFETCH(Target, target);
        QFETCH(QString, reason);
        const QByteArray earlier = Cp1251(u"Отчёт за январь\r\n--END--\r\n\r\n"_s);
        QString path = folder_.filePath(u"report.txt"_s);
        // Most rows use the same name, so a file from an earlier row is removed; the row with a
        // new file depends on there being none.
        QFile::remove(path);
        // Both live outside the switch, so the file stays immutable or limited while the save
        // runs.
        std::optional<ImmutableFile> locked;
        std::optional<FileSizeLimit> limit;
        switch (target) {
        case Target::FullDisk:
            // The device can be opened for writing, but each write fails for lack of space, so the
            // save gets past the open before it is refused.
            path = u"/dev/full"_s;
            break;
        case Target::ImmutableFile:
            QVERIFY(WriteFileBytes(path, earlier));
            locked.emplace(path);
            if (!locked->ok())
                QSKIP("this file system has no immutable attribute");
            break;
        case Target::KernelFile:
            path = u"/proc/sys/kernel/ostype"_s;
            break;
        case Target::Folder:
            path = folder_.path();
            break;
        case Target::MissingFolder:
            path = folder_.filePath(u"missing/report.txt"_s);
            break;
        case Target::SizeLimitOld:
            QVERIFY(WriteFileBytes(path, earlier));
            // The limit leaves room for 100 more bytes, less than one report. A part of it may
            // thus reach the file, and that part has to be cut off again.
            limit.emplace(earlier.size() + 100);
            break;
        case Target::SizeLimitNew:
            // The file starts empty, so the save can create it and write some bytes before it
            // fails; afterwards it must be gone.
            limit.emplace(100);
            break;
        }
        const QFileInfo before(path);
        // Only a regular file has bytes worth comparing. Reading /dev/full would give zeros
        // without end.
        const QByteArray content = before.isFile() ? FileBytes(path) : QByteArray();

        const FileResult result = SaveReport(path, ExampleSheet());
        // Lifted before the checks, so that it applies to the save alone.
        limit.reset();

        QVERIFY(!result);
        QCOMPARE(result.reason, reason);
        const QFileInfo after(path);
        // For a new file this means it is missing again, not merely empty.
        QCOMPARE(after.exists(), before.exists());
        QCOMPARE(after.isDir(), before.isDir());
        if (after.isFile())
            QCOMPARE(FileBytes(path), content);
    }

    // Two programs saving 2,000 reports each to one file at the same time:
    // every report lands whole, each program's in the order it saved them.
    void twoProgramsSavingAtOnceLoseNothing() {
        // Starts the helper twice on one file, then takes the result apart report by report and
        // composes each one again for comparison.
        constexpr int Count = 2000;
        const QString path = folder_.filePath(u"shared.txt"_s);
        const std::array<QString, 2> tags = {u"Касса"_s, u"Склад"_s};
        std::array<QProcess, 2> programs;
        // Both programs are started before either is waited for, so that their saves overlap.
        for (std::size_t i = 0; i < programs.size(); ++i)
            programs[i].start(ReportAppender, {path, tags[i], QString::number(Count)});
        for (QProcess& program : programs) {
            QVERIFY(program.waitForFinished(120000));
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
        }

        const QByteArray bytes = FileBytes(path);
        const QByteArray end = Cp1251Lines(EndMarker);
        // The number of the next report expected from each program; at the end it is also the
        // count of reports found.
        std::array<int, 2> next = {0, 0};
        // Each turn takes the bytes up to and including the next end marker as one report. Bytes
        // after the last marker make indexOf return -1 and fail as a torn report.
        for (qsizetype start = 0; start < bytes.size();) {
            const qsizetype stop = bytes.indexOf(end, start);
            QVERIFY2(stop >= 0, "the file ends in a torn report");
            const QByteArray report = bytes.sliced(start, stop + end.size() - start);
            start += report.size();
            const QString customer = DecodeCp1251(report.left(report.indexOf('\r')));
            // The first line tells which program wrote the report. Two reports mixed into each
            // other would mostly fail here, or in the comparison below.
            const auto tag = std::find_if(tags.begin(), tags.end(), [&](const QString& t) {
                return customer.startsWith(u"Покупатель: "_s + t + u' ');
            });
            QVERIFY2(tag != tags.end(), qPrintable(u"a torn report: "_s + customer));
            int& number = next[std::size_t(tag - tags.begin())];
            // The report is composed anew from its tag and the expected number, so a lost,
            // repeated or misplaced report fails at the first place where it shows.
            QCOMPARE(report, ComposeReport(AppendedSheet(*tag, number)));
            ++number;
        }
        // Reports missing at the very end leave no wrong piece behind; they show only in these
        // counts.
        QCOMPARE(next, (std::array<int, 2>{Count, Count}));
    }

    void saveTakesItsTurnBehindAnotherProgram_data() {
        // The two times lie on either side of the longest wait of a save: it must sit out 300
        // milliseconds and give up well before 10 seconds.
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a save waits while another program's save holds the file")
            << 300 << QString();
        QTest::newRow("a program that keeps the file locked gets the save refused")
            << 10000 << u"файл занят: в него сейчас пишет другая программа"_s;
    }
    // The other program locks the file, waits and appends a line: a save
    // meanwhile comes after that line, or is refused with the file unchanged.
    void saveTakesItsTurnBehindAnotherProgram() {
        QFETCH(int, heldMs);
        QFETCH(QString, reason);
        const QString path = folder_.filePath(u"locked.txt"_s);
        const QByteArray earlier = Cp1251(u"Отчёт за январь\r\n--END--\r\n\r\n"_s);
        QVERIFY(WriteFileBytes(path, earlier));
        QProcess other;
        other.start(ReportAppender, {u"hold"_s, path, QString::number(heldMs)});
        // The helper prints its line only once it has the lock. Saving without waiting for it
        // could come first and prove nothing.
        QVERIFY(other.waitForReadyRead(10000));
        QCOMPARE(other.readLine(), QByteArray("locked\n"));

        const FileResult result = SaveReport(path, ExampleSheet());
        // A save that succeeded has an empty reason, so one comparison serves both rows.
        QCOMPARE(result.reason, reason);
        if (!result) {
            // The helper is still waiting and has not yet added its line, so the file must hold
            // just the earlier bytes. The fcntl lock is advisory and does not stop this reading.
            QCOMPARE(FileBytes(path), earlier);
            // Ends the helper before its 10 seconds are over, so that it appends nothing later and
            // the test need not wait for it.
            other.kill();
            other.waitForFinished();
            return;
        }
        QVERIFY(other.waitForFinished(10000));
        QCOMPARE(other.exitCode(), 0);
        // The order of the pieces shows that the save waited: the helper's line comes before the
        // report, and neither overwrote the other.
        QCOMPARE(FileBytes(path), earlier + "held\r\n" + ComposeReport(ExampleSheet()));
    }
};

QTEST_GUILESS_MAIN(TestReportFile)
#include "test_report_file.moc"
