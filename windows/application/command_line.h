#pragma once

#include "message_language.h"
#include "price_import_command.h"
#include "quote_export.h"

#include <QString>
#include <QStringList>
#include <variant>

// The window, with a configuration (.zelvan) to open at start-up or none.
struct OpenWindow {
    QString configuration;
};

// A command line answered by the parser itself: the help or the version on
// standard output with 0, a usage error on standard error with 2.
struct Answered {
    int exitCode = 0;
    QString out;
    QString err;
};

using CommandRequest = std::variant<Answered, OpenWindow, ExportRequest, PriceImportCommand>;

struct CommandLine {
    MessageLanguage language = MessageLanguage::English;
    CommandRequest request;
};

// Every option the program's parser knows, each name as typed ("-h",
// "--help", "--export"...).
QStringList CommandLineOptionNames();

// The arguments (the program first) read by the program's one parser, GNU
// style: "--option VALUE" or "--option=VALUE", "--" ends the options. A usage
// error is one line naming the problem and one pointing to --help, in the
// given language (Qt's own texts in the language of the translator installed).
CommandRequest ParseCommandLine(const QStringList& arguments, MessageLanguage language);

// The program's arguments, read under a QCoreApplication made for them: no
// window system is started, so that the commands without a window work
// without a display. An Answered request is printed already. The language is
// Russian where the system's language for messages is Russian, Qt's own
// texts included, and English elsewhere.
CommandLine ReadCommandLine(int& argc, char** argv);
