#pragma once

#include "price_import.h"

#include <QThread>
#include <atomic>

// A prepared import stored on a thread of its own, through a connection of
// its own to the store's database, so that the window that started it stays
// responsive. It tells its progress by a signal (queued to the window's
// thread) and stops at the next progress step once cancelled; its result is
// there once the thread has finished.
class ImportWorker : public QThread {
    Q_OBJECT

public:
    ImportWorker(QString databasePath, PreparedImport prepared, QObject* parent = nullptr);
    // Cancels a run not yet finished and waits for it.
    ~ImportWorker() override;

    // From any thread.
    void cancel() { cancelled_ = true; }
    const std::variant<ImportReport, ImportFailure>& result() const { return result_; }

signals:
    void progressed(qsizetype saved, qsizetype total);

protected:
    void run() override;

private:
    QString databasePath_;
    PreparedImport prepared_;
    std::atomic<bool> cancelled_ = false;
    std::variant<ImportReport, ImportFailure> result_;
};
