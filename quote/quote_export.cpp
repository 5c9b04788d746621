/*
 * Carries one export from request to exit code. RunExport refuses a pdf without a painter and an
 * output that is the configuration itself, then loads the configuration, passing along the sheet
 * made from the settings, and gives the result to Write, which picks the writer by format. For
 * standard output the same Write fills a temporary file that is then copied out. A failure travels
 * back as a reason text, which Tell prints as one line.
 */
#include "quote_export.h"

#include "configuration_file.h"
#include "file_reason.h"
#include "preferences.h"
#include "quote_csv.h"
#include "quote_xlsx.h"
#include "replace_file.h"
#include "report_text.h"
#include "settings_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <unistd.h>
#include <utility>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

constexpr int Failed = 1;

constexpr std::pair<QStringView, ExportFormat> Formats[] = {{u"pdf", ExportFormat::Pdf},
                                                            {u"csv", ExportFormat::Csv},
                                                            {u"xlsx", ExportFormat::Xlsx},
                                                            {u"txt", ExportFormat::Txt}};

struct Texts {
    QString pdfUnavailable;
    QString isTheConfiguration; // %1: the output
    QString notOpened;          // %1: the configuration, %2: why
    QString notWritten;         // %1: the output, %2: why
};

const Texts& TextsFor(MessageLanguage language) {
    static const Texts Russian = {
        u"формат pdf пока недоступен"_s,
        u"файл «%1» — это сам расчёт"_s,
        u"расчёт «%1» не открыт: %2"_s,
        u"файл «%1» не записан: %2"_s,
    };
    static const Texts English = {
        u"the pdf format is not available yet"_s,
        u"'%1' is the configuration itself"_s,
        u"configuration '%1' not opened: %2"_s,
        u"file '%1' not written: %2"_s,
    };
    return language == MessageLanguage::Russian ? Russian : English;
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

FileResult Write(const ExportRequest& request, const PriceSheet& sheet,
                 const ExportEnvironment& environment) {
    switch (request.format) {
    case ExportFormat::Csv:
        return WriteQuoteCsv(request.output, sheet);
    case ExportFormat::Xlsx:
        return WriteQuoteXlsx(request.output, sheet, Shop(environment));
    case ExportFormat::Txt:
        return ReplaceFile(request.output, ComposeReport(sheet));
    case ExportFormat::Pdf:
        // paintPdf is not empty here, because RunExport has refused pdf without a painter; calling
        // an empty std::function would throw.
        return ReplaceFile(request.output, [&](QIODevice& device) {
            return environment.paintPdf(sheet, Shop(environment), device);
        });
    }
    // Reached only with a value outside the enum, as each format returns above.
    return FileResult::failure(QString());
}

// The export made as a file of its own in a temporary folder, then copied
// out: libxlsxwriter seeks in the file it writes, which a pipe cannot.
FileResult WriteToStandardOutput(ExportRequest request, const PriceSheet& sheet,
                                 const ExportEnvironment& environment) {
    // Its destructor removes the folder and the file in it, whichever return is taken.
    const QTemporaryDir folder;
    if (!folder.isValid())
        return FileResult::failure(u"не удалось создать временную папку"_s);
    // The request is a copy, so the caller's output stays "-" and its error message names that.
    request.output = folder.filePath(u"export"_s);
    if (const FileResult written = Write(request, sheet, environment); !written)
        return written;
    QFile made(request.output);
    if (!made.open(QIODevice::ReadOnly))
        return FileResult::failure(FailureReason(errno, made));
    const QByteArray bytes = made.readAll();
    QFile out;
    // DontCloseHandle keeps the process's standard output open when out is destroyed. Unbuffered
    // passes the bytes on within write(), so a failure shows in its result here and not at a later
    // flush; a short write counts as a failure too.
    if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered,
                  QFileDevice::DontCloseHandle) ||
        out.write(bytes) != bytes.size())
        return FileResult::failure(FailureReason(errno, out));
    return FileResult::success();
}

bool SameFile(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    // canonicalFilePath() resolves symbolic links and "..", so two spellings of one file match. It
    // is empty for a missing file, so without the exists() checks two missing paths would count as
    // the same.
    return first.exists() && second.exists() &&
           first.canonicalFilePath() == second.canonicalFilePath();
}

int Tell(QTextStream& err, const QString& message, int exitCode) {
    // Line breaks, which a file name or a reason may hold, become blanks to keep the error on one
    // line.
    err << u"zelvan: "_s << QString(message).replace(u'\r', u' ').replace(u'\n', u' ') << '\n';
    err.flush();
    return exitCode;
}

} // namespace

ExportEnvironment CurrentExportEnvironment(PdfPainter paintPdf) {
    return {QCoreApplication::applicationDirPath(), Preferences::DefaultPath(),
            QDate::currentDate(), std::move(paintPdf)};
}

QString ExportFormatNames() {
    QStringList names;
    for (const auto& [name, format] : Formats)
        names << name.toString();
    return names.join(u'|');
}

std::optional<ExportFormat> ExportFormatNamed(const QString& name) {
    for (const auto& [known, format] : Formats) {
        // The match is exact and case-sensitive: "pdf" is found, "PDF" gives nullopt.
        if (name == known)
            return format;
    }
    return std::nullopt;
}

int RunExport(const ExportRequest& request, QTextStream& err, const ExportEnvironment& environment,
              MessageLanguage language) {
    const Texts& texts = TextsFor(language);
    if (request.format == ExportFormat::Pdf && !environment.paintPdf)
        return Tell(err, texts.pdfUnavailable, Failed);
    // A slip of the fingers must not put the export over the quote itself.
    if (request.output != StandardOutput && SameFile(request.output, request.configuration))
        return Tell(err, texts.isTheConfiguration.arg(request.output), Failed);
    const auto loaded = LoadConfiguration(request.configuration, SettingsSheet(environment));
    // Past this check the variant holds the sheet, which the std::get calls below rely on.
    if (const auto* why = std::get_if<QString>(&loaded))
        return Tell(err, texts.notOpened.arg(request.configuration, *why), Failed);
    const FileResult written =
        request.output == StandardOutput
            ? WriteToStandardOutput(request, std::get<PriceSheet>(loaded), environment)
            : Write(request, std::get<PriceSheet>(loaded), environment);
    // The two-argument arg() fills both places in one pass, so a "%2" inside the file name is left
    // as typed.
    if (!written)
        return Tell(err, texts.notWritten.arg(request.output, written.reason), Failed);
    return 0;
}
