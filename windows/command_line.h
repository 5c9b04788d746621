#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QTextStream;

// What the command line asks for, read before any window system starts, so
// that --help and --version work without a display.
struct CommandLine {
    QString configuration; // a .zelvan file to open at start-up
};

// The parsed command line, or the exit code when it was answered already
// (--help and --version: 0; a usage error, told on err: 2).
std::optional<CommandLine> ParseCommandLine(const QStringList& arguments, QTextStream& out,
                                            QTextStream& err, int& exitCode);
