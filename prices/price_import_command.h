#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// The import from the command line, without a window:
//   zelvan --import-prices FILE --supplier NAME --currency ue|tenge [--sheet NAME]
// The supplier's remembered settings are used where its file still has the
// same header; otherwise the header and columns are detected, on the first
// sheet where a header is found unless --sheet names one.

inline constexpr int ImportSucceeded = 0;
inline constexpr int ImportRefused = 1; // the file cannot be imported; the store is unchanged
inline constexpr int ImportUsageError = 2;

// Whether the arguments ask for the import rather than the window.
bool IsPriceImportCommand(const QStringList& arguments);

// Runs the import into the database at databasePath; arguments as
// QCoreApplication::arguments() gives them, the program first. Tells the
// counts on out, a refusal or a usage error on err; returns the exit code.
int RunPriceImport(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const QString& databasePath);
