#include "signal_handling.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

class TestSignalHandling : public QObject {
    Q_OBJECT

private slots:
    void signalArrivesInTheEventLoop_data();
    void signalArrivesInTheEventLoop();
    void programLeavesItsLoopAndEndsWithStatusZero_data();
    void programLeavesItsLoopAndEndsWithStatusZero();
    void handlersGoWithTheObject();
};

namespace {

// The helper program that stands for Zelvan (signal_exit_helper.cpp).
const QString Helper = QStringLiteral(SIGNAL_EXIT_HELPER);

void AddSignalRows() {
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM, the session ending or kill") << SIGTERM;
    QTest::newRow("SIGHUP, the terminal closed") << SIGHUP;
    QTest::newRow("SIGINT, Ctrl+C") << SIGINT;
}

} // namespace

void TestSignalHandling::signalArrivesInTheEventLoop_data() {
    AddSignalRows();
}

// Each signal arrives once, and only in the event loop: the handler itself
// does nothing but write to the pipe.
void TestSignalHandling::signalArrivesInTheEventLoop() {
    QFETCH(int, number);
    TerminationSignals terminations;
    QVERIFY(terminations.isActive());
    QSignalSpy received(&terminations, &TerminationSignals::received);
    std::raise(number);
    std::raise(number);
    QCOMPARE(received.count(), 0);
    QTRY_COMPARE(received.count(), 2);
    QCOMPARE(received.at(0).at(0).toInt(), number);
    QCOMPARE(received.at(1).at(0).toInt(), number);
}

void TestSignalHandling::programLeavesItsLoopAndEndsWithStatusZero_data() {
    AddSignalRows();
}

// Raised by the program itself and sent by another, the signal reaches the
// program's reaction, after which it ends normally with status 0.
void TestSignalHandling::programLeavesItsLoopAndEndsWithStatusZero() {
    QFETCH(int, number);
    for (const bool fromOutside : {false, true}) {
        QProcess program;
        program.start(Helper, fromOutside
                                  ? QStringList{QStringLiteral("wait")}
                                  : QStringList{QStringLiteral("raise"), QString::number(number)});
        if (fromOutside) {
            QVERIFY(program.waitForReadyRead(10000));
            QCOMPARE(program.readLine(), QByteArray("ready\n"));
            ::kill(pid_t(program.processId()), number);
        }
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardOutput(), "received " + QByteArray::number(number) + "\n");
    }
}

// Once the object is gone a signal does what it did before it.
void TestSignalHandling::handlersGoWithTheObject() {
    struct sigaction before {};
    ::sigaction(SIGTERM, nullptr, &before);
    {
        const TerminationSignals terminations;
        QVERIFY(terminations.isActive());
        // One object in a program: a second one stays inactive.
        const TerminationSignals second;
        QVERIFY(!second.isActive());
    }
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    QCOMPARE(reinterpret_cast<void*>(after.sa_handler), reinterpret_cast<void*>(before.sa_handler));
    const TerminationSignals again;
    QVERIFY(again.isActive());
}

QTEST_GUILESS_MAIN(TestSignalHandling)
#include "test_signal_handling.moc"
