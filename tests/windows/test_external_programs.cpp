/*
 * Tests that CalculatorCall() and EditorCall() pick one program out of those installed and build
 * the right command line for it. Each data row lists the stubs to install and the program expected
 * to win. init() points PATH at a fresh folder before a row runs, install() fills that folder, and
 * cleanup() puts the saved PATH back. The tests compare the returned ProgramCall and start nothing
 * themselves, so a stub has to be found, not to do any work.
 */
#include "external_programs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Which calculator and editor the commands start, found on a PATH made for the
// test: one folder of stub programs.
class TestExternalPrograms : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void choosesTheFirstCalculator_data();
    void choosesTheFirstCalculator();
    void choosesTheFirstEditor_data();
    void choosesTheFirstEditor();

private:
    void install(const QStringList& programs);
    // The one folder on PATH while a row runs. init() replaces it, which deletes the previous
    // row's folder together with its stubs, so no row sees the programs of another.
    std::unique_ptr<QTemporaryDir> bin;
    QByteArray savedPath;
};

void TestExternalPrograms::init() {
    bin = std::make_unique<QTemporaryDir>();
    QVERIFY(bin->isValid());
    savedPath = qgetenv("PATH");
    // From here on the machine's own calculators and editors are out of reach, and the result
    // depends on the row alone.
    qputenv("PATH", QFile::encodeName(bin->path()));
}

void TestExternalPrograms::cleanup() {
    qputenv("PATH", savedPath);
}

// A name ending in "!" is a file that may not be executed.
void TestExternalPrograms::install(const QStringList& programs) {
    for (QString name : programs) {
        // The mark is read before it is taken off the name: "gnome-calculator!" becomes a file
        // gnome-calculator with read and write rights but no right to execute.
        const bool executable = !name.endsWith(u'!');
        name.remove(u'!');
        QFile stub(bin->filePath(name));
        QVERIFY(stub.open(QIODevice::WriteOnly));
        stub.write("#!/bin/sh\n");
        stub.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                       : QFile::ReadOwner | QFile::WriteOwner);
    }
}

void TestExternalPrograms::choosesTheFirstCalculator_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("expected"); // empty: none

    QTest::newRow("none installed") << QStringList{} << QString();
    QTest::newRow("the terminal calc is no desktop calculator") << QStringList{"calc"} << QString();
    QTest::newRow("xcalc as the last resort") << QStringList{"xcalc"} << "xcalc";
    // The stubs are files in one folder, so the order of this list cannot steer the lookup. Naming
    // the expected loser first shows that the preference is CalculatorCall()'s own.
    QTest::newRow("GNOME's before KDE's")
        << QStringList{"kcalc", "gnome-calculator"} << "gnome-calculator";
    QTest::newRow("kcalc before galculator")
        << QStringList{"galculator", "kcalc", "xcalc"} << "kcalc";
    QTest::newRow("qalculate before xcalc")
        << QStringList{"xcalc", "qalculate-qt"} << "qalculate-qt";
    QTest::newRow("a file that cannot run is skipped")
        << QStringList{"gnome-calculator!", "mate-calc"} << "mate-calc";
}

void TestExternalPrograms::choosesTheFirstCalculator() {
    QFETCH(QStringList, installed);
    QFETCH(QString, expected);
    install(installed);

    const std::optional<ProgramCall> call = CalculatorCall();
    if (expected.isEmpty()) {
        QVERIFY(!call);
        return;
    }
    QVERIFY(call);
    // The call must carry the full path inside the test folder, not the bare program name.
    QCOMPARE(call->program, bin->filePath(expected));
    QCOMPARE(call->arguments, QStringList{});
}

void TestExternalPrograms::choosesTheFirstEditor_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("expected"); // empty: none, the desktop's handler
    QTest::addColumn<QStringList>("arguments");

    // The path holds spaces and Cyrillic letters and must come through as one unquoted argument.
    // The test does not create the file, so the call is built from the path alone.
    const QString report = "/home/shop/отчёт за январь.txt";
    QTest::newRow("none installed") << QStringList{} << QString() << QStringList{};
    QTest::newRow("gedit gets the encoding") << QStringList{"gedit", "kate"} << "gedit"
                                             << QStringList{"--encoding=WINDOWS-1251", report};
    QTest::newRow("pluma gets the encoding") << QStringList{"pluma", "mousepad"} << "pluma"
                                             << QStringList{"--encoding=WINDOWS-1251", report};
    QTest::newRow("GNOME's text editor has no encoding option")
        << QStringList{"gnome-text-editor", "mousepad"} << "gnome-text-editor"
        << QStringList{report};
    QTest::newRow("gedit, which takes the encoding, before GNOME's text editor")
        << QStringList{"gnome-text-editor", "gedit"} << "gedit"
        << QStringList{"--encoding=WINDOWS-1251", report};
    QTest::newRow("mousepad has no encoding option")
        << QStringList{"mousepad", "kate"} << "mousepad" << QStringList{report};
    // Here option and value are two arguments, while gedit, pluma and xed expect them joined by
    // "=". The list comparison tells the two forms apart.
    QTest::newRow("kate takes the encoding as a separate argument")
        << QStringList{"kate", "kwrite"} << "kate"
        << QStringList{"--encoding", "windows-1251", report};
    QTest::newRow("kwrite likewise") << QStringList{"kwrite", "leafpad"} << "kwrite"
                                     << QStringList{"--encoding", "windows-1251", report};
    QTest::newRow("xed gets the encoding") << QStringList{"xed", "featherpad"} << "xed"
                                           << QStringList{"--encoding=WINDOWS-1251", report};
    QTest::newRow("featherpad before leafpad")
        << QStringList{"leafpad", "featherpad"} << "featherpad" << QStringList{report};
    QTest::newRow("leafpad names it a code set")
        << QStringList{"leafpad"} << "leafpad" << QStringList{"--codeset=WINDOWS-1251", report};
}

void TestExternalPrograms::choosesTheFirstEditor() {
    QFETCH(QStringList, installed);
    QFETCH(QString, expected);
    QFETCH(QStringList, arguments);
    install(installed);

    const std::optional<ProgramCall> call = EditorCall("/home/shop/отчёт за январь.txt");
    if (expected.isEmpty()) {
        QVERIFY(!call);
        return;
    }
    QVERIFY(call);
    QCOMPARE(call->program, bin->filePath(expected));
    QCOMPARE(call->arguments, arguments);
}

// A core application is enough for these tests, so they run without a display.
QTEST_GUILESS_MAIN(TestExternalPrograms)
#include "test_external_programs.moc"
