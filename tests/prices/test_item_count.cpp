/*
 * Checks the text for a number of items, where Russian needs one of three forms of the noun,
 * chosen by the number's last digits.
 */
#include "item_count.h"

#include <QTest>

class TestItemCount : public QObject {
    Q_OBJECT

private slots:
    // A last digit of 1 takes "позиция", 2 to 4 take "позиции" and the rest "позиций". Endings
    // from 11 to 14 are the exception and take "позиций": 21 gives "21 позиция", while 11 and 111
    // do not follow it. The larger numbers show that only the ending matters, as 354 goes with 4
    // and 1001 with 1.
    void countsInTheRussianForm_data() {
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<QString>("text");

        for (const auto& [count, text] :
             std::initializer_list<std::pair<qsizetype, const char*>>{{0, "0 позиций"},
                                                                      {1, "1 позиция"},
                                                                      {2, "2 позиции"},
                                                                      {4, "4 позиции"},
                                                                      {5, "5 позиций"},
                                                                      {11, "11 позиций"},
                                                                      {12, "12 позиций"},
                                                                      {14, "14 позиций"},
                                                                      {21, "21 позиция"},
                                                                      {22, "22 позиции"},
                                                                      {111, "111 позиций"},
                                                                      {354, "354 позиции"},
                                                                      {1001, "1001 позиция"}})
            QTest::addRow("%lld", static_cast<long long>(count))
                << count << QString::fromUtf8(text);
    }

    void countsInTheRussianForm() {
        QFETCH(qsizetype, count);
        QFETCH(QString, text);

        QCOMPARE(ItemCountText(count), text);
    }
};

QTEST_GUILESS_MAIN(TestItemCount)
#include "test_item_count.moc"
