#include "configuration_file.h"

#include "file_reason.h"
#include "replace_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

QString TooLarge() {
    return u"файл больше %1 КБ: это не файл расчёта"_s.arg(ConfigurationMaxBytes / 1024);
}

// Why a file of these bytes would not open; empty when it would.
QString Unreadable(const QByteArray& bytes, const PriceSheet& settings) {
    if (bytes.size() > ConfigurationMaxBytes)
        return TooLarge();
    const auto read = ReadConfigurationJson(bytes, settings);
    return std::holds_alternative<QString>(read) ? std::get<QString>(read) : QString();
}

} // namespace

FileResult SaveConfiguration(const QString& path, const PriceSheet& sheet) {
    const QByteArray bytes = ConfigurationJson(sheet);
    if (const QString refused = Unreadable(bytes, sheet); !refused.isEmpty())
        return FileResult::failure(refused);
    return ReplaceFile(path, bytes);
}

std::variant<PriceSheet, QString> LoadConfiguration(const QString& path,
                                                    const PriceSheet& settings) {
    const QFileInfo info(path);
    // A FIFO or a device would block the open or never end.
    if (!info.isFile())
        return info.exists() ? u"это не обычный файл"_s : u"файл не найден"_s;
    if (info.size() > ConfigurationMaxBytes)
        return TooLarge();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FailureReason(errno, file);
    // One byte more than allowed tells a file that grew since its size was taken.
    const QByteArray bytes = file.read(ConfigurationMaxBytes + 1);
    if (bytes.size() > ConfigurationMaxBytes)
        return TooLarge();
    return ReadConfigurationJson(bytes, settings);
}
