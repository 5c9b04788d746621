/*
 * Checks what is left on the disk when one of the program's writers meets a full disk, is killed
 * half-way, or creates or replaces a file with a certain mode. Write turns a Writer value into a
 * call of the matching save function, so one test body serves several writers through its table.
 * The full-disk tests need to mount a small file system and are skipped where that is not
 * possible.
 */
#include "configuration_file.h"
#include "file_bytes.h"
#include "full_disk.h"
#include "preferences.h"
#include "recovery_file.h"
#include "replace_file.h"
#include "report_file.h"
#include "settings_file.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace Qt::StringLiterals;

namespace {

// Each of the program's own writers, given the path of an existing file.
enum class Writer { Settings, Configuration, Recovery, Preferences, Report, Bytes, ByPath };

// Differs from a fresh sheet, so a save that went through would show in the file.
PriceSheet ChangedSheet() {
    PriceSheet sheet = StartSheet();
    sheet.header.customer = u"Иванов И. И., ТОО «Альфа» — заказ на сборку"_s;
    return sheet;
}

// Brings the writers to one result type; Preferences answers with a bool, which is turned into a
// FileResult here.
FileResult Write(Writer writer, const QString& path) {
    // 20000 bytes take five pages of 4096, so a new copy finds no room on a filled disk.
    const QByteArray bytes(20000, 'n');
    switch (writer) {
    case Writer::Settings:
        return SaveSettings(path, ChangedSheet());
    case Writer::Configuration:
        return SaveConfiguration(path, ChangedSheet());
    case Writer::Recovery:
        return SaveRecovery(path, {ChangedSheet(), u"/srv/расчёт.zelvan"_s});
    case Writer::Preferences:
        return Preferences(path).setShopDetails({u"Веларо"_s, {}, {}, {}, {}, {}})
                   ? FileResult::success()
                   : FileResult::failure(u"не записано"_s);
    case Writer::Report:
        return SaveReport(path, ChangedSheet());
    case Writer::Bytes:
        return ReplaceFile(path, bytes);
    case Writer::ByPath:
        return ReplaceFileByPath(path, [&bytes](const QString& newFile) {
            return WriteFileBytes(newFile, bytes) ? FileResult::success()
                                                  : FileResult::failure(u"ошибка записи"_s);
        });
    }
    // Every named writer returns inside the switch. Leaving out a default lets the compiler warn
    // when a new writer has no case.
    return FileResult::failure(u"?"_s);
}

// The mask drops the bits for the kind of file and keeps the permissions. A failed stat gives 0, a
// mode no test here expects.
mode_t ModeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The mask can be read only by setting another one, so it is put back at once. For that moment it
// applies to the whole process, so no other thread should be creating files.
mode_t Umask() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestFileWrites : public QObject {
    Q_OBJECT

private slots:
    void failedWriteKeepsTheOldFile_data() {
        QTest::addColumn<Writer>("writer");
        QTest::newRow("settings") << Writer::Settings;
        QTest::newRow("configuration") << Writer::Configuration;
        QTest::newRow("recovery") << Writer::Recovery;
        QTest::newRow("preferences") << Writer::Preferences;
        QTest::newRow("report, appended to") << Writer::Report;
        QTest::newRow("bytes of an export") << Writer::Bytes;
        QTest::newRow("an export written by a library") << Writer::ByPath;
    }
    void failedWriteKeepsTheOldFile() {
        QFETCH(Writer, writer);
        FullDisk disk;
        if (!disk.mounted())
            QSKIP("mounting a small tmpfs needs root");
        const QString path = disk.path(u"zelvan.ini"_s);
        // A whole page of the tmpfs, so that not even an append finds room.
        QByteArray old = "[Settings]\r\nKurs=470\r\n";
        // The settings text has 22 bytes, and 4074 letters bring it to 4096.
        old.append(4096 - old.size(), 'o');
        QVERIFY(WriteFileBytes(path, old));
        // The old file has to be complete before this, since nothing more can be written
        // afterwards.
        QVERIFY(disk.fill());

        const FileResult result = Write(writer, path);

        QVERIFY(!result);
        QVERIFY2(!result.reason.isEmpty(), "the operator is told why");
        QCOMPARE(FileBytes(path), old);
        // A half-written new file left beside the old one would show up here as a second name.
        QCOMPARE(disk.names(), QStringList{u"zelvan.ini"_s});
    }

    // A zoom or a recent file not kept is told once, not at every change.
    void preferencesNotWrittenAreToldOnce() {
        FullDisk disk;
        if (!disk.mounted())
            QSKIP("mounting a small tmpfs needs root");
        const QString path = disk.path(u"preferences.conf"_s);
        // A short-lived object writes the file while there is still room, so there are old bytes
        // to compare with later.
        Preferences(path).setZoom(150);
        const QByteArray old = FileBytes(path);
        QVERIFY(disk.fill());

        Preferences preferences(path);
        int told = 0;
        // Registered before the first change that fails; the three changes below all fail, and one
        // call is expected.
        preferences.onFirstFailedSave([&told] { ++told; });
        preferences.setZoom(200);
        preferences.addRecentConfiguration(disk.path(u"Иванов.zelvan"_s));
        preferences.setZoom(250);

        QCOMPARE(told, 1);
        // The last zoom stays in force in memory although the file still holds the earlier one.
        QCOMPARE(preferences.zoom(), 250);
        QCOMPARE(FileBytes(path), old);
    }

    // kill -9 half-way through a write, as during an export.
    void crashLeavesNothingBehind() {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"quote.pdf"_s);
        QVERIFY(WriteFileBytes(path, "old"));
        // The write runs in a child process, so that the kill ends the child and this process can
        // look at what remains.
        const pid_t child = ::fork();
        if (child == 0) {
            ReplaceFileByPath(path, [](const QString& newFile) {
                WriteFileBytes(newFile, "half of the n");
                ::raise(SIGKILL);
                // Not reached: SIGKILL cannot be caught, so no clean-up code runs in the child
                // after the half-written bytes.
                return FileResult::success();
            });
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // Had the child ended in any other way, the checks below would prove nothing about a
        // crash.
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(FileBytes(path), QByteArray("old"));
        // Hidden names are listed too, since a temporary file may begin with a dot.
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{u"quote.pdf"_s});
    }

    // The operator's own files are for nobody else's eyes on a shared computer.
    void createdWithTheirMode_data() {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<bool>("ownerOnly");
        QTest::newRow("settings") << Writer::Settings << true;
        QTest::newRow("recovery") << Writer::Recovery << true;
        QTest::newRow("preferences") << Writer::Preferences << true;
        QTest::newRow("configuration") << Writer::Configuration << false;
        QTest::newRow("export") << Writer::Bytes << false;
    }
    void createdWithTheirMode() {
        QFETCH(Writer, writer);
        QFETCH(bool, ownerOnly);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"new"_s);
        QVERIFY(Write(writer, path));
        // Files that are not private follow the user's mask: 0666 with a mask of 022 gives 0644.
        QCOMPARE(ModeOf(path), ownerOnly ? mode_t(0600) : 0666 & ~Umask());
    }

    // The path does not exist yet, so LoadSettings itself has to create the file, and with the
    // same mode as a save.
    void firstStartCreatesTheSettingsForTheOwnerOnly() {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"zelvan.ini"_s);
        PriceSheet sheet;
        QCOMPARE(LoadSettings(path, sheet, QDate(2027, 1, 2)), SettingsLoad::Done);
        QCOMPARE(ModeOf(path), mode_t(0600));
    }

    // A mode the operator gave an existing file stays.
    void replacementKeepsTheOldMode() {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"zelvan.ini"_s);
        QVERIFY(WriteFileBytes(path, "old"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(Write(Writer::Settings, path));
        // A newly created settings file would have 0600, so 0644 can only be the mode of the old
        // file carried over.
        QCOMPARE(ModeOf(path), mode_t(0644));
    }
};

QTEST_GUILESS_MAIN(TestFileWrites)
#include "test_file_writes.moc"
