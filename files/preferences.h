#pragma once

#include <QSettings>
#include <QStringList>
#include <optional>

// The shop's details on its quotes. With every field empty a quote is the
// program's own page, its built-in logo included.
struct ShopDetails {
    QString name;
    QString address;
    QString phone;
    QString bin;  // the business identification number, 12 digits
    QString note; // warranty, how long the prices hold; may span lines
    QString logo; // the shop's own copy of its logo image; empty: the built-in logo

    bool isEmpty() const { return *this == ShopDetails(); }
    bool operator==(const ShopDetails&) const = default;
};

// The operator's per-user preferences (the configurations used last, the zoom
// and what comes: shop details), in a file of their own beside zelvan.ini's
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

    // The windows' zoom in percent, as the operator last chose it; nothing
    // before the first choice.
    std::optional<int> zoom() const;
    void setZoom(int percent);

    // The group "shop". The details are stored as given (shop_details checks
    // them); false, with nothing changed, when the file cannot be written.
    ShopDetails shopDetails() const;
    bool setShopDetails(const ShopDetails& details);

private:
    QSettings settings_;
};
