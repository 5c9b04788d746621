#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

class QWidget;

// Answers the modal dialogs a test expects, one answer each, in order. A
// dialog nobody expects is noted and rejected, so that the test fails instead
// of hanging.
class DialogWatchdog : public QObject {
public:
    using Answer = std::function<void(QWidget* dialog)>;

    DialogWatchdog();

    void expect(Answer answer) { answers_.push_back(std::move(answer)); }
    int pending() const { return static_cast<int>(answers_.size()); }
    QStringList unexpected() const { return unexpected_; }

private:
    void poll();

    static constexpr int UnexpectedAfterMs = 300;

    std::deque<Answer> answers_;
    QStringList unexpected_;
    QPointer<QWidget> answered_; // in front since its answer
    QPointer<QWidget> waiting_; // open with no answer left, since waitingFor_
    QElapsedTimer waitingFor_;
    QTimer timer_;
};
