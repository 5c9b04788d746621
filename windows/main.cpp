#include "application_setup.h"
#include "command_line.h"
#include "main_window.h"
#include "script_commands.h"
#include "signal_handling.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (const std::optional<int> done = RunScriptCommand(argc, argv))
        return *done;
    int exitCode = 0;
    // Read before the window system starts: --help and --version need no display.
    const std::optional<CommandLine> command = ReadCommandLine(argc, argv, exitCode);
    if (!command)
        return exitCode;

    // Qt's shared-memory image transfer costs a round trip to the X server at
    // every repaint; plain requests put a typed digit on the screen sooner.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication application(argc, argv);
    SetUpApplication(application);
    const TerminationSignals terminations;
    MainWindow window(QCoreApplication::applicationDirPath());
    QObject::connect(&terminations, &TerminationSignals::received, &window,
                     &MainWindow::endOnSignal);
    window.show();
    // After the settings load; a file that cannot be opened is told, and the
    // window stays with the sheet it had.
    if (!command->configuration.isEmpty())
        window.openConfiguration(command->configuration);
    return QApplication::exec();
}
