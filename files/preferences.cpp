#include "preferences.h"

#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {
const QString RecentKey = u"recent/configurations"_s;
}

QString Preferences::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           u"/preferences.conf"_s;
}

Preferences::Preferences(const QString& path) : settings_(path, QSettings::IniFormat) {}

QStringList Preferences::recentConfigurations() const {
    return settings_.value(RecentKey).toStringList().mid(0, RecentCount);
}

void Preferences::addRecentConfiguration(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList recent = recentConfigurations();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    settings_.setValue(RecentKey, recent.mid(0, RecentCount));
    settings_.sync();
}
