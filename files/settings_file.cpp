#include "settings_file.h"

#include "file_reason.h"
#include "program_folder.h"
#include "windows_1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>

namespace {

const QString FileName = QStringLiteral("/zelvan.ini");

} // namespace

QString SettingsFilePath(const QString& programFolder) {
    if (CanCreateFilesIn(programFolder))
        return programFolder + FileName;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + FileName;
}

SettingsLoad LoadSettings(const QString& path, PriceSheet& sheet, QDate today) {
    const QFileInfo info(path);
    QFile file(info.filePath());
    if (!info.exists()) {
        // Created empty, as a first start has always done; the first save fills it.
        QDir().mkpath(info.path());
        file.open(QIODevice::WriteOnly);
        return SettingsLoad::Done;
    }
    if (info.isFile() && info.size() > SettingsMaxBytes)
        return SettingsLoad::TooLarge;
    if (!file.open(QIODevice::ReadOnly))
        return SettingsLoad::Done;
    // One byte more than allowed tells a file that grew since its length was taken.
    const QByteArray bytes = file.read(SettingsMaxBytes + 1);
    if (bytes.size() > SettingsMaxBytes)
        return SettingsLoad::TooLarge;
    ApplySettingsBytes(sheet, bytes, today);
    return SettingsLoad::Done;
}

void DeleteSettingsFile(const QString& path) {
    QFile::remove(path);
}

FileResult SaveSettings(const QString& path, const PriceSheet& sheet) {
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    const QByteArray bytes = EncodeWindows1251(SettingsText(sheet));
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return FileResult::success();
    return FileResult::failure(FailureReason(errno, file));
}
