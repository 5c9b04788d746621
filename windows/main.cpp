#include "application_setup.h"
#include "command_line.h"
#include "main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    int exitCode = 0;
    // Read before the window system starts: --help and --version need no display.
    const std::optional<CommandLine> command = ReadCommandLine(argc, argv, exitCode);
    if (!command)
        return exitCode;

    QApplication application(argc, argv);
    SetUpApplication(application);
    MainWindow window(QCoreApplication::applicationDirPath());
    window.show();
    // After the settings load; a file that cannot be opened is told, and the
    // window stays with the sheet it had.
    if (!command->configuration.isEmpty())
        window.openConfiguration(command->configuration);
    return QApplication::exec();
}
