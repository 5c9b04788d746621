/*
 * Carries an import request into the store in two steps: the file is read and mapped without
 * touching the store, then the supplier's list is replaced with the result. The report is complete
 * before the storing starts, but is returned only once the store has accepted the update. The
 * first failure ends the import and comes back as its reason.
 */
#include "price_import.h"

#include "import_mapping.h"

#include <algorithm>

std::variant<ImportReport, ImportFailure>
ImportPriceList(PriceStore& store, const ImportRequest& request, const SaveProgress& progress) {
    const auto prepared = PrepareImport(request);
    if (const ImportFailure* failure = std::get_if<ImportFailure>(&prepared))
        return *failure;
    return StoreImport(store, std::get<PreparedImport>(prepared), progress);
}

std::variant<PreparedImport, ImportFailure> PrepareImport(const ImportRequest& request) {
    // A name of spaces alone counts as none; the update carries the trimmed name.
    const QString supplier = request.supplier.trimmed();
    if (supplier.isEmpty())
        return ImportFailure{QStringLiteral("не указан поставщик")};
    auto read = ReadPriceTable(request.path, request.settings, request.currency);
    if (const QString* reason = std::get_if<QString>(&read))
        return ImportFailure{*reason};
    PriceTable& table = std::get<PriceTable>(read);
    auto mapped = MapItems(table.rows, table.columns, request.currency);
    if (const QString* reason = std::get_if<QString>(&mapped))
        return ImportFailure{*reason};
    MappedItems& items = std::get<MappedItems>(mapped);

    // Encoding and separator are remembered as chosen: a supplier whose file
    // was detected is detected again next time.
    const ImportSettings remembered{table.sheet, request.settings.csv, table.columns};
    PreparedImport prepared;
    ImportReport& report = prepared.report;
    // Counted here because the items are moved into the update further down.
    report.imported = items.items.size();
    report.skipped = items.skipped;
    for (qsizetype i = 0; i < std::min<qsizetype>(items.skippedRows.size(), NamedProblems); ++i)
        report.problems += SkippedRowText(items.skippedRows[i]);
    // Moved only now, as the loop above still needs these rows for its texts.
    report.skippedRows = std::move(items.skippedRows);
    report.settings = remembered;
    report.readFormat = table.csv;
    report.columnsDetected = table.detected;
    prepared.update = {supplier, request.currency, request.imported, remembered,
                       std::move(items.items)};
    return prepared;
}

std::variant<ImportReport, ImportFailure>
StoreImport(PriceStore& store, const PreparedImport& prepared, const SaveProgress& progress) {
    bool cancelled = false;
    // Notes whether the callback asked to stop, so that a failed save can be told from a cancelled
    // one. With no callback given, nothing cancels and the saving goes on.
    const SaveProgress watched = [&](qsizetype saved, qsizetype total) {
        cancelled = progress && !progress(saved, total);
        return !cancelled;
    };
    const FileResult saved = store.replaceList(prepared.update, watched);
    if (!saved)
        return ImportFailure{saved.reason, cancelled};
    return prepared.report;
}
