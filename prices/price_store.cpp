/*
 * Keeps suppliers' price lists in one SQLite database and turns stored rows back into import
 * settings and list summaries. Each public call goes through database(), which opens the
 * connection on first use, checks the file for damage and migrates the schema. The writing calls
 * take the write lock, then change price_list, price_item and the word index price_words in one
 * transaction, so a failure leaves the earlier lists as they were. An index row has the rowid of
 * its item, and the two tables are kept in step here by hand. Errors come back as texts for the
 * operator; damage found on the way moves the file aside.
 */
#include "price_store.h"

#include "price_schema.h"
#include "row_kinds.h"
#include "search_text.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {

const QString Driver = QStringLiteral("QSQLITE");
// Progress is told after every so many items.
constexpr qsizetype ProgressStep = 1000;

// These words are stored: the CHECK constraints of both tables admit just 'ue' and 'tenge', and
// the search query compares with 'ue'. Changing one here makes inserts fail.
QString CurrencyName(Currency currency) {
    return currency == Currency::Ue ? QStringLiteral("ue") : QStringLiteral("tenge");
}

// Any name but "tenge" reads as Ue; the column's CHECK lets no third name in.
Currency CurrencyOfName(const QString& name) {
    return name == u"tenge" ? Currency::Tenge : Currency::Ue;
}

// The names are kept in the database, so a renamed one would make older rows read back as Detect.
QString EncodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("utf-8");
    case TextEncoding::Windows1251:
        return QStringLiteral("windows-1251");
    case TextEncoding::Detect:
        break;
    }
    // Reached for Detect and for a value outside the enumeration, so the NOT NULL column gets a
    // name in either case.
    return QStringLiteral("detect");
}

// The inverse of EncodingName. The column has no CHECK, so an unknown name falls back to detection
// instead of failing the whole profile.
TextEncoding EncodingOfName(const QString& name) {
    if (name == u"utf-8")
        return TextEncoding::Utf8;
    if (name == u"windows-1251")
        return TextEncoding::Windows1251;
    return TextEncoding::Detect;
}

// Like the encoding names, these are stored values and must stay paired with SeparatorOfName.
QString SeparatorName(CsvSeparator separator) {
    switch (separator) {
    case CsvSeparator::Comma:
        return QStringLiteral("comma");
    case CsvSeparator::Semicolon:
        return QStringLiteral("semicolon");
    case CsvSeparator::Tab:
        return QStringLiteral("tab");
    case CsvSeparator::Detect:
        break;
    }
    return QStringLiteral("detect");
}

CsvSeparator SeparatorOfName(const QString& name) {
    if (name == u"comma")
        return CsvSeparator::Comma;
    if (name == u"semicolon")
        return CsvSeparator::Semicolon;
    if (name == u"tab")
        return CsvSeparator::Tab;
    // "detect" and names not known here end alike: the separator is detected anew.
    return CsvSeparator::Detect;
}

// Qt binds a null string as NULL, which the NOT NULL text columns refuse.
QString Text(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

QString Failure(const QSqlError& error) {
    return QStringLiteral("ошибка базы прайс-листов: %1").arg(error.text());
}

constexpr int SqliteBusy = 5;
constexpr int SqliteCorrupt = 11;

// SQLite's extended codes keep the primary code in the low byte: 267, a damaged virtual table, is
// 256 + 11, and 267 & 0xff gives 11, SqliteCorrupt. An error without a numeric code gives 0, which
// matches neither constant.
int PrimaryCode(const QSqlError& error) {
    return error.nativeErrorCode().toInt() & 0xff;
}

// Damage SQLite finds in the pages. A lock or a file that is no database at
// all is not damage: the schema check tells those, and leaves the file.
bool IsDamaged(QSqlDatabase& database) {
    QSqlQuery check(database);
    // A check that cannot run proves damage only by the corrupt code; busy or "not a database"
    // returns false here and is left to the schema check.
    if (!check.exec(QStringLiteral("PRAGMA quick_check")))
        return PrimaryCode(check.lastError()) == SqliteCorrupt;
    // A sound file gives the single row "ok", a damaged one gives descriptions instead, so the
    // first row decides. No row at all counts as damage.
    return !check.next() || check.value(0).toString() != u"ok";
}

// A free name beside the store, dated so that the operator knows which it is.
QString DamagedName(const QString& path) {
    const QString dated = path + QStringLiteral(".damaged-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm"));
    QString name = dated;
    // The stamp goes down to the minute, so a second damaged store within the same minute gets
    // "-2" at the end, a third "-3".
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = dated + u'-' + QString::number(n);
    return name;
}

// Moves the damaged store and its write-ahead log aside, so that the next
// opening starts a new store into which the lists can be imported again.
QString SetAside(const QString& path) {
    // The connection must be closed and removed before this runs, as both callers see to. The
    // returned text is never empty, even when the move succeeds, so the call that met the damage
    // still fails and the next one starts the new store.
    const QString aside = DamagedName(path);
    if (!QFile::rename(path, aside))
        return QStringLiteral("база прайс-листов повреждена и не переименовывается: %1")
            .arg(QDir::toNativeSeparators(path));
    // SQLite finds a log by the database's name plus "-wal". Left under the old name it would lie
    // beside the new store, and the copy set aside would lack the changes still in it.
    const QString log = path + QStringLiteral("-wal");
    if (QFileInfo::exists(log))
        QFile::rename(log, aside + QStringLiteral("-wal"));
    // The shared-memory file is just an index of the log, which SQLite can build again, so it is
    // not kept.
    QFile::remove(path + QStringLiteral("-shm"));
    return QStringLiteral("база прайс-листов повреждена; она сохранена как «%1», начата новая: "
                          "импортируйте прайс-листы снова")
        .arg(QDir::toNativeSeparators(aside));
}

// A deferred transaction that reads first cannot wait for another writer:
// SQLite refuses its upgrade at once. Taking the write lock first lets the
// busy timeout queue the writers.
QString BeginWriting(QSqlDatabase& database) {
    // On an empty result the transaction is open and the caller must end it with a commit or a
    // rollback; on any other, none was begun.
    QSqlQuery begin(database);
    if (begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return {};
    // Comes only after the busy timeout set in database() has run out, 5000 ms of waiting for the
    // other writer.
    if (PrimaryCode(begin.lastError()) == SqliteBusy)
        return QStringLiteral("в базу прайс-листов идёт другой импорт: повторите, когда он "
                              "закончится");
    return Failure(begin.lastError());
}

// Each store has a connection of its own name: two stores never share or
// close each other's.
QString NewConnectionName() {
    // Only the uniqueness of the number matters, not its order against other memory, so a relaxed
    // increment is enough, also for stores made in different threads.
    static QAtomicInt stores;
    return QStringLiteral("zelvan-prices-%1").arg(stores.fetchAndAddRelaxed(1));
}

// The word of the row kind an item is found first for: RowOfItem's, with
// each category looked up once.
QString KindWord(const PriceItem& item, QHash<QString, std::optional<SheetRow>>& kindOfCategory) {
    // A category without a kind is remembered too, as an empty optional, so it is not looked up
    // again for each of its items.
    auto known = kindOfCategory.constFind(item.category);
    if (known == kindOfCategory.cend())
        known = kindOfCategory.insert(item.category, RowOfCategory(item.category));
    // The category decides where it has a kind; otherwise the model is tried, and that result is
    // not cached.
    const std::optional<SheetRow> row = known->has_value() ? *known : RowOfCategory(item.model);
    // An item without a kind gets no word in the kind column, so the search meets it in the groups
    // that exclude the typed row's kind.
    return row ? KindWordOfRow(*row) : QString();
}

// Without a mapping the value is a NULL of integer type. All six number columns are then NULL
// together, which lets SettingsOf test just one of them.
QVariant OptionalColumn(const std::optional<ColumnMapping>& columns, int ColumnMapping::*field) {
    return columns ? QVariant(*columns.*field) : QVariant(QMetaType::fromType<int>());
}

// Binds the settings columns of price_list: :sheet ... :header_cells.
void BindSettings(QSqlQuery& query, const ImportSettings& settings) {
    const std::optional<ColumnMapping>& columns = settings.columns;
    query.bindValue(QStringLiteral(":sheet"), Text(settings.sheet));
    query.bindValue(QStringLiteral(":encoding"), EncodingName(settings.csv.encoding));
    query.bindValue(QStringLiteral(":separator"), SeparatorName(settings.csv.separator));
    query.bindValue(QStringLiteral(":header_line"),
                    OptionalColumn(columns, &ColumnMapping::headerLine));
    query.bindValue(QStringLiteral(":first_data_line"),
                    OptionalColumn(columns, &ColumnMapping::firstDataLine));
    query.bindValue(QStringLiteral(":model_column"),
                    OptionalColumn(columns, &ColumnMapping::model));
    query.bindValue(QStringLiteral(":price_column"),
                    OptionalColumn(columns, &ColumnMapping::price));
    query.bindValue(QStringLiteral(":category_column"),
                    OptionalColumn(columns, &ColumnMapping::category));
    query.bindValue(QStringLiteral(":article_column"),
                    OptionalColumn(columns, &ColumnMapping::article));
    // Stored as a compact JSON array, so cells may hold any separator or quote. Without a mapping
    // it is "[]", not NULL.
    const QJsonArray header = columns ? QJsonArray::fromStringList(columns->header) : QJsonArray();
    query.bindValue(QStringLiteral(":header_cells"),
                    QString::fromUtf8(QJsonDocument(header).toJson(QJsonDocument::Compact)));
}

// Reads by position: the query must select sheet to header_cells as columns 0 to 9, in the order
// profile() names them.
ImportSettings SettingsOf(const QSqlQuery& query) {
    ImportSettings settings;
    settings.sheet = query.value(0).toString();
    settings.csv = {EncodingOfName(query.value(1).toString()),
                    SeparatorOfName(query.value(2).toString())};
    // A NULL header line means the list was saved without a column mapping; the settings then go
    // back with columns unset rather than filled with zeros.
    if (query.isNull(3))
        return settings;
    ColumnMapping columns;
    columns.headerLine = query.value(3).toInt();
    columns.firstDataLine = query.value(4).toInt();
    columns.model = query.value(5).toInt();
    columns.price = query.value(6).toInt();
    columns.category = query.value(7).toInt();
    columns.article = query.value(8).toInt();
    // Text that is no JSON array gives an empty array, and so a mapping with no header cells.
    for (const QJsonValue& cell : QJsonDocument::fromJson(query.value(9).toByteArray()).array())
        columns.header += cell.toString();
    settings.columns = columns;
    return settings;
}

// Must run inside the write transaction: the lock keeps another program from adding the same
// supplier between the SELECT and the INSERT. A known supplier keeps its row and id, through which
// DeleteItems then finds the old items.
std::variant<qint64, QString> ListIdAfterUpsert(QSqlDatabase& database,
                                                const PriceListUpdate& update) {
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT id FROM price_list WHERE supplier = :supplier"));
    query.bindValue(QStringLiteral(":supplier"), update.supplier);
    if (!query.exec())
        return Failure(query.lastError());
    const bool existing = query.next();
    // Read before the query is prepared anew, which discards the SELECT's row.
    const qint64 existingId = existing ? query.value(0).toLongLong() : 0;
    // Both statements use the same placeholder names, so the bindings below serve either one.
    query.prepare(existing ? QStringLiteral("UPDATE price_list SET imported = :imported,"
                                            " currency = :currency, sheet = :sheet,"
                                            " encoding = :encoding, separator = :separator,"
                                            " header_line = :header_line,"
                                            " first_data_line = :first_data_line,"
                                            " model_column = :model_column,"
                                            " price_column = :price_column,"
                                            " category_column = :category_column,"
                                            " article_column = :article_column,"
                                            " header_cells = :header_cells"
                                            " WHERE supplier = :supplier")
                           : QStringLiteral("INSERT INTO price_list (supplier, imported, currency,"
                                            " sheet, encoding, separator, header_line,"
                                            " first_data_line, model_column, price_column,"
                                            " category_column, article_column, header_cells)"
                                            " VALUES (:supplier, :imported, :currency, :sheet,"
                                            " :encoding, :separator, :header_line,"
                                            " :first_data_line, :model_column, :price_column,"
                                            " :category_column, :article_column, :header_cells)"));
    query.bindValue(QStringLiteral(":supplier"), update.supplier);
    // Kept in UTC, so the time stays right if the computer's zone changes; lists() turns it back
    // into local time.
    query.bindValue(QStringLiteral(":imported"), update.imported.toUTC().toString(Qt::ISODate));
    query.bindValue(QStringLiteral(":currency"), CurrencyName(update.currency));
    BindSettings(query, update.settings);
    if (!query.exec())
        return Failure(query.lastError());
    // An UPDATE makes no new row id, so for a known supplier the id read earlier is the one to
    // return.
    return existing ? existingId : query.lastInsertId().toLongLong();
}

// Runs the statements in order and stops at the first failure, leaving the rollback to the caller.
// Each is prepared just before it runs, since a later one may name a table an earlier one creates,
// as kept_words.
QString RunAll(QSqlDatabase& database, const QStringList& statements, qint64 listId) {
    QSqlQuery query(database);
    for (const QString& statement : statements) {
        query.prepare(statement);
        if (statement.contains(QStringLiteral(":list")))
            query.bindValue(QStringLiteral(":list"), listId);
        if (!query.exec())
            return Failure(query.lastError());
    }
    return {};
}

std::variant<bool, QString> IsMostOfTheItems(QSqlDatabase& database, qint64 listId) {
    QSqlQuery query(database);
    // The comparison is 1 or 0 for each row, so its sum counts this list's items. Over an empty
    // table sum() is NULL, which coalesce turns into 0.
    query.prepare(QStringLiteral("SELECT count(*), coalesce(sum(list_id = ?), 0) FROM price_item"));
    query.bindValue(0, listId);
    if (!query.exec() || !query.next())
        return Failure(query.lastError());
    // More than half, strictly: 600 of 1000 gives 1200 > 1000 and a rebuild, 500 of 1000 gives
    // 1000 > 1000 and plain deletion. An empty table gives 0 > 0, so a first import rebuilds
    // nothing.
    return query.value(1).toLongLong() * 2 > query.value(0).toLongLong();
}

// Deleting an item's words costs FTS5 as much as indexing them: where the list
// holds most of the items, the index is made anew with the other lists' words.
QString DeleteItems(QSqlDatabase& database, qint64 listId) {
    // Needs an open write transaction. The words go before the items because both ways of removing
    // them find the ids through price_item; with the items gone first, their words would stay in
    // the index.
    auto most = IsMostOfTheItems(database, listId);
    if (const QString* reason = std::get_if<QString>(&most))
        return *reason;
    const QStringList deleteWords = {
        QStringLiteral("DELETE FROM price_words WHERE rowid IN"
                       " (SELECT id FROM price_item WHERE list_id = :list)")};
    // The other lists' words are parked in a temporary table while the index is dropped and
    // created. They return under the same rowids, which the search joins to price_item.id, and
    // need no folding again. A failure in between is undone by the caller's rollback, index
    // included.
    const QStringList rebuildWords = {
        QStringLiteral("CREATE TEMP TABLE kept_words AS SELECT rowid AS id, model, article, kind"
                       " FROM price_words WHERE rowid NOT IN"
                       " (SELECT id FROM price_item WHERE list_id = :list)"),
        QStringLiteral("DROP TABLE price_words"),
        CreatePriceWords,
        QStringLiteral("INSERT INTO price_words (rowid, model, article, kind)"
                       " SELECT id, model, article, kind FROM kept_words"),
        QStringLiteral("DROP TABLE kept_words"),
    };
    const QString reason =
        RunAll(database, std::get<bool>(most) ? rebuildWords : deleteWords, listId);
    if (!reason.isEmpty())
        return reason;
    return RunAll(database, {QStringLiteral("DELETE FROM price_item WHERE list_id = :list")},
                  listId);
}

// Empty when all were saved; "cancelled" is told apart by the caller's flag.
QString InsertItems(QSqlDatabase& database, qint64 listId, const QList<PriceItem>& items,
                    const SaveProgress& progress) {
    // Both statements are prepared once and only bound anew for each item, which spares parsing
    // the SQL thousands of times.
    QSqlQuery item(database);
    QSqlQuery words(database);
    item.prepare(QStringLiteral("INSERT INTO price_item (list_id, category, model, price,"
                                " currency, article) VALUES (?, ?, ?, ?, ?, ?)"));
    words.prepare(QStringLiteral("INSERT INTO price_words (rowid, model, article, kind)"
                                 " VALUES (?, ?, ?, ?)"));
    QHash<QString, std::optional<SheetRow>> kindOfCategory;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // With 2500 items progress is called at 0, 1000 and 2000, and once more with 2500 after
        // the loop. A false answer ends the import with a non-empty reason, on which the caller
        // rolls back. An empty function is not called.
        if (progress && i % ProgressStep == 0 && !progress(i, items.size()))
            return QStringLiteral("импорт отменён");
        const PriceItem& price = items[i];
        item.bindValue(0, listId);
        item.bindValue(1, Text(price.category));
        item.bindValue(2, Text(price.model));
        item.bindValue(3, price.price);
        item.bindValue(4, CurrencyName(price.currency));
        item.bindValue(5, Text(price.article));
        if (!item.exec())
            return Failure(item.lastError());
        // SQLite keeps the last row id for the connection, not for the statement, so it is taken
        // before the index row is inserted.
        words.bindValue(0, item.lastInsertId());
        words.bindValue(1, FoldedForSearch(price.model));
        words.bindValue(2, FoldedForSearch(price.article));
        words.bindValue(3, KindWord(price, kindOfCategory));
        if (!words.exec())
            return Failure(words.lastError());
    }
    // Still ahead of the commit, so a cancel at the very end also leaves the old list in place.
    // For an empty list this is the one call, with 0 of 0.
    if (progress && !progress(items.size(), items.size()))
        return QStringLiteral("импорт отменён");
    return {};
}

// Made empty before SQLite opens it, for the owner alone: SQLite would make
// it readable by all, and gives its journals the database's own mode.
void CreateForTheOwnerOnly(const QString& path) {
    // NewOnly fails rather than truncates if another program made the file after the check. SQLite
    // takes an empty file for a new database with user_version 0, so the migration starts from its
    // first step.
    if (!QFileInfo::exists(path))
        QFile(path).open(QIODevice::WriteOnly | QIODevice::NewOnly,
                         QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

// The folder follows from the organization and application names, so those must be set before this
// is called.
QString DefaultPriceDatabasePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/prices.sqlite");
}

// Opens nothing yet: a bad path or file shows in the first call that needs the database.
PriceStore::PriceStore(QString databasePath)
    : path_(std::move(databasePath)), connection_(NewConnectionName()) {}

PriceStore::~PriceStore() {
    // A store that was never used has no connection to remove. The false keeps Qt from opening a
    // closed connection just to close it again.
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

// Returns the open connection at once when there is one, so the damage check and the migration run
// once per opening, not at each call. After a failed opening the connection is removed, and the
// next call tries from the start.
std::variant<QSqlDatabase, QString> PriceStore::database() {
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase open = QSqlDatabase::database(connection_, false);
        if (open.isOpen())
            return open;
    }
    if (!QSqlDatabase::isDriverAvailable(Driver))
        return QStringLiteral("нет драйвера SQLite для Qt (пакет libqt6sql6-sqlite)");
    QString reason;
    bool damaged = false;
    {
        // The handle lives in a block of its own because it must be gone before removeDatabase()
        // below; Qt warns of a connection still in use otherwise.
        QSqlDatabase database = QSqlDatabase::contains(connection_)
                                    ? QSqlDatabase::database(connection_, false)
                                    : QSqlDatabase::addDatabase(Driver, connection_);
        database.setDatabaseName(path_);
        // Connection options take effect when the database is opened, so they are set first.
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        // The order matters: the folder must exist for the file to be created, and the file must
        // exist with its narrow permissions before SQLite opens it.
        QDir().mkpath(QFileInfo(path_).absolutePath());
        CreateForTheOwnerOnly(path_);
        if (!database.open()) {
            reason = QStringLiteral("база прайс-листов не открывается: %1")
                         .arg(database.lastError().text());
        } else if (IsDamaged(database)) {
            database.close();
            damaged = true;
        } else {
            QSqlQuery pragmas(database);
            // SQLite keeps this setting per connection, off by default, and ignores a change
            // inside a transaction. So it is set at each opening and before the migration begins
            // its own.
            pragmas.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
            reason = MigratePriceSchema(database);
            // Readers go on while another connection writes; set after the
            // schema check, so that a refused file is left as it was.
            if (reason.isEmpty())
                pragmas.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
            if (reason.isEmpty())
                return database;
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(connection_);
    // The file is renamed only here, with the connection closed and removed.
    return damaged ? SetAside(path_) : reason;
}

// Ends a failed write. The rollback comes first, so that the check sees the store without the
// half-made change. A cancelled import passes here too and gets its own reason back unless the
// file proves damaged.
QString PriceStore::failed(QSqlDatabase& database, const QString& reason) {
    database.rollback();
    if (!IsDamaged(database))
        return reason;
    database.close();
    // This is the caller's own handle, emptied so that it does not hold the connection when it is
    // removed. The caller must not use it afterwards.
    database = {};
    QSqlDatabase::removeDatabase(connection_);
    return SetAside(path_);
}

std::variant<QList<PriceListInfo>, QString> PriceStore::lists() {
    auto opened = database();
    if (QString* reason = std::get_if<QString>(&opened))
        return *reason;
    QSqlQuery query(std::get<QSqlDatabase>(opened));
    // The LEFT JOIN keeps a list without items, and COUNT(i.id) skips its NULL, giving 0 where
    // COUNT(*) would give 1.
    if (!query.exec(QStringLiteral("SELECT l.supplier, l.imported, l.currency, COUNT(i.id)"
                                   " FROM price_list l LEFT JOIN price_item i ON i.list_id = l.id"
                                   " GROUP BY l.id ORDER BY l.supplier")))
        return Failure(query.lastError());
    QList<PriceListInfo> lists;
    while (query.next()) {
        lists.append({query.value(0).toString(),
                      QDateTime::fromString(query.value(1).toString(), Qt::ISODate).toLocalTime(),
                      CurrencyOfName(query.value(2).toString()), query.value(3).toLongLong()});
    }
    return lists;
}

// Replaces everything in one transaction: the list's row, then the old items out, then the new
// ones in. Readers see the old list until the commit.
FileResult PriceStore::replaceList(const PriceListUpdate& update, const SaveProgress& progress) {
    auto opened = database();
    if (QString* reason = std::get_if<QString>(&opened))
        return FileResult::failure(*reason);
    QSqlDatabase& database = std::get<QSqlDatabase>(opened);
    if (const QString busy = BeginWriting(database); !busy.isEmpty())
        return FileResult::failure(busy);
    // Each later step runs only while the reason is empty. An error from here is never an empty
    // text, so the id is read only when there is one.
    auto listId = ListIdAfterUpsert(database, update);
    QString reason =
        std::holds_alternative<QString>(listId) ? std::get<QString>(listId) : QString();
    if (reason.isEmpty())
        reason = DeleteItems(database, std::get<qint64>(listId));
    if (reason.isEmpty())
        reason = InsertItems(database, std::get<qint64>(listId), update.items, progress);
    // A commit that fails may leave the transaction open; failed() rolls it back.
    if (reason.isEmpty() && !database.commit())
        reason = Failure(database.lastError());
    if (reason.isEmpty())
        return FileResult::success();
    return FileResult::failure(failed(database, reason));
}

FileResult PriceStore::removeList(const QString& supplier) {
    auto opened = database();
    if (QString* reason = std::get_if<QString>(&opened))
        return FileResult::failure(*reason);
    QSqlDatabase& database = std::get<QSqlDatabase>(opened);
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT id FROM price_list WHERE supplier = ?"));
    query.bindValue(0, supplier);
    if (!query.exec())
        return FileResult::failure(Failure(query.lastError()));
    // An unknown supplier is answered before the write lock is asked for, so it never waits for
    // another import.
    if (!query.next())
        return FileResult::failure(QStringLiteral("нет прайс-листа «%1»").arg(supplier));
    const qint64 listId = query.value(0).toLongLong();
    // An active SELECT locks the table the index rebuild writes.
    query.finish();
    if (const QString busy = BeginWriting(database); !busy.isEmpty())
        return FileResult::failure(busy);
    QString reason = DeleteItems(database, listId);
    if (reason.isEmpty()) {
        // The list's row goes last: deleting it first would cascade to its items, and DeleteItems
        // could no longer find their words.
        query.prepare(QStringLiteral("DELETE FROM price_list WHERE id = ?"));
        query.bindValue(0, listId);
        if (!query.exec())
            reason = Failure(query.lastError());
    }
    if (reason.isEmpty() && !database.commit())
        reason = Failure(database.lastError());
    if (reason.isEmpty())
        return FileResult::success();
    return FileResult::failure(failed(database, reason));
}

// Empty both for a supplier not in the store and for a store that cannot be opened or read; the
// reason is not passed on.
std::optional<SupplierProfile> PriceStore::profile(const QString& supplier) {
    auto opened = database();
    if (!std::holds_alternative<QSqlDatabase>(opened))
        return std::nullopt;
    QSqlQuery query(std::get<QSqlDatabase>(opened));
    // The first ten columns are in the order SettingsOf reads them; a new one belongs after
    // currency, or the numbers there and below must change with it.
    query.prepare(QStringLiteral("SELECT sheet, encoding, separator, header_line,"
                                 " first_data_line, model_column, price_column,"
                                 " category_column, article_column, header_cells, currency"
                                 " FROM price_list WHERE supplier = ?"));
    query.bindValue(0, supplier);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return SupplierProfile{SettingsOf(query), CurrencyOfName(query.value(10).toString())};
}
