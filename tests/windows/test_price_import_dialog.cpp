/*
 * Drives the price import dialog through the keyboard and checks both what it shows and what the
 * database then holds. A test writes a price list into a temporary folder, opens the dialog on a
 * fresh store, types the file and the supplier, and presses Return. Modal windows block the key
 * press that opens them, so their answers are queued in the watchdog beforehand, in the order the
 * windows appear. Tests of a refusal or a cancel compare the database's contents before and after.
 */
#include "application_setup.h"
#include "dialog_watchdog.h"
#include "price_fixtures.h"
#include "price_import.h"
#include "price_import_dialog.h"
#include "price_search.h"
#include "scroll_bar_place.h"
#include "window_answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// Qt Test carries column values in a QVariant, so a type used with addColumn and QFETCH must be
// known to the meta-type system. The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Currency)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

const QString AlphaCsv = u"Прайс-лист ТОО «Альфа» на 21.12.2026\n"
                         u"\n"
                         u"Код;Наименование;Группа;Цена, у.е.;Цена, тг\n"
                         u"910-001793;Мышь Logitech M90;Мыши;5;2 400\n"
                         u"KR-85;Клавиатура A4Tech KR-85;Клавиатуры;7,50;3 600\n"
                         u"X1;Монитор 27\";Мониторы;по запросу;по запросу\n"_s;

// The key of a Cyrillic letter, as a Russian layout sends it.
Qt::Key KeyOf(char16_t letter) {
    // Qt's key code for such a letter is the Unicode value of its capital: 'ф', U+0444, gives key
    // 0x0424.
    return Qt::Key(QChar(letter).toUpper().unicode());
}

// The answer runs only when the message box opens, so a MessageSeen passed here must live until
// then. Null means that the test does not look at the message.
DialogWatchdog::Answer Ok(MessageSeen* seen = nullptr) {
    return Reply(QMessageBox::Ok, seen);
}

// What the list of skipped rows shows, read as the operator reads it: the
// first row, then End to the last, then Escape to close it.
struct SkippedRowsSeen {
    QString count;
    int rows = 0;
    // The item that is current when the list opens, not row 0 as such, so it also shows where the
    // operator starts.
    QString first;
    QString last;
    bool listHasFocus = false;
};

// Returns the answer without running it: the watchdog calls it with the window once that is open,
// and seen must live until then. A failed check inside ends only the lambda, not the test that
// queued it.
DialogWatchdog::Answer ReadSkippedRows(SkippedRowsSeen* seen) {
    return [seen](QWidget* modal) {
        auto* list = modal->findChild<QListWidget*>(u"skippedRows"_s);
        QVERIFY2(list, modal->metaObject()->className());
        seen->count = modal->findChild<QLabel*>()->text();
        seen->rows = list->count();
        // Noted before a key is sent, because keyClick delivers to the list whether or not it has
        // the focus. Without this a list that the operator cannot reach at once would still pass.
        seen->listHasFocus = modal->focusWidget() == list;
        seen->first = list->currentItem()->text();
        QTest::keyClick(list, Qt::Key_End);
        seen->last = list->currentItem()->text();
        QTest::keyClick(list, Qt::Key_Escape);
    };
}

// The mnemonic letters of the texts, "&" and the letter after it.
QStringList Mnemonics(const QStringList& texts) {
    QStringList letters;
    for (const QString& text : texts) {
        // Only the first "&" of a text counts, and one at the very end has no letter to give.
        // "&Все пропущенные строки..." gives "в"; the lower case makes "&В" and "&в" count as the
        // same key.
        const qsizetype at = text.indexOf(u'&');
        if (at >= 0 && at + 1 < text.size())
            letters << text.mid(at + 1, 1).toLower();
    }
    return letters;
}

} // namespace

// The members are declared in the order they build on one another: the database lies in the
// folder, the store opens the database, the dialog works on the store. Destruction runs the other
// way, so keep this order when adding one.
class TestPriceImportDialog : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Kept beside the store because StoreContents reads the database by its path, apart from what
    // the store itself reports.
    QString databasePath_;
    std::unique_ptr<PriceStore> store_;
    std::unique_ptr<DialogWatchdog> watchdog_;
    std::unique_ptr<PriceImportDialog> dialog_;

    // An empty path tells of a failed write. The folder is shared by the whole run, so returning
    // the path regardless could let a test go on with an earlier file of that name.
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        const QString path = folder_.filePath(name);
        return WriteFileBytes(path, bytes) ? path : QString();
    }

    // Finds a child of the open dialog by object name and type together, so a renamed control or a
    // changed class ends the run here with its name, instead of a null pointer being used later.
    // Call open() first.
    template <typename Control> Control* control(const char* name) const {
        auto* found = dialog_->findChild<Control*>(QLatin1StringView(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QComboBox* list(const char* name) const { return control<QComboBox>(name); }
    QString status() const { return control<QLabel>("status")->text(); }

    // May be called again within a test: the new dialog then replaces the old one and shares
    // nothing with it but the store. The dialog has to be active, since the helpers below send
    // their keys to the application's focus widget, which is null without an active window.
    PriceImportDialog& open() {
        dialog_ = std::make_unique<PriceImportDialog>(*store_);
        dialog_->show();
        dialog_->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog_.get()))
            qWarning("the dialog did not become active");
        return *dialog_;
    }

    // Alt and the letter, as the operator reaches a control.
    void mnemonic(char16_t letter) const {
        // sendKeyEvent takes the key and its text separately, which a Cyrillic letter needs, as
        // keyClick's char form holds a single byte. A label's mnemonic moves the focus to its
        // buddy, so callers ask for the focus widget anew after this call.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), KeyOf(letter),
                            QString(QChar(letter)), Qt::AltModifier);
    }

    // The Return at the end only loads the file; tests send a second one to start the import.
    // keyClicks turns each character into Latin-1, so the names of files typed this way must stay
    // Latin.
    void typeFileName(const QString& path) const {
        mnemonic(u'ф');
        QTest::keyClicks(QApplication::focusWidget(), path);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // Tab leaves the field, so the name is finished before the test looks at what follows from it.
    // The helper Type is used here because keyClicks would lose the Cyrillic letters.
    void typeSupplier(const QString& name) const {
        mnemonic(u'п');
        Type(QApplication::focusWidget(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    // A list as a spreadsheet program writes it: a title block with the
    // supplier and the currency, a header row, section rows over the items.
    QString writeGammaBook() const {
        // The fixture counts rows from 0 and the dialog from 1, so the header in row 3 is "строка
        // 4". Rows 4 and 7 are sections. Of the four item rows the last has «звоните» for a price,
        // so an import stores 3 items; the price in row 8 is text, the two before it are numbers.
        const QString path = folder_.filePath(u"gamma_price_02.01.2027.xlsx"_s);
        XlsxFixture book(path);
        book.addSheet(u"TDSheet"_s);
        book.merge(0, 0, 0, 3, u"Прайс-лист ТОО \"Гамма\""_s);
        book.text(1, 0, u"Цены в тенге, на 02.01.2027"_s);
        book.row(3, {u"Артикул"_s, u"Наименование товара"_s, u"Гарантия"_s, u"Цена (тг)"_s});
        book.merge(4, 0, 4, 3, u"Процессоры"_s);
        book.row(5, {u"BX8071512400F"_s, u"Процессор Intel Core i5-12400F"_s, u"36 мес"_s});
        book.number(5, 3, 76015);
        book.row(6, {u"100-100000065BOX"_s, u"Процессор AMD Ryzen 5 5600X"_s, u"36 мес"_s});
        book.number(6, 3, 68500);
        book.merge(7, 0, 7, 3, u"Мыши"_s);
        book.row(8, {u"910-001793"_s, u"Мышь Logitech M90"_s, u"12 мес"_s, u"2 400"_s});
        book.row(9, {u"X-7"_s, u"Мышь A4Tech X-7"_s, u""_s, u"звоните"_s});
        // The path is handed out only after close() has succeeded, so a test does not open a book
        // that is half written.
        return book.close() ? path : QString();
    }

    // Windows-1251, the supplier on a labelled line, unusual column names.
    QString writeDeltaList() const {
        // «Описание» stands between the name and the price and must be taken for neither: the
        // tests expect B, «Товар», as the model and D, «Розница», as the price.
        return writeFile(u"delta.csv"_s, Cp1251(u"Поставщик: Дельта\n"
                                                u"Цены указаны в USD\n"
                                                u"\n"
                                                u"Арт.;Товар;Описание;Розница\n"
                                                u"KR-85;Клавиатура A4Tech KR-85;USB, чёрная;7,50\n"
                                                u"M90;Мышь Logitech M90;оптическая;5\n"_s));
    }

    // A list that says nothing of its supplier or currency.
    QString writePlainList(const QString& name) const {
        // The header is the same for any name, which lets a list be known by its header after an
        // earlier import of another such file. With no earlier import, the supplier proposed comes
        // from the file name: "sigma_2027-01-02.csv" gives "sigma".
        return writeFile(name, "Наименование;Цена\nМышь Genius;2400\nКлавиатура Genius;3600\n");
    }

    // Gives a supplier an earlier list without going through the dialog. The QVERIFY returns from
    // this helper only, so after a failure the calling test still runs on, though it is marked as
    // failed.
    void importList(const QString& path, const QString& supplier, Currency currency,
                    const QDateTime& imported = QDateTime(QDate(2026, 12, 14), QTime(9, 0))) const {
        const auto done = ImportPriceList(*store_, {path, supplier, currency, {}, imported});
        QVERIFY(std::holds_alternative<ImportReport>(done));
    }

    // Puts a list of «Альфа» in the store so that tests of a failed or cancelled import have
    // something to lose. It writes a file name of its own, leaving alpha.csv to the test.
    void importAlpha(Currency currency) const {
        const auto imported =
            ImportPriceList(*store_, {writeFile(u"alpha-old.csv"_s, AlphaCsv.toUtf8()),
                                      u"Альфа"_s,
                                      currency,
                                      {},
                                      QDateTime(QDate(2026, 12, 14), QTime(9, 0))});
        QVERIFY(std::holds_alternative<ImportReport>(imported));
    }

private slots:
    void initTestCase() {
        // Qt Test runs no tests after a failed initTestCase, so without a folder none is tried.
        QVERIFY(folder_.isValid());
        SetUpApplication(*qApp);
        // Qt's own file dialog, which the watchdog answers.
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("QT_QPA_PLATFORMTHEME");
    }

    void init() {
        databasePath_ = folder_.filePath(u"prices.sqlite"_s);
        // init runs before each data row as well, so no row sees the lists of the one before. The
        // old file must go before the new store opens that path.
        QFile::remove(databasePath_);
        store_ = std::make_unique<PriceStore>(databasePath_);
        watchdog_ = std::make_unique<DialogWatchdog>();
    }

    // Runs after a failed test too. The dialog goes first because it works on the store, and the
    // store is released last so that the next init can remove its file, which Windows refuses
    // while it is open.
    void cleanup() {
        dialog_.reset();
        QVERIFY2(watchdog_->unexpected().isEmpty(),
                 qPrintable(watchdog_->unexpected().join(u"; ")));
        // An answer still waiting means that a window the test foresaw did not open, the opposite
        // of an unexpected one.
        QCOMPARE(watchdog_->pending(), 0);
        store_.reset();
    }

    void importsACsvFileAsDetected_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("separator");

        QTest::newRow("Windows-1251 with semicolons")
            << Cp1251(AlphaCsv) << u"Windows-1251"_s << u"точка с запятой"_s;
        // replace() changes a string in place, hence the copy of the constant. No field contains a
        // semicolon or a tab, so both rows describe the same table and share the expectations of
        // the test.
        QTest::newRow("UTF-8 with tabs")
            << QString(AlphaCsv).replace(u';', u'\t').toUtf8() << u"UTF-8"_s << u"табуляция"_s;
    }

    void importsACsvFileAsDetected() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QFETCH(QString, separator);

        const QString path = writeFile(u"alpha.csv"_s, bytes);
        open();
        FileDialogSeen chooser;
        watchdog_->expect(Choose(path, &chooser));
        mnemonic(u'б'); // a button's mnemonic clicks it after its animation
        QTRY_COMPARE(chooser.filters, QStringList{u"Прайс-листы (*.xlsx *.csv)"_s});
        // The offscreen platform gives the dialog back no activation of its own.
        dialog_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));

        QCOMPARE(list("encoding")->currentText(), encoding);
        QCOMPARE(list("separator")->currentText(), separator);
        QVERIFY(!list("sheet")->isEnabled());
        QCOMPARE(list("headerLine")->currentText(), u"строка 3"_s);
        QCOMPARE(list("modelColumn")->currentText(), u"B: Наименование"_s);
        QCOMPARE(list("priceColumn")->currentText(), u"D: Цена, у.е."_s);
        QCOMPARE(list("categoryColumn")->currentText(), u"C: Группа"_s);
        QCOMPARE(list("articleColumn")->currentText(), u"A: Код"_s);
        const auto* preview = control<QTableWidget>("preview");
        QCOMPARE(preview->rowCount(), 5); // the empty line is no row
        // The preview leaves out the empty line while the header list counts it: the title is row
        // 0, the header, "строка 3", is row 1, and the first item is row 2.
        QCOMPARE(preview->item(2, 1)->text(), u"Мышь Logitech M90"_s);
        QCOMPARE(preview->horizontalHeaderItem(1)->text(), u"B — модель"_s);

        typeSupplier(u"Альфа"_s);
        MessageSeen message;
        // Queued before the key, as the message box runs its own event loop inside keyClick. An
        // answer queued after that call would come too late, and the checks below rely on the
        // import being over when it returns.
        watchdog_->expect(Ok(&message));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QCOMPARE(message.text, u"Прайс-лист «Альфа» импортирован.\n\nПозиций: 2.\nПропущено "
                               u"строк: 1.\n\nстрока 6: цена «по запросу»"_s);
        QCOMPARE(dialog_->result(), int(QDialog::Accepted));
        const auto lists = store_->lists();
        QCOMPARE(std::get<QList<PriceListInfo>>(lists).size(), 1);
        QCOMPARE(std::get<QList<PriceListInfo>>(lists).front().itemCount, 2);
        QCOMPARE(Items(SearchPrices(*store_, u"kr-85"_s, std::nullopt)),
                 QList<PriceItem>({{u"Клавиатуры"_s, u"Клавиатура A4Tech KR-85"_s, 7.5,
                                    Currency::Ue, u"KR-85"_s}}));
    }

    void importsTheSheetOfABookInTheChosenCurrency() {
        const QString path = folder_.filePath(u"beta.xlsx"_s);
        {
            XlsxFixture book(path);
            // A cover without a table comes first, so the dialog must look past the first sheet to
            // propose «Прайс».
            book.addSheet(u"Обложка"_s);
            book.text(0, 0, u"ТОО «Бета», прайс на неделю"_s);
            book.addSheet(u"Прайс"_s);
            book.merge(0, 0, 0, 3, u"Прайс-лист ТОО «Бета»"_s);
            // The header takes two rows: «Цена» spans columns 2 and 3, and only the row beneath
            // tells у.е. from тенге. The price column therefore starts as 2 and becomes 3 when the
            // operator picks тенге.
            book.merge(2, 0, 3, 0, u"Наименование"_s);
            book.text(2, 1, u"Артикул"_s);
            book.merge(2, 2, 2, 3, u"Цена"_s);
            book.text(3, 2, u"у.е."_s);
            book.text(3, 3, u"тенге"_s);
            book.text(4, 0, u"Процессор Intel Core i5-12400F"_s);
            // A numeric article must come out as the plain text "12400", and the text price "72
            // 240,00" below as the number 72240.
            book.number(4, 1, 12400);
            book.number(4, 2, 150.5);
            book.text(4, 3, u"72 240,00"_s);
            QVERIFY(book.close());
        }
        open();
        typeFileName(path);
        QVERIFY(!dialog_->isHidden()); // Return in a new file name shows the file only
        QCOMPARE(list("sheet")->currentText(), u"Прайс"_s);
        QVERIFY(list("sheet")->isEnabled());
        QVERIFY(!list("encoding")->isEnabled());
        QCOMPARE(list("priceColumn")->currentData().toInt(), 2);

        mnemonic(u'т');
        QTRY_VERIFY(control<QRadioButton>("tenge")->isChecked());
        QCOMPARE(list("priceColumn")->currentData().toInt(), 3);
        typeSupplier(u"Бета"_s);
        watchdog_->expect(Ok());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QCOMPARE(dialog_->result(), int(QDialog::Accepted));
        QCOMPARE(
            Items(SearchPrices(*store_, u"i5"_s, 2)),
            QList<PriceItem>(
                {{{}, u"Процессор Intel Core i5-12400F"_s, 72240, Currency::Tenge, u"12400"_s}}));
    }

    void theOperatorChoosesTheColumnsWhereNoHeaderIsFound() {
        const QString path = writeFile(u"gamma.csv"_s, "Мышь Genius;5\nКлавиатура Genius;7\n");
        open();
        typeFileName(path);
        QVERIFY(status().startsWith(u"Выберите строку заголовка и колонки модели и цены: не "
                                    u"найдена строка заголовка"_s));
        QVERIFY(!control<QPushButton>("import")->isEnabled());
        QCOMPARE(control<QTableWidget>("preview")->rowCount(), 2);

        mnemonic(u'м');
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(status(), u"Выберите колонки модели и цены."_s);
        mnemonic(u'ц');
        // The list begins on an entry that stands before the columns, so one Down reaches A and
        // two reach B.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(list("modelColumn")->currentText(), u"A"_s);
        QCOMPARE(list("priceColumn")->currentText(), u"B"_s);
        QCOMPARE(status(), u"Колонки выбраны вручную."_s);
        QVERIFY(control<QLabel>("status")->styleSheet().isEmpty()); // no longer in red
        typeSupplier(u"Гамма"_s);
        QVERIFY(control<QPushButton>("import")->isEnabled());
        watchdog_->expect(Ok());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QCOMPARE(dialog_->result(), int(QDialog::Accepted));
        // Both lines were imported: with no header found, the first line is an item like the
        // second.
        QCOMPARE(Items(SearchPrices(*store_, u"genius"_s, std::nullopt)).size(), 2);
    }

    void proposesWhatTheListSays_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("lastSupplier"); // none: a new supplier
        QTest::addColumn<Currency>("lastCurrency");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<Currency>("currency");
        QTest::addColumn<QString>("word");
        QTest::addColumn<double>("price");

        // The files are written once, before the first row runs, and stay because init removes
        // only the database. Together the rows fix an order of precedence: the currency the list
        // states wins over the supplier's last one, the last one serves where the list is silent,
        // and у.е. is left for a new supplier.
        QTest::newRow("a book in тенге, the supplier last in у.е.")
            << writeGammaBook() << u"Гамма"_s << Currency::Ue << u"Гамма"_s << Currency::Tenge
            << u"i5"_s << 76015.0;
        QTest::newRow("a Windows-1251 list in USD, the supplier last in тенге")
            << writeDeltaList() << u"Дельта"_s << Currency::Tenge << u"Дельта"_s << Currency::Ue
            << u"kr"_s << 7.5;
        QTest::newRow("a list that says nothing, known by its header, last in тенге")
            << writePlainList(u"price_2027-01-02.csv"_s) << u"Омега"_s << Currency::Tenge
            << u"Омега"_s << Currency::Tenge << u"мышь"_s << 2400.0;
        QTest::newRow("a list that says nothing from a new supplier")
            << writePlainList(u"sigma_2027-01-02.csv"_s) << QString() << Currency::Ue << u"sigma"_s
            << Currency::Ue << u"мышь"_s << 2400.0;
    }

    void proposesWhatTheListSays() {
        QFETCH(QString, path);
        QFETCH(QString, lastSupplier);
        QFETCH(Currency, lastCurrency);
        QFETCH(QString, supplier);
        QFETCH(Currency, currency);
        QFETCH(QString, word);
        QFETCH(double, price);

        if (!lastSupplier.isEmpty())
            importList(writePlainList(u"last.csv"_s), lastSupplier, lastCurrency);
        open();
        typeFileName(path);

        QCOMPARE(list("supplier")->currentText(), supplier);
        QCOMPARE(control<QRadioButton>("tenge")->isChecked(), currency == Currency::Tenge);
        QCOMPARE(control<QRadioButton>("ue")->isChecked(), currency == Currency::Ue);
        // The question about replacing comes only when the supplier already has a list, and before
        // the summary, so its answer is queued first. No supplier is typed here: the proposals
        // alone must be enough to import.
        if (!lastSupplier.isEmpty())
            watchdog_->expect(Reply(QMessageBox::Yes));
        watchdog_->expect(Ok());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog_->result(), int(QDialog::Accepted));
        const QList<PriceItem> found = Items(SearchPrices(*store_, word, std::nullopt));
        QVERIFY(!found.isEmpty());
        QCOMPARE(found.front().price, price);
        QCOMPARE(found.front().currency, currency);
    }

    void findsUnusualHeadersAndKeepsATypedSupplier() {
        const QString path = writeGammaBook();
        open();
        typeFileName(path);
        QCOMPARE(list("headerLine")->currentText(), u"строка 4"_s);
        QCOMPARE(list("modelColumn")->currentText(), u"B: Наименование товара"_s);
        QCOMPARE(list("priceColumn")->currentText(), u"D: Цена (тг)"_s);
        QCOMPARE(list("articleColumn")->currentText(), u"A: Артикул"_s);
        QCOMPARE(list("supplier")->currentText(), u"Гамма"_s);
        // Each list is as wide as its longest column name, none cut.
        for (const char* name : {"modelColumn", "priceColumn", "categoryColumn", "articleColumn"})
            QTRY_VERIFY2(list(name)->width() >= list(name)->sizeHint().width(), name);

        // The operator's own name stays for the next file.
        typeSupplier(u"Гамма-Трейд"_s);
        const QString delta = writeDeltaList();
        typeFileName(delta);
        QCOMPARE(list("supplier")->currentText(), u"Гамма-Трейд"_s);
        QCOMPARE(list("modelColumn")->currentText(), u"B: Товар"_s);
        QCOMPARE(list("priceColumn")->currentText(), u"D: Розница"_s);
        QCOMPARE(list("articleColumn")->currentText(), u"A: Арт."_s);

        // A name too long for its list is cut with a mark, never silently.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The Tab above takes the focus away first. A Qt line edit selects its old text when a
        // mnemonic brings the focus to it, but not when it already has it, and the new path would
        // then join the old one.
        typeFileName(writeFile(u"long.csv"_s, "Наименование товара с характеристиками и "
                                              "комплектацией;Цена\nМышь;5\n"));
        // The name is cut to 29 characters and the mark, 30 in all, not counting the column
        // letter. «Наименование товара», with 19, was shown whole above.
        QCOMPARE(list("modelColumn")->currentText(), u"A: Наименование товара с характе…"_s);
    }

    void asksBeforeReplacingAList_data() {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("yes replaces it") << QMessageBox::Yes;
        QTest::newRow("no imports nothing and the dialog stays") << QMessageBox::No;
    }

    void asksBeforeReplacingAList() {
        QFETCH(QMessageBox::StandardButton, answer);

        QByteArray last = "Наименование;Цена\n";
        // 354 items check the Russian plural as well: a number ending in 4, but not in 14, takes
        // «позиции».
        for (int i = 1; i <= 354; ++i)
            last += "Товар " + QByteArray::number(i) + ";" + QByteArray::number(i) + "\n";
        // Imported at 23:30 local time, so the question must name that same day however the store
        // keeps the time.
        importList(writeFile(u"last.csv"_s, last), u"Гамма"_s, Currency::Tenge,
                   QDateTime(QDate(2027, 1, 2), QTime(23, 30)));
        const QStringList before = StoreContents(databasePath_);
        open();
        typeFileName(writeGammaBook());
        MessageSeen question;
        // After "no" nothing more may open, so the second answer is queued for "yes" only; left
        // waiting, it would fail cleanup.
        watchdog_->expect(Reply(answer, &question));
        if (answer == QMessageBox::Yes)
            watchdog_->expect(Ok());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QCOMPARE(question.text, u"Заменить прайс-лист «Гамма» (354 позиции от 02.01.2027)?"_s);
        QCOMPARE(question.icon, QMessageBox::Question);
        if (answer == QMessageBox::Yes) {
            QCOMPARE(dialog_->result(), int(QDialog::Accepted));
            QCOMPARE(std::get<QList<PriceListInfo>>(store_->lists()).front().itemCount, 3);
        } else {
            QVERIFY(dialog_->isVisible());
            QVERIFY(control<QPushButton>("import")->isEnabled());
            QCOMPARE(StoreContents(databasePath_), before);
        }
    }

    void everySkippedRowCanBeSeen() {
        QByteArray bytes = "Наименование;Цена\nМышь Genius;5\nКлавиатура Genius;7\n";
        for (int i = 0; i < 12; ++i)
            bytes += "Монитор " + QByteArray::number(i) + ";по запросу\n";
        const QString path = writeFile(u"omega.csv"_s, bytes);
        open();
        typeFileName(path);
        MessageSeen summary;
        SkippedRowsSeen skipped;
        watchdog_->expect(Press(u"&Все пропущенные строки..."_s));
        watchdog_->expect(ReadSkippedRows(&skipped));
        watchdog_->expect(Ok(&summary)); // the summary, back once the list is closed
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QVERIFY(summary.text.endsWith(u"строка 8: цена «по запросу»\n… и ещё 7."_s));
        QCOMPARE(skipped.count, u"Пропущено строк: 12."_s);
        QCOMPARE(skipped.rows, 12);
        QVERIFY(skipped.listHasFocus);
        QCOMPARE(skipped.first, u"строка 4: цена «по запросу»"_s);
        QCOMPARE(skipped.last, u"строка 15: цена «по запросу»"_s);
        QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    }

    void refusesABadFileAndChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");

        QTest::newRow("a file named .xlsx that is no zip")
            << u"list.xlsx"_s << AlphaCsv.toUtf8()
            << u"файл не является книгой XLSX: это не zip-архив"_s;
        QTest::newRow("an old Excel file")
            << u"list.xls"_s << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)
            << u"файл в старом формате Excel (.xls): сохраните его как .xlsx или .csv"_s;
        QTest::newRow("a quote left open")
            << u"list.csv"_s << QByteArray("Наименование;Цена\n\"Мышь;5\nКлавиатура;7\n")
            << u"строка 2: кавычка не закрыта до конца файла"_s;
        // Empty bytes mean that the file is not written at all, and %1 in the reason is filled
        // with its path by the test.
        QTest::newRow("no such file")
            << u"missing.csv"_s << QByteArray() << u"нет такого файла: %1"_s;
    }

    void refusesABadFileAndChangesNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);

        importAlpha(Currency::Ue);
        const QStringList before = StoreContents(databasePath_);
        const QString path = bytes.isEmpty() ? folder_.filePath(name) : writeFile(name, bytes);
        open();
        // The supplier is given first, so the import button can be disabled only on account of the
        // file.
        typeSupplier(u"Альфа"_s);
        typeFileName(path);

        QCOMPARE(status(), u"Файл нельзя импортировать: %1."_s.arg(reason.arg(path)));
        QVERIFY(!control<QPushButton>("import")->isEnabled());
        QCOMPARE(control<QTableWidget>("preview")->rowCount(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // nothing to import
        QVERIFY(dialog_->isVisible());
        QCOMPARE(StoreContents(databasePath_), before);
    }

    void aListWithoutPricesIsRefusedAtTheImport() {
        importAlpha(Currency::Ue);
        const QStringList before = StoreContents(databasePath_);
        const QString path =
            writeFile(u"alpha.csv"_s, "Наименование;Цена\nМышь;по запросу\nКлавиатура;звоните\n");
        open();
        typeFileName(path);
        typeSupplier(u"Альфа"_s);
        MessageSeen message;
        // The columns are found, so the import can start, and the missing numbers come to light
        // only after the operator has agreed to the replacement. The old list must survive even
        // that "yes".
        watchdog_->expect(Reply(QMessageBox::Yes));
        watchdog_->expect(Ok(&message));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QCOMPARE(message.text, u"Прайс-лист не импортирован: в колонке «Цена» нет ни одного "
                               u"числа.\n\nПрайс-листы остались прежними."_s);
        QCOMPARE(message.icon, QMessageBox::Warning);
        QVERIFY(dialog_->isVisible());
        QCOMPARE(StoreContents(databasePath_), before);
    }

    void cancellingTheProgressImportsNothing() {
        importAlpha(Currency::Ue);
        const QStringList before = StoreContents(databasePath_);
        QByteArray large = "Наименование;Цена\n";
        // 5000 items keep the import running long enough for a key press to reach it, and are the
        // maximum the progress bar must show; the header line is not counted.
        for (int i = 0; i < 5000; ++i)
            large += "Мышь " + QByteArray::number(i) + ";5\n";
        const QString path = writeFile(u"alpha.csv"_s, large);
        open();
        typeFileName(path);
        typeSupplier(u"Альфа"_s);

        // Runs while the list is stored, as the window takes events meanwhile.
        bool progressShown = false;
        int total = 0;
        const auto cancel = [&] {
            const auto* progress = control<QProgressBar>("progress");
            // Read while the import runs, since the bar is hidden again by the time the test
            // continues.
            progressShown = progress->isVisible();
            total = progress->maximum();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        };
        // The import starts once the replace question is answered, with the
        // focus on its cancel button.
        QTimer importing;
        // A zero timer fires on each pass of the event loop, so this polls until the focus reaches
        // the cancel button. It stops before sending Escape, as events handled during that key
        // press could otherwise fire it again.
        connect(&importing, &QTimer::timeout, this, [&] {
            if (QApplication::focusWidget() != control<QPushButton>("cancel"))
                return;
            importing.stop();
            cancel();
        });
        // The timer starts from inside the answer, so it cannot send Escape before the question
        // has been answered. The lambdas hold references to this test's locals, which stay alive
        // because the Return below comes back only after the import has ended.
        watchdog_->expect([&](QWidget* question) {
            Reply(QMessageBox::Yes)(question);
            // The offscreen platform gives the dialog back no activation of its own.
            dialog_->activateWindow();
            importing.start(0);
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QVERIFY(progressShown);
        QCOMPARE(total, 5000);
        QVERIFY(dialog_->isVisible());
        QCOMPARE(status(), u"Импорт отменён: прайс-листы остались прежними."_s);
        QVERIFY(!control<QProgressBar>("progress")->isVisible());
        QVERIFY(control<QPushButton>("import")->isEnabled());
        QCOMPARE(StoreContents(databasePath_), before);
    }

    void proposesTheSuppliersRememberedSettings_data() {
        QTest::addColumn<bool>("supplierFirst");
        QTest::newRow("the supplier named before the file is chosen") << true;
        QTest::newRow("the supplier named after") << false;
    }

    void proposesTheSuppliersRememberedSettings() {
        QFETCH(bool, supplierFirst);

        // Last week: in тенге, without the article the operator did not want.
        const QString path = writeFile(u"alpha.csv"_s, AlphaCsv.toUtf8());
        // The first import goes through the dialog, because the choices made there by hand are
        // what must be remembered.
        open();
        typeFileName(path);
        mnemonic(u'т');
        QTRY_VERIFY(control<QRadioButton>("tenge")->isChecked());
        mnemonic(u'а');
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QCOMPARE(list("articleColumn")->currentText(), u"нет"_s);
        typeSupplier(u"Альфа"_s);
        watchdog_->expect(Ok());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog_->result(), int(QDialog::Accepted));

        // A new dialog on the same store, so whatever it proposes can only have come from the
        // store. The test stops short of a second import, so no question about replacing is due.
        open();
        QCOMPARE(list("supplier")->findText(u"Альфа"_s), 0);
        if (supplierFirst)
            typeSupplier(u"Альфа"_s);
        typeFileName(path);
        if (!supplierFirst)
            typeSupplier(u"Альфа"_s);
        QVERIFY(control<QRadioButton>("tenge")->isChecked());
        QCOMPARE(list("articleColumn")->currentText(), u"нет"_s);
        // Without remembered settings this file gives D, the price in у.е., and the article column
        // A, as importsACsvFileAsDetected shows.
        QCOMPARE(list("priceColumn")->currentText(), u"E: Цена, тг"_s);
        QCOMPARE(status(), u"Колонки — как при прошлом импорте этого поставщика."_s);
    }

    // A long list fills the preview: its scroll bar stands at the frame's edge.
    void thePreviewsScrollBarStandsAtItsFrame() {
        QString csv = u"Наименование;Цена\n"_s;
        // Both %1 take the same number, as in «Мышь Genius DX-7;7», so the rows differ from one
        // another.
        for (int i = 1; i <= 40; ++i)
            csv += u"Мышь Genius DX-%1;%1\n"_s.arg(i);
        const QString path = writeFile(u"long.csv"_s, csv.toUtf8());
        open();
        typeFileName(path);
        VerifyVerticalBarAtTheFrame(control<QTableWidget>("preview"));
    }

    void everyControlHasAMnemonicOfItsOwn() {
        open();
        QStringList texts;
        for (const QLabel* label : dialog_->findChildren<QLabel*>()) {
            // In Qt a label's "&" works as a mnemonic only with a buddy, and a buddy without one
            // could not be reached by Alt, so each label must have both or neither.
            QCOMPARE(label->buddy() != nullptr, label->text().contains(u'&'));
            texts << label->text();
        }
        for (const QAbstractButton* button : dialog_->findChildren<QAbstractButton*>())
            texts << button->text();
        const QStringList letters = Mnemonics(texts);
        QVERIFY(!letters.isEmpty());
        // A set drops repeats, so the sizes are equal only if no two controls share a letter.
        // Labels and buttons are counted together because they compete for the same Alt keys.
        QCOMPARE(QSet<QString>(letters.cbegin(), letters.cend()).size(), letters.size());
    }
};

// Creates the QApplication and runs the private slots. The moc file is included after it because
// the Q_OBJECT class is defined in this .cpp, and its meta-object code needs the class definition.
QTEST_MAIN(TestPriceImportDialog)
#include "test_price_import_dialog.moc"
