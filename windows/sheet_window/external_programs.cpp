/*
 * Finds a calculator or text editor by trying fixed lists of program names in order, and starts
 * the first one present as a detached process. Finding and starting are separate steps: the call
 * functions only build a program path with its arguments, and Start() runs it. The name lists come
 * from the same tables as the search, so what the user is told matches what was tried.
 */
#include "external_programs.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <array>

namespace {

#ifdef Q_OS_WIN
constexpr std::array<const char*, 1> calculators{"calc"};
#else
// Not "calc": on Linux that name belongs to a terminal program.
constexpr std::array calculators{"gnome-calculator", "kcalc",        "galculator", "mate-calc",
                                 "qalculate-gtk",    "qalculate-qt", "xcalc"};
#endif

// Unused option slots are null and EditorCall() skips them. Two slots cover both forms: one joined
// "--option=value", or option and value as separate arguments.
struct Editor {
    const char* program;
    std::array<const char*, 2> options; // the report's encoding, where it takes one
};

#ifdef Q_OS_WIN
constexpr std::array<Editor, 1> editors{{{"notepad", {}}}};
#else
// The order is the preference. The count must match the rows: with fewer rows than 9, the rest
// would hold a null program name.
constexpr std::array<Editor, 9> editors{{
    {"gedit", {"--encoding=WINDOWS-1251"}},
    {"pluma", {"--encoding=WINDOWS-1251"}},
    // GNOME's editor since GNOME 42, with no encoding option.
    {"gnome-text-editor", {}},
    {"mousepad", {}},
    {"kate", {"--encoding", "windows-1251"}},
    {"kwrite", {"--encoding", "windows-1251"}},
    {"xed", {"--encoding=WINDOWS-1251"}},
    {"featherpad", {}},
    {"leafpad", {"--codeset=WINDOWS-1251"}},
}};
#endif

bool Start(const std::optional<ProgramCall>& call) {
    return call && QProcess::startDetached(call->program, call->arguments);
}

} // namespace

QStringList CalculatorNames() {
    QStringList names;
    for (const char* name : calculators)
        names << QString::fromLatin1(name);
    return names;
}

QStringList EditorNames() {
    QStringList names;
    for (const Editor& editor : editors)
        names << QString::fromLatin1(editor.program);
    return names;
}

std::optional<ProgramCall> CalculatorCall() {
    for (const char* name : calculators) {
        if (QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
            !found.isEmpty()) {
            return ProgramCall{std::move(found), {}};
        }
    }
    return std::nullopt;
}

std::optional<ProgramCall> EditorCall(const QString& path) {
    for (const Editor& editor : editors) {
        QString found = QStandardPaths::findExecutable(QString::fromLatin1(editor.program));
        if (found.isEmpty()) {
            continue;
        }
        // Options go before the path: for kate the list becomes "--encoding", "windows-1251",
        // path.
        QStringList arguments;
        for (const char* option : editor.options) {
            if (option) {
                arguments << QString::fromLatin1(option);
            }
        }
        arguments << path;
        return ProgramCall{std::move(found), std::move(arguments)};
    }
    return std::nullopt;
}

bool StartCalculator() {
    return Start(CalculatorCall());
}

bool StartEditor(const QString& path) {
    // The desktop handler is used only when no editor was found; one that is found but fails to
    // start returns false.
    if (const std::optional<ProgramCall> call = EditorCall(path)) {
        return Start(call);
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
