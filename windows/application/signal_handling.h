#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT (the session ending, the terminal closed, kill,
// Ctrl+C) delivered as a Qt signal in the event loop, where the program can
// save and end as it does on a close. While the object lives these signals no
// longer end the process by themselves; one object in a program.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False where the pipe or a handler could not be set up: the signals then
    // end the program as before.
    bool isActive() const { return notifier_ != nullptr; }

signals:
    // In the event loop, once for each signal received.
    void received(int signalNumber);

private:
    void readPending();

    QSocketNotifier* notifier_ = nullptr;
};
