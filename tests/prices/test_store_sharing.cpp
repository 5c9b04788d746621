#include "price_fixtures.h"
#include "price_search.h"
#include "price_store.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

// Two programs at one store: one writing, the other importing or searching.
// CTest stops this test well before the store's busy timeout would end a
// wait, so a search that waits for the writer fails here.

namespace {

PriceListUpdate List(const QString& supplier, const QString& model) {
    return {supplier,
            Currency::Ue,
            QDateTime(QDate(2027, 1, 2), QTime(9, 0)),
            {},
            {{QString(), model, 10, Currency::Ue, QString()}}};
}

// Another program's connection in the middle of a write.
class Writer {
public:
    // The schema's statements are run first, as a program making the store.
    Writer(const QString& path, const QString& begin, const QStringList& schema = {}) {
        database_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        database_.setDatabaseName(path);
        QSqlQuery query(database_);
        held_ = database_.open() && query.exec(begin);
        for (const QString& statement : schema)
            held_ = held_ && query.exec(statement);
        if (!schema.isEmpty())
            held_ = held_ && query.exec(QStringLiteral("PRAGMA user_version = 1"));
        held_ = held_ &&
                query.exec(QStringLiteral("INSERT INTO price_list (supplier, imported, currency,"
                                          " sheet, encoding, separator) VALUES ('Гамма',"
                                          " '2027-01-02', 'ue', '', 'detect', 'detect')"));
    }
    ~Writer() {
        database_.close();
        database_ = {};
        QSqlDatabase::removeDatabase(Name);
    }
    bool held() const { return held_; }
    bool commit() { return QSqlQuery(database_).exec(QStringLiteral("COMMIT")); }

private:
    static inline const QString Name = QStringLiteral("writer");
    QSqlDatabase database_;
    bool held_ = false;
};

QStringList Suppliers(PriceStore& store) {
    QStringList suppliers;
    const auto lists = store.lists();
    if (const auto* each = std::get_if<QList<PriceListInfo>>(&lists)) {
        for (const PriceListInfo& list : *each)
            suppliers += list.supplier;
    }
    return suppliers;
}

} // namespace

class TestStoreSharing : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString path_;

private slots:
    void init() {
        QVERIFY(folder_.isValid());
        path_ = folder_.filePath(QStringLiteral("prices.sqlite"));
        QFile::remove(path_);
        PriceStore store(path_);
        QVERIFY(store.replaceList(List(QStringLiteral("Альфа"), QStringLiteral("Intel Core i5"))));
    }

    void aSearchReadsOnWhileAnotherWrites_data() {
        QTest::addColumn<QString>("begin");
        QTest::newRow("a write lock taken") << QStringLiteral("BEGIN IMMEDIATE");
        QTest::newRow("an exclusive lock taken") << QStringLiteral("BEGIN EXCLUSIVE");
    }

    void aSearchReadsOnWhileAnotherWrites() {
        QFETCH(QString, begin);
        for (const bool openBefore : {true, false}) {
            PriceStore store(path_);
            if (openBefore)
                QVERIFY(std::holds_alternative<QSqlDatabase>(store.database()));
            Writer writer(path_, begin);
            QVERIFY(writer.held());
            const QList<PriceItem> found = Items(SearchPrices(store, u"intel core", std::nullopt));
            QCOMPARE(found.size(), 1);
            QCOMPARE(found[0].model, QStringLiteral("Intel Core i5"));
            QCOMPARE(Suppliers(store), QStringList({"Альфа"})); // not the uncommitted list
        }
    }

    // Two programs making a new store at once: the second waits and finds
    // the first one's tables.
    void aNewStoreIsMadeOnceWhenTwoOpenIt() {
        const QString fresh = folder_.filePath(QStringLiteral("fresh.sqlite"));
        QFile::remove(fresh);
        QStringList schema;
        {
            QSqlDatabase made = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "made");
            made.setDatabaseName(path_);
            QVERIFY(made.open());
            QSqlQuery query(made);
            QVERIFY(query.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT"
                                              " NULL AND name NOT LIKE 'price_words_%'")));
            while (query.next())
                schema += query.value(0).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("made"));
        QVERIFY(!schema.isEmpty());

        Writer writer(fresh, QStringLiteral("BEGIN IMMEDIATE"), schema);
        QVERIFY(writer.held());
        FileResult imported = FileResult::failure(QStringLiteral("not run"));
        std::unique_ptr<QThread> importing(QThread::create([&] {
            PriceStore store(fresh);
            imported = store.replaceList(List(QStringLiteral("Бета"), QStringLiteral("Мышь")));
        }));
        importing->start();
        QThread::msleep(200);
        QVERIFY(writer.commit());
        QVERIFY(importing->wait());
        QCOMPARE(imported.reason, QString());
        PriceStore store(fresh);
        QCOMPARE(Suppliers(store), QStringList({"Бета", "Гамма"}));
    }

    // The second import waits for the first one's write instead of failing.
    void aSecondImportWaitsForTheFirst() {
        Writer writer(path_, QStringLiteral("BEGIN IMMEDIATE"));
        QVERIFY(writer.held());
        FileResult second = FileResult::failure(QStringLiteral("not run"));
        std::unique_ptr<QThread> importing(QThread::create([&] {
            PriceStore store(path_);
            second = store.replaceList(List(QStringLiteral("Бета"), QStringLiteral("Мышь")));
        }));
        importing->start();
        // Whether or not the import has reached the lock by now, it must
        // take its turn after the commit.
        QThread::msleep(200);
        QVERIFY(writer.commit());
        QVERIFY(importing->wait());
        QCOMPARE(second.reason, QString());
        PriceStore store(path_);
        QCOMPARE(Suppliers(store), QStringList({"Альфа", "Бета", "Гамма"}));
    }
};

QTEST_GUILESS_MAIN(TestStoreSharing)
#include "test_store_sharing.moc"
