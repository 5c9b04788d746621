/*
 * Asks Qt's accessibility interfaces what they say about the main window's controls and compares
 * the answers with fixed Russian texts. Controls collects the widgets and Said fetches one text
 * from one of them. One test sweeps the entire window for empty, borrowed or repeated names, a
 * table then checks the exact wording of chosen controls, and the last test changes a list's
 * choice and expects its row's cells to be renamed. Each test opens its own window through the
 * fixture.
 */
#include "window_answers.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A widget without an accessible interface gives an empty string, which the sweep reports like a
// missing name. Qt's cache owns the interface, so it is not deleted here.
QString Said(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
    return spoken ? spoken->text(text) : QString();
}

// What a screen reader meets in the window: every field, list, button, check
// box, slider and status panel.
QList<QWidget*> Controls(const QWidget& window) {
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Asks whether the widget would show together with the window, so the answer does not
        // depend on the window itself being on the screen.
        if (!widget->isVisibleTo(&window))
            continue;
        // Labels count only as direct children of the status bar. For other parents the cast
        // receives nullptr and gives nullptr, which leaves plain captions out.
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
            qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractSlider*>(widget) ||
            qobject_cast<QLabel*>(
                widget->parentWidget() == window.findChild<QStatusBar*>() ? widget : nullptr))
            controls << widget;
    }
    return controls;
}

} // namespace

// The names and descriptions a screen reader reads, through Qt's
// accessibility interfaces.
class TestMainWindowNames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { fixture.initTestCase(); }
    void init() { fixture.init(); }
    void cleanup() { fixture.cleanup(); }

    void everyControlHasANameOfItsOwn();
    void fieldsSayWhatTheyHold_data();
    void fieldsSayWhatTheyHold();
    void aListRowIsNamedByItsChoice();

private:
    WindowFixture fixture;
};

// No two controls share a name, and no field borrows its frame's caption.
void TestMainWindowNames::everyControlHasANameOfItsOwn() {
    MainWindow& window = fixture.open();
    // Qt can fall back on a group box's title for a child without a name of its own, so such a
    // title found on a control means that the control was never named.
    QStringList frames;
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>())
        frames << frame->title();
    QHash<QString, QString> named; // name -> the control's object name
    QStringList faults;
    const QList<QWidget*> controls = Controls(window);
    // Guards the loop below, which would find no faults in an empty list.
    QVERIFY(controls.size() > 100);
    // Faults are collected instead of stopping at the first, so one run lists them all.
    for (QWidget* control : controls) {
        const QString name = Said(control, QAccessible::Name);
        if (name.isEmpty() || frames.contains(name))
            faults << control->objectName() + u" is called «"_s + name + u'»';
        else if (named.contains(name))
            faults << control->objectName() + u" and "_s + named[name] + u" are both «"_s + name +
                          u'»';
        // Overwrites an earlier entry, so a third control with the same name is reported against
        // the second.
        named.insert(name, control->objectName());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_s)));
}

void TestMainWindowNames::fieldsSayWhatTheyHold_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // True asks for a description as well. False leaves the description unchecked and does not
    // demand that it be empty.
    QTest::addColumn<bool>("described");

    QTest::newRow("a price cell names its row and currency")
        << u"ue2"_s << u"Процессор, цена в у.е."_s << true;
    QTest::newRow("the тенге cell of the monitor")
        << u"tenge18"_s << u"Монитор, цена в тенге"_s << true;
    QTest::newRow("a model cell") << u"model5"_s << u"Жесткий диск, модель"_s << false;
    // Object names count rows from 0 and spoken names from 1: category0 is "строка 1", and ue23
    // below is "Строка 24".
    QTest::newRow("a category cell by its row")
        << u"category0"_s << u"Категория, строка 1"_s << false;
    QTest::newRow("a free row by its number") << u"ue23"_s << u"Строка 24, цена в у.е."_s << true;
    QTest::newRow("the тенге total") << u"grandTotalTenge"_s << u"Итого в тенге"_s << true;
    QTest::newRow("the assembled computer's monitor in у.е.")
        << u"monitorUe"_s << u"Компьютер в сборе: Монитор, в у.е."_s << true;
    QTest::newRow("the assembled total in тенге")
        << u"assembledTotalTenge"_s << u"Компьютер в сборе: итого в тенге"_s << true;
    QTest::newRow("the sum for the number of computers")
        << u"quantityTotalUe"_s << u"Общая сумма в у.е."_s << true;
    QTest::newRow("the rate says how it is typed") << u"rate"_s << u"Курс, тенге за у.е."_s << true;
    QTest::newRow("the number of computers says how to change it")
        << u"quantity"_s << u"Число компьютеров"_s << true;
    QTest::newRow("a caption field says it is one")
        << u"customerCaption"_s << u"Надпись «Покупатель»"_s << false;
    QTest::newRow("a picture button by its tool tip")
        << u"clearButton"_s << u"Очистка полей"_s << false;
    QTest::newRow("a report option by what it saves")
        << u"assembledOption"_s << u"Сохранять в отчёте: Компьютер в сборе"_s << false;
}

void TestMainWindowNames::fieldsSayWhatTheyHold() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(bool, described);
    fixture.open();
    QWidget* widget = fixture.widget(control);
    QCOMPARE(Said(widget, QAccessible::Name), name);
    // Only the length is tested, more than 10 characters, so the wording of a description may
    // change without touching this table.
    if (described)
        QVERIFY2(Said(widget, QAccessible::Description).size() > 10, qPrintable(control));
}

// Choosing another drive renames its row's cells.
void TestMainWindowNames::aListRowIsNamedByItsChoice() {
    fixture.open();
    auto* drive = qobject_cast<QComboBox*>(fixture.widget(u"category7"_s));
    QVERIFY(drive);
    drive->setFocus();
    // Down on a closed list moves to the next entry. The check after it makes sure that the choice
    // really changed before the names are compared.
    QTest::keyClick(drive, Qt::Key_Down);
    QCOMPARE(drive->currentText(), u"Привод DVD-ROM"_s);
    // The price and model cells were not touched themselves, so their new names must come from the
    // list's choice.
    QCOMPARE(Said(fixture.widget(u"ue7"_s), QAccessible::Name), u"Привод DVD-ROM, цена в у.е."_s);
    QCOMPARE(Said(fixture.widget(u"model7"_s), QAccessible::Name), u"Привод DVD-ROM, модель"_s);
    // Qt on Linux names a list by its choice and tells its row in the description.
    QCOMPARE(Said(drive, QAccessible::Name), u"Привод DVD-ROM"_s);
    // Compares the beginning only, so the description may go on after the row number. Row 8 is
    // category7, counted from 1.
    QVERIFY(Said(drive, QAccessible::Description).startsWith(u"Категория, строка 8"_s));
}

QTEST_MAIN(TestMainWindowNames)
#include "test_main_window_names.moc"
