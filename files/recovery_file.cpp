/*
 * Stores unsaved work as a small JSON wrapper: the path of the configuration it belongs to and,
 * nested inside, the same object a configuration file holds. Loading takes the wrapper apart and
 * gives the nested object to the configuration reader, so both kinds of file are held to the same
 * rules.
 */
#include "recovery_file.h"

#include "configuration_file.h"
#include "replace_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {
const QString FormatName = u"zelvan-recovery"_s;

QString RecoveryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}
} // namespace

QString RecoveryFilePath() {
    return RecoveryFolder() + u"/recovery-%1.zelvan"_s.arg(QCoreApplication::applicationPid());
}

QStringList PendingRecoveryFiles() {
    // recovery.zelvan too: the one name that earlier versions wrote.
    const QDir folder(RecoveryFolder());
    QStringList paths;
    // QDir::Time alone puts the newest first; Reversed turns that into oldest first.
    for (const QFileInfo& file :
         folder.entryInfoList({u"recovery*.zelvan"_s}, QDir::Files, QDir::Time | QDir::Reversed))
        paths << file.absoluteFilePath();
    return paths;
}

FileResult SaveRecovery(const QString& path, const Recovery& recovery) {
    const QJsonObject root{
        {u"format"_s, FormatName},
        {u"version"_s, ConfigurationVersion},
        {u"file"_s, recovery.configurationPath},
        {u"configuration"_s, QJsonDocument::fromJson(ConfigurationJson(recovery.sheet)).object()}};
    const QByteArray bytes = QJsonDocument(root).toJson();
    // The folder must exist before the write, because ReplaceFile creates the new file beside its
    // target. The result is not looked at here: without the folder, ReplaceFile fails and returns
    // the reason.
    QDir().mkpath(QFileInfo(path).path());
    // The operator's unsaved work, for nobody else's eyes.
    return ReplaceFile(path, bytes, FileAccess::OwnerOnly);
}

std::optional<Recovery> LoadRecovery(const QString& path, const PriceSheet& settings) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > ConfigurationMaxBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Damaged or cut-off JSON gives an empty object, which the format check then turns away.
    const QJsonObject root = QJsonDocument::fromJson(file.read(ConfigurationMaxBytes)).object();
    if (root.value(u"format"_s).toString() != FormatName)
        return std::nullopt;
    // The reader takes bytes, so the nested object is written out as text again. A missing one
    // becomes an empty object, which the reader refuses for its format.
    const QByteArray configuration =
        QJsonDocument(root.value(u"configuration"_s).toObject()).toJson();
    auto read = ReadConfigurationJson(configuration, settings);
    if (!std::holds_alternative<PriceSheet>(read))
        return std::nullopt;
    return Recovery{std::get<PriceSheet>(read), root.value(u"file"_s).toString()};
}
