#include "report_file.h"

#include "file_reason.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Another program's save holds the lock for well under a millisecond; one
// that holds it longer than this has hung, and the operator hears of it.
constexpr int LockWaitMs = 2000;
constexpr unsigned long LockRetryUs = 200;
// Opening again after another save removed the file it had just created.
constexpr int OpenAttempts = 3;

enum class Lock { Held, Busy, Unsupported };

const QString BusyReason = QStringLiteral("файл занят: в него сейчас пишет другая программа");

// A write lock on the whole file, however long it grows, that every Zelvan
// takes before it looks at the file's size, so that no two saves write at
// once. Some network file systems have no locks: O_APPEND alone guards there.
Lock LockWholeFile(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    const QDeadlineTimer deadline(LockWaitMs);
    while (::fcntl(fd, F_SETLK, &whole) != 0) {
        if (errno != EACCES && errno != EAGAIN && errno != EINTR)
            return Lock::Unsupported;
        if (deadline.hasExpired())
            return Lock::Busy;
        QThread::usleep(LockRetryUs);
    }
    return Lock::Held;
}

// Opens the report for appending; created tells whether this save made it.
// O_APPEND is set apart from the open: Qt's own append mode seeks, which
// devices such as /dev/full refuse with a warning.
bool OpenForAppend(QFile& file, bool& created) {
    constexpr auto Mode = QIODevice::ReadWrite | QIODevice::Unbuffered;
    created = file.open(Mode | QIODevice::NewOnly);
    if (!created && !(errno == EEXIST && file.open(Mode)))
        return false;
    const int flags = ::fcntl(file.handle(), F_GETFL);
    return flags != -1 && ::fcntl(file.handle(), F_SETFL, flags | O_APPEND) == 0;
}

struct stat StatusOf(int fd) {
    struct stat status {};
    ::fstat(fd, &status);
    return status;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Takes back a failed append, still under the lock: only when the file is
// exactly as long as before plus what this save wrote are those bytes this
// save's own, and only then is it cut back (or removed, if this save made it).
// Removed by path while still open and locked: a save waiting for the lock
// then finds its file gone and opens anew.
void TakeBack(QFile& file, bool created, qint64 length, qint64 written) {
    const struct stat now = StatusOf(file.handle());
    if (!S_ISREG(now.st_mode) || now.st_size != length + written)
        return;
    struct stat named {};
    const QByteArray path = QFile::encodeName(file.fileName());
    if (created && length == 0 && ::stat(path.constData(), &named) == 0 && SameFile(named, now))
        ::unlink(path.constData());
    else
        ::ftruncate(file.handle(), length);
}

} // namespace

FileResult SaveReport(const QString& path, const PriceSheet& sheet) {
    const QByteArray report = ComposeReport(sheet);
    for (int attempt = 0; attempt < OpenAttempts; ++attempt) {
        QFile file(path);
        bool created = false;
        if (!OpenForAppend(file, created))
            return FileResult::failure(FailureReason(errno, file));
        if (LockWholeFile(file.handle()) == Lock::Busy)
            return FileResult::failure(BusyReason);
        const struct stat before = StatusOf(file.handle());
        if (S_ISREG(before.st_mode) && before.st_nlink == 0)
            continue;
        // One write at the file's end, whatever another program appended before.
        const qint64 written = file.write(report);
        if (written == report.size())
            return FileResult::success();
        const QString reason = FailureReason(errno, file);
        TakeBack(file, created, before.st_size, qMax<qint64>(written, 0));
        return FileResult::failure(reason);
    }
    return FileResult::failure(BusyReason);
}
