// The program's command line, run as a script or a terminal would run it:
// the built program, an argument list, no window system; and its parser.
#include "command_line.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Lets the enum be a column of test data: addColumn and QFETCH in parsesEachCommand go through
// QMetaType. The macro has to stand at global scope, before the namespace opens.
Q_DECLARE_METATYPE(MessageLanguage)

namespace {

// The build passes the path as a string literal. The tests start this path and also expect it word
// for word in the help and the usage errors, where %1 stands for it.
const QString Program = QStringLiteral(ZELVAN_PROGRAM);
// A Russian locale of the tests' own, so that the C library runs in it too.
const QString RussianLocale = u"LOCPATH=" RUSSIAN_LOCALES ""_s;

// Lines every help text holds, in each language; %1 is the program.
const QStringList RussianHelp = {
    u"Использование: %1 [параметры] [ФАЙЛ]"_s,
    u"Zelvan: расчёт цены комплектации компьютера в у.е. и тенге."_s,
    u"Параметры:"_s,
    u"  -h, --help                   Показать эту справку и выйти."_s,
    u"  -v, --version                Показать версию программы и выйти."_s,
    u"Аргументы:"_s,
    u"  ФАЙЛ                         Расчёт (.zelvan), который открыть при запуске."_s,
    u"Коды возврата:"_s,
};
// helpFollowsTheLanguage looks for these as whole lines, so the number of spaces between an option
// and its text counts too.
const QStringList EnglishHelp = {
    u"Usage: %1 [options] [FILE]"_s,
    u"Zelvan: prices a computer configuration in conventional units and tenge."_s,
    u"Options:"_s,
    u"  -h, --help                  Display this help and exit."_s,
    u"  -v, --version               Output version information and exit."_s,
    u"Arguments:"_s,
    u"  FILE                        A configuration (.zelvan) to open at start-up."_s,
    u"Exit status:"_s,
};

// An unreadable page gives an empty string. The searches in everyOptionIsDocumented then find
// nothing in it and fail, so a missing page does not pass unnoticed.
QString ManualPage(const QString& name) {
    QFile page(u"" MANUAL_PAGES "/"_s + name);
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

// One column choice as Described shows it: a column found by number prints the number, counted
// from 0, and a negative number means that the header text decides. A choice that was not made
// adds nothing to the line.
QString Column(const char* role, const std::optional<ColumnChoice>& choice) {
    if (!choice)
        return QString();
    // Both values go into one arg() call, which replaces the markers in a single pass, so a "%1"
    // inside a header text would stay as it is.
    return u", %1 %2"_s.arg(QLatin1StringView(role), choice->column >= 0
                                                         ? QString::number(choice->column)
                                                         : u"«%1»"_s.arg(choice->headerText));
}

// The way back from a format to its name: each name in the list separated by "|" is looked up
// until one gives this format.
QString FormatName(ExportFormat format) {
    for (const QString& name : ExportFormatNames().split(u'|')) {
        if (ExportFormatNamed(name) == format)
            return name;
    }
    // An empty name makes the comparison in parsesEachCommand fail with a readable line.
    return QString();
}

// A request as one line, to compare in a table.
QString Described(const CommandRequest& request) {
    // get_if returns null when the request is of another kind, so the kinds are tried in turn.
    if (const auto* window = std::get_if<OpenWindow>(&request))
        return u"window "_s + window->configuration;
    if (const auto* exporting = std::get_if<ExportRequest>(&request)) {
        return u"export %1 to %2 from %3"_s.arg(FormatName(exporting->format), exporting->output,
                                                exporting->configuration);
    }
    // By now an import is expected. std::get throws for anything else, an Answered for instance,
    // which is why parsesEachCommand deals with Answered before it calls Described.
    const auto& import = std::get<PriceImportCommand>(request);
    // Three outcomes: no currency on the command line, tenge, and anything else shown as ue.
    const QString currency = !import.currency                      ? u"the file's currency"_s
                             : *import.currency == Currency::Tenge ? u"tenge"_s
                                                                   : u"ue"_s;
    QString read = u"import %1 for %2 in %3"_s.arg(import.file, import.supplier, currency);
    // The sheet, like the header row below, is mentioned only when it was given, so an expected
    // text also proves that the parser filled in nothing by itself.
    if (!import.sheet.isEmpty())
        read += u", sheet "_s + import.sheet;
    // Header rows count from 1; 0 stands for none given.
    if (import.columns.headerRow > 0)
        read += u", header row %1"_s.arg(import.columns.headerRow);
    // The columns come in this fixed order, whatever their order on the command line.
    return read + Column("model", import.columns.model) + Column("price", import.columns.price) +
           Column("category", import.columns.category) + Column("article", import.columns.article);
}

// What one run of the program left behind. The exit code -1 remains when the program did not
// start, crashed or ran too long; no test expects it, so such a run fails the comparison with 0, 1
// or 2.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program with the given variables only, over those of the test: no
// display, no platform plugin named, no language but the one given.
Run RunProgram(const QStringList& arguments, const QStringList& variables) {
    // The rest of the environment, PATH among it, is kept. The order matters: first the removals,
    // then the caller's variables, so that a DISPLAY or LANG given by a test survives.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LANGUAGE, LC_ALL and LC_MESSAGES take precedence over LANG, so one left over from the
    // developer's session could decide the language in place of the LANG a test sets.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LANG",
                             "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    // Section 0 is the name and everything from section 1 on is the value, so a value that holds
    // "=" itself stays whole.
    environment.insert(RussianLocale.section(u'=', 0, 0), RussianLocale.section(u'=', 1));
    for (const QString& variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    // The arguments go over as a list with no shell between, so spaces, quotes and Cyrillic need
    // no escaping.
    process.start(Program, arguments);
    // Ten seconds at most. A program that cannot be started, hangs or dies of a signal ends here
    // with the default Run, whose texts are empty.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

// Each test with a _data twin runs once per row of it. One group of tests starts the built program
// through RunProgram and compares its exit code and both outputs; another calls ParseCommandLine
// in this process, which is quicker and shows how a command was understood; the last test holds
// the option list against the help texts and the manual pages.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // The rows follow the usual order of the locale variables: LC_ALL outranks LC_MESSAGES, which
    // outranks LANG. With none of them set the help is in English.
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
        // Nothing answers on this display. The help has to come out with exit code 0 and an empty
        // error output all the same, so it must not depend on a connection to the window system.
        QTest::newRow("Russian with a display that cannot be reached")
            << QStringList{u"-h"_s} << QStringList{u"LANG=ru_RU.UTF-8"_s, u"DISPLAY=:9999"_s}
            << RussianHelp;
        QTest::newRow("Russian for LC_MESSAGES over an English LANG")
            << help << QStringList{u"LANG=en_US.UTF-8"_s, u"LC_MESSAGES=ru_RU.UTF-8"_s}
            << RussianHelp;
        QTest::newRow("English for LC_ALL over a Russian LANG")
            << help << QStringList{u"LANG=ru_RU.UTF-8"_s, u"LC_ALL=C"_s} << EnglishHelp;
    }
    // The expected lines may stand in any order and among others, but each must match a whole line
    // of the output. The error output has to stay empty.
    void helpFollowsTheLanguage() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, variables);
        QFETCH(QStringList, lines);
        const Run run = RunProgram(arguments, variables);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        const QStringList shown = run.out.split(u'\n');
        // A copy, as the marker is replaced in place. replace() suits lines with and without %1,
        // whereas arg() would print a warning for those that have none.
        for (QString line : lines) {
            line.replace(u"%1"_s, Program);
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
        // The long and the short spelling must behave alike under each set of variables.
        for (const QString& option : {u"--version"_s, u"-v"_s}) {
            const Run run = RunProgram({option}, variables);
            QCOMPARE(run.exitCode, 0);
            // The whole output is compared, so the version line is the same in both languages and
            // nothing may precede or follow it. The number comes from the build.
            QCOMPARE(run.out, u"zelvan " ZELVAN_VERSION "\n"_s);
            QCOMPARE(run.err, QString());
        }
    }

    // Each message is the complete error output: the problem after "zelvan: ", then the pointer to
    // the help, with %1 for the path the program was started by.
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
        QTest::newRow("an unknown short option beside a file")
            << QStringList{u"offer.zelvan"_s, u"-x"_s} << english
            << u"zelvan: Unknown option 'x'.\nTry '%1 --help' for more information.\n"_s;
        QTest::newRow("two files, told in Russian")
            << QStringList{u"a.zelvan"_s, u"b.zelvan"_s} << russian
            << u"zelvan: лишние аргументы: «b.zelvan»\nПодробнее: «%1 --help».\n"_s;
        QTest::newRow("two files, told in English")
            << QStringList{u"a.zelvan"_s, u"b.zelvan"_s} << english
            << u"zelvan: too many arguments: 'b.zelvan'\nTry '%1 --help' for more "
               u"information.\n"_s;
        QTest::newRow("an import's option alone, told in English")
            << QStringList{u"--supplier"_s, u"Альфа"_s} << english
            << u"zelvan: option --supplier goes only with --import-prices\nTry '%1 --help' for "
               u"more information.\n"_s;
        // The message lists the formats there are, so a new export format changes this text and
        // its Russian twin in parsesEachCommand_data.
        QTest::newRow("an export's format there is not, told in English")
            << QStringList{u"--export"_s, u"doc"_s, u"--output"_s, u"out"_s, u"in.zelvan"_s}
            << english
            << u"zelvan: unknown format 'doc': use pdf|csv|xlsx|txt\nTry '%1 --help' for more "
               u"information.\n"_s;
        QTest::newRow("an import's currency there is not, told in English")
            << QStringList{u"--import-prices"_s, u"a.csv"_s, u"--supplier"_s, u"A"_s,
                           u"--currency"_s,      u"usd"_s}
            << english
            << u"zelvan: the currency must be ue or tenge\nTry '%1 --help' for more "
               u"information.\n"_s;
        QTest::newRow("an export's value missing, told in Russian by Qt's own text")
            << QStringList{u"in.zelvan"_s, u"--export"_s} << russian
            << u"zelvan: Отсутствует значение после «--export».\nПодробнее: «%1 --help».\n"_s;
    }
    // Usage errors have an exit code of their own, 2, apart from the 1 of a command that was
    // understood but failed. Standard output stays empty, so a script that reads it gets no error
    // text as data.
    void usageErrorsExitWithTwo() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, language);
        QFETCH(QString, message);
        const Run run = RunProgram(arguments, {language});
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
        // The temporary folder exists but "missing" inside it does not, so the command line is
        // valid and the writing fails: exit code 1, not 2.
        QTest::newRow("into a folder that is not there") << u"missing/quote.pdf"_s << 1;
    }
    void exportPdf_writesTheQuoteAsAVectorPage() {
        QFETCH(QString, output);
        QFETCH(int, exitCode);
        // The folder serves as home and as the XDG directories of the program below, so the
        // account's own settings and data neither influence the run nor get changed. It is deleted
        // when the test returns.
        const QTemporaryDir home;
        const QString configuration =
            QFINDTESTDATA("../files/fuzz_corpus_configuration/filled.zelvan");
        // QFINDTESTDATA gives an empty string when the file is not found; stopping here tells that
        // apart from a failing export.
        QVERIFY(!configuration.isEmpty());
        const QString pdf = home.filePath(output);
        const Run run = RunProgram({u"--export"_s, u"pdf"_s, u"--output"_s, pdf, configuration},
                                   {u"LANG=ru_RU.UTF-8"_s, u"HOME="_s + home.path(),
                                    u"XDG_CONFIG_HOME="_s + home.filePath(u"config"_s),
                                    u"XDG_DATA_HOME="_s + home.filePath(u"data"_s),
                                    u"XDG_RUNTIME_DIR="_s + home.path()});
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, QString());
        if (exitCode != 0) {
            // Exactly one line, and it names the file that could not be written.
            QVERIFY2(run.err.count(u'\n') == 1 && run.err.contains(u"quote.pdf"_s),
                     qPrintable(run.err));
            QVERIFY(!QFileInfo::exists(pdf));
            return;
        }
        QCOMPARE(run.err, QString());
        QProcess text;
        // "-" makes pdftotext write to its standard output. The tool has to be installed: if it
        // cannot start, waitForFinished returns false and the test fails.
        text.start(u"pdftotext"_s, {pdf, u"-"_s});
        QVERIFY(text.waitForFinished());
        const QString found = QString::fromUtf8(text.readAllStandardOutput());
        // These texts can be found only if the page holds them as text; a page drawn as a picture
        // would give pdftotext nothing.
        for (const QString& shown :
             {u"ТОО «Алтын»"_s, u"Intel \"Pentium\" 4"_s, u"ИТОГО"_s, u"175.13"_s, u"628292"_s})
            QVERIFY2(found.contains(shown), qPrintable(shown + u" not in:\n"_s + found));
        QProcess fonts;
        fonts.start(u"pdffonts"_s, {pdf});
        QVERIFY(fonts.waitForFinished());
        // pdffonts prints a row per font with yes or no in some of its columns. One "yes" is
        // enough here, and a file without fonts has no row to supply it.
        QVERIFY(QString::fromUtf8(fonts.readAllStandardOutput()).contains(u" yes "_s));
    }

    // The import without a display, its counts and refusals in the language.
    // "-" is standard output, as GNU tools take it, never a file named "-".
    void exportToStandardOutput_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("begins");
        QTest::newRow("csv") << u"csv"_s << u"Покупатель;"_s;
        // An .xlsx file is a ZIP archive, and those begin with "PK". Standard output is a pipe
        // here, which cannot seek, so this row covers a writer that cannot simply be pointed at
        // it.
        QTest::newRow("xlsx, which its library writes by seeking") << u"xlsx"_s << u"PK"_s;
    }
    void exportToStandardOutput() {
        QFETCH(QString, format);
        QFETCH(QString, begins);
        const QTemporaryDir home;
        const QString configuration =
            QFINDTESTDATA("../files/fuzz_corpus_configuration/filled.zelvan");
        QVERIFY(!configuration.isEmpty());
        // No language is passed, which means English messages, yet the CSV row expects a Russian
        // heading: the exported text does not follow the language of the messages.
        const Run run = RunProgram({u"--export"_s, format, u"--output"_s, u"-"_s, configuration},
                                   {u"HOME="_s + home.path(),
                                    u"XDG_CONFIG_HOME="_s + home.filePath(u"config"_s),
                                    u"XDG_RUNTIME_DIR="_s + home.path()});
        // The error output is compared first: a failed comparison ends the test, and the program's
        // own message explains more than a wrong exit code.
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        // The output was decoded as UTF-8, which garbles the binary part of an .xlsx but not its
        // first two letters, so only the beginning is compared. A failure shows 80 characters at
        // most.
        QVERIFY2(run.out.startsWith(begins), qPrintable(run.out.left(80)));
        // The program inherits the test's working directory, so a file named "-" would turn up
        // under this relative path.
        QVERIFY(!QFileInfo::exists(u"-"_s));
    }

    void importRunsWithoutADisplay_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        // Both ways to name a column at once: the model by its header text and the price by its
        // letter. In the file the test writes, row 2 is "Что;Почём", so "Что" is column A, B holds
        // the price, and row 3 is the single item imported.
        const QStringList found = {u"--header-row"_s,   u"2"_s, u"--model-column"_s, u"Что"_s,
                                   u"--price-column"_s, u"B"_s};
        // The file has three rows, so row 9 cannot be the header. The import is refused with exit
        // code 1, and the message names both numbers.
        const QStringList beyond = {u"--header-row"_s, u"9"_s};
        QTest::newRow("imported, in Russian")
            << found << u"LANG=ru_RU.UTF-8"_s << 0
            << u"Импортировано позиций: 1, пропущено строк: 0.\n"_s << QString();
        QTest::newRow("imported, in English")
            << found << u"LANG=C"_s << 0 << u"Items imported: 1, rows skipped: 0.\n"_s << QString();
        QTest::newRow("a header row beyond the file, in Russian")
            << beyond << u"LANG=ru_RU.UTF-8"_s << 1 << QString()
            << u"Прайс-лист не импортирован: строки 9 в файле нет: последняя строка с текстом — "
               u"3\n"_s;
        QTest::newRow("a header row beyond the file, in English")
            << beyond << u"LANG=C"_s << 1 << QString()
            << u"Price list not imported: the file has no row 9: its last row with text is 3\n"_s;
    }
    void importRunsWithoutADisplay() {
        QFETCH(QStringList, options);
        QFETCH(QString, language);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const QTemporaryDir home;
        const QString list = home.filePath(u"gamma.csv"_s);
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Row 1 is a title, row 2 the header and row 3 the item, the rows that the options and the
        // expected counts refer to. The file must be closed before the program starts, or the text
        // might still sit in the buffer.
        file.write("Прайс ТОО «Гамма»\nЧто;Почём\nМышь Logitech M90;5\n");
        file.close();
        // The row's options follow a command that is complete by itself, so the rows differ only
        // in how the columns are found.
        const Run run = RunProgram(QStringList{u"--import-prices"_s, list, u"--supplier"_s,
                                               u"Гамма"_s, u"--currency"_s, u"ue"_s} +
                                       options,
                                   {language, u"HOME="_s + home.path(),
                                    u"XDG_DATA_HOME="_s + home.filePath(u"data"_s),
                                    u"XDG_CONFIG_HOME="_s + home.filePath(u"config"_s)});
        QCOMPARE(run.err, err);
        QCOMPARE(run.out, out);
        QCOMPARE(run.exitCode, exitCode);
    }

    // The one parser reads every command; "--" ends the options for each.
    void parsesEachCommand_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<MessageLanguage>("language");
        QTest::addColumn<QString>("read");

        const auto english = MessageLanguage::English;
        // Adds one row. `read` is either the line Described makes of the request or, for a usage
        // error, the bare problem; the test tells them apart by the kind of request that comes
        // back. Russian is the default language.
        const auto row = [&](const char* name, QStringList arguments, QString read,
                             MessageLanguage language = MessageLanguage::Russian) {
            QTest::newRow(name) << arguments << language << read;
        };
        // A complete import, to which rows append what they test. The export below still lacks its
        // configuration, so the rows that expect success add one.
        const QStringList import = {u"--import-prices"_s, u"a.csv"_s, u"--supplier"_s, u"A"_s,
                                    u"--currency"_s,      u"ue"_s};
        const QStringList exporting = {u"--export"_s, u"csv"_s, u"--output"_s, u"out"_s};
        // The trailing space is right: no file was named, and Described appends an empty
        // configuration.
        row("the window alone", {}, u"window "_s);
        row("the window with a file", {u"a.zelvan"_s}, u"window a.zelvan"_s);
        row("a file named like an option after --", {u"--"_s, u"--export"_s}, u"window --export"_s);
        // For the file to open, "-" is an ordinary name, unlike after --output.
        row("a file named -", {u"-"_s}, u"window -"_s);
        row("a file named like the import after --", {u"--"_s, u"--import-prices=a.csv"_s},
            u"window --import-prices=a.csv"_s);
        row("an export", exporting + QStringList{u"in.zelvan"_s},
            u"export csv to out from in.zelvan"_s);
        row("an export with = and --",
            {u"--export=xlsx"_s, u"--output=out"_s, u"--"_s, u"-in.zelvan"_s},
            u"export xlsx to out from -in.zelvan"_s);
        // The spaces around the supplier are dropped: " Альфа " becomes "Альфа".
        row("an import",
            {u"--import-prices=a.csv"_s, u"--supplier"_s, u" Альфа "_s, u"--currency"_s,
             u"tenge"_s},
            u"import a.csv for Альфа in tenge"_s);
        // Letters become numbers counted from 0: A is 0 and Z is 25, so AA is 26, and a small "c"
        // is 2 like C. "Цена, тг" is no column letter and stays a header text, allowed because a
        // header row is given.
        row("an import of a sheet by the columns given",
            import + QStringList{u"--sheet"_s, u"Опт"_s, u"--header-row"_s, u"3"_s,
                                 u"--model-column"_s, u"AA"_s, u"--price-column"_s, u"Цена, тг"_s,
                                 u"--article-column"_s, u"c"_s},
            u"import a.csv for A in ue, sheet Опт, header row 3, model 26, price «Цена, тг», "
            u"article 2"_s);
        // Letters alone are enough to find the columns: B is 1 and A is 0.
        row("letters without a header row",
            import + QStringList{u"--model-column"_s, u"B"_s, u"--price-column"_s, u"A"_s},
            u"import a.csv for A in ue, model 1, price 0"_s);
        // Usage errors: the problem, without "zelvan: " and the pointer to --help.
        row("-- ends the import's options too", import + QStringList{u"--"_s, u"--sheet"_s},
            u"лишние аргументы: «--sheet»"_s);
        // Qt's parser words this problem. No translator is installed in the test's process, so the
        // text is English although the row asks for Russian; the rows with an unknown option show
        // the same.
        row("no list to import", {u"--import-prices"_s},
            u"Missing value after '--import-prices'."_s);
        row("no supplier", {u"--import-prices"_s, u"a.csv"_s, u"--currency"_s, u"ue"_s},
            u"не указан поставщик"_s);
        // Once the spaces are dropped nothing is left, so this counts as no supplier.
        row("a blank supplier",
            {u"--import-prices"_s, u"a.csv"_s, u"--supplier"_s, u" "_s, u"--currency"_s, u"ue"_s},
            u"не указан поставщик"_s);
        row("no currency: the file's", {u"--import-prices"_s, u"a.csv"_s, u"--supplier"_s, u"A"_s},
            u"import a.csv for A in the file's currency"_s);
        row("an unknown currency",
            {u"--import-prices"_s, u"a.csv"_s, u"--supplier"_s, u"A"_s, u"--currency"_s, u"usd"_s},
            u"валюта должна быть ue или tenge"_s);
        row("an unknown option", import + QStringList{u"--force"_s}, u"Unknown option 'force'."_s);
        // Option names are matched whole, not by their beginning.
        row("an option that only starts like one", {u"--import-pricesx"_s, u"a.csv"_s},
            u"Unknown option 'import-pricesx'."_s);
        row("a second list", import + QStringList{u"b.csv"_s}, u"лишние аргументы: «b.csv»"_s);
        // "--output=" does pass a value, an empty one, so it gets another message than an option
        // with no value after it.
        row("an empty value", {u"--export=csv"_s, u"--output="_s, u"in.zelvan"_s},
            u"после --output нужно значение"_s);
        // The two values differ, csv and txt; the command is refused instead of letting one of
        // them win.
        row("an option given twice", exporting + QStringList{u"--export=txt"_s, u"in.zelvan"_s},
            u"параметр --export указан дважды"_s);
        row("an export and an import", exporting + import,
            u"--export и --import-prices не указывают вместе"_s);
        row("an output without an export", {u"--output"_s, u"out"_s, u"in.zelvan"_s},
            u"параметр --output указывают только с --export"_s);
        row("a format there is not",
            {u"--export"_s, u"doc"_s, u"--output"_s, u"out"_s, u"in.zelvan"_s},
            u"неизвестный формат «doc»: нужен pdf|csv|xlsx|txt"_s);
        row("no output file", {u"--export"_s, u"csv"_s, u"in.zelvan"_s},
            u"не указан файл для записи: --output ВЫХОД"_s);
        row("no configuration", exporting, u"не указан расчёт (.zelvan) для экспорта"_s);
        row("two configurations", exporting + QStringList{u"in.zelvan"_s, u"b.zelvan"_s},
            u"лишние аргументы: «b.zelvan»"_s);
        row("three configurations",
            exporting + QStringList{u"in.zelvan"_s, u"b.zelvan"_s, u"c.zelvan"_s},
            u"too many arguments: 'b.zelvan', 'c.zelvan'"_s, english);
        row("three lists, in Russian", import + QStringList{u"b.csv"_s, u"c.csv"_s},
            u"лишние аргументы: «b.csv», «c.csv»"_s);
        row("an export's value missing", {u"in.zelvan"_s, u"--export"_s, u"csv"_s, u"--output"_s},
            u"Missing value after '--output'."_s);
        row("a header row that is no number", import + QStringList{u"--header-row"_s, u"x"_s},
            u"строка заголовка — число от 1, а не «x»"_s);
        // 0 is a number, but rows count from 1, so it gets the same message as a text.
        row("a header row 0", import + QStringList{u"--header-row"_s, u"0"_s},
            u"the header row is a number from 1, not '0'"_s, english);
        // "Товар" is no column letter, so it has to be looked up in a header row, and none is
        // given.
        row("a header text without a header row",
            import + QStringList{u"--model-column"_s, u"Товар"_s, u"--price-column"_s, u"B"_s},
            u"колонку «Товар» ищут по заголовку: укажите его строку в --header-row"_s);
        // The price column is known but the model column is not, and without a header row there is
        // nothing to find it by.
        row("one letter without a header row", import + QStringList{u"--price-column"_s, u"B"_s},
            u"without --header-row both --model-column and --price-column are needed"_s, english);
    }
    void parsesEachCommand() {
        QFETCH(QStringList, arguments);
        QFETCH(MessageLanguage, language);
        QFETCH(QString, read);
        // The first argument stands for the program's name, as in argv; the pointer to the help
        // below repeats it.
        const CommandRequest request =
            ParseCommandLine(QStringList{u"zelvan"_s} + arguments, language);
        // In this table Answered means a usage error, as no row asks for the help or the version.
        // Returning here keeps it away from Described, which cannot show it.
        if (const auto* answered = std::get_if<Answered>(&request)) {
            QCOMPARE(answered->exitCode, 2);
            QCOMPARE(answered->out, QString());
            const QString seeHelp = language == MessageLanguage::Russian
                                        ? u"Подробнее: «zelvan --help»."_s
                                        : u"Try 'zelvan --help' for more information."_s;
            QCOMPARE(answered->err, u"zelvan: %1\n%2\n"_s.arg(read, seeHelp));
            return;
        }
        QCOMPARE(Described(request), read);
    }

    // --help answers even beside options that would not go together.
    void helpWinsOverTheOtherOptions() {
        // Without --help this would be refused twice over: --supplier needs --import-prices, and
        // there are two files.
        const CommandRequest request =
            ParseCommandLine({u"zelvan"_s, u"--supplier"_s, u"A"_s, u"--help"_s, u"x"_s, u"y"_s},
                             MessageLanguage::English);
        const auto* answered = std::get_if<Answered>(&request);
        // Ends the test when the parser returned another kind of request, before the null pointer
        // is used.
        QVERIFY(answered);
        QCOMPARE(answered->exitCode, 0);
        QCOMPARE(answered->err, QString());
        QVERIFY(answered->out.contains(u"Exit status:"_s));
    }

    // Each option the parser knows is in the help of both languages and in
    // both manual pages.
    void everyOptionIsDocumented() {
        const QStringList options = CommandLineOptionNames();
        // With an empty list the loop below would check nothing and pass. This also pins down that
        // the names come with their dashes.
        QVERIFY(options.contains(u"--import-prices"_s));
        const Run english = RunProgram({u"--help"_s}, {u"LANG=C"_s});
        const Run russian = RunProgram({u"--help"_s}, {u"LANG=ru_RU.UTF-8"_s});
        const QString manual = ManualPage(u"zelvan.1"_s);
        const QString russianManual = ManualPage(u"zelvan.ru.1"_s);
        for (const QString& option : options) {
            // As the help shows it: "-h, --help", "--export <FORMAT>".
            const QRegularExpression inHelp(
                u"^  (-., )?%1[ ,]"_s.arg(QRegularExpression::escape(option)),
                QRegularExpression::MultilineOption);
            // The pattern wants the option at the start of a line, after two spaces and perhaps a
            // short form, with a space or comma behind it. A mention inside a description does not
            // count, nor does a longer option that begins the same.
            QVERIFY2(english.out.contains(inHelp), qPrintable(option));
            QVERIFY2(russian.out.contains(inHelp), qPrintable(option));
            // In roff a minus sign is written "\-".
            const QString roff = QString(option).replace(u"-"_s, u"\\-"_s);
            // So "--export" is looked for as "\-\-export".
            QVERIFY2(manual.contains(roff), qPrintable(option + u" not in zelvan.1"_s));
            QVERIFY2(russianManual.contains(roff), qPrintable(option + u" not in zelvan.ru.1"_s));
        }
        // Both pages must explain the three exit codes the tests above expect, each in bold on a
        // line of its own.
        for (const QString& page : {manual, russianManual}) {
            for (const QString& exitCode : {u".B 0\n"_s, u".B 1\n"_s, u".B 2\n"_s})
                QVERIFY2(page.contains(exitCode), qPrintable(exitCode));
        }
    }
};

// The guiless main creates a QCoreApplication, so the tests themselves run without a display, like
// the program they start.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
