#pragma once

#include <QString>
#include <optional>

// What the command line asks for.
struct CommandLine {
    QString configuration; // a .zelvan file to open at start-up
};

// The program's arguments, read under a QCoreApplication made for them: no
// window system is started, so that --help and --version work without a
// display. The command line, or the exit code when it was answered already:
// --help and --version on standard output, 0; a usage error told on standard
// error, 2. The texts are Russian where the system's language for messages is
// Russian, Qt's own ones included, and English elsewhere.
std::optional<CommandLine> ReadCommandLine(int& argc, char** argv, int& exitCode);
