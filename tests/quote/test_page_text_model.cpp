/*
 * Checks that the page's texts start as a filled sheet shows them, that edits group into undo
 * steps, and that undo and redo are announced. Each test builds a fresh model from FilledSheet and
 * reads fields back by kind and index. The edit test copies the texts first, replays a list of
 * edits, compares, then undoes until the stack is empty and compares with the copy.
 */
#include "page_text_model.h"
#include "quote_sheets.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using enum FieldKind;

// One edit as the print sheet makes it: a field, its row or item, a text.
struct Edit {
    FieldKind text;
    // The sheet's row for a model or a price, and 0 for a field the page has once, such as the
    // customer.
    int index;
    QString value;
};

} // namespace

// Stands outside the unnamed namespace, since the macro specialises a Qt template at global scope.
Q_DECLARE_METATYPE(std::vector<Edit>)

class TestPageTextModel : public QObject {
    Q_OBJECT

private slots:
    // Every field starts as the sheet shows it, captions and totals included.
    void startsAsTheSheetShowsIt_data() {
        QTest::addColumn<FieldKind>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the customer") << Customer << 0 << u"ТОО «Алтын»"_s;
        QTest::newRow("a caption") << CustomerCaption << 0 << Caption::Customer;
        QTest::newRow("a row's model") << Model << 1 << u"ASUS P5Q"_s;
        QTest::newRow("a row's price in тенге") << PriceTenge << 1 << u" 18075"_s;
        QTest::newRow("a summary caption") << FieldKind::SummaryCaption << 1 << u"Монитор"_s;
        QTest::newRow("the number of computers") << Quantity << 0 << u"3"_s;
    }
    void startsAsTheSheetShowsIt() {
        QFETCH(FieldKind, text);
        QFETCH(int, index);
        QFETCH(QString, shown);
        const PageTextModel model(FilledSheet());
        QCOMPARE(model.texts().text(text, index), shown);
    }

    // Typing on in one field is one step; another field starts the next. An
    // edit never converts or totals: a price keeps its twin and the total.
    void editsAreStepsThatUndo_data() {
        // An edit joins only the step on top of the stack, and only for the same field and index:
        // Model 1, Model 2, Model 1 make three steps, not two.
        QTest::addColumn<std::vector<Edit>>("edits");
        QTest::addColumn<int>("steps");
        QTest::newRow("typing on in one field")
            << std::vector<Edit>{{Customer, 0, u"И"_s}, {Customer, 0, u"ИП"_s}} << 1;
        QTest::newRow("two fields")
            << std::vector<Edit>{{PriceUe, 1, u"1"_s}, {TotalCaption, 0, u"ВСЕГО"_s}} << 2;
        QTest::newRow("back to a field after another")
            << std::vector<Edit>{{Model, 1, u"A"_s}, {Model, 2, u"B"_s}, {Model, 1, u"AC"_s}} << 3;
        QTest::newRow("the same text again is no step")
            << std::vector<Edit>{{Customer, 0, u"ТОО «Алтын»"_s}} << 0;
    }
    void editsAreStepsThatUndo() {
        QFETCH(std::vector<Edit>, edits);
        QFETCH(int, steps);
        PageTextModel model(FilledSheet());
        const PageTexts before = model.texts();
        for (const Edit& edit : edits)
            model.edit(edit.text, edit.index, edit.value);
        QCOMPARE(model.undoStack().count(), steps);
        // back() needs a list that is not empty, so a new row must hold at least one edit.
        const Edit& last = edits.back();
        QCOMPARE(model.texts().text(last.text, last.index), last.value);
        // Typing 1 into PriceUe of row 1 would make 150 тенге at the rate of 150 if it converted;
        // the twin must still read 18075.
        QCOMPARE(model.texts().text(PriceTenge, 1), before.text(PriceTenge, 1));
        QCOMPARE(model.texts().text(TotalUe), before.text(TotalUe));
        while (model.undoStack().canUndo())
            model.undoStack().undo();
        for (const Edit& edit : edits)
            QCOMPARE(model.texts().text(edit.text, edit.index), before.text(edit.text, edit.index));
    }

    // The print sheet's fields follow the model through its signal.
    void undoAndRedoTellWhatChanged() {
        PageTextModel model(FilledSheet());
        QSignalSpy changed(&model, &PageTextModel::textChanged);
        model.edit(Rate, 0, u"505"_s);
        model.undoStack().undo();
        model.undoStack().redo();
        // The edit, the undo and the redo give one signal each, in that order, so at(1) is the
        // undo and carries the sheet's own rate, 150.
        QCOMPARE(changed.count(), 3);
        const QList<QVariant> undone = changed.at(1);
        QCOMPARE(undone.at(0).value<FieldKind>(), Rate);
        QCOMPARE(undone.at(1).toInt(), 0);
        QCOMPARE(undone.at(2).toString(), u"150"_s);
        QCOMPARE(changed.at(2).at(2).toString(), u"505"_s);
    }
};

QTEST_GUILESS_MAIN(TestPageTextModel)
#include "test_page_text_model.moc"
