#include "settings_file.h"

#include "program_folder.h"
#include "replace_file.h"
#include "windows_1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString FileName = QStringLiteral("/zelvan.ini");

// Why the settings cannot be written where something other than a regular
// file stands (a folder, a FIFO, a socket, a device); nothing for a regular
// file or none at all. A save would replace it with a file of its own.
std::optional<QString> NotAFile(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return std::nullopt;
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("на его месте папка, а не файл");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("на его месте канал (FIFO), а не файл");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("на его месте сокет, а не файл");
    return QStringLiteral("на его месте устройство, а не файл");
}

// At most maxBytes of a regular file; nothing for anything else or a file that
// cannot be read. O_NONBLOCK keeps a FIFO put there after the caller's check
// from holding the open until a writer comes.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            bytes = file.read(maxBytes);
    }
    ::close(fd);
    return bytes;
}

} // namespace

QString SettingsFilePath(const QString& programFolder) {
    if (KeepsFilesInProgramFolder(programFolder))
        return programFolder + FileName;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + FileName;
}

SettingsLoad LoadSettings(const QString& path, PriceSheet& sheet, QDate today) {
    const QFileInfo info(path);
    if (!info.exists()) {
        // Created empty, as a first start has always done; the first save fills it.
        QDir().mkpath(info.path());
        QFile(info.filePath())
            .open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner);
        return SettingsLoad::Done;
    }
    // Anything but a regular file holds no settings, and is never opened for
    // reading: a FIFO would hold the start-up until someone wrote to it.
    if (!info.isFile())
        return SettingsLoad::Done;
    if (info.size() > SettingsMaxBytes)
        return SettingsLoad::TooLarge;
    // One byte more than allowed tells a file that grew since its length was taken.
    const std::optional<QByteArray> bytes = ReadRegularFile(path, SettingsMaxBytes + 1);
    if (!bytes)
        return SettingsLoad::Done;
    if (bytes->size() > SettingsMaxBytes)
        return SettingsLoad::TooLarge;
    ApplySettingsBytes(sheet, *bytes, today);
    return SettingsLoad::Done;
}

void DeleteSettingsFile(const QString& path) {
    QFile::remove(path);
}

FileResult SaveSettings(const QString& path, const PriceSheet& sheet) {
    const QByteArray bytes = EncodeWindows1251(SettingsText(sheet));
    // The next start would refuse and delete a longer file, and every setting with it.
    if (bytes.size() > SettingsMaxBytes)
        return FileResult::failure(
            QStringLiteral("курс слишком длинный: файл настроек не может быть больше %1 байт")
                .arg(SettingsMaxBytes));
    if (const std::optional<QString> why = NotAFile(path))
        return FileResult::failure(*why);
    QDir().mkpath(QFileInfo(path).path());
    return ReplaceFile(path, bytes, FileAccess::OwnerOnly);
}
