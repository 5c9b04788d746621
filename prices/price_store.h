#pragma once

#include "file_result.h"
#include "import_settings.h"
#include "price_item.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

// The price lists of the shop's suppliers, one list per supplier, in an SQLite
// database of the user's (Qt SQL, QSQLITE). One named connection per store,
// opened at its first use, so that the program's start pays nothing for it.
// The schema is versioned (PRAGMA user_version) and made or brought up to
// date by the program when the connection opens. A store SQLite finds damaged
// is told, kept aside under a dated name, and the next use starts a new one.

struct PriceListInfo {
    QString supplier;
    QDateTime imported;
    Currency currency = Currency::Ue;
    qsizetype itemCount = 0;

    bool operator==(const PriceListInfo&) const = default;
};

// A supplier's list as a new import brings it.
struct PriceListUpdate {
    QString supplier;
    Currency currency = Currency::Ue;
    QDateTime imported;
    ImportSettings settings; // remembered for the supplier's next import
    QList<PriceItem> items;
};

// Told how many items are saved of how many; returns false to cancel.
using SaveProgress = std::function<bool(qsizetype saved, qsizetype total)>;

// The schema version this program makes; a database of a later one is refused.
inline constexpr int PriceSchemaVersion = 1;

// The per-user database: prices.sqlite in the application's data folder.
QString DefaultPriceDatabasePath();

class PriceStore {
public:
    explicit PriceStore(QString databasePath);
    ~PriceStore();
    PriceStore(const PriceStore&) = delete;
    PriceStore& operator=(const PriceStore&) = delete;

    // The lists by supplier, with their import dates and item counts.
    std::variant<QList<PriceListInfo>, QString> lists();

    // Puts the supplier's new items in place of its old ones in one
    // transaction: on a failure or a cancel the old items stay as they were.
    FileResult replaceList(const PriceListUpdate& update, const SaveProgress& progress = {});

    FileResult removeList(const QString& supplier);

    // The supplier's profile, from its last import, if the store has its list.
    std::optional<SupplierProfile> profile(const QString& supplier);

    // The database file, for a connection of another thread's own.
    const QString& path() const { return path_; }

    // The open connection (opened and brought up to date on first use), or
    // why the database cannot be used.
    std::variant<QSqlDatabase, QString> database();

private:
    // Rolls back after the reason; a store found damaged is set aside.
    QString failed(QSqlDatabase& database, const QString& reason);

    QString path_;
    QString connection_;
};
