// The program's command line, run as a script or a terminal would run it:
// the built program, an argument list, no window system.
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The build supplies the path as a string literal. The expected texts show the same path in place
// of %1, so the program has to name itself as it was called.
const QString Program = QStringLiteral(ZELVAN_PROGRAM);

// Lines every help text holds, in each language; %1 is the program.
const QStringList RussianHelp = {
    u"Использование: %1 [параметры] [ФАЙЛ]"_s,
    u"Zelvan: расчёт цены комплектации компьютера в у.е. и тенге."_s,
    u"Параметры:"_s,
    u"  -h, --help     Показать эту справку и выйти."_s,
    u"  -v, --version  Показать версию программы и выйти."_s,
    u"Аргументы:"_s,
    u"  ФАЙЛ           Расчёт (.zelvan), который открыть при запуске."_s,
};
// The lines are compared whole, so the indent and the spaces between the columns count.
const QStringList EnglishHelp = {
    u"Usage: %1 [options] [FILE]"_s,
    u"Zelvan: prices a computer configuration in conventional units and tenge."_s,
    u"Options:"_s,
    u"  -h, --help     Display this help and exit."_s,
    u"  -v, --version  Output version information and exit."_s,
    u"Arguments:"_s,
    u"  FILE           A configuration (.zelvan) to open at start-up."_s,
};

struct Run {
    // Stays at -1 unless the program ended normally. No test expects that value, so a program that
    // hung, crashed or did not start fails at the exit code.
    int exitCode = -1;
    QString out;
    QString err;
};

// The program with the given variables only, over those of the test: no
// display, no platform plugin named, no language but the one given.
Run RunProgram(const QStringList& arguments, const QStringList& variables) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed before the given variables go in: a DISPLAY or LANG of the tester's desktop is
    // dropped, while one named by a test row stays.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LANG",
                             "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    // Cut at the first equals sign: LANG=ru_RU.UTF-8 gives the name LANG and the value
    // ru_RU.UTF-8. Further equals signs would stay in the value.
    for (const QString& variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(Program, arguments);
    // waitForFinished gives false for a program that did not start as well as for one still
    // running after 10 seconds. Returning destroys the QProcess, which kills a child that is still
    // running.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // The rows follow the POSIX order for the language of messages: LC_ALL goes before
    // LC_MESSAGES, and that before LANG. With LANG=ru_RU.UTF-8 and LC_ALL=C the help is therefore
    // English.
    void helpFollowsTheLanguage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QStringList>("lines");

        const QStringList help = {u"--help"_s};
        QTest::newRow("Russian under a Russian LANG, without a display")
            << help << QStringList{u"LANG=ru_RU.UTF-8"_s} << RussianHelp;
        QTest::newRow("English under the C locale, without a display")
            << help << QStringList{u"LANG=C"_s} << EnglishHelp;
        QTest::newRow("English where no language is set at all")
            << help << QStringList{} << EnglishHelp;
        // DISPLAY is set here with no server expected behind it, so a program that connected
        // before printing its help would fail. The row also covers the short option.
        QTest::newRow("Russian with a display that cannot be reached")
            << QStringList{u"-h"_s} << QStringList{u"LANG=ru_RU.UTF-8"_s, u"DISPLAY=:9999"_s}
            << RussianHelp;
        QTest::newRow("Russian for LC_MESSAGES over an English LANG")
            << help << QStringList{u"LANG=en_US.UTF-8"_s, u"LC_MESSAGES=ru_RU.UTF-8"_s}
            << RussianHelp;
        QTest::newRow("English for LC_ALL over a Russian LANG")
            << help << QStringList{u"LANG=ru_RU.UTF-8"_s, u"LC_ALL=C"_s} << EnglishHelp;
    }
    void helpFollowsTheLanguage() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, variables);
        QFETCH(QStringList, lines);
        const Run run = RunProgram(arguments, variables);
        QCOMPARE(run.exitCode, 0);
        // Nothing on standard error means that the lack of a display did not even bring a warning.
        QCOMPARE(run.err, QString());
        const QStringList shown = run.out.split(u'\n');
        // Taken by value, because %1 is replaced in the copy. Other lines may stand between the
        // expected ones, and their order is not checked.
        for (QString line : lines) {
            line.replace(u"%1"_s, Program);
            // Both values go into one arg() call, so a percent sign with a digit in the first is
            // not taken for a place marker.
            QVERIFY2(shown.contains(line),
                     qPrintable(u"no line «%1» in:\n%2"_s.arg(line, run.out)));
        }
    }

    void versionNeedsNoDisplay_data() {
        QTest::addColumn<QStringList>("variables");
        QTest::newRow("without a display, in Russian") << QStringList{u"LANG=ru_RU.UTF-8"_s};
        QTest::newRow("with a display that cannot be reached, in C")
            << QStringList{u"LANG=C"_s, u"DISPLAY=:9999"_s};
    }
    void versionNeedsNoDisplay() {
        QFETCH(QStringList, variables);
        // Both spellings have to give the same single line whatever the language of the row.
        for (const QString& option : {u"--version"_s, u"-v"_s}) {
            const Run run = RunProgram({option}, variables);
            QCOMPARE(run.exitCode, 0);
            // The adjacent literals are joined before the suffix applies, so ZELVAN_VERSION has to
            // be a plain string literal.
            QCOMPARE(run.out, u"zelvan " ZELVAN_VERSION "\n"_s);
            QCOMPARE(run.err, QString());
        }
    }

    // Each message has two lines, the error and then where to find help. An option is named
    // without its dashes: --bogus is told as bogus and -x as x. %1 stays in the row until the test
    // puts the program's path there.
    void usageErrorsExitWithTwo_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");

        const QString russian = u"LANG=ru_RU.UTF-8"_s;
        const QString english = u"LANG=C"_s;
        QTest::newRow("an unknown long option, told in Russian")
            << QStringList{u"--bogus"_s} << russian
            << u"zelvan: Неизвестный параметр «bogus».\nПодробнее: «%1 --help».\n"_s;
        QTest::newRow("an unknown long option, told in English")
            << QStringList{u"--bogus"_s} << english
            << u"zelvan: Unknown option 'bogus'.\nTry '%1 --help' for more information.\n"_s;
        // A file that could be opened does not hide the wrong option after it.
        QTest::newRow("an unknown short option beside a file")
            << QStringList{u"offer.zelvan"_s, u"-x"_s} << english
            << u"zelvan: Unknown option 'x'.\nTry '%1 --help' for more information.\n"_s;
        QTest::newRow("two files, told in Russian")
            << QStringList{u"a.zelvan"_s, u"b.zelvan"_s} << russian
            << u"zelvan: лишние аргументы\nПодробнее: «%1 --help».\n"_s;
        QTest::newRow("two files, told in English")
            << QStringList{u"a.zelvan"_s, u"b.zelvan"_s} << english
            << u"zelvan: too many arguments\nTry '%1 --help' for more information.\n"_s;
    }
    void usageErrorsExitWithTwo() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, language);
        QFETCH(QString, message);
        const Run run = RunProgram(arguments, {language});
        // A wrong command line gives 2, apart from the 1 that the export test expects for a file
        // that could not be written.
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, message.arg(Program));
    }

    // The page of the PDF is vectors: its texts are found as texts, in fonts
    // of their own; a folder that is not there leaves no file and says so.
    void exportPdf_writesTheQuoteAsAVectorPage_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("into a folder that exists") << u"quote.pdf"_s << 0;
        QTest::newRow("into a folder that is not there") << u"missing/quote.pdf"_s << 1;
    }
    void exportPdf_writesTheQuoteAsAVectorPage() {
        QFETCH(QString, output);
        QFETCH(int, exitCode);
        // Takes the PDF and serves as the home directory of the run; it is deleted with its
        // contents when the test returns.
        const QTemporaryDir home;
        // QFINDTESTDATA gives an empty string when it finds nothing, hence the check that follows.
        const QString configuration =
            QFINDTESTDATA("../files/fuzz_corpus_configuration/filled.zelvan");
        QVERIFY(!configuration.isEmpty());
        const QString pdf = home.filePath(output);
        // HOME and the XDG variables point into the temporary folder, so what is looked up through
        // them does not come from the settings of whoever runs the test.
        const Run run = RunProgram({u"--export"_s, u"pdf"_s, u"--output"_s, pdf, configuration},
                                   {u"LANG=ru_RU.UTF-8"_s, u"HOME="_s + home.path(),
                                    u"XDG_CONFIG_HOME="_s + home.filePath(u"config"_s),
                                    u"XDG_DATA_HOME="_s + home.filePath(u"data"_s),
                                    u"XDG_RUNTIME_DIR="_s + home.path()});
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, QString());
        if (exitCode != 0) {
            // The failure is told in exactly one line that names the file, and the missing folder
            // is not created for it.
            QVERIFY2(run.err.count(u'\n') == 1 && run.err.contains(u"quote.pdf"_s),
                     qPrintable(run.err));
            QVERIFY(!QFileInfo::exists(pdf));
            return;
        }
        QCOMPARE(run.err, QString());
        // pdftotext has to be installed: if it cannot be started, waitForFinished gives false and
        // the test fails. The dash sends the text to standard output.
        QProcess text;
        text.start(u"pdftotext"_s, {pdf, u"-"_s});
        QVERIFY(text.waitForFinished());
        const QString found = QString::fromUtf8(text.readAllStandardOutput());
        // A page stored as a picture would yield none of these strings. They cover the customer, a
        // model, the total's heading and two amounts.
        for (const QString& shown :
             {u"ТОО «Алтын»"_s, u"Intel \"Pentium\" 4"_s, u"ИТОГО"_s, u"175.13"_s, u"628292"_s})
            QVERIFY2(found.contains(shown), qPrintable(shown + u" not in:\n"_s + found));
        QProcess fonts;
        fonts.start(u"pdffonts"_s, {pdf});
        QVERIFY(fonts.waitForFinished());
        // pdffonts prints a row for each font, with yes or no in columns such as the one for
        // embedding. A page without fonts has no such row and so no yes.
        QVERIFY(QString::fromUtf8(fonts.readAllStandardOutput()).contains(u" yes "_s));
    }
};

// The tests need no window system themselves, as the program runs in a process of its own; a
// QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
