/*
 * Answers --help, --version and usage errors on the console, and otherwise hands back the file to
 * open. ReadCommandLine sets up a short-lived application and Qt's own translations, then
 * ParseCommandLine decides the outcome, writing to the two streams it is given. An empty result
 * tells the caller to exit with exitCode, which is set in just that case.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The system's language for messages: LANGUAGE, else LC_ALL, LC_MESSAGES or
// LANG, as Qt reads them.
bool RussianMessages() {
    return QLocale::system().uiLanguages().value(0).startsWith(u"ru"_s);
}

// Both language tables fill this by position, so a new field needs its text at the same place in
// each.
struct Texts {
    QString description;
    QString help;
    QString version;
    QString fileName;
    QString file;
    QString tooManyArguments;
    QString seeHelp; // %1: the program as it was started
};

const Texts& TextsFor(bool russian) {
    static const Texts Russian = {
        u"Zelvan: расчёт цены комплектации компьютера в у.е. и тенге."_s,
        u"Показать эту справку и выйти."_s,
        u"Показать версию программы и выйти."_s,
        u"ФАЙЛ"_s,
        u"Расчёт (.zelvan), который открыть при запуске."_s,
        u"лишние аргументы"_s,
        u"Подробнее: «%1 --help»."_s,
    };
    static const Texts English = {
        u"Zelvan: prices a computer configuration in conventional units and tenge."_s,
        u"Display this help and exit."_s,
        u"Output version information and exit."_s,
        u"FILE"_s,
        u"A configuration (.zelvan) to open at start-up."_s,
        u"too many arguments"_s,
        u"Try '%1 --help' for more information."_s,
    };
    return russian ? Russian : English;
}

std::optional<CommandLine> ParseCommandLine(const QStringList& arguments, QTextStream& out,
                                            QTextStream& err, int& exitCode) {
    const Texts& texts = TextsFor(RussianMessages());
    QCommandLineParser parser;
    parser.setApplicationDescription(texts.description);
    const QCommandLineOption help({u"h"_s, u"help"_s}, texts.help);
    const QCommandLineOption version({u"v"_s, u"version"_s}, texts.version);
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(texts.fileName, texts.file, u"[%1]"_s.arg(texts.fileName));
    const QString program = arguments.value(0, u"zelvan"_s);
    // parse(), not process(): a usage error exits with 2, as GNU programs do.
    if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
        // errorText() is empty when parsing succeeded and only the count is wrong: two file names
        // give the text about too many arguments, an unknown option gives Qt's message.
        const QString why =
            parser.errorText().isEmpty() ? texts.tooManyArguments : parser.errorText();
        err << u"zelvan: %1\n%2\n"_s.arg(why, texts.seeHelp.arg(program));
        exitCode = 2;
        return std::nullopt;
    }
    if (parser.isSet(help)) {
        out << parser.helpText();
        exitCode = 0;
        return std::nullopt;
    }
    if (parser.isSet(version)) {
        out << u"zelvan " ZELVAN_VERSION "\n"_s;
        exitCode = 0;
        return std::nullopt;
    }
    // With no file named, value(0) is an empty string; the result still holds a value, so the
    // program goes on.
    return CommandLine{parser.positionalArguments().value(0)};
}

} // namespace

std::optional<CommandLine> ReadCommandLine(int& argc, char** argv, int& exitCode) {
    // Gone on return, which leaves room for the application proper: Qt allows one at a time.
    const QCoreApplication parsing(argc, argv);
    // Declared after the application, so it is destroyed before it.
    QTranslator qtTexts;
    if (RussianMessages() &&
        qtTexts.load(u"qtbase_ru"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return ParseCommandLine(QCoreApplication::arguments(), out, err, exitCode);
}
