// Stands for the program in the test of the termination signals:
//   signal_exit_helper raise NUMBER   raises the signal to itself once its event loop runs
//   signal_exit_helper wait           prints "ready" and waits for a signal from outside
// On the signal it prints "received NUMBER" and leaves its event loop, as the
// main window does after saving, so that main returns 0.
#include "signal_handling.h"

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    TerminationSignals terminations;
    if (!terminations.isActive())
        return 2;
    QObject::connect(&terminations, &TerminationSignals::received, [](int number) {
        std::printf("received %d\n", number);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    QTimer::singleShot(0, [&args] {
        if (args.value(1) == u"raise") {
            std::raise(args.value(2).toInt());
        } else {
            std::printf("ready\n");
            std::fflush(stdout);
        }
    });
    return QCoreApplication::exec();
}
