/*
 * Opens the main window and asks Qt's accessibility interfaces what a screen reader would get:
 * names, descriptions, states, the place of each character and the order of reading. Said fetches
 * one spoken text of a widget, and Controls gathers the widgets that the test for unique names
 * goes through; the other tests find theirs by object name. Slots ending in _data fill the rows
 * that the slot of the same name fetches by column name, so names and types of columns must agree
 * on both sides. Each test opens its own window through the one shared fixture.
 */
#include "title_animation.h"
#include "window_answers.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A widget without an accessibility interface gives an empty string, so a comparison with an
// expected name fails cleanly instead of following a null pointer.
QString Said(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
    return spoken ? spoken->text(text) : QString();
}

// What a screen reader meets in the window: every field, list, button, check
// box, slider and status panel.
QList<QWidget*> Controls(const QWidget& window) {
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if the window did, so a widget hidden on
        // purpose is left out even when the window itself is not on the screen.
        if (!widget->isVisibleTo(&window))
            continue;
        // A label counts only as a direct child of the status bar. For any other label the
        // conditional hands nullptr to qobject_cast, which gives null, so plain captions made of
        // labels stay out of the list.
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
    // Qt Test finds these three slots by name: initTestCase runs once before the first test, init
    // and cleanup run around each test and, in a test with data, around each of its rows.
    void initTestCase() { fixture.initTestCase(); }
    void init() { fixture.init(); }
    void cleanup() { fixture.cleanup(); }

    void everyControlHasANameOfItsOwn();
    void fieldsSayWhatTheyHold_data();
    void fieldsSayWhatTheyHold();
    void aListRowIsNamedByItsChoice();
    void theWindowIsNamedByItsCaptionAsItStands();
    void fieldsTellWhetherTheOperatorChangesThem_data();
    void fieldsTellWhetherTheOperatorChangesThem();
    void aFieldReadsItsTextWhereItStands_data();
    void aFieldReadsItsTextWhereItStands();
    void theSheetIsReadInItsTabOrder();

private:
    WindowFixture fixture;
};

// No two controls share a name, and no field borrows its frame's caption.
void TestMainWindowNames::everyControlHasANameOfItsOwn() {
    MainWindow& window = fixture.open();
    // The titles of all group boxes, gathered first: a control that answers with one of them tells
    // the listener its group and not which control it is, so that counts as a fault just as an
    // empty name does.
    QStringList frames;
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>())
        frames << frame->title();
    QHash<QString, QString> named; // name -> the control's object name
    // Faults are gathered and reported together at the end, so that one run names every control to
    // be mended.
    QStringList faults;
    const QList<QWidget*> controls = Controls(window);
    // Guards the loop below, which would pass without checking anything if the search found no
    // controls.
    QVERIFY(controls.size() > 100);
    for (QWidget* control : controls) {
        const QString name = Said(control, QAccessible::Name);
        if (name.isEmpty() || frames.contains(name))
            faults << control->objectName() + u" is called «"_s + name + u'»';
        else if (named.contains(name))
            faults << control->objectName() + u" and "_s + named[name] + u" are both «"_s + name +
                          u'»';
        // Inserted even for a name already met, which replaces the earlier owner: of three
        // controls with one name, the second is reported against the first and the third against
        // the second.
        named.insert(name, control->objectName());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_s)));
}

void TestMainWindowNames::fieldsSayWhatTheyHold_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // True asks for a description as well; false leaves the description unchecked and does not
    // demand an empty one.
    QTest::addColumn<bool>("described");

    QTest::newRow("a price cell names its row and currency")
        << u"ue2"_s << u"Процессор, цена в у.е."_s << true;
    QTest::newRow("the тенге cell of the monitor")
        << u"tenge18"_s << u"Монитор, цена в тенге"_s << true;
    QTest::newRow("a model cell") << u"model5"_s << u"Жесткий диск, модель"_s << false;
    // Object names count rows from 0, spoken names from 1: category0 is «строка 1», and ue23 below
    // is «Строка 24».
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
    // Only the length is checked, so the wording of a description may change without touching this
    // test, while an empty or token one still fails.
    if (described)
        QVERIFY2(Said(widget, QAccessible::Description).size() > 10, qPrintable(control));
}

// Choosing another drive renames its row's cells.
void TestMainWindowNames::aListRowIsNamedByItsChoice() {
    fixture.open();
    auto* drive = qobject_cast<QComboBox*>(fixture.widget(u"category7"_s));
    QVERIFY(drive);
    drive->setFocus();
    // Steps the list to its next entry by key, as an operator would. The comparison that follows
    // pins down which entry that is, because the names checked after it are built from it.
    QTest::keyClick(drive, Qt::Key_Down);
    QCOMPARE(drive->currentText(), u"Привод DVD-ROM"_s);
    QCOMPARE(Said(fixture.widget(u"ue7"_s), QAccessible::Name), u"Привод DVD-ROM, цена в у.е."_s);
    QCOMPARE(Said(fixture.widget(u"model7"_s), QAccessible::Name), u"Привод DVD-ROM, модель"_s);
    // Qt on Linux names a list by its choice and tells its row in the description.
    QCOMPARE(Said(drive, QAccessible::Name), u"Привод DVD-ROM"_s);
    // The index 7 in the object name is row 8 for the listener. Only the start is compared, so the
    // description may go on after it.
    QVERIFY(Said(drive, QAccessible::Description).startsWith(u"Категория, строка 8"_s));
}

// The caption turns every 400 ms; a screen reader hears it whole, as it
// stands, and anew only when the configuration's name changes.
void TestMainWindowNames::theWindowIsNamedByItsCaptionAsItStands() {
    MainWindow& window = fixture.open();
    auto* animation = window.findChild<TitleAnimation*>();
    QVERIFY(animation);
    // Turns the caption by hand instead of waiting for the timer, and checks that it did change;
    // without that, an unchanged name afterwards would prove nothing. A QVERIFY that fails here
    // leaves only the lambda, but Qt Test still records the failure.
    const auto turnCaption = [&] {
        const QString before = window.windowTitle();
        animation->tick();
        animation->tick();
        QVERIFY(window.windowTitle() != before);
    };
    QCOMPARE(Said(&window, QAccessible::Name), u"Zelvan 2.00"_s);
    turnCaption();
    QCOMPARE(Said(&window, QAccessible::Name), u"Zelvan 2.00"_s);

    // The answer has to be registered before the menu item is triggered: the name is compared as
    // soon as trigger() returns, and by then the file must have been chosen.
    fixture.watchdog().expect(Choose(QDir(fixture.folder()).filePath(u"romashka"_s)));
    fixture.menuItem(u"Сохранить расчёт как..."_s)->trigger();
    QCOMPARE(Said(&window, QAccessible::Name), u"Zelvan 2.00 — romashka"_s);
    turnCaption();
    QCOMPARE(Said(&window, QAccessible::Name), u"Zelvan 2.00 — romashka"_s);
    // An edit after saving adds the asterisk to the spoken name, so the listener learns of unsaved
    // changes too.
    Type(fixture.field(u"model3"_s), u"Titan"_s);
    QCOMPARE(Said(&window, QAccessible::Name), u"Zelvan 2.00 — romashka*"_s);
}

void TestMainWindowNames::fieldsTellWhetherTheOperatorChangesThem_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("editable");

    QTest::newRow("a price cell in у.е., typed by keys") << u"ue2"_s << true;
    QTest::newRow("a price cell in тенге") << u"tenge18"_s << true;
    QTest::newRow("the number of computers, stepped by keys") << u"quantity"_s << true;
    QTest::newRow("the customer") << u"customer"_s << true;
    QTest::newRow("a model cell") << u"model5"_s << true;
    // Cells of one kind fall on both sides: category22 is editable and category0 is not, so the
    // state cannot be judged from the start of the object name.
    QTest::newRow("a free category") << u"category22"_s << true;
    QTest::newRow("a fixed category") << u"category0"_s << false;
    QTest::newRow("a caption") << u"customerCaption"_s << false;
    QTest::newRow("the assembled computer's caption") << u"assembledTotalCaption"_s << false;
    QTest::newRow("the grand total") << u"grandTotalTenge"_s << false;
    QTest::newRow("the assembled computer's monitor") << u"monitorUe"_s << false;
    QTest::newRow("the sum for the number of computers") << u"quantityTotalUe"_s << false;
}

// Editable or read-only, never both: Qt tells a read-only line edit as both.
void TestMainWindowNames::fieldsTellWhetherTheOperatorChangesThem() {
    QFETCH(QString, control);
    QFETCH(bool, editable);
    fixture.open();
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(fixture.widget(control));
    QVERIFY(field);
    // The role is the same for both kinds of field; only the states below tell them apart.
    QCOMPARE(field->role(), QAccessible::EditableText);
    // The states are bit-fields; the casts give QCOMPARE two operands of the same type. Both flags
    // are compared because a field that claims to be editable and read-only at once would pass a
    // check of one alone.
    QCOMPARE(bool(field->state().editable), editable);
    QCOMPARE(bool(field->state().readOnly), !editable);
    // Read-only fields need the text interface as well, or a screen reader could not go through
    // them by character.
    QVERIFY(field->textInterface());
}

void TestMainWindowNames::aFieldReadsItsTextWhereItStands_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");

    QTest::newRow("a price cell, its text at the left") << u"ue2"_s << u"172.5"_s;
    // Follows from the price the test types into ue2: 172.5 at a rate of 150 makes 25875. The
    // leading space belongs to the text and is counted as a character.
    QTest::newRow("the grand total, at the right") << u"grandTotalTenge"_s << u" 25875"_s;
    QTest::newRow("a caption") << u"customerCaption"_s << u"Покупатель"_s;
    QTest::newRow("a caption in the middle") << u"rateCaption"_s << u"Курс"_s;
}

// The text, the caret and where each character stands, as a screen reader
// and a magnifier ask them.
void TestMainWindowNames::aFieldReadsItsTextWhereItStands() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    fixture.open();
    fixture.typePrice(u"ue2"_s, u"172.5"_s);
    QLineEdit* field = fixture.field(control);
    QCOMPARE(field->text(), text);
    QAccessibleTextInterface* read = QAccessible::queryAccessibleInterface(field)->textInterface();
    QCOMPARE(read->characterCount(), text.size());
    QCOMPARE(read->text(0, read->characterCount()), text);
    QCOMPARE(read->cursorPosition(), field->cursorPosition());
    // characterRect answers in screen coordinates, so the field's own rectangle is mapped to them
    // before the two are compared.
    const QRect shown(field->mapToGlobal(QPoint(0, 0)), field->size());
    for (int offset = 0; offset < text.size(); ++offset) {
        const QRect character = read->characterRect(offset);
        QVERIFY2(shown.contains(character), qPrintable(QString::number(offset)));
        // The field itself finds the character there: its middle is nearest
        // the place before or after it.
        const int nearest = read->offsetAtPoint(character.center());
        // offsetAtPoint gives a place between characters, and the middle of a character may round
        // to either side: for the character at 3, both 3 and 4 are right.
        QVERIFY2(nearest == offset || nearest == offset + 1,
                 qPrintable(u"%1 at %2"_s.arg(offset).arg(nearest)));
        // Characters adjoin without gap or overlap. QRect::right() is the last pixel inside, so a
        // character at 10 that is 7 wide ends at 16 and the next starts at 17.
        if (offset > 0)
            QCOMPARE(character.left(), read->characterRect(offset - 1).right() + 1);
    }
    // The offset just past the last character has no character and must give a null rectangle.
    QCOMPARE(read->characterRect(text.size()), QRect());

    field->selectAll();
    QCOMPARE(read->selectionCount(), 1);
    // Start from values no selection has, so that a call that leaves them untouched fails the
    // comparisons.
    int start = -1;
    int end = -1;
    read->selection(0, &start, &end);
    QCOMPARE(start, 0);
    // The end is exclusive: with «Курс» selected whole the answer is 0 and 4.
    QCOMPARE(end, text.size());
}

// A screen reader walks the sheet's frame as Tab does, row by row, though a
// focused field is raised above its neighbours.
void TestMainWindowNames::theSheetIsReadInItsTabOrder() {
    fixture.open();
    QWidget* frame = fixture.widget(u"sheetFrame"_s);
    // Focus moves through three fields before anything is read, so that a reading taken from the
    // stacking order would come out shuffled. Each move is confirmed, since a field that refused
    // the focus would not have been raised.
    for (const QString& focused : {u"ue5"_s, u"grandTotalUe"_s, u"customer"_s}) {
        fixture.widget(focused)->setFocus();
        QCOMPARE(QApplication::focusWidget(), fixture.widget(focused));
    }
    QStringList read;
    QAccessibleInterface* sheet = QAccessible::queryAccessibleInterface(frame);
    for (int i = 0; i < sheet->childCount(); ++i) {
        // child and indexOfChild must agree, or a reader that steps from a child to its neighbour
        // would land elsewhere.
        QCOMPARE(sheet->indexOfChild(sheet->child(i)), i);
        read << sheet->child(i)->object()->objectName();
    }
    // No direct child widget of the frame may drop out of the reading, whether Tab reaches it or
    // not.
    QCOMPARE(read.size(), frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
    QCOMPARE(read.mid(0, 2), (QStringList{u"customerCaption"_s, u"customer"_s}));

    // The fields Tab reaches, from the first, each later in the reading.
    QWidget* const first = fixture.widget(u"customer"_s);
    // The lowest index the next field may have in the reading. The search starts there, so a field
    // that was read earlier is not found, gives -1 and fails.
    qsizetype place = 0;
    QWidget* tabbed = first;
    do {
        // The focus chain runs through the whole window, including widgets that Tab passes over,
        // so only the frame's own tab stops are compared.
        if (tabbed->parentWidget() == frame && (tabbed->focusPolicy() & Qt::TabFocus)) {
            const qsizetype found = read.indexOf(tabbed->objectName(), place);
            QVERIFY2(found >= place, qPrintable(tabbed->objectName() + u" is read before "_s +
                                                read.value(place - 1)));
            // For example, customer stands at index 1, so the next field must be found at 2 or
            // later.
            place = found + 1;
        }
        // The chain is a ring: following it leads back to the first field, which ends the loop.
        tabbed = tabbed->nextInFocusChain();
    } while (tabbed != first);
    QCOMPARE(read.last(), u"grandTotalTenge"_s);
}

// The test class is declared in this source file, so the output of moc has to be included after
// it, or its meta-object would be undefined at link time.
QTEST_MAIN(TestMainWindowNames)
#include "test_main_window_names.moc"
