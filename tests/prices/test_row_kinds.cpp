/*
 * Checks how a supplier's free-text category name is mapped to a row of the sheet. The data
 * function fills a table with a category and the row expected for it, and Qt Test then runs the
 * test function once for every line of that table. Most lines pin down a plain name in Russian or
 * English. The others hold names with words of two kinds, where one must win, and names that must
 * give no row at all.
 */
#include "row_kinds.h"

#include <QTest>

// Lets QVariant carry the optional, which Qt Test needs to store it in a data column and fetch it
// back.
Q_DECLARE_METATYPE(std::optional<SheetRow>)

class TestRowKinds : public QObject {
    Q_OBJECT

private slots:
    // Suppliers' category names against the sheet's rows.
    void rowOfCategory_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<std::optional<SheetRow>>("row");

        using enum SheetRow;
        // Wraps the enumerator because the streamed type must be exactly the column's type: a bare
        // SheetRow would not fit a column of std::optional<SheetRow>.
        const auto row = [](SheetRow r) { return std::optional(r); };
        QTest::newRow("cases") << QStringLiteral("Корпуса") << row(Case);
        QTest::newRow("power supplies go with the case")
            << QStringLiteral("Блоки питания") << row(Case);
        QTest::newRow("PSU in English") << QStringLiteral("PSU / Power supply") << row(Case);
        QTest::newRow("motherboards") << QStringLiteral("Материнские платы") << row(Motherboard);
        QTest::newRow("mainboard in English") << QStringLiteral("Mainboards") << row(Motherboard);
        QTest::newRow("processors with a brand")
            << QStringLiteral("Процессоры AMD") << row(Processor);
        QTest::newRow("CPU in capitals") << QStringLiteral("CPU Intel") << row(Processor);
        // The name also holds the word for processors, so the cooler must win over Processor.
        QTest::newRow("coolers for processors are coolers")
            << QStringLiteral("Кулеры для процессоров") << row(Cooler);
        QTest::newRow("cooling systems") << QStringLiteral("Системы охлаждения") << row(Cooler);
        QTest::newRow("memory") << QStringLiteral("Оперативная память") << row(Memory);
        QTest::newRow("ОЗУ") << QStringLiteral("ОЗУ") << row(Memory);
        QTest::newRow("DIMM modules") << QStringLiteral("Модули DIMM DDR4") << row(Memory);
        QTest::newRow("hard disks with ё") << QStringLiteral("Жёсткие диски") << row(HardDisk);
        QTest::newRow("SSD") << QStringLiteral("SSD накопители") << row(HardDisk);
        QTest::newRow("HDD") << QStringLiteral("HDD 3.5\"") << row(HardDisk);
        QTest::newRow("card readers go with the floppy drive")
            << QStringLiteral("Картридеры") << row(FloppyDrive);
        QTest::newRow("optical drives")
            << QStringLiteral("Оптические приводы") << row(OpticalDrive);
        QTest::newRow("DVD-RW") << QStringLiteral("DVD-RW") << row(OpticalDrive);
        QTest::newRow("video cards") << QStringLiteral("Видеокарты") << row(VideoCard);
        // The word for cards occurs in sound and network cards too, so the word before it has to
        // decide even when written apart.
        QTest::newRow("video cards in two words")
            << QStringLiteral("Видео карты") << row(VideoCard);
        QTest::newRow("GPU") << QStringLiteral("GPU NVIDIA") << row(VideoCard);
        QTest::newRow("sound cards") << QStringLiteral("Звуковые карты") << row(SoundCard);
        QTest::newRow("speakers") << QStringLiteral("Акустические системы") << row(Speakers);
        QTest::newRow("mice") << QStringLiteral("Мыши") << row(Mouse);
        QTest::newRow("keyboards") << QStringLiteral("Клавиатуры") << row(Keyboard);
        // The word for mouse is in this name as well, so the pad has to be recognised ahead of it.
        QTest::newRow("mouse pads are not mice")
            << QStringLiteral("Коврики для мыши") << row(MousePad);
        QTest::newRow("mouse pad in English is not a mouse")
            << QStringLiteral("Mouse pad") << row(MousePad);
        QTest::newRow("routers take the modem's row")
            << QStringLiteral("Роутеры Wi-Fi") << row(Modem);
        QTest::newRow("network cards") << QStringLiteral("Сетевые карты") << row(NetworkCard);
        // Shares its first word with the network cards above; the second word makes the
        // difference.
        QTest::newRow("surge protectors are not network cards")
            << QStringLiteral("Сетевые фильтры") << row(SurgeProtector);
        // Both words of the power supply name are here, with one more between them that changes
        // the kind.
        QTest::newRow("uninterruptible power is not a power supply")
            << QStringLiteral("Блоки бесперебойного питания") << row(Ups);
        QTest::newRow("UPS") << QStringLiteral("ИБП") << row(Ups);
        QTest::newRow("monitors") << QStringLiteral("Мониторы") << row(Monitor);
        QTest::newRow("printers") << QStringLiteral("Лазерные принтеры") << row(Printer);
        QTest::newRow("all-in-one printers") << QStringLiteral("МФУ") << row(Printer);
        QTest::newRow("cables") << QStringLiteral("Кабели USB") << row(PrinterCable);
        QTest::newRow("scanners") << QStringLiteral("Сканеры") << row(Scanner);
        // USB also stands in the cable name above, yet here the word for mouse must decide.
        QTest::newRow("a model name names its kind")
            << QStringLiteral("Мышь Logitech M90 USB") << row(Mouse);

        // An empty optional is the expected answer for a name that fits no row, not a default row.
        QTest::newRow("no kind") << QStringLiteral("Программное обеспечение")
                                 << std::optional<SheetRow>();
        QTest::newRow("empty") << QString() << std::optional<SheetRow>();
        // The word for processor sits here after a prefix, in the middle of a longer word.
        // Matching any substring would wrongly give Processor.
        QTest::newRow("a word only inside another word is no kind")
            << QStringLiteral("Микропроцессорные часы") << std::optional<SheetRow>();
    }

    void rowOfCategory() {
        // Columns are fetched by name, so the variable's name and type must agree with those given
        // to addColumn.
        QFETCH(QString, category);
        QFETCH(std::optional<SheetRow>, row);

        // Comparing whole optionals covers both outcomes: a row found where none is expected
        // fails, and so does the reverse.
        QCOMPARE(RowOfCategory(category), row);
    }
};

// Supplies main() with a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestRowKinds)
#include "test_row_kinds.moc"
