/*
 * Runs a price import given as command-line arguments and turns its outcome into text and an exit
 * code. Parsed checks the arguments, SettingsFor weighs the supplier's remembered settings against
 * them and the file, ImportPriceList does the work, and TellReport or Refuse writes the result.
 * The first three return a variant whose failure is checked before its value is read. A usage
 * error ends the run before a PriceStore is made.
 */
#include "price_import_command.h"

#include "price_import.h"

#include <QCommandLineParser>
#include <algorithm>

namespace {

const QString ImportOption = QStringLiteral("import-prices");
const QString SupplierOption = QStringLiteral("supplier");
const QString CurrencyOption = QStringLiteral("currency");
const QString SheetOption = QStringLiteral("sheet");

const QString Usage =
    QStringLiteral("Использование: zelvan --import-prices ФАЙЛ --supplier ПОСТАВЩИК "
                   "--currency ue|tenge [--sheet ЛИСТ]");

struct ImportArguments {
    QString file;
    QString supplier;
    Currency currency = Currency::Ue;
    QString sheet;
};

// The arguments, or what is wrong with them.
std::variant<ImportArguments, QString> Parsed(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions({{ImportOption, QString(), QStringLiteral("file")},
                       {SupplierOption, QString(), QStringLiteral("name")},
                       {CurrencyOption, QString(), QStringLiteral("currency")},
                       {SheetOption, QString(), QStringLiteral("sheet")}});
    // parse() only reports an error, where process() would end the program itself and bypass the
    // exit codes here.
    if (!parser.parse(arguments))
        return parser.errorText();
    // A name of two words without quotes ends up here: --supplier Север Юг leaves "Юг" over.
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("лишние аргументы: %1").arg(parser.positionalArguments().join(u' '));
    // The supplier is the key of the stored list, so blanks around it must not make a second one;
    // a name of blanks alone becomes empty and is refused below.
    ImportArguments parsed{parser.value(ImportOption), parser.value(SupplierOption).trimmed(),
                           Currency::Ue, parser.value(SheetOption)};
    if (parsed.file.isEmpty())
        return QStringLiteral("не указан файл");
    if (parsed.supplier.isEmpty())
        return QStringLiteral("не указан поставщик");
    // A missing currency is an empty value and is refused too: the default in ImportArguments
    // never stands in for it. Case matters, "UE" is refused.
    const QString currency = parser.value(CurrencyOption);
    if (currency == u"tenge")
        parsed.currency = Currency::Tenge;
    else if (currency != u"ue")
        return QStringLiteral("валюта должна быть ue или tenge");
    return parsed;
}

// The remembered settings where they still apply to the file: a sheet named
// on the command line, or a remembered sheet the book no longer has, means
// detecting anew.
std::variant<ImportSettings, QString> SettingsFor(PriceStore& store,
                                                  const ImportArguments& arguments) {
    ImportSettings settings =
        store.rememberedSettings(arguments.supplier).value_or(ImportSettings{});
    // Columns belong to the sheet they were found on. With "Цены" remembered, --sheet Цены keeps
    // its columns, while --sheet Опт drops them; the CSV settings stay either way.
    if (!arguments.sheet.isEmpty() && arguments.sheet != settings.sheet) {
        settings.sheet = arguments.sheet;
        settings.columns.reset();
    }
    if (arguments.sheet.isEmpty() && !settings.sheet.isEmpty()) {
        auto sheets = PriceFileSheets(arguments.file);
        if (const QString* reason = std::get_if<QString>(&sheets))
            return *reason;
        if (!std::get<QStringList>(sheets).contains(settings.sheet)) {
            settings.sheet.clear();
            settings.columns.reset();
        }
    }
    return settings;
}

// columnsDetected is also true on a first import, so hadColumns is needed to tell a changed header
// from one never seen.
void TellReport(QTextStream& out, const ImportReport& report, bool hadColumns) {
    if (hadColumns && report.columnsDetected)
        out << "Заголовок файла изменился: колонки определены заново.\n";
    out << QStringLiteral("Импортировано позиций: %1, пропущено строк: %2.\n")
               .arg(report.imported)
               .arg(report.skipped);
    for (const QString& problem : report.problems)
        out << "  " << problem << '\n';
    out.flush();
}

int Refuse(QTextStream& err, const QString& reason) {
    err << QStringLiteral("Прайс-лист не импортирован: %1\n").arg(reason);
    err.flush();
    return ImportRefused;
}

} // namespace

bool IsPriceImportCommand(const QStringList& arguments) {
    return std::any_of(arguments.cbegin(), arguments.cend(), [](const QString& argument) {
        const QString option = QStringLiteral("--") + ImportOption;
        // Both spellings count: the file as the next argument or joined by "=". A longer option
        // that merely begins the same does not.
        return argument == option || argument.startsWith(option + u'=');
    });
}

int RunPriceImport(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const QString& databasePath) {
    auto parsed = Parsed(arguments);
    if (const QString* reason = std::get_if<QString>(&parsed)) {
        err << *reason << '\n' << Usage << '\n';
        err.flush();
        return ImportUsageError;
    }
    const ImportArguments& given = std::get<ImportArguments>(parsed);
    PriceStore store(databasePath);
    auto settings = SettingsFor(store, given);
    if (const QString* reason = std::get_if<QString>(&settings))
        return Refuse(err, *reason);
    const ImportSettings& chosen = std::get<ImportSettings>(settings);
    auto imported = ImportPriceList(
        store, {given.file, given.supplier, given.currency, chosen, QDateTime::currentDateTime()});
    if (const ImportFailure* failure = std::get_if<ImportFailure>(&imported))
        return Refuse(err, failure->reason);
    // hadColumns comes from the settings passed in, since the report's own settings hold the
    // columns as used.
    TellReport(out, std::get<ImportReport>(imported), chosen.columns.has_value());
    return ImportSucceeded;
}
