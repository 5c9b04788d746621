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

    void probingLeavesNothingBehind() {
        QVERIFY(CanCreateFilesIn(folder_.path()));
        QCOMPARE(
            QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"plain-file"});
    }

private:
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
