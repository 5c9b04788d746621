/*
 * Tests which folder the program chooses for its files: its own when files can be created there
 * and it does not count as installed, the Documents folder otherwise. Rows give a folder and the
 * answer expected, and the helper calls are checked together with the choice built on them.
 */
#include "program_folder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestProgramFolder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void reportFolder_data() {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<bool>("takesFiles");
        QTest::newRow("a writable program folder") << folder_.path() << true;
        QTest::newRow("a folder no one can write, root included") << "/proc" << false;
        QTest::newRow("a path below a regular file") << file_ + "/bin" << false;
        QTest::newRow("no program folder") << "" << false;
    }

    void reportFolder() {
        QFETCH(QString, programFolder);
        QFETCH(bool, takesFiles);
        QCOMPARE(CanCreateFilesIn(programFolder), takesFiles);
        QCOMPARE(ReportFolder(programFolder),
                 takesFiles ? programFolder
                            : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }

    void installedProgramKeepsNoFilesInItsFolder_data() {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<bool>("installed");
        QTest::newRow("a build folder keeps them") << "build" << false;
        // usr counts only as a whole folder name in the path; a test of the first letters would
        // take usrlocal for it.
        QTest::newRow("a folder that only begins with usr keeps them too")
            << "usrlocal/build" << false;
        QTest::newRow("the system's /usr/bin keeps none, though root can write it")
            << "/usr/bin" << true;
        QTest::newRow("a usr tree unpacked elsewhere keeps none") << "root/usr/bin" << true;
        QTest::newRow("a folder that grants no one write keeps none") << "locked" << true;
    }

    void installedProgramKeepsNoFilesInItsFolder() {
        QFETCH(QString, programFolder);
        QFETCH(bool, installed);
        const QTemporaryDir trees;
        // A relative row is built under a temporary folder of its own, deleted when the row ends;
        // /usr/bin is absolute and used as it stands.
        if (!programFolder.startsWith(u'/')) {
            programFolder = trees.filePath(programFolder);
            QVERIFY(QDir().mkpath(programFolder));
        }
        // The permission bits decide here: root could still create a file in this folder, so
        // trying to create one would give the wrong answer.
        if (programFolder.endsWith("locked"))
            QVERIFY(QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::ExeOwner |
                                                             QFile::ReadOther | QFile::ExeOther));
        QCOMPARE(IsInstalledProgramFolder(programFolder), installed);
        QCOMPARE(KeepsFilesInProgramFolder(programFolder), !installed);
        QCOMPARE(ReportFolder(programFolder),
                 installed ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                           : programFolder);
    }

    // The listing includes hidden entries, so a probe file left under any name would show next to
    // plain-file.
    void probingLeavesNothingBehind() {
        QVERIFY(CanCreateFilesIn(folder_.path()));
        QCOMPARE(
            QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"plain-file"});
    }

private:
    // folder_ must stay declared before file_: members are initialised in this order, and the
    // initialiser of file_ creates plain-file inside folder_.
    QTemporaryDir folder_;
    QString file_ = [this] {
        const QString path = folder_.filePath("plain-file");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }();
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "test_program_folder.moc"
