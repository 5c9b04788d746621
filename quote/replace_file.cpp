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
#include <unistd.h>
#include <variant>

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

// Created with O_EXCL under a name nobody else has taken, with the permissions
// a new file gets; an existing target's permissions pass to it.
std::variant<QString, FileResult> CreateNewFileBeside(const QString& target) {
    const QFileInfo info(target);
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const quint64 random = QRandomGenerator::global()->generate64();
        const QString name = info.dir().filePath(
            u".%1.%2.new"_s.arg(info.fileName()).arg(random, 16, 16, QChar(u'0')));
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (info.exists())
                file.setPermissions(QFile::permissions(target));
            return name;
        }
        if (errno != EEXIST)
            return FailureOf(errno, name);
    }
    return FileResult::failure(u"не удалось создать временный файл"_s);
}

// Written out to the disk before the rename, so that a crash leaves the old
// file or the whole new one.
FileResult SyncToDisk(const QString& name) {
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        return FailureOf(error, name);
    }
    ::close(fd);
    return FileResult::success();
}

// rename() replaces the target in one step: a reader sees the old file or the new.
FileResult RenameOver(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return FailureOf(errno, to);
    return FileResult::success();
}

} // namespace

// One unbuffered write, its count checked: Qt 6.4's QSaveFile commits a file
// cut short by a full disk (its buffered flush takes a short write for done).
FileResult ReplaceFile(const QString& path, const QByteArray& bytes) {
    return ReplaceFileByPath(path, [&bytes](const QString& newFile) {
        QFile file(newFile);
        if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
            file.write(bytes) == bytes.size())
            return FileResult::success();
        return FileResult::failure(FailureReason(errno, file));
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

FileResult ReplaceFileByPath(const QString& path, const PathWriter& write) {
    if (const auto problem = TargetProblem(path))
        return FileResult::failure(*problem);
    // A link is followed: the file it names is replaced, the link stays.
    const QFileInfo info(path);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    const auto created = CreateNewFileBeside(target);
    if (const auto* failure = std::get_if<FileResult>(&created))
        return *failure;
    const QString newFile = std::get<QString>(created);
    FileResult result = write(newFile);
    if (result)
        result = SyncToDisk(newFile);
    if (result)
        result = RenameOver(newFile, target);
    if (!result)
        QFile::remove(newFile);
    return result;
}
