#include "import_worker.h"

ImportWorker::ImportWorker(QString databasePath, PreparedImport prepared, QObject* parent)
    : QThread(parent), databasePath_(std::move(databasePath)), prepared_(std::move(prepared)) {}

ImportWorker::~ImportWorker() {
    cancel();
    wait();
}

void ImportWorker::run() {
    // A connection is used only by the thread that opened it.
    PriceStore store(databasePath_);
    result_ = StoreImport(store, prepared_, [this](qsizetype saved, qsizetype total) {
        emit progressed(saved, total);
        return !cancelled_;
    });
}
