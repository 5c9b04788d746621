// Drives the print sheet for the spooler test where the spooler does not take
// the page at once, as the operator would, and fails when the window stops
// running for a moment (an event loop that waits for the spooler):
//   spooler_wait_driver frozen-cancel    the spooler is frozen: presses "Печать", then "Отмена"
//                                        in the waiting dialog; succeeds when the print command
//                                        came back at once, nothing was reported and the sheet
//                                        stayed open
//   spooler_wait_driver frozen-silent    the spooler is frozen: presses "Печать"; succeeds when
//                                        the waiting dialog showed and the operator was told
//                                        that the print service does not answer
//   spooler_wait_driver frozen-dies PID  the spooler is frozen: presses "Печать" and kills the
//                                        spooler, process PID, while the dialog shows; succeeds
//                                        when the operator was told that it stopped working
//   spooler_wait_driver refused          the queue rejects jobs: succeeds when the operator was
//                                        told so and the sheet stayed open
//   spooler_wait_driver held             the queue is stopped: succeeds when the operator was
//                                        told that the job waits in it and the sheet closed
#include "application_setup.h"
#include "modal_answers.h"
#include "print_sheet.h"
#include "sample_sheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

int Fail(const QString& why) {
    std::fprintf(stderr, "FAIL: %s\n", qPrintable(why));
    return 1;
}

// The longest time the event loop went without running a 20 ms timer.
class LoopWatch {
public:
    LoopWatch() {
        QObject::connect(&tick_, &QTimer::timeout,
                         [this] { longestGap_ = std::max(longestGap_, sinceTick_.restart()); });
        sinceTick_.start();
        tick_.start(20);
    }
    qint64 longestGap() const { return longestGap_; }

private:
    QTimer tick_;
    QElapsedTimer sinceTick_;
    qint64 longestGap_ = 0;
};

// Watches for the waiting dialog and does what the mode asks once it shows.
class WaitingDialog {
public:
    explicit WaitingDialog(std::function<void(QProgressDialog*)> onShown) {
        QObject::connect(&poll_, &QTimer::timeout, [this, onShown] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QProgressDialog*>(widget);
                if (dialog != nullptr && dialog->isVisible() && !shownAfter_) {
                    shownAfter_ = clock_.elapsed();
                    label_ = dialog->labelText();
                    onShown(dialog);
                }
            }
        });
        clock_.start();
        poll_.start(50);
    }
    std::optional<qint64> shownAfter() const { return shownAfter_; }
    QString label() const { return label_; }

private:
    QTimer poll_;
    QElapsedTimer clock_;
    std::optional<qint64> shownAfter_;
    QString label_;
};

void PressCancel(QProgressDialog* dialog) {
    for (auto* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Отмена"))
            button->click();
    }
}

struct Outcome {
    QStringList messages;
    bool sheetOpen = false;
    qint64 printMs = 0;
    qint64 longestGapMs = 0;
    std::optional<qint64> dialogAfterMs;
    QString dialogLabel;
};

Outcome Print(const std::function<void(QProgressDialog*)>& onDialog) {
    PrintSheet form(nullptr, SampleSheet());
    form.show();
    const ModalAnswers operatorAnswers(QStringLiteral("Не сохранять"));
    const LoopWatch loop;
    const WaitingDialog dialog(onDialog);
    QElapsedTimer clock;
    clock.start();
    form.printButton()->click();
    Outcome outcome{operatorAnswers.messages(),
                    form.isVisible() && form.printButton()->isVisible(),
                    clock.elapsed(),
                    loop.longestGap(),
                    dialog.shownAfter(),
                    dialog.label()};
    std::printf("print command took %lld ms, the window's longest pause %lld ms, the dialog "
                "«%s» showed after %lld ms\n",
                outcome.printMs, outcome.longestGapMs, qPrintable(outcome.dialogLabel),
                outcome.dialogAfterMs.value_or(-1));
    for (const QString& message : outcome.messages)
        std::printf("the operator was told: %s\n", qPrintable(message));
    return outcome;
}

// What every mode asks, and then whether the operator was told `told`.
int Check(const Outcome& outcome, const QString& told, bool sheetOpen) {
    if (outcome.longestGapMs > 500)
        return Fail(QStringLiteral("the window stood still for %1 ms").arg(outcome.longestGapMs));
    if (outcome.sheetOpen != sheetOpen)
        return Fail(sheetOpen ? QStringLiteral("the sheet closed")
                              : QStringLiteral("the sheet stayed open"));
    if (told.isEmpty())
        return outcome.messages.isEmpty() ? 0
                                          : Fail(QStringLiteral("the operator was told something"));
    if (outcome.messages.isEmpty() || !outcome.messages.constFirst().contains(told))
        return Fail(QStringLiteral("the operator was not told «%1»").arg(told));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpApplication(app);
    const QStringList args = QApplication::arguments();
    const QString mode = args.value(1);
    const auto nothing = [](QProgressDialog*) {};
    if (mode == u"frozen-cancel") {
        const Outcome outcome = Print(PressCancel);
        if (!outcome.dialogAfterMs)
            return Fail(QStringLiteral("no dialog to cancel the wait"));
        if (outcome.printMs - *outcome.dialogAfterMs > 2000)
            return Fail(QStringLiteral("the print command came back late after the cancel"));
        return Check(outcome, {}, true);
    }
    if (mode == u"frozen-silent") {
        const Outcome outcome = Print(nothing);
        if (!outcome.dialogAfterMs || *outcome.dialogAfterMs > 2000)
            return Fail(QStringLiteral("no dialog told the operator of the wait"));
        return Check(outcome, QStringLiteral("служба печати не отвечает"), true);
    }
    if (mode == u"frozen-dies" && args.size() == 3) {
        const pid_t spooler = args[2].toInt();
        const Outcome outcome = Print([spooler](QProgressDialog*) { ::kill(spooler, SIGKILL); });
        if (!outcome.dialogAfterMs)
            return Fail(QStringLiteral("no dialog told the operator of the wait"));
        return Check(outcome, QStringLiteral("служба печати перестала работать"), true);
    }
    if (mode == u"refused")
        return Check(Print(nothing), QStringLiteral("не принимает заданий"), true);
    if (mode == u"held")
        return Check(Print(nothing), QStringLiteral("остановлена"), false);
    return Fail(QStringLiteral(
        "usage: spooler_wait_driver frozen-cancel|frozen-silent|frozen-dies PID|refused|held"));
}
