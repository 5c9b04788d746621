#pragma once

#include "shop_details.h"

#include <QSettings>
#include <QStringList>
#include <functional>
#include <optional>

// The operator's per-user preferences (the configurations used last, the zoom
// and what comes: shop details), in a file of their own beside zelvan.ini's
// per-user folder, never in zelvan.ini itself.
class Preferences {
public:
    // preferences.conf in the per-user configuration folder.
    static QString DefaultPath();
    explicit Preferences(const QString& path = DefaultPath());

    QString fileName() const { return settings_.fileName(); }

    static constexpr int RecentCount = 8;
    // Newest first; paths that no longer exist are kept, a menu may grey them.
    QStringList recentConfigurations() const;
    void addRecentConfiguration(const QString& path);

    // The windows' zoom in percent, as the operator last chose it; nothing
    // before the first choice.
    std::optional<int> zoom() const;
    void setZoom(int percent);

    // Called on the first change this object fails to write (a full disk, a
    // file it may not replace), for the operator to be told once; the change
    // holds until the program ends.
    void onFirstFailedSave(std::function<void()> tell);

    // The group "shop". The details are stored as given (shop_details checks
    // them); false, with nothing changed, when the file cannot be written.
    ShopDetails shopDetails() const;
    bool setShopDetails(const ShopDetails& details);

private:
    bool writeOut(); // false where the file could not be written
    void save();     // tells the first failure

    QSettings settings_;
    std::function<void()> tellFailedSave_;
    bool toldFailedSave_ = false;
};
