/*
 * Checks how a price sheet's settings are read from and written to zelvan.ini: single lines, whole
 * files in two encodings, the 256-byte limit, the choice of folder, and paths occupied by
 * something else. Table-driven tests come in pairs, a _data function that fills the rows and a
 * function of the same name that runs once per row. Before each run init() empties both folders
 * and resets the shared sheet_, so no row depends on another. A typical row puts bytes at
 * iniPath(), calls LoadSettings or SaveSettings on settingsPath(), then compares the sheet, the
 * result and the bytes on disk.
 */
#include "file_fixtures.h"
#include "number_text.h"
#include "settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// What stands where zelvan.ini should be, other than a regular file.
enum class Occupant { Folder, Fifo, LinkToFifo, Socket, Device };

// Makes it at path; false where this system cannot (a device node needs the
// right to make one).
bool MakeOccupant(Occupant occupant, const QString& path) {
    // The system calls below take bytes, so the path is encoded once, the way QFile encodes file
    // names.
    const QByteArray name = QFile::encodeName(path);
    switch (occupant) {
    case Occupant::Folder:
        return QDir().mkdir(path);
    case Occupant::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case Occupant::LinkToFifo:
        // The FIFO gets a name of its own beside the link, so this case leaves two entries in the
        // folder, both of which init() removes later.
        return ::mkfifo((name + ".fifo").constData(), 0600) == 0 &&
               QFile::link(path + u".fifo"_s, path);
    case Occupant::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a fixed array. A name that would fill it is refused, because one zero byte
        // of the zeroed address must remain behind the copied name to end it.
        if (name.size() >= qsizetype(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, name.constData(), name.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Binding is what creates the file node. It stays in the folder after the descriptor is
        // closed, and that node is all the test needs.
        const bool bound =
            fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    }
    case Occupant::Device: // reads as endless zero bytes, like /dev/zero
        return ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 5)) == 0;
    }
    // Reached only by a value outside the enumeration, since each case above returns.
    return false;
}

// The kind of file at path, symbolic links followed.
mode_t KindAt(const QString& path) {
    struct stat status {};
    // S_IFMT masks off the permission bits, so the result compares directly with S_IFIFO and the
    // like. Zero means that stat failed, for example because nothing is there or a link leads
    // nowhere.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// Feeds a rate to whoever opens the FIFO at path for reading, until it is
// destroyed: a load that opens it reads that rate instead of hanging the test.
class FifoFeeder {
public:
    // The thread starts during construction and holds its own copy of the encoded name, so it does
    // not depend on how long the caller's string lives.
    explicit FifoFeeder(const QString& path)
        : thread_([this, name = QFile::encodeName(path)] { feed(name); }) {}
    // The thread looks at the flag between attempts, so without a reader the join waits for about
    // one 5 ms sleep. The join cannot be left out: destroying a std::thread that is still joinable
    // ends the program.
    ~FifoFeeder() {
        stop_ = true;
        thread_.join();
    }
    // The running thread reaches this object through a captured pointer, so the object must stay
    // the one it was started with.
    FifoFeeder(const FifoFeeder&) = delete;
    FifoFeeder& operator=(const FifoFeeder&) = delete;

private:
    // Tries to open the FIFO until a reader exists or stop_ is set. With O_NONBLOCK the open fails
    // at once while nobody reads; a blocking open would wait, never look at stop_ again and leave
    // the destructor stuck in its join. One complete write ends the thread.
    void feed(const QByteArray& name) {
        // 999 differs from the start rate of 150, so a load that did read the FIFO is exposed when
        // the sheet is compared with StartSheet().
        const QByteArray rate = Cp1251(u"Курс = 999\r\n"_s);
        while (!stop_) {
            // Succeeds only once a reader has the FIFO open.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                const bool written = ::write(fd, rate.constData(), rate.size()) == rate.size();
                ::close(fd);
                if (written)
                    return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Must stay declared before thread_. Members are initialised in the order of declaration, and
    // the thread may read the flag as soon as it starts.
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

// The file the program writes with the start values: 81 bytes.
const QString StartFile = QStringLiteral("Курс = 150\n"
                                         "СКомплектация =  1\n"
                                         "СКомпьютер =  0\n"
                                         "СКоличество =  0\n"
                                         "ВДата = True\n");

// The day the tests run on, as far as the settings know.
const QDate Today(2026, 12, 22);

} // namespace

// The test tables have columns of these two types, and QTest passes column values through Qt's
// meta-type system.
Q_DECLARE_METATYPE(SettingsLoad)
Q_DECLARE_METATYPE(Occupant)

class TestSettingsFile : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Shared by the tests but set back to StartSheet() in init(), so each row begins with rate
    // 150, boxes 1, 0 and 0, the date flag on and no date.
    PriceSheet sheet_;

    // Built without SettingsFilePath, so that a wrong choice of path there shows up as a
    // difference between this file and the one the program used.
    QString iniPath() const { return folder_.filePath(QStringLiteral("zelvan.ini")); }
    // The file in the user's folder, used when the program folder is not suitable. It must be
    // asked for after test mode is on, as the location depends on that.
    QString configPath() const {
        return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
               QStringLiteral("/zelvan.ini");
    }
    // The file of the temporary program folder, found as the program finds it.
    QString settingsPath() const { return SettingsFilePath(folder_.path()); }

private slots:
    // Test mode must be on before init() runs for the first time: init() deletes the
    // AppConfigLocation folder with all its contents, and without test mode that path lies in the
    // user's real configuration.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(folder_.isValid());
    }

    // QTest calls this before each test function and again before each data row, so files and
    // sheet values left by one row cannot reach the next.
    void init() {
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
            .removeRecursively();
        // QDir::System is needed to list FIFOs, sockets, devices and broken links. A symbolic link
        // is removed as a link even if it leads to a folder, so nothing outside the temporary
        // folder is deleted through it.
        for (const QFileInfo& entry :
             QDir(folder_.path())
                 .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
            entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                : QFile::remove(entry.filePath());
        sheet_ = StartSheet();
    }

    void cleanupTestCase() {
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
            .removeRecursively();
    }

    // Covers SettingValue alone, without a file: it cuts the text behind the first equals sign,
    // trims blanks and turns the words for true and false into 1 and 0.
    void valueOfALine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("value");

        QTest::newRow("a line without an equals sign has no value")
            << QStringLiteral("Курс 150") << QString();
        QTest::newRow("the value follows the first equals sign")
            << QStringLiteral("a = b = c") << QStringLiteral("b = c");
        // Two blanks go from each end of the value, but the tabs next to the digits stay, so a
        // general whitespace trim would fail here.
        QTest::newRow("only blanks are trimmed, not tabs")
            << QStringLiteral("Курс =  \t150\t  ") << QStringLiteral("\t150\t");
        QTest::newRow("the line end before the key word does not matter")
            << QStringLiteral("\r\nКурс = 150") << QStringLiteral("150");
        QTest::newRow("true in any case counts as 1")
            << QStringLiteral("x=TrUe") << QStringLiteral("1");
        QTest::newRow("checked counts as 1")
            << QStringLiteral("x = Checked") << QStringLiteral("1");
        QTest::newRow("FALSE counts as 0") << QStringLiteral("x = FALSE") << QStringLiteral("0");
        QTest::newRow("unchecked counts as 0")
            << QStringLiteral("x = unchecked") << QStringLiteral("0");
        QTest::newRow("a word only beginning with true stays as it is")
            << QStringLiteral("x = trueish") << QStringLiteral("trueish");
        QTest::newRow("nothing after the equals sign is empty")
            << QStringLiteral("Курс =   ") << QString();
    }
    void valueOfALine() {
        QFETCH(QString, line);
        QFETCH(QString, value);
        // A null and an empty QString compare as equal, so the rows that expect QString() do not
        // tell a missing value from an empty one.
        QCOMPARE(SettingValue(line), value);
    }

    // Each row gives the file's bytes and the sheet expected after loading them over the start
    // values. dateFlag and dateShown are separate because the flag is already on at the start,
    // while the date is filled in only when a line of the file switches the flag on: an empty file
    // gives true and false.
    void load_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("configuration");
        QTest::addColumn<int>("assembled");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<bool>("dateFlag");
        QTest::addColumn<bool>("dateShown");

        // Fills the first column with the text in Windows-1251 and hands back the row, so that
        // each call streams just the six expected values.
        const auto row = [](const char* name, const QString& text) -> QTestData& {
            return QTest::newRow(name) << Cp1251(text);
        };
        row("the program's own file changes nothing but the date", CrLf(StartFile))
            << "150" << 1 << 0 << 0 << true << true;
        row("small letters without blanks set the rate", u"курс=175\r\n"_s)
            << "175" << 1 << 0 << 0 << true << false;
        // Together with the next row this fixes rounding of halves to the even number: 1.5 becomes
        // 2 and 0.5 becomes 0. Rounding halves up would turn 0.5 into 1 and fail there.
        row("1.5 rounds to greyed", u"СКомпьютер = 1.5\r\n"_s)
            << "150" << 1 << 2 << 0 << true << false;
        row("0.5 rounds to unchecked", u"СКомплектация = 0.5\r\n"_s)
            << "150" << 0 << 0 << 0 << true << false;
        row("5 is no box value and changes nothing", u"СКомпьютер = 5\r\n"_s)
            << "150" << 1 << 0 << 0 << true << false;
        // The configuration box starts at 1, so a value that was cut to 16 bits or treated as 0
        // and then stored would be noticed.
        row("a value beyond 16 bits changes nothing", u"СКомплектация = 70000\r\n"_s)
            << "150" << 1 << 0 << 0 << true << false;
        row("Checked checks the box", u"СКоличество = Checked\r\n"_s)
            << "150" << 1 << 0 << 1 << true << false;
        row("an empty rate keeps the start rate", u"Курс = \r\n"_s)
            << "150" << 1 << 0 << 0 << true << false;
        row("the rate is taken as it stands, number or not", u"Курс = 1 5 0 тг\r\n"_s)
            << "1 5 0 тг" << 1 << 0 << 0 << true << false;
        row("of a repeated key the later line wins", u"Курс = 160\r\nКурс = 170\r\n"_s)
            << "170" << 1 << 0 << 0 << true << false;
        // The line has no key word of its own, so its value goes to the last key seen: the rate
        // becomes 160 first and then 7.
        row("a line without a key word counts under the line before",
            u"Курс = 160\r\nЦвет = 7\r\n"_s)
            << "7" << 1 << 0 << 0 << true << false;
        row("a line without a key word before any key does nothing", u"Цвет = 7\r\n"_s)
            << "150" << 1 << 0 << 0 << true << false;
        // The first line has no value to store, yet its key word is remembered, so the 180 of the
        // second line goes to the rate.
        row("a line without an equals sign changes nothing itself", u"Курс 175\r\n= 180\r\n"_s)
            << "180" << 1 << 0 << 0 << true << false;
        // Both key words stand in one line, and the value goes to ВДата although Курс is nearer to
        // the equals sign: the flag is cleared and the rate stays 150.
        row("the later key word in the pattern order wins", u"ВДата Курс = 0\r\n"_s)
            << "150" << 1 << 0 << 0 << false << false;
        row("False in capitals clears the date flag", u"ВДата = FALSE\r\n"_s)
            << "150" << 1 << 0 << 0 << false << false;
        // The first line clears the flag and the last one sets it again. If the unfinished last
        // line were lost or cut short, the row would end with the flag off and no date.
        row("a last line without CR LF is read whole", u"ВДата = 0\r\nВДата = True"_s)
            << "150" << 1 << 0 << 0 << true << true;
        row("a last line with a one-digit value is read whole", u"СКоличество = 1"_s)
            << "150" << 1 << 0 << 1 << true << false;
        row("LF alone ends a line", u"Курс = 175\nСКомпьютер = 1\nВДата = False\n"_s)
            << "175" << 1 << 1 << 0 << false << false;
        row("CR alone ends a line", u"Курс = 175\rСКоличество = 2\r"_s)
            << "175" << 1 << 0 << 2 << true << false;
        row("empty lines between the lines do nothing", u"\r\n\r\nКурс = 175\r\n\r\n\n"_s)
            << "175" << 1 << 0 << 0 << true << false;
        row("an empty file changes nothing", QString()) << "150" << 1 << 0 << 0 << true << false;

        // The counterpart of row for files in UTF-8. The byte-order mark, where a row has one, is
        // part of the text.
        const auto utf8 = [](const char* name, const QString& text) -> QTestData& {
            return QTest::newRow(name) << text.toUtf8();
        };
        utf8("a UTF-8 file from a Linux editor sets the rate", u"Курс = 174\n"_s)
            << "174" << 1 << 0 << 0 << true << false;
        utf8("a UTF-8 file keeps the Cyrillic of its rate and sets the options",
             u"Курс = 174 тг\nСКомпьютер = 1\nВДата = False\n"_s)
            << "174 тг" << 1 << 1 << 0 << false << false;
        utf8("a UTF-8 file with a byte-order mark sets the rate", u"\uFEFFКурс = 174\r\n"_s)
            << "174" << 1 << 0 << 0 << true << false;
        // The byte FF cannot occur in UTF-8, so the whole file is taken as Windows-1251. The
        // two-byte letters of Курс then read as other characters, no key word is found and the
        // rate stays 150.
        QTest::newRow("UTF-8 with a stray byte is read as Windows-1251 and sets nothing")
            << u"Курс = 174\r\n"_s.toUtf8() + "\xff"
            << "150" << 1 << 0 << 0 << true << false;
        // Рё is D0 B8 in Windows-1251, which is also valid UTF-8 for и. The key word decides the
        // matter: Курс is CA F3 F0 F1, and CA must be followed by a continuation byte, which F3 is
        // not. The encoding is therefore judged for the whole file and not for each value.
        row("Windows-1251 whose rate alone would read as UTF-8 stays Windows-1251",
            u"Курс = Рё\r\n"_s)
            << "Рё" << 1 << 0 << 0 << true << false;
    }
    // Odd content is not an error: each row expects Done, even where nothing in the file could be
    // used.
    void load() {
        QFETCH(QByteArray, content);
        QFETCH(QString, rate);
        QFETCH(int, configuration);
        QFETCH(int, assembled);
        QFETCH(int, quantity);
        QFETCH(bool, dateFlag);
        QFETCH(bool, dateShown);
        QVERIFY(WriteFileBytes(iniPath(), content));

        QCOMPARE(LoadSettings(settingsPath(), sheet_, Today), SettingsLoad::Done);
        QCOMPARE(sheet_.header.rate, rate);
        QCOMPARE(static_cast<int>(sheet_.reportOptions.configuration), configuration);
        QCOMPARE(static_cast<int>(sheet_.reportOptions.assembled), assembled);
        QCOMPARE(static_cast<int>(sheet_.reportOptions.quantity), quantity);
        QCOMPARE(sheet_.insertDate, dateFlag);
        QCOMPARE(sheet_.header.date, dateShown ? DateText(Today) : QString());
    }

    // The day comes in as an argument of LoadSettings, so these rows use days far from the clock's
    // and get the same result whenever they run.
    void dateOfTheLoad_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("date");

        const QDate longAgo(1999, 12, 31);
        QTest::newRow("the date flag dates the sheet with the day given, not the clock's")
            << Cp1251(u"ВДата = True\r\n"_s) << longAgo << DateText(longAgo);
        QTest::newRow("the program's own file dates the sheet with the leap day given")
            << Cp1251(CrLf(StartFile)) << QDate(2024, 2, 29) << DateText(QDate(2024, 2, 29));
        QTest::newRow("a cleared date flag keeps the date the sheet had")
            << Cp1251(u"ВДата = False\r\n"_s) << longAgo << u"25.01.2004"_s;
    }
    void dateOfTheLoad() {
        QFETCH(QByteArray, content);
        QFETCH(QDate, today);
        QFETCH(QString, date);
        QVERIFY(WriteFileBytes(iniPath(), content));
        // A date is set beforehand so that both outcomes are visible: a flag set by the file must
        // overwrite it, and a cleared flag must leave it alone.
        sheet_.header.date = u"25.01.2004"_s;

        QCOMPARE(LoadSettings(settingsPath(), sheet_, today), SettingsLoad::Done);
        QCOMPARE(sheet_.header.date, date);
    }

    // Each row lists what goes into the sheet, the exact bytes expected on disk, and the rate
    // after reading them back. That rate has its own column because a save can change it, through
    // trimming, question marks or an empty value.
    void saveThenLoad_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("configuration");
        QTest::addColumn<int>("assembled");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<bool>("dateFlag");
        QTest::addColumn<QByteArray>("oldFile");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("rateReadBack");

        QTest::newRow("the start values give the 81-byte file")
            << "150" << 1 << 0 << 0 << true << QByteArray() << Cp1251Lines(StartFile) << "150";
        // The new text has 81 bytes and the old file 200, so writing over the start without
        // cutting the file would leave 119 bytes of x behind it.
        QTest::newRow("a longer old file is replaced whole")
            << "150" << 1 << 0 << 0 << true << QByteArray(200, 'x') << Cp1251Lines(StartFile)
            << "150";
        QTest::newRow("blanks around the rate are not written")
            << " 160 " << 1 << 0 << 0 << true << QByteArray()
            << Cp1251Lines(u"Курс = 160\nСКомплектация =  1\nСКомпьютер =  0\n"
                           u"СКоличество =  0\nВДата = True\n"_s)
            << "160";
        // The boxes and the flag all differ from the start values 1, 0, 0 and true, so finding
        // them again after the load proves that they came from the file.
        QTest::newRow("an emptied rate comes back as the start rate")
            << "" << 0 << 2 << 1 << false << QByteArray()
            << Cp1251Lines(u"Курс = \nСКомплектация =  0\nСКомпьютер =  2\n"
                           u"СКоличество =  1\nВДата = False\n"_s)
            << "150";
        // Windows-1251 has the euro sign but not ½, so only the second character is lost, and the
        // loss is permanent: the question mark is what comes back.
        QTest::newRow("a rate character the code page lacks is written as a question mark")
            << "150€½" << 1 << 0 << 0 << true << QByteArray()
            << Cp1251Lines(u"Курс = 150€?\nСКомплектация =  1\nСКомпьютер =  0\n"
                           u"СКоличество =  0\nВДата = True\n"_s)
            << "150€?";
    }
    void saveThenLoad() {
        QFETCH(QString, rate);
        QFETCH(int, configuration);
        QFETCH(int, assembled);
        QFETCH(int, quantity);
        QFETCH(bool, dateFlag);
        QFETCH(QByteArray, oldFile);
        QFETCH(QByteArray, written);
        QFETCH(QString, rateReadBack);
        // An empty oldFile means that no file is there before the save, not that an empty one is.
        if (!oldFile.isEmpty())
            QVERIFY(WriteFileBytes(iniPath(), oldFile));
        sheet_.header.rate = rate;
        sheet_.reportOptions = {static_cast<CheckValue>(configuration),
                                static_cast<CheckValue>(assembled),
                                static_cast<CheckValue>(quantity)};
        sheet_.insertDate = dateFlag;

        QVERIFY(SaveSettings(settingsPath(), sheet_));
        QCOMPARE(FileBytes(iniPath()), written);

        // A fresh sheet is loaded rather than sheet_, which still holds the saved values and would
        // hide a load that does nothing.
        PriceSheet next = StartSheet();
        QCOMPARE(LoadSettings(settingsPath(), next, Today), SettingsLoad::Done);
        QCOMPARE(next.header.rate, rateReadBack);
        QCOMPARE(next.reportOptions.configuration, sheet_.reportOptions.configuration);
        QCOMPARE(next.reportOptions.assembled, sheet_.reportOptions.assembled);
        QCOMPARE(next.reportOptions.quantity, sheet_.reportOptions.quantity);
        QCOMPARE(next.insertDate, dateFlag);
    }

    // The lengths follow from the 81-byte start file. Without its three-digit rate 78 bytes
    // remain, so 178 characters give 256. False is one letter longer than True, which leaves room
    // for 177.
    void sizeLimit_data() {
        QTest::addColumn<int>("rateLength");
        QTest::addColumn<bool>("dateFlag");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<SettingsLoad>("load");

        QTest::newRow("a 178-character rate with the date flag fills 256 bytes, still read")
            << 178 << true << qint64(256) << SettingsLoad::Done;
        QTest::newRow("a 179-character rate with the date flag makes 257 bytes, refused")
            << 179 << true << qint64(257) << SettingsLoad::TooLarge;
        QTest::newRow("a 177-character rate without the flag fills 256 bytes, still read")
            << 177 << false << qint64(256) << SettingsLoad::Done;
        QTest::newRow("a 178-character rate without the flag makes 257 bytes, refused")
            << 178 << false << qint64(257) << SettingsLoad::TooLarge;
    }
    // A save never writes a file that the next start would refuse and delete:
    // it keeps the earlier file and says why.
    void sizeLimit() {
        QFETCH(int, rateLength);
        QFETCH(bool, dateFlag);
        QFETCH(qint64, size);
        QFETCH(SettingsLoad, load);
        const QByteArray earlier = Cp1251(u"Курс = 160\r\n"_s);
        QVERIFY(WriteFileBytes(iniPath(), earlier));
        sheet_.header.rate = QString(rateLength, u'7');
        sheet_.insertDate = dateFlag;
        const QByteArray text = Cp1251(SettingsText(sheet_));
        // Checks the arithmetic of the row first, so that a change in the text's layout is
        // reported here and not as a puzzling refusal further down.
        QCOMPARE(text.size(), size);

        const bool read = load == SettingsLoad::Done;
        const FileResult saved = SaveSettings(settingsPath(), sheet_);
        QCOMPARE(bool(saved), read);
        // At 257 bytes the save has to leave the earlier file with its rate of 160 untouched, byte
        // for byte.
        QCOMPARE(FileBytes(iniPath()), read ? text : earlier);
        if (!read) {
            QCOMPARE(saved.reason,
                     u"курс слишком длинный: файл настроек не может быть больше 256 байт"_s);
            // The refused save wrote nothing, so the oversize text is put there by hand to show
            // that the load draws the line at the same size.
            QVERIFY(WriteFileBytes(iniPath(), text));
        }

        PriceSheet next = StartSheet();
        QCOMPARE(LoadSettings(settingsPath(), next, Today), load);
        QCOMPARE(next.header.rate, read ? sheet_.header.rate : QStringLiteral("150"));
        // After a refused load the start value remains, and for the flag that is true, whatever
        // the row's dateFlag says.
        QCOMPARE(next.insertDate, read ? dateFlag : true);
        QVERIFY2(QFile::exists(iniPath()), "the file stays until the message has been shown");
    }

    void notARegularFileIsNoSettingsAndStays_data() {
        QTest::addColumn<Occupant>("occupant");
        QTest::addColumn<QString>("reason");

        const QString fifo = u"на его месте канал (FIFO), а не файл"_s;
        QTest::newRow("a folder") << Occupant::Folder << u"на его месте папка, а не файл"_s;
        QTest::newRow("a FIFO is never opened for reading") << Occupant::Fifo << fifo;
        QTest::newRow("a symbolic link to a FIFO") << Occupant::LinkToFifo << fifo;
        QTest::newRow("a socket") << Occupant::Socket << u"на его месте сокет, а не файл"_s;
        QTest::newRow("a device of endless zero bytes is not too large, only no file")
            << Occupant::Device << u"на его месте устройство, а не файл"_s;
    }
    // Loaded as no settings without blocking; the save says why it cannot
    // write there instead of renaming a file of its own over it.
    void notARegularFileIsNoSettingsAndStays() {
        QFETCH(Occupant, occupant);
        QFETCH(QString, reason);
        if (!MakeOccupant(occupant, iniPath()))
            QSKIP("this system cannot make one here");
        // KindAt follows links, so a link to a FIFO counts as a FIFO here and gets a feeder as
        // well.
        const mode_t kind = KindAt(iniPath());
        // Taken after the occupant is made and compared again at the end, so a temporary file left
        // by the failed save would be found.
        const QStringList entries =
            QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        {
            // The feeder lives only for the load: the end of the block joins its thread before the
            // save runs. A load that never opens the FIFO simply leaves it without a reader until
            // then.
            std::optional<FifoFeeder> feeder;
            if (kind == S_IFIFO)
                feeder.emplace(iniPath());
            QCOMPARE(LoadSettings(settingsPath(), sheet_, Today), SettingsLoad::Done);
        }
        // On failure the message is the rate, so 999 there means that the FIFO was read.
        QVERIFY2(sheet_ == StartSheet(), qPrintable(sheet_.header.rate));

        const FileResult saved = SaveSettings(settingsPath(), sheet_);
        QVERIFY(!saved);
        QCOMPARE(saved.reason, reason);
        // The occupant must still be of the same kind, which it would not be if the save had
        // renamed a regular file over it.
        QCOMPARE(KindAt(iniPath()), kind);
        QCOMPARE(
            QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            entries);
    }

    void oversizeFileIsRefusedAndDeletedOnRequest_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("257 bytes") << (Cp1251(u"Курс = 175\r\n"_s) + QByteArray(245, ' '));
        QTest::newRow("40,000 bytes")
            << Cp1251(u"Курс = 175\r\n"_s).repeated(40000 / 12).leftJustified(40000);
    }
    void oversizeFileIsRefusedAndDeletedOnRequest() {
        QFETCH(QByteArray, content);
        QVERIFY(content.size() > SettingsMaxBytes);
        QVERIFY(WriteFileBytes(iniPath(), content));
        QCOMPARE(LoadSettings(settingsPath(), sheet_, Today), SettingsLoad::TooLarge);
        // The content begins with a valid rate of 175, so finding 150 shows that a file over the
        // limit is not read in part.
        QCOMPARE(sheet_.header.rate, QStringLiteral("150"));
        QCOMPARE(FileBytes(iniPath()), content);
        // Refusing and deleting are two steps. The load leaves the file as it was, and it goes
        // only when the caller asks for that.
        DeleteSettingsFile(settingsPath());
        QVERIFY(!QFile::exists(iniPath()));
    }

    // Loading a missing file succeeds and leaves an empty one behind. With no line to switch the
    // flag on, the flag keeps its start value but the sheet gets no date.
    void missingFileIsCreatedEmptyAndFilledAtSave() {
        QCOMPARE(LoadSettings(settingsPath(), sheet_, Today), SettingsLoad::Done);
        QVERIFY(QFileInfo(iniPath()).isFile());
        QCOMPARE(QFileInfo(iniPath()).size(), 0);
        QCOMPARE(sheet_.header.date, QString());
        QVERIFY(sheet_.insertDate);
        QVERIFY(SaveSettings(settingsPath(), sheet_));
        QCOMPARE(FileBytes(iniPath()), Cp1251Lines(StartFile));
    }

    // The first column is a code that fileLocation() turns into a path: empty is the temporary
    // program folder, a dash is no folder at all, and the prefixes zelvan.ini and installed/ mark
    // paths below a temporary folder. /proc is used as it stands.
    void fileLocation_data() {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<bool>("besideProgram");

        QTest::newRow("a writable program folder keeps the file beside the program")
            << QString() << true;
        // Folders in which not even root can create a file.
        QTest::newRow("a folder of the proc file system falls back to the user's folder")
            << QStringLiteral("/proc") << false;
        QTest::newRow("a folder below a regular file falls back to the user's folder")
            << QStringLiteral("zelvan.ini/bin") << false;
        QTest::newRow("no program folder at all falls back to the user's folder")
            << QString("-") << false;
        // Folders of an installed program, which root could write.
        QTest::newRow("an unpacked usr tree keeps it in the user's folder")
            << QStringLiteral("installed/usr/bin") << false;
        QTest::newRow("a folder that grants no one write keeps it in the user's folder")
            << QStringLiteral("installed/locked") << false;
    }
    void fileLocation() {
        QFETCH(QString, programFolder);
        QFETCH(bool, besideProgram);
        // Holds the installed trees of one row apart from folder_ and is removed with them when
        // the row ends.
        const QTemporaryDir trees;
        if (programFolder.isEmpty())
            programFolder = folder_.path();
        else if (programFolder == u"-")
            programFolder.clear();
        else if (programFolder.startsWith(u"zelvan.ini"))
            programFolder = folder_.filePath(programFolder);
        else if (programFolder.startsWith(u"installed/")) {
            programFolder = trees.filePath(programFolder);
            QVERIFY(QDir().mkpath(programFolder));
            if (programFolder.endsWith(u"locked"))
                QVERIFY(QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::ExeOwner));
        }
        // Gives the zelvan.ini/bin row its regular file in the place of a folder. In the first row
        // the same file is simply replaced by the save.
        QVERIFY(WriteFileBytes(iniPath(), "not a folder"));
        const QString expected = besideProgram ? iniPath() : configPath();

        QCOMPARE(SettingsFilePath(programFolder), expected);
        sheet_.header.rate = QStringLiteral("175");
        // init() has removed the user's folder, so in the fallback rows this succeeds only if the
        // folder is created on the way.
        QVERIFY(SaveSettings(SettingsFilePath(programFolder), sheet_));
        QVERIFY(FileBytes(expected).startsWith(Cp1251(u"Курс = 175\r\n"_s)));

        PriceSheet next = StartSheet();
        QCOMPARE(LoadSettings(SettingsFilePath(programFolder), next, Today), SettingsLoad::Done);
        QCOMPARE(next.header.rate, QStringLiteral("175"));
        if (!besideProgram)
            QVERIFY(!QFileInfo::exists(programFolder + u"/zelvan.ini"_s));
    }

    void saveThatCannotReplaceTheFileKeepsItAndSaysWhy() {
        const QByteArray old = Cp1251(u"Курс = 160\r\n"_s);
        QVERIFY(WriteFileBytes(iniPath(), old));
        // Stays in force until the function returns, so the save and the checks after it all meet
        // the locked file.
        const ImmutableFile locked(iniPath());
        if (!locked.ok())
            QSKIP("this file system has no immutable attribute");
        const FileResult result = SaveSettings(settingsPath(), sheet_);
        QVERIFY(!result);
        QCOMPARE(result.reason, QStringLiteral("нет доступа к файлу"));
        QCOMPARE(FileBytes(iniPath()), old);
        // QDir::Hidden also lists names that begin with a dot, so a temporary file left by the
        // failed save would not go unnoticed.
        QCOMPARE(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("zelvan.ini")});
    }

    void saveWithNowhereToWriteSaysWhy() {
        // The user's folder under a home where nothing can be created.
        const QByteArray home = qgetenv("HOME");
        // Qt derives the user's folder from HOME, so the fallback also ends up below /proc, where
        // no folder can be made.
        qputenv("HOME", "/proc");
        const FileResult result = SaveSettings(SettingsFilePath(QStringLiteral("/proc")), sheet_);
        // Put back before the checks, because a failed QVERIFY returns from the function at once
        // and would leave the changed HOME to whatever runs next.
        qputenv("HOME", home);
        QVERIFY(!result);
        QCOMPARE(result.reason, QStringLiteral("нет такой папки"));
    }
};

// Runs the tests without a GUI. The class with Q_OBJECT is defined in this source file, which is
// why moc's output is included after it.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
