#include "price_import_command.h"

#include "import_proposals.h"
#include "price_import.h"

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
        return texts.noHeader.arg(misfit.headerText).arg(misfit.row);
    case ColumnMisfit::Kind::NoModelColumn:
        return texts.noModelColumn;
    case ColumnMisfit::Kind::NoPriceColumn:
        break;
    }
    return texts.noPriceColumn;
}

// The remembered settings where they still apply to the file: a sheet named
// on the command line, or a remembered sheet the book no longer has, means
// detecting anew.
std::variant<ImportSettings, QString> SettingsFor(PriceStore& store,
                                                  const PriceImportCommand& command) {
    ImportSettings settings = store.rememberedSettings(command.supplier).value_or(ImportSettings{});
    if (!command.sheet.isEmpty() && command.sheet != settings.sheet) {
        settings.sheet = command.sheet;
        settings.columns.reset();
    }
    if (command.sheet.isEmpty() && !settings.sheet.isEmpty()) {
        auto sheets = PriceFileSheets(command.file);
        if (const QString* reason = std::get_if<QString>(&sheets))
            return *reason;
        if (!std::get<QStringList>(sheets).contains(settings.sheet)) {
            settings.sheet.clear();
            settings.columns.reset();
        }
    }
    return settings;
}

// The currency given, else the one the file names, else that of the
// supplier's last list.
std::variant<Currency, QString> CurrencyFor(PriceStore& store, const PriceImportCommand& command,
                                            const ImportSettings& settings, const Texts& texts) {
    if (command.currency)
        return *command.currency;
    const auto read = ReadPriceTable(command.file, settings, Currency::Ue);
    if (const QString* reason = std::get_if<QString>(&read))
        return *reason;
    const PriceTable& table = std::get<PriceTable>(read);
    if (const std::optional<Currency> named = ProposedCurrency(table.rows, table.columns))
        return *named;
    const auto lists = store.lists();
    if (const auto* known = std::get_if<QList<PriceListInfo>>(&lists)) {
        for (const PriceListInfo& list : *known) {
            if (list.supplier == command.supplier)
                return list.currency;
        }
    }
    return texts.noCurrency;
}

// The columns the options name, found in the file's rows as the settings
// read them.
std::variant<ColumnMapping, QString> GivenColumns(const PriceImportCommand& command,
                                                  const ImportSettings& settings, Currency currency,
                                                  const Texts& texts) {
    // An empty mapping fits any file: the rows are read without detection.
    const ImportSettings undetected{settings.sheet, settings.csv, ColumnMapping{}};
    const auto read = ReadPriceTable(command.file, undetected, currency);
    if (const QString* reason = std::get_if<QString>(&read))
        return *reason;
    const auto mapped =
        MappingOfOptions(std::get<PriceTable>(read).rows, command.columns, currency);
    if (const ColumnMisfit* misfit = std::get_if<ColumnMisfit>(&mapped))
        return Told(*misfit, texts);
    return std::get<ColumnMapping>(mapped);
}

void TellReport(QTextStream& out, const ImportReport& report, bool hadColumns, const Texts& texts) {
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
    PriceStore store(databasePath);
    auto found = SettingsFor(store, command);
    if (const QString* reason = std::get_if<QString>(&found))
        return Refuse(err, *reason, texts);
    ImportSettings& settings = std::get<ImportSettings>(found);
    const auto currencyFound = CurrencyFor(store, command, settings, texts);
    if (const QString* reason = std::get_if<QString>(&currencyFound))
        return Refuse(err, *reason, texts);
    const Currency currency = std::get<Currency>(currencyFound);
    if (command.columns.given()) {
        const auto columns = GivenColumns(command, settings, currency, texts);
        if (const QString* reason = std::get_if<QString>(&columns))
            return Refuse(err, *reason, texts);
        settings.columns = std::get<ColumnMapping>(columns);
    }
    auto imported = ImportPriceList(
        store, {command.file, command.supplier, currency, settings, QDateTime::currentDateTime()});
    if (const ImportFailure* failure = std::get_if<ImportFailure>(&imported))
        return Refuse(err, failure->reason, texts);
    TellReport(out, std::get<ImportReport>(imported), settings.columns.has_value(), texts);
    return ImportSucceeded;
}
