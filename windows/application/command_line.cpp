/*
 * Turns the program's arguments into one CommandRequest: a window to open, an export, a price
 * import, or an answer already complete. ReadCommandLine() settles the language and Qt's
 * translation first, then ParseCommandLine() has a Reading parse and check the arguments.
 * OptionTable() feeds the parser, the checks on misuse and the list of option names, so an option
 * is described in one place. Inside Reading a problem travels as a QString, which request() turns
 * into a usage error with exit code 2.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>
#include <array>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Keys of the rows in OptionTable(). None has no row: it marks an option that belongs to no
// command. A new value needs a row before RowOf() may be asked for it.
enum class Option {
    None,
    Help,
    Version,
    Export,
    Output,
    ImportPrices,
    Supplier,
    Currency,
    Sheet,
    HeaderRow,
    ModelColumn,
    PriceColumn,
    CategoryColumn,
    ArticleColumn,
};

// An option's wording in one language. An empty `value` makes it a switch that takes no value.
struct OptionText {
    QString value; // none for an option without a value
    QString description;
};

// The long name stands last in `names`, where NameOf() and misused() take it from. Both languages
// must agree on whether `value` is empty: the parser goes by the language in use, misused() by the
// English text.
struct OptionRow {
    Option option;
    QStringList names;
    Option goesWith; // the command the option belongs to, if any
    OptionText english;
    OptionText russian;
};

// The program's options, in the order the help lists them.
const std::array<OptionRow, 13>& OptionTable() {
    // Built at the first call and kept until the program ends, so references to its rows stay
    // valid. The row count is part of the type, here and in the return type, and changes with the
    // rows.
    static const std::array<OptionRow, 13> Table = {{
        {Option::Help,
         {u"h"_s, u"help"_s},
         Option::None,
         {{}, u"Display this help and exit."_s},
         {{}, u"Показать эту справку и выйти."_s}},
        {Option::Version,
         {u"v"_s, u"version"_s},
         Option::None,
         {{}, u"Output version information and exit."_s},
         {{}, u"Показать версию программы и выйти."_s}},
        {Option::Export,
         {u"export"_s},
         Option::None,
         {u"FORMAT"_s, u"Write the quote of the configuration FILE as pdf, csv, xlsx or txt, "
                       u"without a window."_s},
         {u"ФОРМАТ"_s, u"Записать расчёт ФАЙЛ в формате pdf, csv, xlsx или txt, без окна."_s}},
        {Option::Output,
         {u"output"_s},
         Option::Export,
         {u"OUTPUT"_s, u"The file --export writes; one that exists is replaced. - is standard "
                       u"output."_s},
         {u"ВЫХОД"_s, u"Файл, который пишет --export; существующий заменяется. - — "
                      u"стандартный вывод."_s}},
        {Option::ImportPrices,
         {u"import-prices"_s},
         Option::None,
         {u"LIST"_s, u"Import a supplier's price list (CSV or XLSX) in place of its "
                     u"previous one, without a window."_s},
         {u"СПИСОК"_s, u"Загрузить прайс-лист поставщика (CSV или XLSX) вместо прежнего, "
                       u"без окна."_s}},
        {Option::Supplier,
         {u"supplier"_s},
         Option::ImportPrices,
         {u"NAME"_s, u"The supplier whose list --import-prices imports."_s},
         {u"ПОСТАВЩИК"_s, u"Поставщик, чей прайс-лист загружает --import-prices."_s}},
        {Option::Currency,
         {u"currency"_s},
         Option::ImportPrices,
         {u"ue|tenge"_s,
          u"The list's currency: ue (conventional units) or tenge; by default the one the "
          "file names, else the supplier's last one."_s},
         {u"ue|tenge"_s,
          u"Валюта прайс-листа: ue (у.е.) или tenge (тенге); без него — та, что названа в "
          "файле, иначе прежняя валюта поставщика."_s}},
        {Option::Sheet,
         {u"sheet"_s},
         Option::ImportPrices,
         {u"SHEET"_s, u"The XLSX sheet to import; by default the supplier's last one, "
                      u"else the first with a header."_s},
         {u"ЛИСТ"_s, u"Лист XLSX; по умолчанию прежний лист поставщика, иначе первый лист "
                     u"с заголовком."_s}},
        {Option::HeaderRow,
         {u"header-row"_s},
         Option::ImportPrices,
         {u"N"_s, u"The row of column names, from 1 as the file shows it (the XLSX row, "
                  u"the CSV line); the rows above it are skipped."_s},
         {u"N"_s, u"Строка с названиями колонок, от 1, как в файле (строка XLSX, строка "
                  u"CSV); строки выше неё пропускаются."_s}},
        {Option::ModelColumn,
         {u"model-column"_s},
         Option::ImportPrices,
         {u"COLUMN"_s, u"The model's column: one to three letters (A, B, ... AA) or the "
                       u"text of its header cell, case ignored."_s},
         {u"КОЛОНКА"_s, u"Колонка наименования: от одной до трёх латинских букв (A, B, ... "
                        u"AA) или текст её заголовка, без учёта регистра."_s}},
        {Option::PriceColumn,
         {u"price-column"_s},
         Option::ImportPrices,
         {u"COLUMN"_s, u"The price's column, named the same way."_s},
         {u"КОЛОНКА"_s, u"Колонка цены, так же."_s}},
        {Option::CategoryColumn,
         {u"category-column"_s},
         Option::ImportPrices,
         {u"COLUMN"_s, u"The category's column, named the same way."_s},
         {u"КОЛОНКА"_s, u"Колонка категории, так же."_s}},
        {Option::ArticleColumn,
         {u"article-column"_s},
         Option::ImportPrices,
         {u"COLUMN"_s, u"The article's column, named the same way."_s},
         {u"КОЛОНКА"_s, u"Колонка артикула, так же."_s}},
    }};
    return Table;
}

// The option must have a row. Option::None has none and would run into Q_UNREACHABLE(), which is
// undefined behaviour.
const OptionRow& RowOf(Option option) {
    for (const OptionRow& row : OptionTable()) {
        if (row.option == option)
            return row;
    }
    Q_UNREACHABLE();
}

// The long name: "help" of "h" and "help", or the one name where there is no short form.
QString NameOf(Option option) {
    return RowOf(option).names.back();
}

// The messages in one language. TextsFor() fills the fields by position and they are all QStrings,
// so the compiler does not notice two texts swapped: a new field needs its text at the same place
// in both lists.
struct Texts {
    QString description;
    // Starts with a line break, as request() appends it directly to the parser's help text.
    QString exitStatus;
    QString fileName;
    QString file;
    QString quoted;           // %1: a text the user typed
    QString tooManyArguments; // %1: the arguments, quoted
    QString givenTwice;       // %1: the option
    QString emptyValue;       // %1: the option
    QString goesOnlyWith;     // %1: the option, %2: its command
    QString exportAndImport;
    QString unknownFormat; // %1: the format, %2: the formats
    QString noOutput;
    QString noConfiguration;
    QString noSupplier;
    QString badCurrency;
    QString badHeaderRow;         // %1: the value
    QString headerTextNeedsRow;   // %1: the header text
    QString columnsNeedHeaderRow; // both the model and the price column, without a header row
    QString seeHelp;              // %1: the program as it was started
};

// Both sets are static, which lets Reading keep a reference to the one returned.
const Texts& TextsFor(MessageLanguage language) {
    static const Texts Russian = {
        u"Zelvan: расчёт цены комплектации компьютера в у.е. и тенге.\n\n"
        "  zelvan [ФАЙЛ]\n"
        "  zelvan --export ФОРМАТ --output ВЫХОД ФАЙЛ\n"
        "  zelvan --import-prices СПИСОК --supplier ПОСТАВЩИК [--currency ue|tenge]\n"
        "         [--sheet ЛИСТ] [--header-row N] [--model-column КОЛОНКА]\n"
        "         [--price-column КОЛОНКА] [--category-column КОЛОНКА]\n"
        "         [--article-column КОЛОНКА]"_s,
        u"\nКоды возврата:\n"
        "  0  окно закрыто, файл записан или прайс-лист загружен\n"
        "  1  расчёт или прайс-лист не прочитан, файл не записан\n"
        "  2  ошибка в параметрах: неизвестный параметр, нет значения или оно неверно\n"_s,
        u"ФАЙЛ"_s,
        u"Расчёт (.zelvan), который открыть при запуске."_s,
        u"«%1»"_s,
        u"лишние аргументы: %1"_s,
        u"параметр --%1 указан дважды"_s,
        u"после --%1 нужно значение"_s,
        u"параметр --%1 указывают только с --%2"_s,
        u"--export и --import-prices не указывают вместе"_s,
        u"неизвестный формат «%1»: нужен %2"_s,
        u"не указан файл для записи: --output ВЫХОД"_s,
        u"не указан расчёт (.zelvan) для экспорта"_s,
        u"не указан поставщик"_s,
        u"валюта должна быть ue или tenge"_s,
        u"строка заголовка — число от 1, а не «%1»"_s,
        u"колонку «%1» ищут по заголовку: укажите его строку в --header-row"_s,
        u"без --header-row нужны обе колонки: --model-column и --price-column"_s,
        u"Подробнее: «%1 --help»."_s,
    };
    static const Texts English = {
        u"Zelvan: prices a computer configuration in conventional units and tenge.\n\n"
        "  zelvan [FILE]\n"
        "  zelvan --export FORMAT --output OUTPUT FILE\n"
        "  zelvan --import-prices LIST --supplier NAME [--currency ue|tenge]\n"
        "         [--sheet SHEET] [--header-row N] [--model-column COLUMN]\n"
        "         [--price-column COLUMN] [--category-column COLUMN]\n"
        "         [--article-column COLUMN]"_s,
        u"\nExit status:\n"
        "  0  the window was closed, the file written or the price list imported\n"
        "  1  a configuration or price list could not be read, or a file written\n"
        "  2  a usage error: an unknown option, a value missing or wrong\n"_s,
        u"FILE"_s,
        u"A configuration (.zelvan) to open at start-up."_s,
        u"'%1'"_s,
        u"too many arguments: %1"_s,
        u"option --%1 given twice"_s,
        u"option --%1 needs a value"_s,
        u"option --%1 goes only with --%2"_s,
        u"--export and --import-prices cannot be combined"_s,
        u"unknown format '%1': use %2"_s,
        u"no output file: --output OUTPUT"_s,
        u"no configuration (.zelvan) to export"_s,
        u"no supplier given"_s,
        u"the currency must be ue or tenge"_s,
        u"the header row is a number from 1, not '%1'"_s,
        u"column '%1' is looked up by its header: give its row with --header-row"_s,
        u"without --header-row both --model-column and --price-column are needed"_s,
        u"Try '%1 --help' for more information."_s,
    };
    return language == MessageLanguage::Russian ? Russian : English;
}

// The value's name decides how the parser reads the option: with "FORMAT" it demands a value, with
// an empty name it accepts none.
QCommandLineOption OptionOf(const OptionRow& row, MessageLanguage language) {
    const OptionText& text = language == MessageLanguage::Russian ? row.russian : row.english;
    return QCommandLineOption(row.names, text.description, text.value);
}

// One reading of the arguments: each command's values checked, a problem as
// the text of a usage error.
class Reading {
public:
    Reading(const QStringList& arguments, MessageLanguage language)
        : arguments_(arguments), texts_(TextsFor(language)) {
        parser_.setApplicationDescription(texts_.description);
        for (const OptionRow& row : OptionTable())
            parser_.addOption(OptionOf(row, language));
        // The third text is how the usage line shows the argument: "[FILE]" in English, the
        // brackets meaning that it may be left out.
        parser_.addPositionalArgument(texts_.fileName, texts_.file, u"[%1]"_s.arg(texts_.fileName));
    }

    // The checks run from the general to the particular, and the first problem found is the one
    // reported. The exporting and importing readers rely on misused() having passed: an option
    // that is set then has one value, and not an empty one.
    CommandRequest request() {
        // parse(), not process(): a usage error exits with 2, as GNU programs do.
        if (!parser_.parse(arguments_))
            return usageError(parser_.errorText());
        // Ahead of the misuse checks, so "--help --sheet X" shows the help although --sheet lacks
        // its command. Arguments that parse() refuses, such as an unknown option, are an error
        // even beside --help.
        if (isSet(Option::Help))
            return Answered{0, parser_.helpText() + texts_.exitStatus, QString()};
        if (isSet(Option::Version))
            return Answered{0, u"zelvan " ZELVAN_VERSION "\n"_s, QString()};
        if (const std::optional<QString> problem = misused())
            return usageError(*problem);
        // Each command is valid alone, so misused() lets the pair pass and it has to be refused
        // here.
        if (isSet(Option::Export) && isSet(Option::ImportPrices))
            return usageError(texts_.exportAndImport);
        // Without a command option the arguments ask for the window, so a bare "zelvan" ends up in
        // window().
        const auto read = isSet(Option::Export)         ? exportRequest()
                          : isSet(Option::ImportPrices) ? importCommand()
                                                        : window();
        if (const QString* problem = std::get_if<QString>(&read))
            return usageError(*problem);
        // Request lacks the Answered alternative of CommandRequest, and one variant does not
        // convert to the other; the visitor takes the value out and wraps it again.
        return std::visit([](const auto& request) -> CommandRequest { return request; },
                          std::get<Request>(read));
    }

private:
    using Request = std::variant<OpenWindow, ExportRequest, PriceImportCommand>;
    using Read = std::variant<Request, QString>;

    bool isSet(Option option) const { return parser_.isSet(NameOf(option)); }
    QString value(Option option) const { return parser_.value(NameOf(option)); }

    // Without a supplier, a program started as "zelvan" gives "zelvan: no supplier given" and, on
    // the next line, "Try 'zelvan --help' for more information."
    Answered usageError(const QString& problem) const {
        // The program's name falls back to "zelvan" when the argument list is empty.
        const QString program = arguments_.value(0, u"zelvan"_s);
        // One arg() call fills both places at once, so a "%2" in a text the user typed is not
        // taken for a placeholder.
        return {2, QString(), u"zelvan: %1\n%2\n"_s.arg(problem, texts_.seeHelp.arg(program))};
    }

    // An option given twice or with an empty value, or without its command.
    std::optional<QString> misused() const {
        // Goes through the options in the table's order, not in the order typed, so the same
        // mistakes give the same message however they are arranged.
        for (const OptionRow& row : OptionTable()) {
            const QString name = row.names.back();
            if (!parser_.isSet(name))
                continue;
            // values() holds one entry for each time a value was given: "--sheet A --sheet B"
            // gives two.
            if (parser_.values(name).size() > 1)
                return texts_.givenTwice.arg(name);
            // "--output=" sets the option with an empty value, which parse() accepts. A switch has
            // no value to check, and the English text tells which options those are.
            if (!row.english.value.isEmpty() && parser_.value(name).isEmpty())
                return texts_.emptyValue.arg(name);
            // "--output x" alone gives "option --output goes only with --export".
            if (row.goesWith != Option::None && !isSet(row.goesWith))
                return texts_.goesOnlyWith.arg(name, NameOf(row.goesWith));
        }
        return std::nullopt;
    }

    // Returns the error text when there are more files than `allowed`, nothing otherwise. With one
    // allowed, the files a, b and c give "too many arguments: 'b', 'c'".
    std::optional<QString> extraArguments(qsizetype allowed) const {
        const QStringList files = parser_.positionalArguments();
        if (files.size() <= allowed)
            return std::nullopt;
        QStringList extra;
        for (const QString& file : files.mid(allowed))
            extra << texts_.quoted.arg(file);
        return texts_.tooManyArguments.arg(extra.join(u", "_s));
    }

    Read window() const {
        if (const std::optional<QString> extra = extraArguments(1))
            return *extra;
        // value(0) is an empty string when no file was given, which asks for a window without a
        // configuration.
        return OpenWindow{parser_.positionalArguments().value(0)};
    }

    // Reports a wrong format first, then a missing output, a missing configuration and surplus
    // files. --output needs no check for an empty value, as misused() has refused that.
    Read exportRequest() const {
        const std::optional<ExportFormat> format = ExportFormatNamed(value(Option::Export));
        if (!format)
            return texts_.unknownFormat.arg(value(Option::Export), ExportFormatNames());
        if (!isSet(Option::Output))
            return texts_.noOutput;
        // Has to come before front() below, which must not be called on an empty list.
        if (parser_.positionalArguments().isEmpty())
            return texts_.noConfiguration;
        if (const std::optional<QString> extra = extraArguments(1))
            return *extra;
        return ExportRequest{*format, value(Option::Output), parser_.positionalArguments().front()};
    }

    // The list to import is the value of --import-prices, so no file may stand beside the options.
    Read importCommand() const {
        if (const std::optional<QString> extra = extraArguments(0))
            return *extra;
        // The currency starts as not given, which is kept apart from either choice. A supplier of
        // blanks alone passes misused() but is empty once trimmed, so the check below refuses it
        // just like a missing --supplier.
        PriceImportCommand command{value(Option::ImportPrices),
                                   value(Option::Supplier).trimmed(),
                                   std::nullopt,
                                   value(Option::Sheet),
                                   {}};
        if (command.supplier.isEmpty())
            return texts_.noSupplier;
        if (isSet(Option::Currency)) {
            const QString currency = value(Option::Currency);
            // Compared exactly as typed: "UE" or "Tenge" is a usage error.
            if (currency == u"tenge")
                command.currency = Currency::Tenge;
            else if (currency == u"ue")
                command.currency = Currency::Ue;
            else
                return texts_.badCurrency;
        }
        auto columns = columnOptions();
        if (const QString* problem = std::get_if<QString>(&columns))
            return *problem;
        command.columns = std::get<ColumnOptions>(columns);
        return command;
    }

    // Nothing for an option not given, so that columnOptions() can tell it from a column that was
    // chosen.
    std::optional<ColumnChoice> choice(Option option) const {
        if (!isSet(option))
            return std::nullopt;
        return ColumnChoiceOf(value(option));
    }

    // Checks the column options together, since what they may contain depends on --header-row. The
    // result is the options or the text of the first problem.
    std::variant<ColumnOptions, QString> columnOptions() const {
        // Row 0 stands for no --header-row, as rows given by the user count from 1.
        ColumnOptions columns{0, choice(Option::ModelColumn), choice(Option::PriceColumn),
                              choice(Option::CategoryColumn), choice(Option::ArticleColumn)};
        if (isSet(Option::HeaderRow)) {
            bool number = false;
            // toInt() clears `number` for text and for a value too large for an int; "0" and "-3"
            // do parse and are refused by the range check.
            columns.headerRow = value(Option::HeaderRow).toInt(&number);
            if (!number || columns.headerRow < 1)
                return texts_.badHeaderRow.arg(value(Option::HeaderRow));
            // With a header row the rules below do not apply: any of the columns may be left out
            // or named by its header text.
            return columns;
        }
        for (const auto& given :
             {columns.model, columns.price, columns.category, columns.article}) {
            // A negative column marks a choice made by header text, which cannot be looked up
            // while the header's row is unknown.
            if (given && given->column < 0)
                return texts_.headerTextNeedsRow.arg(given->headerText);
        }
        // What is left here are columns given by letter. "--model-column B --price-column D"
        // passes and so does no column at all; "--model-column B" alone is refused, as is
        // "--category-column C" alone.
        if ((columns.model || columns.price || columns.category || columns.article) &&
            (!columns.model || !columns.price))
            return texts_.columnsNeedHeaderRow;
        return columns;
    }

    // Kept after parsing because usageError() needs the first one, the program's name.
    QStringList arguments_;
    const Texts& texts_;
    QCommandLineParser parser_;
};

// The system's language for messages: LANGUAGE, else LC_ALL, LC_MESSAGES or
// LANG, as Qt reads them.
MessageLanguage SystemMessageLanguage() {
    // The first language listed decides: "ru-RU" gives Russian, while an empty list yields an
    // empty string and so English.
    return QLocale::system().uiLanguages().value(0).startsWith(u"ru"_s) ? MessageLanguage::Russian
                                                                        : MessageLanguage::English;
}

} // namespace

// Made from the same table as the parser, in its order; a name of one letter gets "-" and a longer
// one "--", as in "-h", "--help".
QStringList CommandLineOptionNames() {
    QStringList names;
    for (const OptionRow& row : OptionTable()) {
        for (const QString& name : row.names)
            names << (name.size() == 1 ? u"-"_s : u"--"_s) + name;
    }
    return names;
}

// The Reading lives for this one call, so nothing carries over from one command line to the next.
CommandRequest ParseCommandLine(const QStringList& arguments, MessageLanguage language) {
    return Reading(arguments, language).request();
}

CommandLine ReadCommandLine(int& argc, char** argv) {
    // Gone when this function returns, which leaves the caller free to make the application object
    // of its own; Qt allows one at a time.
    const QCoreApplication parsing(argc, argv);
    const MessageLanguage language = SystemMessageLanguage();
    // Declared after the application object and so destroyed before it. It has to live through the
    // parsing below, where Qt's error and help texts are made.
    QTranslator qtTexts;
    if (language == MessageLanguage::Russian &&
        qtTexts.load(u"qtbase_ru"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    CommandLine command{language, ParseCommandLine(QCoreApplication::arguments(), language)};
    if (const Answered* answered = std::get_if<Answered>(&command.request)) {
        // A help or version answer leaves `err` empty and a usage error leaves `out` empty, so one
        // stream gets text. Each temporary QTextStream flushes when its statement ends.
        QTextStream(stdout) << answered->out;
        QTextStream(stderr) << answered->err;
    }
    return command;
}
