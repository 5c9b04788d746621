#include "application_setup.h"
#include "command_line.h"
#include "main_window.h"
#include "script_commands.h"
#include "signal_handling.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Read before the window system starts: the commands without a window need no display.
    const CommandLine command = ReadCommandLine(argc, argv);
    if (const Answered* answered = std::get_if<Answered>(&command.request))
        return answered->exitCode;
    const OpenWindow* opened = std::get_if<OpenWindow>(&command.request);
    if (!opened)
        return RunScriptCommand(argc, argv, command);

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
    // In the event loop, where a signal during the start's questions ends the
    // program; a file that cannot be opened is told, and the window stays
    // with the sheet it had.
    QMetaObject::invokeMethod(
        &window, [&window, opened] { window.start(opened->configuration); }, Qt::QueuedConnection);
    return QApplication::exec();
}
