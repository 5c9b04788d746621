/*
 * Checks how a SheetField finds its text, both for reading and for writing. The data-driven test
 * reads fields of FilledSheet through TextOf. The other test walks the list from EveryField,
 * writes a Label through each pointer StoredText gives, then reads the fields back once the
 * writing is done. IsKept is the test's own record of which kinds have a string to write to, so it
 * has to agree with StoredText.
 */
#include "sheet_field.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(SheetField)

namespace {

// A sheet whose texts say where they stand.
PriceSheet FilledSheet() {
    // The texts set below all differ, so a lookup that lands in the wrong row, currency or total
    // returns a visibly wrong string.
    PriceSheet sheet = StartSheet();
    sheet.header = {u"Иванов"_s, u"25.01.2004"_s, u"152.5"_s};
    sheet.grandTotal = {u"total ue"_s, u"total tenge"_s};
    sheet.rows[4] = {u"Память"_s, u"DDR 512"_s, {u"row 4 ue"_s, u"row 4 tenge"_s}, Currency::Ue};
    sheet.rows[23].price = {u"row 23 ue"_s, u"row 23 tenge"_s};
    sheet.assembled[SummaryItem::Monitor] = {u"monitor ue"_s, u"monitor tenge"_s};
    sheet.assembled.total = {u"assembled ue"_s, u"assembled tenge"_s};
    sheet.quantity = 7;
    sheet.quantityTotal = {u"quantity ue"_s, u"quantity tenge"_s};
    return sheet;
}

QList<SheetField> EveryField() {
    QList<SheetField> fields;
    // The casts rely on the kinds being numbered from 0 without gaps, and on each index running
    // from 0 to its kind's count less one.
    for (int kind = 0; kind < FieldKindCount; ++kind) {
        for (int index = 0; index < FieldCountOf(FieldKind(kind)); ++index)
            fields.append({FieldKind(kind), index});
    }
    return fields;
}

QString Label(SheetField field) {
    return u"kind %1 index %2"_s.arg(int(field.kind)).arg(field.index);
}

bool IsKept(FieldKind kind) {
    using enum FieldKind;
    // These kinds have no QString in the sheet to point at: the captions are fixed and the
    // quantity is a number. StoredText must return null for them.
    for (const FieldKind unkept : {CustomerCaption, DateCaption, RateCaption, TotalCaption,
                                   SummaryCaption, AssembledTotalCaption, Quantity}) {
        if (kind == unkept)
            return false;
    }
    return true;
}

} // namespace

class TestSheetField : public QObject {
    Q_OBJECT

private slots:
    void textOf_data() {
        using enum FieldKind;
        QTest::addColumn<SheetField>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("the customer") << SheetField(Customer) << u"Иванов"_s;
        QTest::newRow("the rate") << SheetField(Rate) << u"152.5"_s;
        QTest::newRow("the rate's caption") << SheetField(RateCaption) << u"Курс"_s;
        QTest::newRow("the grand total in тенге") << SheetField(TotalTenge) << u"total tenge"_s;
        QTest::newRow("a row's category") << SheetField(Category, 4) << u"Память"_s;
        QTest::newRow("a row's model") << SheetField(Model, 4) << u"DDR 512"_s;
        QTest::newRow("a row's price in у.е.") << SheetField(PriceUe, 4) << u"row 4 ue"_s;
        QTest::newRow("a cell is the field of its column and row")
            << SheetField(SheetCell{Column::Tenge, 23}) << u"row 23 tenge"_s;
        QTest::newRow("an item's figure by its item")
            << SheetField(SummaryTenge, int(SummaryItem::Monitor)) << u"monitor tenge"_s;
        QTest::newRow("an item's caption") << SheetField(SummaryCaption, 3) << u"Сканер"_s;
        QTest::newRow("the assembled total's caption")
            << SheetField(AssembledTotalCaption) << u"ИТОГО"_s;
        QTest::newRow("the assembled total in у.е.")
            << SheetField(AssembledTotalUe) << u"assembled ue"_s;
        QTest::newRow("the number of computers") << SheetField(Quantity) << u"7"_s;
        QTest::newRow("their total in тенге")
            << SheetField(QuantityTotalTenge) << u"quantity tenge"_s;
    }
    void textOf() {
        QFETCH(SheetField, field);
        QFETCH(QString, text);
        QCOMPARE(TextOf(FilledSheet(), field), text);
    }

    // Each kept text is a place of its own: a text written to one field is
    // read back from it and from no other.
    void everyKeptTextIsItsOwn() {
        const PriceSheet start = StartSheet();
        PriceSheet sheet = start;
        for (const SheetField field : EveryField()) {
            QString* kept = StoredText(sheet, field);
            QCOMPARE(kept != nullptr, IsKept(field.kind));
            if (kept)
                *kept = Label(field);
        }
        // Reading waits until the last write is done. If two fields shared a string, the later
        // label would have replaced the earlier one, and the earlier field would fail here.
        for (const SheetField field : EveryField()) {
            // Fields without a string must still read as on the untouched start sheet, so the
            // writes may not leak into captions or quantity.
            const QString expected = IsKept(field.kind) ? Label(field) : TextOf(start, field);
            QCOMPARE(TextOf(sheet, field), expected);
            // Compares addresses, not texts: the const and non-const overloads must lead to the
            // same string, or both to null.
            QCOMPARE(StoredText(std::as_const(sheet), field), StoredText(sheet, field));
        }
    }
};

QTEST_GUILESS_MAIN(TestSheetField)
#include "test_sheet_field.moc"
