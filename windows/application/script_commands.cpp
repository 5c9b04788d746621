/*
 * Runs a command that needs no window and hands its result back as the exit code. Each branch
 * creates the Qt application object its work needs: a core one for the price import, a GUI one for
 * the export.
 */
#include "script_commands.h"

#include "price_store.h"
#include "print_sheet.h"

#include <QGuiApplication>
#include <QTextStream>

int RunScriptCommand(int& argc, char** argv, const CommandLine& command) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (const auto* import = std::get_if<PriceImportCommand>(&command.request)) {
        const QCoreApplication application(argc, argv);
        return RunPriceImport(*import, out, err, DefaultPriceDatabasePath(), command.language);
    }
    // std::get throws on any other kind of request, so a caller has to deal with those first, as
    // main does.
    const ExportRequest& request = std::get<ExportRequest>(command.request);
    // Fonts and SVG logos need a GUI application, never a display or widgets.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen while this object is constructed, so the variable has to be set
    // before it.
    const QGuiApplication application(argc, argv);
    return RunExport(request, err, CurrentExportEnvironment(PaintQuotePdf), command.language);
}
