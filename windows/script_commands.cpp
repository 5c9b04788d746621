/*
 * Runs the windowless commands before any application object exists, each creating the kind it
 * needs. An empty result means that neither command was asked for and no application was created,
 * so the caller is free to make its own.
 */
#include "script_commands.h"

#include "price_import_command.h"
#include "price_store.h"
#include "print_sheet.h"
#include "quote_export.h"

#include <QApplication>
#include <QTextStream>

namespace {

QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

std::optional<int> RunScriptCommand(int& argc, char** argv) {
    const QStringList arguments = Arguments(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (IsPriceImportCommand(arguments)) {
        // Importing prices gets by with a core application, which loads no platform plugin.
        const QCoreApplication application(argc, argv);
        return RunPriceImport(QCoreApplication::arguments(), out, err, DefaultPriceDatabasePath());
    }
    if (IsExportCommand(arguments)) {
        // Pages and SVG logos need a GUI application, never a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const QApplication application(argc, argv);
        return RunExport(QCoreApplication::arguments(), out, err,
                         CurrentExportEnvironment(PaintQuotePdf));
    }
    return std::nullopt;
}
