#include "application_setup.h"
#include "command_line.h"
#include "main_window.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    QTextStream err(stderr);
    int exitCode = 0;
    const std::optional<CommandLine> command = ParseCommandLine(arguments, out, err, exitCode);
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
