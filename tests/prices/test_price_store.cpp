/*
 * Checks the SQLite store of suppliers' price lists through its whole life: creating the file,
 * replacing and removing lists, remembering import settings, and coping with files that are
 * foreign, damaged or locked. A replace must be all or nothing, and the search index has to follow
 * the items, so most tests write through replaceList and read back through lists(), profile() and
 * SearchPrices. Where the store's own view is not enough, they go to the file itself, by a second
 * connection or by its bytes. The database file is deleted before each run, so no test relies on
 * lists left by another.
 */
#include "price_fixtures.h"
#include "price_search.h"
#include "price_store.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// Two fixed moments, so that a date kept or replaced by an import can be told apart.
const QDateTime Monday(QDate(2026, 12, 21), QTime(9, 30));
const QDateTime Tuesday(QDate(2026, 12, 22), QTime(10, 0));

PriceItem Item(const QString& model, double price, Currency currency = Currency::Ue,
               const QString& category = {}, const QString& article = {}) {
    return {category, model, price, currency, article};
}

// The list's currency and that of its items are separate: a тенге list needs Tenge given to both
// Item and List. Settings stay at their defaults.
PriceListUpdate List(const QString& supplier, const QList<PriceItem>& items,
                     Currency currency = Currency::Ue, const QDateTime& imported = Monday) {
    return {supplier, currency, imported, {}, items};
}

// An error reads as an empty list here, so a test that is about the reason calls lists() itself.
QList<PriceListInfo> ListsOf(PriceStore& store) {
    auto lists = store.lists();
    return std::holds_alternative<QList<PriceListInfo>>(lists)
               ? std::get<QList<PriceListInfo>>(lists)
               : QList<PriceListInfo>();
}

// The supplier is put before the model to show whose item survived. The limit of 100 is above what
// these tests expect to find.
QStringList ModelsFound(PriceStore& store, const QString& typed) {
    QStringList models;
    auto found = SearchPrices(store, typed, std::nullopt, 100);
    if (const auto* items = std::get_if<QList<FoundItem>>(&found)) {
        for (const FoundItem& item : *items)
            models += item.supplier + u':' + item.item.model;
    }
    // Sorted, because these tests ask what is in the index and not how it ranks.
    models.sort();
    return models;
}

// Runs one statement on the file through a connection of the test's own.
bool RunOn(const QString& path, const QString& statement) {
    bool done = false;
    {
        // The inner block ends the life of the database handle before the connection is removed;
        // Qt warns and breaks queries when a connection is removed while in use.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "test");
        database.setDatabaseName(path);
        done = database.open() && QSqlQuery(database).exec(statement);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test"));
    return done;
}

} // namespace

class TestPriceStore : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Nothing here creates the folders user/data for an ordinary test: the store has to make them.
    QString path_;

private slots:
    // QTest calls this before each slot and each table row. On the first run there is no file to
    // remove, so the result of the removal is ignored.
    void init() {
        QVERIFY(folder_.isValid());
        path_ = folder_.filePath(QStringLiteral("user/data/prices.sqlite"));
        QFile::remove(path_);
    }

    void opensOnlyWhenFirstUsed() {
        {
            PriceStore store(path_);
            // Constructing the store must not touch the disk; the first question asked of it
            // creates the file.
            QVERIFY(!QFileInfo::exists(path_));
            QCOMPARE(ListsOf(store), QList<PriceListInfo>());
            // The permissions below name owner and user together, since QFile reports both sets of
            // flags for a file owned by the running user.
            QVERIFY(QFileInfo::exists(path_));
            // Nobody else's eyes on a shared computer.
            QCOMPARE(QFile::permissions(path_),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        }
        // The schema is made with its version.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "version");
        database.setDatabaseName(path_);
        QVERIFY(database.open());
        QSqlQuery query(database);
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version")) && query.next());
        QCOMPARE(query.value(0).toInt(), PriceSchemaVersion);
        // The query goes before the connection is closed, and the handle before the connection is
        // removed, since each still refers to the one after it.
        query = QSqlQuery();
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("version"));
    }

    // Beta is imported first and still listed second: the order is by supplier, not by import.
    void listsTheListsWithDatesCountsAndCurrencies() {
        PriceStore store(path_);
        QVERIFY(
            store.replaceList(List(QStringLiteral("Бета"), {Item("Мышь", 2400, Currency::Tenge)},
                                   Currency::Tenge, Tuesday)));
        QVERIFY(store.replaceList(
            List(QStringLiteral("Альфа"), {Item("Мышь", 5), Item("Клавиатура", 7)})));
        QCOMPARE(ListsOf(store),
                 QList<PriceListInfo>({{QStringLiteral("Альфа"), Monday, Currency::Ue, 2},
                                       {QStringLiteral("Бета"), Tuesday, Currency::Tenge, 1}}));
    }

    // The words of a small list are deleted; a list of most items has the index
    // made anew from the others' words, their row kinds included.
    void aNewImportReplacesOnlyThatSuppliersItems_data() {
        QTest::addColumn<int>("alphaCables");
        QTest::addColumn<int>("betaCables");

        // Alpha has two items of its own. Here it holds 2 of 9 when it is replaced, in the next
        // row 7 of 9, which takes the replace down each of its two ways.
        QTest::newRow("a list of few of the items") << 0 << 5;
        QTest::newRow("a list of most of the items") << 5 << 0;
    }

    void aNewImportReplacesOnlyThatSuppliersItems() {
        QFETCH(int, alphaCables);
        QFETCH(int, betaCables);

        // The list is taken by value, so the caller's stays as it was. The cables only add bulk:
        // none of the words searched for below occurs in them.
        const auto withCables = [](QList<PriceItem> items, int cables) {
            for (int i = 0; i < cables; ++i)
                items.append(Item(QStringLiteral("Кабель %1").arg(i), 1));
            return items;
        };
        PriceStore store(path_);
        QVERIFY(store.replaceList(
            List(QStringLiteral("Альфа"),
                 withCables({Item("Мышь A", 5), Item("Клавиатура A", 7)}, alphaCables))));
        const QList<PriceItem> beta =
            withCables({Item("Мышь B", 6, Currency::Ue, "Мыши"),
                        Item("Клавиатура B", 8, Currency::Ue, "Клавиатуры")},
                       betaCables);
        QVERIFY(store.replaceList(List(QStringLiteral("Бета"), beta)));
        // A shorter list replaces the longer one, so leftovers of the first import would be found
        // by the searches that follow.
        QVERIFY(store.replaceList(
            List(QStringLiteral("Альфа"), {Item("Мышь A2", 4)}, Currency::Ue, Tuesday)));
        QCOMPARE(ModelsFound(store, QStringLiteral("мышь")),
                 QStringList({"Альфа:Мышь A2", "Бета:Мышь B"}));
        QCOMPARE(ModelsFound(store, QStringLiteral("клавиатура")),
                 QStringList({"Бета:Клавиатура B"}));
        // Both of Beta's models contain the word b, and Мышь B is the shorter. Only the kind can
        // put the keyboard first, so this fails if remaking the index loses the kinds.
        const auto keyboardsFirst = SearchPrices(store, QStringLiteral("b"), 12);
        QVERIFY(std::holds_alternative<QList<FoundItem>>(keyboardsFirst));
        QCOMPARE(std::get<QList<FoundItem>>(keyboardsFirst).front().item.model,
                 QStringLiteral("Клавиатура B"));
        QCOMPARE(ListsOf(store).front(),
                 PriceListInfo({QStringLiteral("Альфа"), Tuesday, Currency::Ue, 1}));
    }

    void aFailedOrCancelledReplaceLeavesTheOldItems_data() {
        QTest::addColumn<bool>("cancel");

        QTest::newRow("an item the database refuses halfway") << false;
        QTest::newRow("cancelled halfway") << true;
    }

    void aFailedOrCancelledReplaceLeavesTheOldItems() {
        QFETCH(bool, cancel);

        PriceStore store(path_);
        QVERIFY(store.replaceList(List(QStringLiteral("Альфа"), {Item("Мышь", 5)})));
        // The contents are kept as they were before the attempt and compared whole afterwards,
        // which also catches traces that no search would show.
        const QStringList before = StoreContents(path_);

        QList<PriceItem> items;
        // 3000 items take the import past its progress reports at 1000 and 2000, so rows have
        // already been written when it stops at 2000 or at item 2500.
        for (int i = 0; i < 3000; ++i)
            items.append(Item(QStringLiteral("Новая мышь %1").arg(i), i));
        if (!cancel)
            items[2500].price = std::nan(""); // stored as NULL: the column refuses it
        // Currency, date and sheet name all differ from the first import, so any part of the new
        // list left behind would be noticed.
        PriceListUpdate update = List(QStringLiteral("Альфа"), items, Currency::Tenge, Tuesday);
        update.settings.sheet = QStringLiteral("Прайс");
        qsizetype lastTold = -1;
        // Returning false cancels. When cancelling, the answer turns false at 2000 saved items,
        // and lastTold staying at 2000 shows that no further report came.
        const FileResult result = store.replaceList(update, [&](qsizetype saved, qsizetype total) {
            lastTold = saved;
            return !(cancel && saved >= 2000 && total == 3000);
        });
        QVERIFY(!result);
        if (cancel) {
            QCOMPARE(result.reason, QStringLiteral("импорт отменён"));
            QCOMPARE(lastTold, 2000);
        }
        QCOMPARE(StoreContents(path_), before);
        // The import settings belong to the same all-or-nothing change: the sheet name has to be
        // the first import's empty one.
        QCOMPARE(store.profile(QStringLiteral("Альфа"))->settings.sheet, QString());
        QCOMPARE(ModelsFound(store, QStringLiteral("мышь")), QStringList({"Альфа:Мышь"}));
    }

    void toldTheProgressToTheEnd() {
        PriceStore store(path_);
        QList<PriceItem> items(2500, Item("Мышь", 5));
        QList<qsizetype> told;
        QVERIFY(store.replaceList(List(QStringLiteral("Альфа"), items),
                                  [&](qsizetype saved, qsizetype total) {
                                      told.append(saved);
                                      return total == 2500;
                                  }));
        // A report at the start, one after each full thousand and one at the end, though 2500 is
        // no round thousand.
        QCOMPARE(told, QList<qsizetype>({0, 1000, 2000, 2500}));
    }

    void removesAList() {
        PriceStore store(path_);
        QVERIFY(store.replaceList(List(QStringLiteral("Альфа"), {Item("Мышь A", 5)})));
        QVERIFY(store.replaceList(List(QStringLiteral("Бета"), {Item("Мышь B", 6)})));
        QVERIFY(store.removeList(QStringLiteral("Альфа")));
        QCOMPARE(ListsOf(store).size(), 1);
        QCOMPARE(ModelsFound(store, QStringLiteral("мышь")), QStringList({"Бета:Мышь B"}));
        // The remembered settings go together with the list.
        QVERIFY(!store.profile(QStringLiteral("Альфа")));

        // A list holding most of the items: the index is rebuilt from the rest.
        QVERIFY(store.replaceList(
            List(QStringLiteral("Гамма"), QList<PriceItem>(50, Item("Мышь C", 7)))));
        QVERIFY(store.removeList(QStringLiteral("Гамма")));
        QCOMPARE(ModelsFound(store, QStringLiteral("мышь")), QStringList({"Бета:Мышь B"}));

        // Gamma was removed just above, so a second removal must fail with a reason instead of
        // quietly succeeding.
        const FileResult missing = store.removeList(QStringLiteral("Гамма"));
        QVERIFY(!missing);
        QCOMPARE(missing.reason, QStringLiteral("нет прайс-листа «Гамма»"));
    }

    void remembersTheSettingsOfTheLastImport() {
        ImportSettings settings;
        settings.sheet = QStringLiteral("Прайс «опт»");
        settings.csv = {TextEncoding::Windows1251, CsvSeparator::Tab};
        ColumnMapping columns;
        columns.headerLine = 3;
        columns.firstDataLine = 5;
        columns.model = 1;
        columns.price = 4;
        // A negative index, a zero and a positive one all have to come back unchanged.
        columns.category = -1;
        columns.article = 0;
        // Quotes, a backslash and an empty name are the texts most easily spoiled when a list of
        // names is stored as one value.
        columns.header = {QStringLiteral("Код"), QStringLiteral("Товар \"new\""), QString(),
                          QStringLiteral("Цена\\опт")};
        settings.columns = columns;
        {
            PriceStore store(path_);
            PriceListUpdate update =
                List(QStringLiteral("Альфа"), {Item("Мышь", 5)}, Currency::Tenge);
            update.settings = settings;
            QVERIFY(store.replaceList(update));
            QVERIFY(!store.profile(QStringLiteral("Бета")));
        }
        // The first store is closed by now, so what this one returns can only come from the file.
        PriceStore again(path_);
        QCOMPARE(again.profile(QStringLiteral("Альфа")),
                 std::optional(SupplierProfile{settings, Currency::Tenge}));
    }

    void refusesADatabaseItCannotUse_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("reason");

        // The version must stay above PriceSchemaVersion: should the schema ever reach 7, this row
        // would no longer describe a later program.
        QTest::newRow("a database of a later program")
            << QByteArray() << QStringLiteral("PRAGMA user_version = 7")
            << QStringLiteral("база прайс-листов сделана более новой версией программы");
        // 34 bytes × 300 = 10200, well beyond the 100-byte header by which SQLite knows its files.
        QTest::newRow("a file that is no database")
            << QByteArray("Наименование;Цена\n").repeated(300) << QString()
            << QStringLiteral("файл базы прайс-листов повреждён или это не база SQLite");
    }

    void refusesADatabaseItCannotUse() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, statement);
        QFETCH(QString, reason);

        // The store has not run yet, so the test makes the folder for its own file.
        QVERIFY(QDir().mkpath(QFileInfo(path_).absolutePath()));
        if (!bytes.isEmpty())
            QVERIFY(WriteFileBytes(path_, bytes));
        if (!statement.isEmpty())
            QVERIFY(RunOn(path_, statement));
        // Kept to show that a refusal leaves the file byte for byte as it was, unlike a damaged
        // store, which is moved aside.
        const QByteArray before = FileBytes(path_);
        PriceStore store(path_);
        const auto lists = store.lists();
        QVERIFY(std::holds_alternative<QString>(lists));
        QCOMPARE(std::get<QString>(lists), reason);
        // The refusal must hold for writing too, with the same reason, or an import could
        // overwrite somebody's file.
        const FileResult replaced =
            store.replaceList(List(QStringLiteral("Альфа"), {Item("Мышь", 5)}));
        QCOMPARE(replaced.reason, reason);
        QCOMPARE(FileBytes(path_), before);
    }

    void setsADamagedStoreAsideAndStartsANewOne_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("the first page's header") << QStringLiteral("header");
        QTest::newRow("a page in the middle") << QStringLiteral("middle");
        QTest::newRow("the file cut in half") << QStringLiteral("truncated");
        QTest::newRow("a page damaged while the store is open") << QStringLiteral("open");
    }

    void setsADamagedStoreAsideAndStartsANewOne() {
        QFETCH(QString, damage);
        QDir folder(QFileInfo(path_).absolutePath());
        // init() deletes only the database itself. Copies set aside by earlier rows would upset
        // the count of exactly one below.
        for (const QString& left : folder.entryList({QStringLiteral("prices.sqlite.damaged-*")}))
            QVERIFY(folder.remove(left));
        QList<PriceItem> items;
        for (int i = 0; i < 3000; ++i)
            items += Item(QStringLiteral("Мышь Logitech M%1").arg(i), i, Currency::Ue, "Мыши");
        // Held by pointer so that three of the rows can close the store before its file is
        // damaged, while the fourth keeps it open.
        auto opened = std::make_unique<PriceStore>(path_);
        QVERIFY(opened->replaceList(List(QStringLiteral("Альфа"), items)));
        if (damage != u"open")
            opened.reset();
        else // the items out of the log into the file, and out of the store's cache
            QVERIFY(RunOn(path_, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        QByteArray bytes = FileBytes(path_);
        // SQLite's default page size. Dividing by it and multiplying back lands on a page
        // boundary: in a file of 101 pages the middle is 101 / 2 = 50, at byte 204800.
        const qsizetype page = 4096;
        // Makes sure there are enough pages for a middle one that lies away from the first.
        QVERIFY(bytes.size() > 8 * page);
        // The first 100 bytes are SQLite's file header and stay whole, so the file still passes
        // for a database; the damage hits the page header right behind them.
        if (damage == u"header")
            bytes.replace(100, 8, QByteArray(8, '\xff'));
        else if (damage == u"middle" || damage == u"open")
            bytes.replace(bytes.size() / page / 2 * page, page, QByteArray(page, '\xab'));
        else
            bytes.truncate(bytes.size() / page / 2 * page);
        QVERIFY(WriteFileBytes(path_, bytes));

        // Either the store that was open all along or a new one on the damaged file. Both are
        // owned by opened, so the reference lasts to the end of the test.
        PriceStore& store = opened ? *opened : *(opened = std::make_unique<PriceStore>(path_));
        // Beside the new list the old one's items are read: the damaged page too.
        const FileResult replaced =
            store.replaceList(List(QStringLiteral("Альфа"), {Item("Клавиатура", 9)}));
        QVERIFY(!replaced);
        QVERIFY2(replaced.reason.startsWith(QStringLiteral("база прайс-листов повреждена; она "
                                                           "сохранена как «")),
                 qPrintable(replaced.reason));
        // The import that met the damage fails, and it must have set aside one copy, whose name
        // the user is told.
        const QStringList aside = folder.entryList({QStringLiteral("prices.sqlite.damaged-20*")});
        QCOMPARE(aside.size(), 1);
        QVERIFY(replaced.reason.contains(aside[0]));
        // The copy holds the damaged bytes unchanged, so whatever can still be rescued from them
        // is not lost.
        QCOMPARE(FileBytes(folder.filePath(aside[0])), bytes);
        // The lists can be imported again into a new store.
        QVERIFY(store.replaceList(List(QStringLiteral("Бета"), {Item("Клавиатура", 9)})));
        // Only Beta is listed: the new store starts empty and takes nothing over from the damaged
        // one.
        QCOMPARE(ListsOf(store).size(), 1);
        QCOMPARE(ModelsFound(store, QStringLiteral("клав")), QStringList({"Бета:Клавиатура"}));
    }

    // After the busy timeout, without a word of SQLite's.
    void anImportHeldUpByAnotherIsToldSo() {
        PriceStore store(path_);
        QVERIFY(store.replaceList(List(QStringLiteral("Альфа"), {Item("Мышь", 5)})));
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
            other.setDatabaseName(path_);
            QVERIFY(other.open());
            // IMMEDIATE takes the write lock at once, before anything is written, just as a
            // running import would hold it.
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE")));
            const FileResult replaced =
                store.replaceList(List(QStringLiteral("Бета"), {Item("Клавиатура", 9)}));
            QCOMPARE(replaced.reason, QStringLiteral("в базу прайс-листов идёт другой импорт: "
                                                     "повторите, когда он закончится"));
            // Closing the connection ends its transaction and frees the lock.
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        // The import that was held up has left nothing behind, not even an empty list for Beta.
        QCOMPARE(ListsOf(store).size(), 1);
    }

    // Qt keeps connections by name for the whole process. If two stores shared a name, destroying
    // the first would take the connection away from the second.
    void twoStoresKeepTheirOwnConnections() {
        auto first = std::make_unique<PriceStore>(path_);
        PriceStore second(folder_.filePath(QStringLiteral("other.sqlite")));
        QVERIFY(first->replaceList(List(QStringLiteral("Альфа"), {Item("Мышь A", 5)})));
        QVERIFY(second.replaceList(List(QStringLiteral("Бета"), {Item("Мышь B", 6)})));
        first.reset();
        QCOMPARE(ModelsFound(second, QStringLiteral("мышь")), QStringList({"Бета:Мышь B"}));
    }
};

QTEST_GUILESS_MAIN(TestPriceStore)
#include "test_price_store.moc"
