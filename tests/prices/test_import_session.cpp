/*
 * Checks an import session from opening a file to storing its items: what it reads, which
 * remembered settings and currency it takes, which supplier it proposes, and how a run ends in
 * place or on a worker thread. Each test gets a fresh store in a temporary folder. Tests that need
 * a past import make it with ImportPriceList directly, so the session under test starts without a
 * file. Where a supplier's profile is to apply, the supplier is chosen before the file is opened;
 * run or prepare comes after both.
 */
#include "import_session.h"
#include "import_worker.h"
#include "price_fixtures.h"
#include "price_search.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Currency)
Q_DECLARE_METATYPE(ImportSession::Reading)

namespace {

// The time of import is passed in, so no result depends on the clock.
const QDateTime Monday(QDate(2026, 12, 21), QTime(9, 30));

// The list names neither a currency nor a supplier, which makes it the silent file of the tests
// below. It has three rows, the header included.
const QByteArray PlainCsv = "Наименование;Цена\nМышь Genius;5\nКлавиатура Genius;7\n";

// The numbers make each model different, from "Мышь 0" up, so no two items are duplicates.
QByteArray ManyItems(int count) {
    QByteArray list = "Наименование;Цена\n";
    for (int i = 0; i < count; ++i)
        list += "Мышь " + QByteArray::number(i) + ";5\n";
    return list;
}

} // namespace

class TestImportSession : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Kept beside the store because StoreContents reads the database by its path, also while the
    // store is open.
    QString databasePath_;
    // Held by pointer so that cleanup can close the database before the next init removes its
    // file.
    std::unique_ptr<PriceStore> store_;

    // An empty path stands for a failed write.
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        const QString path = folder_.filePath(name);
        return WriteFileBytes(path, bytes) ? path : QString();
    }

    // A book whose first sheet is a cover and whose second holds the list.
    QString writeBook(const QString& name, const QString& listSheet) const {
        // The cover has a supplier's name but no header, so a reader that stops at the first sheet
        // finds no list. The item costs 95 in column 1 and 90 in column 2, which shows later which
        // column was taken.
        const QString path = folder_.filePath(name);
        XlsxFixture book(path);
        book.addSheet(u"Обложка"_s);
        book.text(0, 0, u"ТОО «Бета»"_s);
        book.addSheet(listSheet);
        book.row(0, {u"Товар"_s, u"Цена"_s, u"Опт"_s});
        book.text(1, 0, u"Монитор LG 24MK430H"_s);
        book.number(1, 1, 95);
        book.number(1, 2, 90);
        return book.close() ? path : QString();
    }

    // QVERIFY returns from this helper only: on a failure the test is marked failed, but the
    // caller runs on. With the default settings the columns are detected.
    void importFirst(const QString& path, const QString& supplier, Currency currency,
                     const ImportSettings& settings = {}) const {
        const auto imported =
            ImportPriceList(*store_, {path, supplier, currency, settings, Monday});
        QVERIFY(std::holds_alternative<ImportReport>(imported));
    }

    // Looks at the first hit only. -1 stands for a failed search as well as for no hit, so a
    // comparison with a real price fails in both cases.
    double storedPrice(const QString& typed) const {
        const auto found = SearchPrices(*store_, typed, std::nullopt);
        const auto* items = std::get_if<QList<FoundItem>>(&found);
        return items && !items->isEmpty() ? items->front().item.price : -1;
    }

private slots:
    // Qt Test calls this before each test function and again for each data row, so rows do not see
    // one another's imports.
    void init() {
        QVERIFY(folder_.isValid());
        databasePath_ = folder_.filePath(u"prices.sqlite"_s);
        QFile::remove(databasePath_);
        store_ = std::make_unique<PriceStore>(databasePath_);
    }

    void cleanup() { store_.reset(); }

    // The three rows cover the three ends of reading: a table ready to import, a table whose
    // columns are still to be chosen, and no table at all.
    void readsTheFileOrFallsBackToItsRows_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ImportSession::Reading>("reading");
        QTest::addColumn<QString>("problem"); // its start
        QTest::addColumn<int>("rows");        // -1: no table
        QTest::addColumn<bool>("importable");

        using Reading = ImportSession::Reading;
        QTest::newRow("a header found by its names")
            << u"plain.csv"_s << PlainCsv << Reading::Detected << QString() << 3 << true;
        // The two rows are still handed over with the problem, so the columns can be chosen by
        // hand; until then the import stays closed.
        QTest::newRow("no header: the rows, for the columns to be chosen")
            << u"bare.csv"_s << QByteArray("Мышь Genius;5\nКлавиатура Genius;7\n")
            << Reading::NoColumns << u"не найдена строка заголовка"_s << 2 << false;
        QTest::newRow("a quote left open: refused")
            << u"broken.csv"_s << QByteArray("Наименование;Цена\n\"Мышь;5\n") << Reading::Unreadable
            << u"строка 2: кавычка не закрыта до конца файла"_s << -1 << false;
    }

    void readsTheFileOrFallsBackToItsRows() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(ImportSession::Reading, reading);
        QFETCH(QString, problem);
        QFETCH(int, rows);
        QFETCH(bool, importable);

        ImportSession session(*store_);
        // The supplier is named first, so that canImport depends on the file alone.
        session.nameSupplier(u"Альфа"_s);
        // The spy has to exist before openFile, as it records only signals sent after its
        // creation.
        QSignalSpy read(&session, &ImportSession::tableRead);
        session.openFile(writeFile(name, bytes));

        QCOMPARE(session.reading(), reading);
        QVERIFY2(session.problem().startsWith(problem), qPrintable(session.problem()));
        // Any text starts with an empty string, so the check above passes for a row that expects
        // no problem. This one makes sure that there is none.
        QCOMPARE(problem.isEmpty(), session.problem().isEmpty());
        QCOMPARE(session.table() ? int(session.table()->rows.size()) : -1, rows);
        QCOMPARE(session.canImport(), importable);
        QVERIFY(!read.isEmpty());
    }

    // The remembered choice differs from what detection finds: column 2 against column 1. The
    // price column therefore tells which of the two was used.
    void theRememberedSettingsApplyWhileTheFileFits_data() {
        QTest::addColumn<QString>("next"); // the supplier's next file
        QTest::addColumn<ImportSession::Reading>("reading");
        QTest::addColumn<QString>("sheet"); // read
        QTest::addColumn<int>("price");     // the column

        using Reading = ImportSession::Reading;
        QTest::newRow("the same header: the columns chosen last time")
            << u"same.xlsx"_s << Reading::Remembered << u"Опт"_s << 2;
        // The sheet "Опт" is gone, so the remembered columns are dropped with it. Detection passes
        // the cover and takes "Прайс" with the first price column.
        QTest::newRow("a book without the remembered sheet: detected on the first with a header")
            << u"renamed.xlsx"_s << Reading::Detected << u"Прайс"_s << 1;
        // The header's texts are those of the book, but the settings belong to a sheet and a CSV
        // file has none.
        QTest::newRow("a CSV file: detected")
            << u"next.csv"_s << Reading::Detected << QString() << 1;
    }

    void theRememberedSettingsApplyWhileTheFileFits() {
        QFETCH(QString, next);
        QFETCH(ImportSession::Reading, reading);
        QFETCH(QString, sheet);
        QFETCH(int, price);

        // Last week the operator took the wholesale price of the sheet "Опт".
        ImportSettings chosen;
        chosen.sheet = u"Опт"_s;
        chosen.columns = ColumnMapping{1, 2, 0, 2, -1, -1, {}};
        importFirst(writeBook(u"last.xlsx"_s, u"Опт"_s), u"Бета"_s, Currency::Ue, chosen);

        const QString path = next.endsWith(u".csv"_s)
                                 ? writeFile(next, "Товар;Цена;Опт\nМонитор;95;90\n")
                                 : writeBook(next, next == u"same.xlsx" ? u"Опт"_s : u"Прайс"_s);
        ImportSession session(*store_);
        // Chosen before the file is opened, so that the profile is at hand when the sheet and the
        // columns are settled.
        session.chooseSupplier(u"Бета"_s);
        session.openFile(path);

        QCOMPARE(session.reading(), reading);
        // Stops here if there is no table, since the next lines dereference it.
        QVERIFY(session.table());
        QCOMPARE(session.table()->sheet, sheet);
        QCOMPARE(session.table()->columns.price, price);
    }

    // The currency and the flag go together. In the last row Ue is only the value the session
    // starts with, and named being false says that neither the file nor a profile stands behind
    // it.
    void proposesTheProfilesCurrencyUnlessTheFileNamesOne_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<bool>("known"); // the supplier's last list was in тенге
        QTest::addColumn<Currency>("currency");
        QTest::addColumn<bool>("named");

        const QByteArray usd = "Наименование;Цена, USD\nМышь Genius;5\n";
        QTest::newRow("a silent file: the profile's")
            << PlainCsv << true << Currency::Tenge << true;
        QTest::newRow("the file's USD over the profile's") << usd << true << Currency::Ue << true;
        QTest::newRow("a silent file of a new supplier: none named")
            << PlainCsv << false << Currency::Ue << false;
    }

    void proposesTheProfilesCurrencyUnlessTheFileNamesOne() {
        QFETCH(QByteArray, list);
        QFETCH(bool, known);
        QFETCH(Currency, currency);
        QFETCH(bool, named);

        // Both kinds of rows choose the same name below; only an earlier import gives it a
        // profile.
        if (known)
            importFirst(writeFile(u"last.csv"_s, PlainCsv), u"Альфа"_s, Currency::Tenge);
        ImportSession session(*store_);
        session.chooseSupplier(u"Альфа"_s);
        session.openFile(writeFile(u"list.csv"_s, list));
        QCOMPARE(session.currency(), currency);
        QCOMPARE(session.currencyNamed(), named);
    }

    // The file spells the name in Latin letters and the store has it in Cyrillic. The header,
    // equal to that of the last import, points to the same supplier.
    void proposesTheSupplierTheFileNamesAndAppliesItsProfile() {
        importFirst(writeFile(u"last.csv"_s, PlainCsv), u"Гамма"_s, Currency::Tenge);
        ImportSession session(*store_);
        QSignalSpy proposed(&session, &ImportSession::supplierProposed);
        QSignalSpy currencyChanged(&session, &ImportSession::currencyChanged);
        session.openFile(writeFile(u"gamma_price_02.01.2027.csv"_s, PlainCsv));
        QCOMPARE(session.supplier(), u"Гамма"_s);
        QCOMPARE(proposed.size(), 1);
        QCOMPARE(session.currency(), Currency::Tenge);
        // One signal for the step from Ue to the profile's тенге: applying the profile must not
        // announce the currency twice.
        QCOMPARE(currencyChanged.size(), 1);
        QCOMPARE(session.reading(), ImportSession::Reading::Remembered);

        // A supplier the operator named stays for the next file.
        session.nameSupplier(u" Гамма-Трейд "_s);
        session.openFile(writeFile(u"sigma.csv"_s, PlainCsv));
        QCOMPARE(session.supplier(), u"Гамма-Трейд"_s);
        // Still the one proposal from the first file: a supplier named by hand is neither replaced
        // nor proposed over.
        QCOMPARE(proposed.size(), 1);
    }

    // The preview shows the list's sheet; the import must read that one, not
    // the cover before it.
    void columnsChosenByHandStayWithTheSheetRead() {
        ImportSession session(*store_);
        session.nameSupplier(u"Бета"_s);
        session.openFile(writeBook(u"beta.xlsx"_s, u"Прайс"_s));
        QCOMPARE(session.table()->sheet, u"Прайс"_s);
        // A copy of the detected mapping with only the price changed, so the header line, the
        // first data line and the model column still fit the sheet.
        ColumnMapping columns = session.table()->columns;
        columns.price = 2;
        session.chooseColumns(columns);
        QCOMPARE(session.reading(), ImportSession::Reading::ChosenByHand);

        const auto imported = session.run(Monday);
        QVERIFY(std::holds_alternative<ImportReport>(imported));
        // 90 comes from column 2. The detected column would have given 95, and the cover has no
        // item at all.
        QCOMPARE(storedPrice(u"монитор"_s), 90);
        QCOMPARE(store_->profile(u"Бета"_s)->settings.sheet, u"Прайс"_s);
    }

    void aCancelFromTheProgressLeavesTheStore() {
        importFirst(writeFile(u"last.csv"_s, PlainCsv), u"Альфа"_s, Currency::Ue);
        // The whole store is compared, so a half-saved list or a changed profile would show as
        // well as a missing item.
        const QStringList before = StoreContents(databasePath_);
        ImportSession session(*store_);
        session.chooseSupplier(u"Альфа"_s);
        session.openFile(writeFile(u"large.csv"_s, ManyItems(2500)));
        QList<qsizetype> told;
        // The callback returns true to go on and false to cancel. It is called with 0, where 0 <
        // 1000 holds, and then with 1000, where it does not. A wrong total would cancel at the
        // first call and leave told with a single 0.
        const auto imported = session.run(Monday, [&](qsizetype saved, qsizetype total) {
            told += saved;
            return total == 2500 && saved < 1000;
        });
        QVERIFY(std::holds_alternative<ImportFailure>(imported));
        QVERIFY(std::get<ImportFailure>(imported).cancelled);
        QCOMPARE(told, QList<qsizetype>({0, 1000}));
        QCOMPARE(StoreContents(databasePath_), before);
    }

    void aWorkerStoresThePreparedImportOnItsOwnThread_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("to the end") << false;
        QTest::newRow("cancelled at its first progress") << true;
    }

    void aWorkerStoresThePreparedImportOnItsOwnThread() {
        QFETCH(bool, cancel);

        importFirst(writeFile(u"last.csv"_s, PlainCsv), u"Альфа"_s, Currency::Ue);
        const QStringList before = StoreContents(databasePath_);
        ImportSession session(*store_);
        session.chooseSupplier(u"Альфа"_s);
        session.openFile(writeFile(u"large.csv"_s, ManyItems(2500)));
        // The session prepares the import on this thread. The worker then receives it by move,
        // together with the store's path and not the store object, which stays here.
        auto prepared = session.prepare(Monday);
        QVERIFY(std::holds_alternative<PreparedImport>(prepared));

        ImportWorker worker(store_->path(), std::move(std::get<PreparedImport>(prepared)));
        QList<qsizetype> told;
        QThread* toldOn = nullptr;
        // The worker object lives in the test's thread, so an automatic connection would queue the
        // calls there, where no event loop runs during wait. The direct one runs the lambda on the
        // thread that emits, in time to cancel.
        connect(
            &worker, &ImportWorker::progressed, &worker,
            [&](qsizetype saved) {
                // Written on the worker's thread and read only after wait has returned, so no lock
                // is needed.
                told += saved;
                toldOn = QThread::currentThread();
                if (cancel)
                    worker.cancel();
            },
            Qt::DirectConnection);
        worker.start();
        QVERIFY(worker.wait(30'000));

        // Inside a running QThread currentThread returns that very object, so equality means that
        // the progress came from the worker's thread.
        QCOMPARE(toldOn, &worker);
        if (cancel) {
            // The cancel arrives with the first progress, before a further step is told.
            QCOMPARE(told, QList<qsizetype>({0}));
            QVERIFY(std::get<ImportFailure>(worker.result()).cancelled);
            QCOMPARE(StoreContents(databasePath_), before);
            return;
        }
        // Progress is told at the start, after each full thousand and at the end, so 2500 items
        // give a last step of 500.
        QCOMPARE(told, QList<qsizetype>({0, 1000, 2000, 2500}));
        QCOMPARE(std::get<ImportReport>(worker.result()).imported, 2500);
        // Read through this thread's own store, which must see what the worker has stored. The
        // import replaced Альфа's list, so there is one list to look at.
        QCOMPARE(std::get<QList<PriceListInfo>>(store_->lists()).front().itemCount, 2500);
    }
};

QTEST_GUILESS_MAIN(TestImportSession)
#include "test_import_session.moc"
