#pragma once

#include <QSettings>
#include <QStringList>

// The operator's per-user preferences (the configurations used last, and what
// comes: zoom, shop details), in a file of their own beside zelvan.ini's
// per-user folder, never in zelvan.ini itself.
class Preferences {
public:
    // preferences.conf in the per-user configuration folder.
    static QString DefaultPath();
    explicit Preferences(const QString& path = DefaultPath());

    static constexpr int RecentCount = 8;
    // Newest first; paths that no longer exist are kept, a menu may grey them.
    QStringList recentConfigurations() const;
    void addRecentConfiguration(const QString& path);

private:
    QSettings settings_;
};
