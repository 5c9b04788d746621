#include "report_file.h"

#include "file_reason.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace {

// Seeking to the end instead of reading the file through keeps the cost of a
// save independent of the file's size. Devices such as /dev/full have no end.
bool AppendAtEnd(QFile& file, const QByteArray& bytes) {
    return (file.isSequential() || file.seek(file.size())) && file.write(bytes) == bytes.size();
}

// Takes back a failed append: the earlier content stays byte for byte.
void Restore(QFile& file, bool existed, qint64 length) {
    if (!existed)
        file.remove();
    else if (!file.isSequential())
        file.resize(length);
}

} // namespace

FileResult SaveReport(const QString& path, const PriceSheet& sheet) {
    const QByteArray report = ComposeReport(sheet);
    const bool existed = QFileInfo::exists(path);
    // Unbuffered: a write error shows at the write, not at a later flush.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return FileResult::failure(FailureReason(errno, file));
    const qint64 length = file.size();
    if (AppendAtEnd(file, report))
        return FileResult::success();
    const QString reason = FailureReason(errno, file);
    Restore(file, existed, length);
    return FileResult::failure(reason);
}
