#include "application_setup.h"
#include "dialog_watchdog.h"
#include "main_window.h"
#include "number_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct MessageSeen {
    QString title;
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Notes what the message box shows and presses one of its buttons.
DialogWatchdog::Answer Reply(QMessageBox::StandardButton button, MessageSeen* seen = nullptr) {
    return [button, seen](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY2(box, qPrintable(u"a message box, not "_s + dialog->metaObject()->className()));
        if (seen) {
            *seen = {box->windowTitle(), box->text(), {}, box->icon()};
            for (QAbstractButton* b : box->buttons()) {
                seen->buttons << b->text();
            }
        }
        QVERIFY(box->button(button));
        box->button(button)->click();
    };
}

struct FileDialogSeen {
    QStringList filters;
    QString folder;
    QString proposedName;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    bool confirmsOverwrite = true;
};

// Notes how the dialog is set up and chooses the path, or cancels for none.
DialogWatchdog::Answer Choose(const QString& path, FileDialogSeen* seen = nullptr) {
    return [path, seen](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY2(dialog, qPrintable(u"a file dialog, not "_s + modal->metaObject()->className()));
        if (seen) {
            const auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            *seen = {dialog->nameFilters(), dialog->directory().absolutePath(),
                     name ? name->text() : u"(no file-name field)"_s, dialog->acceptMode(),
                     !dialog->testOption(QFileDialog::DontConfirmOverwrite)};
        }
        if (path.isEmpty()) {
            dialog->reject();
        } else {
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        }
    };
}

// QTest::keyClicks takes only ASCII; Cyrillic letters go as key events with
// their text, as a Russian layout sends them.
void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
        }
    }
}

QByteArray Cp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    return encoder(text);
}

} // namespace

// The main window through its widgets: keys and clicks go the real event path
// into the cells and buttons, the answers come from the core.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithEmptyTotals();
    void everyFixedTextShowsWhole();
    void typedPriceIsConvertedAndTotalled_data();
    void typedPriceIsConvertedAndTotalled();
    void heldKeyEditsOnceWhenLetGo();
    void priceCellsIgnoreTyping_data();
    void priceCellsIgnoreTyping();
    void arrowKeysMoveTheFocus_data();
    void arrowKeysMoveTheFocus();
    void freeFieldsKeepWhatIsTyped_data();
    void freeFieldsKeepWhatIsTyped();
    void editedRateConvertsTheNextPrice();
    void listRowsOfferOnlyTheirChoices();
    void clearCommandOnAnyButtonPress_data();
    void clearCommandOnAnyButtonPress();
    void upperArrowRaisesTheQuantity();
    void reportOptionsToggleOnClick_data();
    void reportOptionsToggleOnClick();
    void saveAppendsOneReportEachTime();
    void cancelledSaveWritesNothing();
    void failedSaveTellsWhatAndWhy();
    void programsAreStartedWithThePath_data();
    void programsAreStartedWithThePath();
    void closeAsksAfterWritingTheSettings_data();
    void closeAsksAfterWritingTheSettings();
    void failedSettingsSaveIsToldBeforeTheQuestion();
    void tooLargeSettingsFileIsReportedAndDeleted();

private:
    Zelvan200& open();
    QWidget* cell(int index) const;
    QLineEdit* field(const QString& name) const;
    QString text(const QString& name) const { return field(name)->text(); }
    QAction* menuItem(const QString& text) const;
    void typePrice(int index, const QString& keys);
    void writeSettings(const QByteArray& bytes) const;
    QString settingsPath() const { return folder->filePath(u"zelvan.ini"_s); }

    QTemporaryDir configHome;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<DialogWatchdog> watchdog;
    std::unique_ptr<Zelvan200> window;
};

void TestMainWindow::initTestCase() {
    // The file dialog keeps its history in the user's configuration; a test
    // must neither read nor change the operator's.
    QVERIFY(configHome.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    SetUpApplication(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestMainWindow::init() {
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    watchdog = std::make_unique<DialogWatchdog>();
}

void TestMainWindow::cleanup() {
    window.reset();
    QVERIFY2(watchdog->unexpected().isEmpty(), qPrintable(watchdog->unexpected().join(u"; ")));
    QCOMPARE(watchdog->pending(), 0);
}

Zelvan200& TestMainWindow::open() {
    window = std::make_unique<Zelvan200>(folder->path());
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) {
        qWarning("the main window did not become active");
    }
    return *window;
}

QWidget* TestMainWindow::cell(int index) const {
    auto* widget = window->findChild<QWidget*>(u"Combo2(%1)"_s.arg(index));
    if (!widget) {
        qFatal("no cell %d", index);
    }
    return widget;
}

QLineEdit* TestMainWindow::field(const QString& name) const {
    auto* found = window->findChild<QLineEdit*>(name);
    if (!found) {
        qFatal("no field %s", qPrintable(name));
    }
    return found;
}

QAction* TestMainWindow::menuItem(const QString& text) const {
    for (QAction* menu : window->menuBar()->actions()) {
        for (QAction* item : menu->menu()->actions()) {
            if (item->text() == text) {
                return item;
            }
        }
    }
    qFatal("no menu item %s", qPrintable(text));
}

// Each character a key of the main block: digits, "." for the full stop.
void TestMainWindow::typePrice(int index, const QString& keys) {
    for (const QChar key : keys) {
        QTest::keyClick(cell(index), key == u'.' ? Qt::Key_Period : Qt::Key(key.unicode()));
    }
}

void TestMainWindow::writeSettings(const QByteArray& bytes) const {
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void TestMainWindow::startsWithEmptyTotals() {
    open();
    QCOMPARE(window->windowTitle().size(), 13);
    QCOMPARE(text(u"Text1(5)"_s), u"150"_s);
    QCOMPARE(text(u"Text3"_s), u"1"_s);
    for (const QString& total : {u"Text1(7)"_s, u"Text1(8)"_s, u"Text2(6)"_s, u"Text2(17)"_s,
                                 u"Text2(18)"_s, u"Text4(0)"_s, u"Text4(1)"_s}) {
        QVERIFY2(text(total).isEmpty(), qPrintable(total));
    }
    // The client area below the menu bar, status bar included, is 8265 x 7455 twips.
    QCOMPARE(window->width(), 551);
    QCOMPARE(window->height() - window->menuBar()->height(), 497);
}

// The fields' texts fit inside their frames and Qt's two-pixel margins; the
// captions of frames and check boxes fit their widgets.
void TestMainWindow::everyFixedTextShowsWhole() {
    open();
    QStringList cut;
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!edit->isReadOnly() || edit->text().isEmpty()) {
            continue;
        }
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        if (edit->fontMetrics().horizontalAdvance(edit->text()) > edit->width() - 2 * frame - 4) {
            cut << edit->objectName() + u' ' + edit->text();
        }
    }
    for (const QComboBox* list : window->findChildren<QComboBox*>()) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->fontMetrics().horizontalAdvance(list->itemText(i)) + 24 > list->width()) {
                cut << list->objectName() + u' ' + list->itemText(i);
            }
        }
    }
    for (const QCheckBox* check : window->findChildren<QCheckBox*>()) {
        if (check->sizeHint().width() > check->width()) {
            cut << check->text();
        }
    }
    for (const QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        if (frame->minimumSizeHint().width() > frame->width()) {
            cut << frame->title();
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u", ")));
}

void TestMainWindow::typedPriceIsConvertedAndTotalled_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("main-block digits and full stop")
        << QList<int>{Qt::Key_1, Qt::Key_2, Qt::Key_Period, Qt::Key_5} << int(Qt::NoModifier);
    QTest::newRow("keypad digits and decimal key")
        << QList<int>{Qt::Key_1, Qt::Key_2, Qt::Key_Period, Qt::Key_5} << int(Qt::KeypadModifier);
    QTest::newRow("comma key as the point")
        << QList<int>{Qt::Key_1, Qt::Key_2, Qt::Key_Comma, Qt::Key_5} << int(Qt::NoModifier);
    QTest::newRow("slash key as the point")
        << QList<int>{Qt::Key_1, Qt::Key_2, Qt::Key_Slash, Qt::Key_5} << int(Qt::NoModifier);
}

// The у.е. cell of row 2 (the processor) at the start rate of 150.
void TestMainWindow::typedPriceIsConvertedAndTotalled() {
    QFETCH(QList<int>, keys);
    QFETCH(int, modifiers);
    open();
    const QStringList texts{u"1"_s, u"12"_s, u"12."_s, u"12.5"_s};
    const QStringList tenge{u" 150"_s, u" 1800"_s, u" 1800"_s, u" 1875"_s};
    for (int i = 0; i < keys.size(); ++i) {
        QTest::keyClick(cell(50), Qt::Key(keys[i]), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(text(u"Combo2(50)"_s), texts[i]);
        QCOMPARE(text(u"Combo2(74)"_s), tenge[i]);
    }
    QCOMPARE(text(u"Text1(7)"_s), u" 12.5"_s);
    QCOMPARE(text(u"Text1(8)"_s), u" 1875"_s);
    QCOMPARE(text(u"Text2(6)"_s), u" 12.5"_s);
    QCOMPARE(text(u"Text2(11)"_s), u" 1875"_s);
    QCOMPARE(text(u"Text2(17)"_s), u" 12.5"_s);
    QCOMPARE(text(u"Text2(18)"_s), u" 1875"_s);
    QCOMPARE(text(u"Text4(0)"_s), u" 12.5"_s);
    QCOMPARE(text(u"Text4(1)"_s), u" 1875"_s);
}

void TestMainWindow::heldKeyEditsOnceWhenLetGo() {
    open();
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, u"7"_s, true);
        QApplication::sendEvent(cell(48), &release);
    }
    QCOMPARE(text(u"Combo2(48)"_s), QString());
    QTest::keyRelease(cell(48), Qt::Key_7);
    QCOMPARE(text(u"Combo2(48)"_s), u"7"_s);
}

void TestMainWindow::priceCellsIgnoreTyping_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pressOnly");

    QTest::newRow("a letter") << int(Qt::Key_A) << false;
    QTest::newRow("Enter") << int(Qt::Key_Return) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("a digit before its release") << int(Qt::Key_3) << true;
    QTest::newRow("Backspace before its release") << int(Qt::Key_Backspace) << true;
}

void TestMainWindow::priceCellsIgnoreTyping() {
    QFETCH(int, key);
    QFETCH(bool, pressOnly);
    open();
    typePrice(72, u"90"_s);
    const QString ue = text(u"Combo2(48)"_s);
    if (pressOnly) {
        QTest::keyPress(cell(72), Qt::Key(key));
    } else {
        QTest::keyClick(cell(72), Qt::Key(key));
    }
    QCOMPARE(text(u"Combo2(72)"_s), u"90"_s);
    QCOMPARE(text(u"Combo2(48)"_s), ue);
}

void TestMainWindow::arrowKeysMoveTheFocus_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");

    QTest::newRow("Up in the first cell wraps to the last") << 0 << int(Qt::Key_Up) << 95;
    QTest::newRow("Down in the last cell wraps to the first") << 95 << int(Qt::Key_Down) << 0;
    QTest::newRow("Down from the last category reaches the first model")
        << 23 << int(Qt::Key_Down) << 24;
    QTest::newRow("Up from the first у.е. price reaches the last model")
        << 48 << int(Qt::Key_Up) << 47;
    QTest::newRow("Right in a тенге cell goes to its category") << 80 << int(Qt::Key_Right) << 8;
    QTest::newRow("Left in a category goes to its тенге cell") << 5 << int(Qt::Key_Left) << 77;
    QTest::newRow("Right in a category goes to its model") << 5 << int(Qt::Key_Right) << 29;
    QTest::newRow("Down onto a list row") << 6 << int(Qt::Key_Down) << 7;
    QTest::newRow("Right out of a list row") << 7 << int(Qt::Key_Right) << 31;
}

void TestMainWindow::arrowKeysMoveTheFocus() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    open();
    typePrice(56, u"4"_s);
    const PriceSheet before = window->sheet();
    cell(from)->setFocus();
    QTest::keyClick(cell(from), Qt::Key(key));
    QCOMPARE(window->focusWidget(), cell(to));
    QCOMPARE(window->sheet().Combo2, before.Combo2);
    QCOMPARE(window->sheet().Text1, before.Text1);
}

void TestMainWindow::freeFieldsKeepWhatIsTyped_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");

    QTest::newRow("a model") << u"Combo2(24)"_s << u"P4 2.4"_s;
    QTest::newRow("a free category row") << u"Combo2(22)"_s << u"Блок питания 350W"_s;
    QTest::newRow("the customer") << u"Text1(1)"_s << u"ТОО Альфа"_s;
    QTest::newRow("the date") << u"Text1(3)"_s << u"25.01.2004"_s;
}

void TestMainWindow::freeFieldsKeepWhatIsTyped() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    open();
    Type(field(name), typed);
    const PriceSheet& sheet = window->sheet();
    const int index = name.section(u'(', 1).chopped(1).toInt();
    QCOMPARE(name.startsWith(u"Combo2") ? sheet.Combo2[index] : sheet.Text1[index], typed);
}

void TestMainWindow::editedRateConvertsTheNextPrice() {
    open();
    field(u"Text1(5)"_s)->selectAll();
    Type(field(u"Text1(5)"_s), u"160"_s);
    typePrice(48, u"2"_s);
    QCOMPARE(text(u"Combo2(72)"_s), u" 320"_s);
}

void TestMainWindow::listRowsOfferOnlyTheirChoices() {
    open();
    auto* list = qobject_cast<QComboBox*>(cell(7));
    QVERIFY(list);
    QVERIFY(!list->isEditable());
    QCOMPARE(list->currentText(), u"Привод CD-ROM"_s);
    Type(list, u"Blu-ray"_s);
    QCOMPARE(window->sheet().Combo2[7], u"Привод CD-ROM"_s);
    // Down steps to the next choice on its press and moves the focus on its release.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(window->sheet().Combo2[7], u"Привод DVD-ROM"_s);
    QCOMPARE(window->focusWidget(), cell(8));

    auto* cable = qobject_cast<QComboBox*>(cell(20));
    QVERIFY(cable);
    QCOMPARE(cable->count(), 2);
    cable->setCurrentIndex(1);
    emit cable->activated(1);
    QCOMPARE(window->sheet().Combo2[20], u"Кабель USB"_s);
}

void TestMainWindow::clearCommandOnAnyButtonPress_data() {
    QTest::addColumn<bool>("dateFlag");
    QTest::addColumn<int>("button");

    QTest::newRow("left button, date flag set") << true << int(Qt::LeftButton);
    QTest::newRow("right button, date flag set") << true << int(Qt::RightButton);
    QTest::newRow("left button, date flag cleared") << false << int(Qt::LeftButton);
}

void TestMainWindow::clearCommandOnAnyButtonPress() {
    QFETCH(bool, dateFlag);
    QFETCH(int, button);
    open();
    Type(field(u"Text1(1)"_s), u"ТОО Альфа"_s);
    Type(field(u"Text1(3)"_s), u"01.01.2004"_s);
    Type(field(u"Combo2(22)"_s), u"Корзина"_s);
    Type(field(u"Combo2(24)"_s), u"InWin"_s);
    typePrice(48, u"35"_s);
    QAction* date = menuItem(u"Вставка даты"_s);
    QVERIFY(date->isChecked());
    if (!dateFlag) {
        date->trigger();
    }
    QCOMPARE(window->sheet().cmdDate, dateFlag);

    QTest::mousePress(window->findChild<QWidget*>(u"Command1"_s), Qt::MouseButton(button));
    for (int i : {22, 24, 48, 72}) {
        QCOMPARE(window->sheet().Combo2[i], QString());
        QCOMPARE(text(u"Combo2(%1)"_s.arg(i)), QString());
    }
    QCOMPARE(text(u"Combo2(0)"_s), u"Кейс"_s);
    QCOMPARE(qobject_cast<QComboBox*>(cell(7))->currentText(), u"Привод CD-ROM"_s);
    QCOMPARE(text(u"Text1(1)"_s), QString());
    QCOMPARE(text(u"Text1(3)"_s), dateFlag ? DateText() : QString());
    QCOMPARE(text(u"Text1(5)"_s), u"150"_s);
    QCOMPARE(text(u"Text1(7)"_s), u" 0"_s);
    QCOMPARE(text(u"Text1(8)"_s), u" 0"_s);
}

void TestMainWindow::upperArrowRaisesTheQuantity() {
    open();
    typePrice(50, u"12.5"_s);
    auto* bar = window->findChild<QScrollBar*>(u"VScroll1"_s);
    QVERIFY(bar);
    const QPoint upper(bar->width() / 2, 2);
    const QPoint lower(bar->width() / 2, bar->height() - 3);
    QTest::mouseClick(bar, Qt::LeftButton, {}, upper);
    QTest::mouseClick(bar, Qt::LeftButton, {}, upper);
    QCOMPARE(text(u"Text3"_s), u"3"_s);
    QCOMPARE(text(u"Text4(0)"_s), u" 37.5"_s);
    QCOMPARE(text(u"Text4(1)"_s), u" 5625"_s);
    QTest::mouseClick(bar, Qt::LeftButton, {}, lower);
    QCOMPARE(text(u"Text3"_s), u"2"_s);
    QCOMPARE(window->sheet().VScroll1, 2);
    QTest::mouseClick(bar, Qt::LeftButton, {}, lower);
    QTest::mouseClick(bar, Qt::LeftButton, {}, lower);
    QCOMPARE(text(u"Text3"_s), u"1"_s);
}

void TestMainWindow::reportOptionsToggleOnClick_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("afterClick");
    QTest::addColumn<int>("afterSecondClick");

    const QByteArray none;
    QTest::newRow("Комплектация starts checked")
        << none << u"ChkComp"_s << int(Qt::Checked) << int(Qt::Unchecked) << int(Qt::Checked);
    QTest::newRow("Компьютер в сборе starts clear")
        << none << u"ChkSbor"_s << int(Qt::Unchecked) << int(Qt::Checked) << int(Qt::Unchecked);
    QTest::newRow("greyed from the settings file gives way to checked")
        << Cp1251(u"СКоличество = 2\r\n"_s) << u"ChkKol"_s << int(Qt::PartiallyChecked)
        << int(Qt::Checked) << int(Qt::Unchecked);
}

void TestMainWindow::reportOptionsToggleOnClick() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, name);
    QFETCH(int, shown);
    QFETCH(int, afterClick);
    QFETCH(int, afterSecondClick);
    if (!settings.isEmpty()) {
        writeSettings(settings);
    }
    open();
    auto* check = window->findChild<QCheckBox*>(name);
    QVERIFY(check);
    const auto value = [this, &name] {
        const PriceSheet& s = window->sheet();
        return name == u"ChkComp" ? s.ChkComp : name == u"ChkSbor" ? s.ChkSbor : s.ChkKol;
    };
    const QPoint box(8, check->height() / 2);
    QCOMPARE(int(check->checkState()), shown);
    QTest::mouseClick(check, Qt::LeftButton, {}, box);
    QCOMPARE(int(check->checkState()), afterClick);
    QCOMPARE(value(), afterClick == Qt::Checked ? CheckValue::Checked : CheckValue::Unchecked);
    QTest::mouseClick(check, Qt::LeftButton, {}, box);
    QCOMPARE(int(check->checkState()), afterSecondClick);
}

// Two saves to the same file, by the button and by the menu, append two
// reports; the dialog never offers to replace the file.
void TestMainWindow::saveAppendsOneReportEachTime() {
    open();
    Type(field(u"Text1(1)"_s), u"ТОО Альфа"_s);
    Type(field(u"Combo2(26)"_s), u"P4 2.4"_s);
    typePrice(50, u"120"_s);
    const QString report = folder->filePath(u"отчёт.txt"_s);

    FileDialogSeen first, second;
    watchdog->expect(Choose(report, &first));
    QTest::mouseClick(window->findChild<QWidget*>(u"Command4"_s), Qt::LeftButton);
    watchdog->expect(Choose(report, &second));
    menuItem(u"Сохранить"_s)->trigger();

    for (const FileDialogSeen* seen : {&first, &second}) {
        // Qt drops the blank before " Список (*.lst)".
        QCOMPARE(seen->filters,
                 (QStringList{u"Текстовый документ (*.txt)"_s, u"Список (*.lst)"_s}));
        QCOMPARE(seen->folder, QDir(folder->path()).absolutePath());
        QCOMPARE(seen->mode, QFileDialog::AcceptSave);
        QVERIFY(!seen->confirmsOverwrite);
        QCOMPARE(seen->proposedName, QString());
    }
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith(Cp1251(u"Покупатель: ТОО Альфа\r\n"_s)));
    QVERIFY(bytes.contains(
        Cp1251(u"\r\nПроцессор..........P4 2.4........................120.... 18000....\r\n"_s)));
    QVERIFY(bytes.endsWith("--END--\r\n\r\n"));
    QCOMPARE(bytes.count("--END--\r\n\r\n"), 2);
    QCOMPARE(bytes.left(bytes.size() / 2), bytes.mid(bytes.size() / 2));
}

void TestMainWindow::cancelledSaveWritesNothing() {
    open();
    watchdog->expect(Choose(QString()));
    QTest::mouseClick(window->findChild<QWidget*>(u"Command4"_s), Qt::LeftButton);
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{u"zelvan.ini"_s});
}

void TestMainWindow::failedSaveTellsWhatAndWhy() {
    open();
    const QString report = folder->filePath(u"нет такой папки/отчёт.txt"_s);
    MessageSeen seen;
    watchdog->expect(Choose(report));
    watchdog->expect(Reply(QMessageBox::Ok, &seen));
    QTest::mouseClick(window->findChild<QWidget*>(u"Command4"_s), Qt::LeftButton);
    QVERIFY2(seen.text.contains(QDir::toNativeSeparators(report)), qPrintable(seen.text));
    QVERIFY2(seen.text.section(u"\n\n"_s, 1).size() > 3, qPrintable(seen.text)); // the reason
    QVERIFY(!QFile::exists(report));
}

void TestMainWindow::programsAreStartedWithThePath_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");

    const QString report = u"отчёт за январь.txt"_s;
    QTest::newRow("the calculator button") << u"calc"_s << u"gnome-calculator"_s << QStringList{};
    QTest::newRow("the open command hands the editor the chosen report")
        << u"Открыть"_s << u"gedit"_s << QStringList{u"--encoding=WINDOWS-1251"_s, report};
}

// Stub programs on the PATH write down their arguments, one a line.
void TestMainWindow::programsAreStartedWithThePath() {
    QFETCH(QString, command);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    const QString bin = folder->filePath(u"bin"_s);
    const QString out = folder->filePath(u"arguments.txt"_s);
    QVERIFY(QDir().mkpath(bin));
    QFile stub(bin + u'/' + program);
    QVERIFY(stub.open(QIODevice::WriteOnly));
    stub.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && /bin/mv \"$0.tmp\" \"" +
               QFile::encodeName(out) + "\"\n");
    stub.close();
    QVERIFY(stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin));
    open();
    QFile report(folder->filePath(u"отчёт за январь.txt"_s));
    QVERIFY(report.open(QIODevice::WriteOnly));
    report.close();

    if (command == u"calc") {
        QTest::mouseClick(window->findChild<QWidget*>(u"calc"_s), Qt::LeftButton);
    } else {
        FileDialogSeen seen;
        watchdog->expect(Choose(report.fileName(), &seen));
        menuItem(command)->trigger();
        QCOMPARE(seen.mode, QFileDialog::AcceptOpen);
        QCOMPARE(seen.folder, QDir(folder->path()).absolutePath());
        arguments.last() = report.fileName();
    }
    qputenv("PATH", savedPath);
    QTRY_VERIFY(QFile::exists(out));
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(written.readAll()).split(u'\n', Qt::SkipEmptyParts), arguments);
}

void TestMainWindow::closeAsksAfterWritingTheSettings_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("ok");

    for (const char* request : {"close box", "Exit1", "menu Выход"}) {
        QTest::addRow("%s answered OK", request) << QString::fromUtf8(request) << true;
        QTest::addRow("%s cancelled", request) << QString::fromUtf8(request) << false;
    }
}

// The start settings come out as the file's 81 bytes, whether or not the
// operator then cancels; the question speaks Russian.
void TestMainWindow::closeAsksAfterWritingTheSettings() {
    QFETCH(QString, request);
    QFETCH(bool, ok);
    QVERIFY(!QFile::exists(settingsPath()));
    open();
    QVERIFY(QFile::exists(settingsPath())); // the first start leaves it empty
    MessageSeen seen;
    QByteArray written;
    watchdog->expect([&](QWidget* dialog) {
        QFile file(settingsPath());
        if (file.open(QIODevice::ReadOnly)) {
            written = file.readAll();
        }
        Reply(ok ? QMessageBox::Ok : QMessageBox::Cancel, &seen)(dialog);
    });
    if (request == u"close box") {
        window->close();
    } else if (request == u"Exit1") {
        QTest::mouseClick(window->findChild<QWidget*>(u"Exit1"_s), Qt::LeftButton);
    } else {
        menuItem(u"Выход"_s)->trigger();
    }
    QCOMPARE(seen.title, u"Выход из программы"_s);
    QCOMPARE(seen.text, u"Действительно хотите выйти из программы?"_s);
    QCOMPARE(seen.buttons, (QStringList{u"OK"_s, u"Отмена"_s})); // Qt's Russian OK is Latin
    QCOMPARE(window->isVisible(), !ok);
    const QByteArray start = Cp1251(u"Курс = 150\r\nСКомплектация =  1\r\nСКомпьютер =  0\r\n"
                                    u"СКоличество =  0\r\nВДата = True\r\n"_s);
    QCOMPARE(start.size(), 81);
    QCOMPARE(written, start);
}

void TestMainWindow::failedSettingsSaveIsToldBeforeTheQuestion() {
    QVERIFY(QDir(folder->path()).mkdir(u"zelvan.ini"_s)); // in the way of the file
    open();
    MessageSeen failure, question;
    watchdog->expect(Reply(QMessageBox::Ok, &failure));
    watchdog->expect(Reply(QMessageBox::Cancel, &question));
    window->close();
    QVERIFY2(failure.text.contains(QDir::toNativeSeparators(settingsPath())),
             qPrintable(failure.text));
    QCOMPARE(failure.icon, QMessageBox::Warning);
    QCOMPARE(question.title, u"Выход из программы"_s);
    QVERIFY(window->isVisible());
}

void TestMainWindow::tooLargeSettingsFileIsReportedAndDeleted() {
    writeSettings(Cp1251(u"Курс = 175\r\n"_s) + QByteArray(257, ' '));
    MessageSeen seen;
    watchdog->expect(Reply(QMessageBox::Ok, &seen));
    open();
    QCOMPARE(seen.title, u"Внимание ! ! !"_s);
    QCOMPARE(seen.text, u"Файл ZELVAN.INI слишком большой."_s);
    QCOMPARE(seen.buttons.size(), 1);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QVERIFY(!QFile::exists(settingsPath()));
    QCOMPARE(text(u"Text1(5)"_s), u"150"_s);
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
