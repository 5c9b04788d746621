#include "command_line.h"

#include <QCommandLineParser>
#include <QTextStream>

using namespace Qt::StringLiterals;

std::optional<CommandLine> ParseCommandLine(const QStringList& arguments, QTextStream& out,
                                            QTextStream& err, int& exitCode) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Zelvan: расчёт цены комплектации компьютера в у.е. и тенге."_s);
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"Показать эту справку."_s);
    const QCommandLineOption version({u"v"_s, u"version"_s}, u"Показать версию программы."_s);
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(u"ФАЙЛ"_s, u"Расчёт (.zelvan), который открыть при запуске."_s,
                                 u"[ФАЙЛ]"_s);
    const QString program = arguments.value(0, u"zelvan"_s);
    // parse(), not process(): a usage error exits with 2, as GNU programs do.
    if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
        const QString why =
            parser.errorText().isEmpty() ? u"лишние аргументы"_s : parser.errorText();
        err << u"zelvan: %1\nПодробнее: %2 --help\n"_s.arg(why, program);
        exitCode = 2;
        return std::nullopt;
    }
    if (parser.isSet(help)) {
        // Without an application object Qt cannot name the program itself.
        out << parser.helpText().replace(u"<executable_name>"_s, u"zelvan"_s);
        exitCode = 0;
        return std::nullopt;
    }
    if (parser.isSet(version)) {
        out << u"zelvan " ZELVAN_VERSION "\n"_s;
        exitCode = 0;
        return std::nullopt;
    }
    return CommandLine{parser.positionalArguments().value(0)};
}
