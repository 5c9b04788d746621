#include "replace_file.h"

#include "file_reason.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int NameAttempts = 16;

std::optional<QString> TargetProblem(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return u"выбрана папка, а не файл"_s;
    if (info.exists() && !info.isFile())
        return u"это не обычный файл"_s;
    return std::nullopt;
}

FileResult FailureOf(int errorNumber, const QString& path) {
    return FileResult::failure(FailureReason(errorNumber, QFile(path)));
}

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

QString HiddenNameBeside(const QFileInfo& target) {
    const quint64 random = QRandomGenerator::global()->generate64();
    return target.dir().filePath(
        u".%1.%2.new"_s.arg(target.fileName()).arg(random, 16, 16, QChar(u'0')));
}

// The new file, open for writing; `name` stays empty while it has none.
struct NewFile {
    int fd = -1;
    QString name;

    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() {
        if (fd >= 0)
            ::close(fd);
        if (!name.isEmpty())
            ::unlink(Native(name).constData());
    }
    // What a writer that opens a path itself is given.
    QString path() const { return name.isEmpty() ? u"/proc/self/fd/%1"_s.arg(fd) : name; }
};

// Unnamed where the file system allows, so that a crash leaves nothing behind
// (it is named through /proc, when whole); otherwise under a hidden name nobody
// else has taken (O_EXCL).
std::optional<FileResult> Create(const QFileInfo& target, mode_t mode, NewFile& file) {
    if (QFileInfo::exists(u"/proc/self/fd"_s))
        file.fd = ::open(Native(target.path()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    for (int attempt = 0; file.fd < 0 && attempt < NameAttempts; ++attempt) {
        const QString name = HiddenNameBeside(target);
        file.fd = ::open(Native(name).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
        if (file.fd >= 0)
            file.name = name;
        else if (errno != EEXIST)
            return FailureOf(errno, name);
    }
    if (file.fd < 0)
        return FileResult::failure(u"не удалось создать временный файл"_s);
    // An existing target's permissions pass to its replacement, untouched by the umask.
    struct stat status {};
    if (::stat(Native(target.filePath()).constData(), &status) == 0)
        ::fchmod(file.fd, status.st_mode & 07777);
    return std::nullopt;
}

// A name for an unnamed file, given just before the rename.
std::optional<FileResult> GiveName(const QFileInfo& target, NewFile& file) {
    const QByteArray self = Native(file.path());
    for (int attempt = 0; file.name.isEmpty() && attempt < NameAttempts; ++attempt) {
        const QString name = HiddenNameBeside(target);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, Native(name).constData(),
                     AT_SYMLINK_FOLLOW) == 0)
            file.name = name;
        else if (errno != EEXIST)
            return FailureOf(errno, target.filePath());
    }
    if (file.name.isEmpty())
        return FileResult::failure(u"не удалось создать временный файл"_s);
    return std::nullopt;
}

// Written out to the disk before the rename, so that a crash leaves the old
// file or the whole new one; a file system may report a full disk only here.
std::optional<FileResult> Flush(const QString& target, NewFile& file) {
    if (::fsync(file.fd) != 0)
        return FailureOf(errno, target);
    return std::nullopt;
}

// rename() replaces the target in one step: a reader sees the old file or the new.
FileResult RenameOver(NewFile& file, const QString& target) {
    if (std::rename(Native(file.name).constData(), Native(target).constData()) != 0)
        return FailureOf(errno, target);
    file.name.clear();
    return FileResult::success();
}

using FdWriter = std::function<FileResult(const NewFile& file)>;

FileResult Replace(const QString& path, FileAccess access, const FdWriter& write) {
    if (const auto problem = TargetProblem(path))
        return FileResult::failure(*problem);
    // A link is followed: the file it names is replaced, the link stays.
    const QFileInfo info(path);
    const QFileInfo target(info.isSymLink() && info.exists() ? info.canonicalFilePath() : path);
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
    NewFile file;
    if (auto failed = Create(target, mode, file))
        return *failed;
    if (FileResult written = write(file); !written)
        return written;
    if (auto failed = Flush(target.filePath(), file))
        return *failed;
    if (auto failed = GiveName(target, file))
        return *failed;
    return RenameOver(file, target.filePath());
}

} // namespace

FileResult ReplaceFile(const QString& path, const QByteArray& bytes, FileAccess access) {
    return Replace(path, access, [&](const NewFile& file) {
        // ::write may take part of the bytes; a full disk fails the next one.
        for (qint64 done = 0; done < bytes.size();) {
            const ssize_t count = ::write(file.fd, bytes.constData() + done, bytes.size() - done);
            if (count > 0)
                done += count;
            else if (count == 0 || errno != EINTR)
                return FailureOf(count == 0 ? ENOSPC : errno, path);
        }
        return FileResult::success();
    });
}

// Gathered in memory first: a writer such as QPdfWriter does not check its
// writes, the one write of the whole is checked.
FileResult ReplaceFile(const QString& path, const DeviceWriter& write) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (const FileResult written = write(buffer); !written)
        return FileResult::failure(written.reason.isEmpty() ? u"ошибка записи"_s : written.reason);
    return ReplaceFile(path, buffer.data());
}

FileResult ReplaceFileByPath(const QString& path, const PathWriter& write, FileAccess access) {
    return Replace(path, access, [&](const NewFile& file) { return write(file.path()); });
}
