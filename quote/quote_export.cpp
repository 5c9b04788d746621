/*
 * Carries out an export asked for on the command line. The arguments are split, checked into a
 * request, and the saved quote is loaded and written in the format asked for. A step that fails
 * hands back a text, which RunExport prints as one line and turns into an exit code: 2 for a wrong
 * command line, 1 for a failed export, 0 for success. Folder, preferences path, date and PDF
 * painter come in through ExportEnvironment.
 */
#include "quote_export.h"

#include "configuration_file.h"
#include "quote_csv.h"
#include "quote_xlsx.h"
#include "replace_file.h"
#include "report_text.h"
#include "settings_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

constexpr int Failed = 1;
constexpr int UsageError = 2;

const QString ExportOption = u"--export"_s;
const QString OutputOption = u"--output"_s;

enum class Format { Csv, Xlsx, Txt, Pdf };

struct ExportRequest {
    Format format = Format::Csv;
    QString output;
    QString configuration;
};

// The match is exact, so "PDF" in capitals is an unknown format.
std::optional<Format> FormatNamed(const QString& name) {
    static const std::pair<QString, Format> Formats[] = {{u"csv"_s, Format::Csv},
                                                         {u"xlsx"_s, Format::Xlsx},
                                                         {u"txt"_s, Format::Txt},
                                                         {u"pdf"_s, Format::Pdf}};
    for (const auto& [known, format] : Formats) {
        if (name == known)
            return format;
    }
    return std::nullopt;
}

// The options' values by name, and the other arguments, as written: "--output
// FILE" or "--output=FILE"; after "--" every argument is a file.
struct ReadArguments {
    // Null means that the option was not given. Split relies on this to catch an option given
    // twice, ReadRequest to name the one that is missing.
    QString export_;
    QString output;
    QStringList files;
};

std::variant<ReadArguments, QString> Split(const QStringList& arguments) {
    ReadArguments read;
    bool optionsEnd = false;
    // The first argument is the program's own name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" is a file too. After "--" even "-a.zelvan" is one, though it begins like an
        // option.
        if (optionsEnd || argument == u"-"_s || !argument.startsWith(u'-')) {
            read.files.append(argument);
            continue;
        }
        if (argument == u"--"_s) {
            optionsEnd = true;
            continue;
        }
        const QString name = argument.section(u'=', 0, 0);
        QString* value = name == ExportOption   ? &read.export_
                         : name == OutputOption ? &read.output
                                                : nullptr;
        if (!value)
            return u"неизвестный параметр «%1»"_s.arg(name);
        if (!value->isNull())
            return u"параметр %1 указан дважды"_s.arg(name);
        // Only the first "=" separates, so "--output=a=b.csv" gives the file "a=b.csv". Without
        // one, the next argument is the value whatever it looks like, and ++i keeps it from being
        // read again. If none follows, the value stays null and the check below refuses it, as it
        // does "--output=".
        if (argument.contains(u'='))
            *value = argument.section(u'=', 1);
        else if (i + 1 < arguments.size())
            *value = arguments[++i];
        if (value->isEmpty())
            return u"после %1 нужно значение"_s.arg(name);
    }
    return read;
}

std::variant<ExportRequest, QString> ReadRequest(const QStringList& arguments) {
    const auto split = Split(arguments);
    if (const auto* usage = std::get_if<QString>(&split))
        return *usage;
    const ReadArguments& read = std::get<ReadArguments>(split);
    // Only the first fault found is told. Split has refused empty values already, so testing for
    // null is enough here and for the output.
    if (read.export_.isNull())
        return u"не указан формат: --export pdf, csv, xlsx или txt"_s;
    const std::optional<Format> format = FormatNamed(read.export_);
    if (!format)
        return u"неизвестный формат «%1»: нужен pdf, csv, xlsx или txt"_s.arg(read.export_);
    if (read.output.isNull())
        return u"не указан файл для записи: --output ФАЙЛ"_s;
    if (read.files.isEmpty())
        return u"не указан расчёт (.zelvan) для экспорта"_s;
    if (read.files.size() > 1)
        return u"лишние аргументы: «%1»"_s.arg(read.files.mid(1).join(u"», «"_s));
    return ExportRequest{*format, read.output, read.files.front()};
}

// The settings the program would start with; a missing file is not created,
// and one it would refuse leaves the defaults.
PriceSheet SettingsSheet(const ExportEnvironment& environment) {
    PriceSheet settings = StartSheet();
    const QString path = SettingsFilePath(environment.programFolder);
    if (QFileInfo(path).isFile())
        LoadSettings(path, settings, environment.today);
    return settings;
}

ShopDetails Shop(const ExportEnvironment& environment) {
    return Preferences(environment.preferencesPath).shopDetails();
}

// The shop details are read only for XLSX and PDF, the formats that are given them. The PDF
// painter draws straight into the device that ReplaceFile provides.
FileResult Write(const ExportRequest& request, const PriceSheet& sheet,
                 const ExportEnvironment& environment) {
    switch (request.format) {
    case Format::Csv:
        return WriteQuoteCsv(request.output, sheet);
    case Format::Xlsx:
        return WriteQuoteXlsx(request.output, sheet, Shop(environment));
    case Format::Txt:
        return ReplaceFile(request.output, ComposeReport(sheet));
    case Format::Pdf:
        return ReplaceFile(request.output, [&](QIODevice& device) {
            return environment.paintPdf(sheet, Shop(environment), device);
        });
    }
    // Each format returns from the switch; this return serves only a value outside the enum.
    return FileResult::failure(QString());
}

// Canonical paths resolve links and dots, so "./a.zelvan" and "a.zelvan" are the same file. They
// are empty for a missing file, hence the checks for existence: without them two missing files
// would look the same.
bool SameFile(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    return first.exists() && second.exists() &&
           first.canonicalFilePath() == second.canonicalFilePath();
}

// Line breaks become blanks, so that each failure takes one line even when a reason from elsewhere
// has several. The exit code is passed through so that a caller can report and return in one
// statement.
int Tell(QTextStream& err, const QString& message, int exitCode) {
    err << u"zelvan: "_s << QString(message).replace(u'\r', u' ').replace(u'\n', u' ') << '\n';
    err.flush();
    return exitCode;
}

} // namespace

// Needs a living QCoreApplication, from which the program's folder is taken.
ExportEnvironment CurrentExportEnvironment(PdfPainter paintPdf) {
    return {QCoreApplication::applicationDirPath(), Preferences::DefaultPath(),
            QDate::currentDate(), std::move(paintPdf)};
}

// Compares only the name before "=", so "--export pdf" and "--export=pdf" both count. Wrong or
// missing values count as well and are left for RunExport to refuse. After "--" the word would be
// a file's name.
bool IsExportCommand(const QStringList& arguments) {
    for (const QString& argument : arguments.mid(1)) {
        if (argument == u"--"_s)
            return false;
        if (argument.section(u'=', 0, 0) == ExportOption)
            return true;
    }
    return false;
}

int RunExport(const QStringList& arguments, [[maybe_unused]] QTextStream& out, QTextStream& err,
              const ExportEnvironment& environment) {
    const auto requested = ReadRequest(arguments);
    if (const auto* usage = std::get_if<QString>(&requested))
        return Tell(err, *usage, UsageError);
    const ExportRequest& request = std::get<ExportRequest>(requested);
    // Write calls the painter without a check, so an environment that has none must be turned away
    // here, before any file is touched.
    if (request.format == Format::Pdf && !environment.paintPdf)
        return Tell(err, u"формат pdf пока недоступен"_s, Failed);
    // A slip of the fingers must not put the export over the quote itself.
    if (SameFile(request.output, request.configuration))
        return Tell(err, u"файл «%1» — это сам расчёт"_s.arg(request.output), Failed);
    // Loading comes before any writing, so a quote that does not open leaves an existing output
    // file as it was.
    const auto loaded = LoadConfiguration(request.configuration, SettingsSheet(environment));
    if (const auto* why = std::get_if<QString>(&loaded))
        return Tell(err, u"расчёт «%1» не открыт: %2"_s.arg(request.configuration, *why), Failed);
    const FileResult written = Write(request, std::get<PriceSheet>(loaded), environment);
    if (!written)
        return Tell(err, u"файл «%1» не записан: %2"_s.arg(request.output, written.reason), Failed);
    return 0;
}
