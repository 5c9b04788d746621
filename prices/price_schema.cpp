#include "price_schema.h"

#include "price_store.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <array>

// Column detail is all the query needs: its phrases are single words.
const QString CreatePriceWords =
    QStringLiteral("CREATE VIRTUAL TABLE price_words USING fts5(model, article, kind,"
                   " tokenize = 'unicode61 remove_diacritics 2', prefix = '1 2',"
                   " detail = column)");

namespace {

// Version 1: lists with the settings of their last import, items, and the word
// index over model and article. The index holds the texts folded for the
// search ("ё" as "е") and each item's row kind as a word of a column of its
// own. The store keeps it in step with the items itself: a trigger would make
// FTS5 write its pending words out at every row, ten times slower.
const QStringList Version1 = {
    QStringLiteral("CREATE TABLE price_list ("
                   " id INTEGER PRIMARY KEY,"
                   " supplier TEXT NOT NULL UNIQUE,"
                   " imported TEXT NOT NULL,"
                   " currency TEXT NOT NULL CHECK (currency IN ('ue', 'tenge')),"
                   " sheet TEXT NOT NULL,"
                   " encoding TEXT NOT NULL,"
                   " separator TEXT NOT NULL,"
                   " header_line INTEGER,"
                   " first_data_line INTEGER,"
                   " model_column INTEGER,"
                   " price_column INTEGER,"
                   " category_column INTEGER,"
                   " article_column INTEGER,"
                   " header_cells TEXT)"),
    QStringLiteral("CREATE TABLE price_item ("
                   " id INTEGER PRIMARY KEY,"
                   " list_id INTEGER NOT NULL REFERENCES price_list(id) ON DELETE CASCADE,"
                   " category TEXT NOT NULL,"
                   " model TEXT NOT NULL,"
                   " price REAL NOT NULL,"
                   " currency TEXT NOT NULL CHECK (currency IN ('ue', 'tenge')),"
                   " article TEXT NOT NULL)"),
    QStringLiteral("CREATE INDEX price_item_by_list ON price_item(list_id)"),
    CreatePriceWords,
};

const std::array<const QStringList*, PriceSchemaVersion> Steps = {&Version1};

QString Failed(const QSqlError& error) {
    return QStringLiteral("база прайс-листов не обновляется: %1").arg(error.text());
}

std::optional<int> VersionOf(QSqlDatabase& database) {
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return std::nullopt;
    return query.value(0).toInt();
}

// Under the write lock taken first, so that two programs opening a new store
// at once wait for each other, and the second finds the step made.
QString RunStep(QSqlDatabase& database, int version) {
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return Failed(query.lastError());
    if (VersionOf(database).value_or(0) >= version)
        return database.commit() ? QString() : Failed(database.lastError());
    QStringList statements = *Steps[static_cast<std::size_t>(version - 1)];
    // PRAGMA takes no bound value; the number is the program's own.
    statements += QStringLiteral("PRAGMA user_version = %1").arg(version);
    for (const QString& statement : std::as_const(statements)) {
        if (!query.exec(statement)) {
            const QString reason = Failed(query.lastError());
            database.rollback();
            return reason;
        }
    }
    return database.commit() ? QString() : Failed(database.lastError());
}

} // namespace

QString MigratePriceSchema(QSqlDatabase& database) {
    const std::optional<int> version = VersionOf(database);
    if (!version)
        return QStringLiteral("файл базы прайс-листов повреждён или это не база SQLite");
    if (*version > PriceSchemaVersion)
        return QStringLiteral("база прайс-листов сделана более новой версией программы");
    for (int next = *version + 1; next <= PriceSchemaVersion; ++next) {
        const QString reason = RunStep(database, next);
        if (!reason.isEmpty())
            return reason;
    }
    return {};
}
