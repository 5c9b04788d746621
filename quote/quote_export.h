#pragma once

#include "file_result.h"
#include "message_language.h"
#include "price_sheet.h"
#include "shop_details.h"

#include <QDate>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

class QIODevice;

// zelvan --export FORMAT --output FILE CONFIGURATION: the configuration's
// quote written as a file, without a window, for scripts. The command line is
// read by the program's parser; this is the command itself.
//   csv   QuoteCsv
//   xlsx  WriteQuoteXlsx, with the shop's details
//   txt   the text report as the save command writes it (ComposeReport), with
//         the report options of the settings file, as a file of its own
//   pdf   the printed page, drawn by the PdfPainter the caller gives

// Draws the quote's page as a PDF onto the device (a QPdfWriter takes one);
// the file is committed only on success.
using PdfPainter =
    std::function<FileResult(const PriceSheet& sheet, const ShopDetails& shop, QIODevice& device)>;

// What the export reads besides its arguments.
struct ExportEnvironment {
    QString programFolder;   // the settings file: SettingsFilePath(programFolder)
    QString preferencesPath; // the shop's details
    QDate today;             // the settings' date flag dates the sheet
    PdfPainter paintPdf;     // none: pdf is refused as not available yet
};

// The running program's: its folder, the per-user preferences, today.
ExportEnvironment CurrentExportEnvironment(PdfPainter paintPdf = {});

enum class ExportFormat { Csv, Xlsx, Txt, Pdf };

// The formats by the names the command line takes: "pdf|csv|xlsx|txt".
QString ExportFormatNames();
std::optional<ExportFormat> ExportFormatNamed(const QString& name);

// The output "-" is standard output, as GNU tools take it.
inline const QString StandardOutput = QStringLiteral("-");

struct ExportRequest {
    ExportFormat format = ExportFormat::Csv;
    QString output;
    QString configuration;
};

// Runs the export and returns the exit code: 0 when the file is written, 1 on
// an error told in one line on err in the given language, with no output file
// left behind (an existing one stays as it was). The output file is written
// anew and renamed over an existing one; nothing is appended. A successful
// export is silent. Needs a QGuiApplication (the offscreen platform will do)
// for pdf and for an SVG logo.
int RunExport(const ExportRequest& request, QTextStream& err, const ExportEnvironment& environment,
              MessageLanguage language);
