#pragma once

#include "column_options.h"
#include "message_language.h"

#include <QString>
#include <QTextStream>
#include <optional>

// The import from the command line, without a window:
//   zelvan --import-prices FILE --supplier NAME [--currency ue|tenge] [--sheet NAME]
//          [--header-row N] [--model-column C] [--price-column C]
//          [--category-column C] [--article-column C]
// The command line is read by the program's parser; this is the command
// itself. Without column options the supplier's remembered settings are used
// where its file still has the same header; otherwise the header and columns
// are detected, on the first sheet where a header is found unless --sheet
// names one. The columns given become the supplier's remembered ones.
// Without --currency the currency is the one the file names, else the
// supplier's last one.

inline constexpr int ImportSucceeded = 0;
inline constexpr int ImportRefused = 1; // the file cannot be imported; the store is unchanged

struct PriceImportCommand {
    QString file;
    QString supplier;
    std::optional<Currency> currency; // none: the file's, else the supplier's last
    QString sheet;                    // empty: the remembered one, or the first with a header
    ColumnOptions columns;
};

// Runs the import into the database at databasePath. Tells the counts on out,
// a refusal on err, in the given language; returns the exit code.
int RunPriceImport(const PriceImportCommand& command, QTextStream& out, QTextStream& err,
                   const QString& databasePath, MessageLanguage language);
