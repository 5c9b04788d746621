#pragma once

#include "file_result.h"
#include "preferences.h"
#include "price_sheet.h"

#include <QDate>
#include <QStringList>
#include <QTextStream>
#include <functional>

class QIODevice;

// zelvan --export FORMAT --output FILE CONFIGURATION: the configuration's
// quote written as a file, without a window, for scripts.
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

// Whether the arguments ask for an export (hold "--export").
bool IsExportCommand(const QStringList& arguments);

// Runs the export for the arguments (the program's name first) and returns the
// exit code: 0 when the file is written; 1 on an error, 2 on a usage error,
// each told in one line in Russian on err, with no output file left behind (an
// existing one stays as it was). The output file is written anew and renamed
// over an existing one; nothing is appended. A successful export is silent:
// nothing goes to out. Needs a QGuiApplication (the offscreen platform will
// do) for pdf and for an SVG logo.
int RunExport(const QStringList& arguments, QTextStream& out, QTextStream& err,
              const ExportEnvironment& environment);
