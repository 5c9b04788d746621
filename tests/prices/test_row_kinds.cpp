/*
 * Checks RowOfCategory, which maps a supplier's category name, or a model name, to the number of
 * the sheet row for that kind of part, or to an empty optional when no kind fits. The table covers
 * each row from 0 to 21 in Russian and partly in English. Its most telling entries hold words of
 * two kinds at once and fix which of them wins, so a new word for one kind should be tried against
 * the whole table.
 */
#include "row_kinds.h"

#include <QTest>

// Registers the optional with Qt's meta-type system, which test data columns need.
Q_DECLARE_METATYPE(std::optional<int>)

class TestRowKinds : public QObject {
    Q_OBJECT

private slots:
    // Suppliers' category names against the sheet's rows (0 "Кейс" ... 21 "Сканер").
    void rowOfCategory_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<std::optional<int>>("row");

        // Wraps the number as the column's exact type, since a bare int would not be accepted for
        // an optional<int> column.
        const auto row = [](int r) { return std::optional<int>(r); };
        QTest::newRow("cases") << QStringLiteral("Корпуса") << row(0);
        QTest::newRow("power supplies go with the case")
            << QStringLiteral("Блоки питания") << row(0);
        QTest::newRow("PSU in English") << QStringLiteral("PSU / Power supply") << row(0);
        QTest::newRow("motherboards") << QStringLiteral("Материнские платы") << row(1);
        QTest::newRow("mainboard in English") << QStringLiteral("Mainboards") << row(1);
        QTest::newRow("processors with a brand") << QStringLiteral("Процессоры AMD") << row(2);
        QTest::newRow("CPU in capitals") << QStringLiteral("CPU Intel") << row(2);
        // The name also contains the word for processors, which alone means row 2, so the cooler
        // has to win over it.
        QTest::newRow("coolers for processors are coolers")
            << QStringLiteral("Кулеры для процессоров") << row(3);
        // "Системы" also occurs in the speakers' "Акустические системы" of row 10, so only the
        // other word can decide.
        QTest::newRow("cooling systems") << QStringLiteral("Системы охлаждения") << row(3);
        QTest::newRow("memory") << QStringLiteral("Оперативная память") << row(4);
        QTest::newRow("ОЗУ") << QStringLiteral("ОЗУ") << row(4);
        QTest::newRow("DIMM modules") << QStringLiteral("Модули DIMM DDR4") << row(4);
        QTest::newRow("hard disks with ё") << QStringLiteral("Жёсткие диски") << row(5);
        QTest::newRow("SSD") << QStringLiteral("SSD накопители") << row(5);
        QTest::newRow("HDD") << QStringLiteral("HDD 3.5\"") << row(5);
        QTest::newRow("card readers go with the floppy drive")
            << QStringLiteral("Картридеры") << row(6);
        QTest::newRow("optical drives") << QStringLiteral("Оптические приводы") << row(7);
        QTest::newRow("DVD-RW") << QStringLiteral("DVD-RW") << row(7);
        // "Карты" is shared with sound cards, row 9, and network cards, row 15, so it says nothing
        // by itself.
        QTest::newRow("video cards") << QStringLiteral("Видеокарты") << row(8);
        QTest::newRow("video cards in two words") << QStringLiteral("Видео карты") << row(8);
        QTest::newRow("GPU") << QStringLiteral("GPU NVIDIA") << row(8);
        QTest::newRow("sound cards") << QStringLiteral("Звуковые карты") << row(9);
        QTest::newRow("speakers") << QStringLiteral("Акустические системы") << row(10);
        QTest::newRow("mice") << QStringLiteral("Мыши") << row(11);
        QTest::newRow("keyboards") << QStringLiteral("Клавиатуры") << row(12);
        // The word for mice is in the name too, but the pad decides: row 13 and not 11.
        QTest::newRow("mouse pads are not mice") << QStringLiteral("Коврики для мыши") << row(13);
        QTest::newRow("mouse pad in English is not a mouse")
            << QStringLiteral("Mouse pad") << row(13);
        QTest::newRow("routers take the modem's row") << QStringLiteral("Роутеры Wi-Fi") << row(14);
        QTest::newRow("network cards") << QStringLiteral("Сетевые карты") << row(15);
        // Shares "сетевые" with the network cards of row 15; the word for filters has to lead to
        // row 16.
        QTest::newRow("surge protectors are not network cards")
            << QStringLiteral("Сетевые фильтры") << row(16);
        // Has both words of "Блоки питания", row 0, with one more between them, and that one must
        // take it to row 17.
        QTest::newRow("uninterruptible power is not a power supply")
            << QStringLiteral("Блоки бесперебойного питания") << row(17);
        QTest::newRow("UPS") << QStringLiteral("ИБП") << row(17);
        QTest::newRow("monitors") << QStringLiteral("Мониторы") << row(18);
        QTest::newRow("printers") << QStringLiteral("Лазерные принтеры") << row(19);
        QTest::newRow("all-in-one printers") << QStringLiteral("МФУ") << row(19);
        QTest::newRow("cables") << QStringLiteral("Кабели USB") << row(20);
        QTest::newRow("scanners") << QStringLiteral("Сканеры") << row(21);
        // The price search depends on this for lists without categories, where the model is all
        // there is to go by.
        QTest::newRow("a model name names its kind")
            << QStringLiteral("Мышь Logitech M90 USB") << row(11);

        // An empty optional is not the same as row 0, which is a real row, so callers have to
        // check for a value before using the number.
        QTest::newRow("no kind") << QStringLiteral("Программное обеспечение")
                                 << std::optional<int>();
        QTest::newRow("empty") << QString() << std::optional<int>();
        // "Процессор" stands in the middle of the first word here. Matching anywhere in the text
        // would give row 2, so a kind's word must start where a word starts.
        QTest::newRow("a word only inside another word is no kind")
            << QStringLiteral("Микропроцессорные часы") << std::optional<int>();
    }

    void rowOfCategory() {
        QFETCH(QString, category);
        QFETCH(std::optional<int>, row);

        QCOMPARE(RowOfCategory(category), row);
    }
};

QTEST_GUILESS_MAIN(TestRowKinds)
#include "test_row_kinds.moc"
