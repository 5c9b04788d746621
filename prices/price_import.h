#pragma once

#include "import_settings.h"
#include "price_store.h"
#include "price_table.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <variant>

// A supplier's price list from its file into the store: the file read, its
// rows mapped to items, the items put in place of the supplier's old ones in
// one transaction. A failed or cancelled import stores nothing.

struct ImportRequest {
    QString path;
    QString supplier;
    Currency currency = Currency::Ue;
    ImportSettings settings; // the supplier's remembered ones, or the operator's choice
    QDateTime imported;      // the list's date, given by the caller
};

struct ImportReport {
    qsizetype imported = 0;
    qsizetype skipped = 0;
    QStringList problems;         // the first skipped rows, with their lines
    ImportSettings settings;      // as remembered for the next import: sheet and columns as used
    CsvFormat readFormat;         // CSV: the encoding and separator as read
    bool columnsDetected = false; // not the settings' columns: none given, or the layout changed
    // Every skipped row up to ListedSkippedRows; problems names the first NamedProblems.
    QList<SkippedRow> skippedRows;
};

struct ImportFailure {
    QString reason;         // in Russian, for the operator
    bool cancelled = false; // the progress callback asked to stop
};

std::variant<ImportReport, ImportFailure>
ImportPriceList(PriceStore& store, const ImportRequest& request, const SaveProgress& progress = {});

// The two halves of ImportPriceList: the file read and mapped, then stored,
// so that the storing can run on a thread of its own with its total known.
struct PreparedImport {
    PriceListUpdate update;
    ImportReport report; // as it is told once the list is stored
};

std::variant<PreparedImport, ImportFailure> PrepareImport(const ImportRequest& request);

std::variant<ImportReport, ImportFailure>
StoreImport(PriceStore& store, const PreparedImport& prepared, const SaveProgress& progress = {});
