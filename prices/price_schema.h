#pragma once

#include <QSqlDatabase>
#include <QString>

// The tables of the price store and the steps from each schema version to the
// next; PRAGMA user_version holds the version a database is at.

// The statement that makes the word index of the current version: the store
// makes the index anew where that is cheaper than deleting from it.
extern const QString CreatePriceWords;

// Brings an open database up to PriceSchemaVersion, each step in one
// transaction. The reason is empty on success; a database of a later version
// is refused untouched.
QString MigratePriceSchema(QSqlDatabase& database);
