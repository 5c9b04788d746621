#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The desktop calculator and the text editor that shows a saved report, started
// without a shell and without waiting for them.

struct ProgramCall {
    QString program; // the full path found on PATH
    QStringList arguments;
};

// The programs looked for, in the order tried: what the operator is told
// when none starts.
QStringList CalculatorNames();
QStringList EditorNames();

// The first calculator found on PATH.
std::optional<ProgramCall> CalculatorCall();

// The first editor found on PATH, given the report's encoding where it takes
// that option and the path as one argument.
std::optional<ProgramCall> EditorCall(const QString& path);

// Both return whether a program was started; one that cannot be started
// changes nothing.
bool StartCalculator();
// Without an editor on PATH the desktop's handler for the file opens it.
bool StartEditor(const QString& path);
