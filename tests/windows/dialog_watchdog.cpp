#include "dialog_watchdog.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QProgressDialog>

DialogWatchdog::DialogWatchdog() {
    connect(&timer_, &QTimer::timeout, this, &DialogWatchdog::poll);
    timer_.start(5);
}

void DialogWatchdog::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // A progress dialog asks nothing: it is left to close by itself.
    if (!modal || !modal->isVisible() || qobject_cast<QProgressDialog*>(modal)) {
        waiting_ = answered_ = nullptr;
        return;
    }
    // The dialog just answered may stay in front while its answer works (a
    // print handed over); the next answer is for the next dialog.
    if (modal == answered_ && !answers_.empty())
        return;
    if (answers_.empty()) {
        // A dialog answered a moment ago may show for an instant while the one
        // it opened closes; only one that stays open is unexpected.
        if (modal != waiting_) {
            waiting_ = modal;
            waitingFor_.start();
        }
        if (waitingFor_.elapsed() < UnexpectedAfterMs)
            return;
        const auto* box = qobject_cast<QMessageBox*>(modal);
        unexpected_ << modal->metaObject()->className() + QStringLiteral(": ") +
                           modal->windowTitle() + (box ? u' ' + box->text() : QString());
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
        return;
    }
    const Answer answer = std::move(answers_.front());
    answers_.pop_front();
    answered_ = modal;
    answer(modal);
}
