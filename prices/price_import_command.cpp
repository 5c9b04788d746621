/*
 * Runs one price list import without a window: it sets up an import session from the command's
 * options, runs it and writes the outcome in the chosen language. The setup depends on its order:
 * supplier, file, sheet, columns, currency. It ends either with a reason to refuse, before
 * anything is stored, or with a session ready to run. The session holds the state between these
 * steps. Counts go to out and refusals to err, each with its own exit code.
 */
#include "price_import_command.h"

#include "import_session.h"

namespace {

struct Texts {
    QString headerChanged;
    QString counts;   // %1 imported, %2 skipped
    QString refused;  // %1: why
    QString noRow;    // %1: the header row asked for, %2: the last row with text
    QString noHeader; // %1: the header text, %2: the header row
    QString noModelColumn;
    QString noPriceColumn;
    QString noCurrency;
};

// Both tables are filled by position, so their texts must keep the order of the fields in Texts.
// They are static, so the reference returned stays valid.
const Texts& TextsFor(MessageLanguage language) {
    static const Texts Russian = {
        QStringLiteral("Заголовок файла изменился: колонки определены заново."),
        QStringLiteral("Импортировано позиций: %1, пропущено строк: %2."),
        QStringLiteral("Прайс-лист не импортирован: %1"),
        QStringLiteral("строки %1 в файле нет: последняя строка с текстом — %2"),
        QStringLiteral("в строке %2 нет колонки «%1»"),
        QStringLiteral("не найдена колонка наименования: укажите её в --model-column"),
        QStringLiteral("не найдена колонка цены: укажите её в --price-column"),
        QStringLiteral("валюта не названа ни в файле, ни прежним прайс-листом поставщика: "
                       "укажите её в --currency ue|tenge"),
    };
    static const Texts English = {
        QStringLiteral("The file's header has changed: the columns were detected anew."),
        QStringLiteral("Items imported: %1, rows skipped: %2."),
        QStringLiteral("Price list not imported: %1"),
        QStringLiteral("the file has no row %1: its last row with text is %2"),
        QStringLiteral("row %2 has no column '%1'"),
        QStringLiteral("no model column found: name it with --model-column"),
        QStringLiteral("no price column found: name it with --price-column"),
        QStringLiteral("neither the file nor the supplier's last list names the currency: "
                       "give it with --currency ue|tenge"),
    };
    return language == MessageLanguage::Russian ? Russian : English;
}

QString Told(const ColumnMisfit& misfit, const Texts& texts) {
    switch (misfit.kind) {
    case ColumnMisfit::Kind::NoHeaderRow:
        return texts.noRow.arg(misfit.row).arg(misfit.lastRow);
    case ColumnMisfit::Kind::NoHeaderText:
        // arg() fills the lowest-numbered marker first, so the header text comes first here
        // although the sentence names the row before it.
        return texts.noHeader.arg(misfit.headerText).arg(misfit.row);
    case ColumnMisfit::Kind::NoModelColumn:
        return texts.noModelColumn;
    case ColumnMisfit::Kind::NoPriceColumn:
        break;
    }
    return texts.noPriceColumn;
}

// The columns the options name, found in the rows as they stand.
std::optional<QString> ChooseGivenColumns(ImportSession& session, const PriceImportCommand& command,
                                          const Texts& texts) {
    // No header is looked for, so the options can be matched even in a file whose header detection
    // fails.
    session.readWithoutColumns();
    if (!session.table())
        return session.problem();
    // A currency given on the command line has not reached the session yet, so it is passed
    // directly.
    const auto mapped = MappingOfOptions(session.table()->rows, command.columns,
                                         command.currency.value_or(session.currency()));
    if (const ColumnMisfit* misfit = std::get_if<ColumnMisfit>(&mapped))
        return Told(*misfit, texts);
    session.chooseColumns(std::get<ColumnMapping>(mapped));
    return std::nullopt;
}

// Why the session cannot import as the command asks, if it cannot. A sheet
// named on the command line other than the remembered one is read with its
// columns detected anew.
std::optional<QString> Prepare(ImportSession& session, const PriceImportCommand& command,
                               const Texts& texts) {
    // The supplier comes before the file so that the file is read with that supplier's profile.
    // Opened first, the file would propose a supplier of its own, whose settings and currency
    // would stay if the named one had no profile.
    session.chooseSupplier(command.supplier);
    session.openFile(command.file);
    if (!command.sheet.isEmpty() && command.sheet != session.settings().sheet)
        session.chooseSheet(command.sheet);
    if (!session.table())
        return session.problem();
    // Columns chosen here stay fixed. Without any in the settings, a change of currency below
    // reads the file again, and the detected price column can move with it.
    if (command.columns.given()) {
        if (std::optional<QString> misfit = ChooseGivenColumns(session, command, texts))
            return misfit;
    }
    // Given last: choosing the columns proposes the file's currency.
    if (command.currency)
        session.chooseCurrency(*command.currency);
    // A file whose header was not found still has a table, so it passes the earlier check;
    // problem() then keeps the reason the detection failed.
    if (!session.hasItemColumns())
        return session.problem();
    // The session's currency starts with a default value, so the value alone cannot tell whether
    // anything named it.
    if (!session.currencyNamed())
        return texts.noCurrency;
    return std::nullopt;
}

void TellReport(QTextStream& out, const ImportReport& report, bool hadColumns, const Texts& texts) {
    // Detection is news only when the settings held columns; without them it is the usual way and
    // goes untold.
    if (hadColumns && report.columnsDetected)
        out << texts.headerChanged << '\n';
    out << texts.counts.arg(report.imported).arg(report.skipped) << '\n';
    for (const QString& problem : report.problems)
        out << "  " << problem << '\n';
    out.flush();
}

int Refuse(QTextStream& err, const QString& reason, const Texts& texts) {
    err << texts.refused.arg(reason) << '\n';
    err.flush();
    return ImportRefused;
}

} // namespace

int RunPriceImport(const PriceImportCommand& command, QTextStream& out, QTextStream& err,
                   const QString& databasePath, MessageLanguage language) {
    const Texts& texts = TextsFor(language);
    // Declared before the session, which keeps a reference to it and so must be destroyed first.
    PriceStore store(databasePath);
    ImportSession session(store);
    if (const std::optional<QString> reason = Prepare(session, command, texts))
        return Refuse(err, *reason, texts);
    const auto imported = session.run(QDateTime::currentDateTime());
    if (const ImportFailure* failure = std::get_if<ImportFailure>(&imported))
        return Refuse(err, failure->reason, texts);
    // The run works on a copy of the settings, so these are still the ones the import was asked
    // for, not those it detected.
    TellReport(out, std::get<ImportReport>(imported), session.settings().columns.has_value(),
               texts);
    return ImportSucceeded;
}
