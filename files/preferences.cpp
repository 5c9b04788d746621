/*
 * Keeps the recent configurations, the zoom and the shop details in an INI file through QSettings.
 * Each setter changes the value in memory and writes the file at once. The recent list and the
 * zoom go through save(), which reports only the first failure and keeps the new value in memory;
 * the shop details call writeOut() themselves, return its result and put the old values back on
 * failure.
 */
#include "preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {
const QString RecentKey = u"recent/configurations"_s;
const QString ZoomKey = u"view/zoom"_s;
const QString ShopGroup = u"shop"_s;
} // namespace

QString Preferences::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           u"/preferences.conf"_s;
}

Preferences::Preferences(const QString& path) : settings_(path, QSettings::IniFormat) {}

void Preferences::onFirstFailedSave(std::function<void()> tell) {
    tellFailedSave_ = std::move(tell);
}

bool Preferences::writeOut() {
    // QSettings writes through QSaveFile, which keeps an existing file's mode:
    // a new file is made first, for its owner alone.
    const QString path = settings_.fileName();
    // NewOnly makes the open fail if the file has appeared since the check, so its contents are
    // not cut off.
    if (!QFileInfo::exists(path) && QDir().mkpath(QFileInfo(path).path()))
        QFile(path).open(QIODevice::WriteOnly | QIODevice::NewOnly,
                         QFile::ReadOwner | QFile::WriteOwner);
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}

void Preferences::save() {
    // The write comes first in the condition, so it is tried on every save, even after a failure
    // was told. The flag is set before the call, so a callback that saves again is not called
    // twice.
    if (!writeOut() && !toldFailedSave_ && tellFailedSave_) {
        toldFailedSave_ = true;
        tellFailedSave_();
    }
}

QStringList Preferences::recentConfigurations() const {
    return settings_.value(RecentKey).toStringList().mid(0, RecentCount);
}

void Preferences::addRecentConfiguration(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList recent = recentConfigurations();
    // Taking the path out before putting it in front moves a known one up without a duplicate: A,
    // B, C becomes C, A, B when C is opened. A ninth path pushes out the oldest.
    recent.removeAll(absolute);
    recent.prepend(absolute);
    settings_.setValue(RecentKey, recent.mid(0, RecentCount));
    save();
}

std::optional<int> Preferences::zoom() const {
    bool isNumber = false;
    // A missing or non-numeric value leaves isNumber false, which gives no zoom instead of 0.
    const int percent = settings_.value(ZoomKey).toInt(&isNumber);
    return isNumber ? std::optional<int>(percent) : std::nullopt;
}

void Preferences::setZoom(int percent) {
    settings_.setValue(ZoomKey, percent);
    save();
}

ShopDetails Preferences::shopDetails() const {
    const auto text = [this](const QString& key) {
        return settings_.value(ShopGroup + u'/' + key).toString();
    };
    return {text(u"name"_s), text(u"address"_s), text(u"phone"_s),
            text(u"bin"_s),  text(u"note"_s),    text(u"logo"_s)};
}

bool Preferences::setShopDetails(const ShopDetails& details) {
    const ShopDetails before = shopDetails();
    const auto write = [this](const ShopDetails& values) {
        settings_.beginGroup(ShopGroup);
        settings_.setValue(u"name"_s, values.name);
        settings_.setValue(u"address"_s, values.address);
        settings_.setValue(u"phone"_s, values.phone);
        settings_.setValue(u"bin"_s, values.bin);
        settings_.setValue(u"note"_s, values.note);
        settings_.setValue(u"logo"_s, values.logo);
        settings_.endGroup();
    };
    write(details);
    if (writeOut())
        return true;
    // Without this the refused details would stay in settings_ and go out with the next successful
    // save.
    write(before);
    writeOut();
    return false;
}
