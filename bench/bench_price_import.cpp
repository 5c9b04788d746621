// The import of a supplier's list of 100,000 rows into the price store, from
// CSV (aim: under 2 s) and from XLSX (aim: under 5 s): into an empty store,
// and again over the same supplier's list, which is the weekly case. The
// files are made here; the XLSX by libxlsxwriter, as a spreadsheet saves it.
#include "price_fixtures.h"
#include "price_import.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int Rows = 100'000;

const QStringList Header = {QStringLiteral("Код"), QStringLiteral("Наименование"),
                            QStringLiteral("Группа"), QStringLiteral("Цена, у.е."),
                            QStringLiteral("Цена, тг")};

// The %1 in model is replaced by a number that grows with the row, so rows sharing a kind still
// get different names.
struct Kind {
    const char* category;
    const char* model;
};

const Kind Kinds[] = {
    {"Процессоры", "Процессор Intel Core i5-%1F BOX"},
    {"Процессоры", "Процессор AMD Ryzen 5 %1X OEM"},
    {"Видеокарты", "Видеокарта MSI GeForce RTX %1 VENTUS 2X 8G OC"},
    {"Оперативная память", "Память Kingston FURY Beast DDR4-%1 16 ГБ"},
    {"Жёсткие диски", "Жёсткий диск WD Blue %1 ГБ SATA III"},
    {"Накопители SSD", "SSD Samsung 980 PRO M.2 NVMe %1 ГБ"},
    {"Мониторы", "Монитор LG 24MK%1-B 23.8\" IPS"},
    {"Мыши", "Мышь Logitech M%1 USB чёрная"},
    {"Клавиатуры", "Клавиатура A4Tech KR-%1 USB"},
    {"Корпуса", "Корпус Zalman S%1 ATX без БП"},
    {"Блоки питания", "Блок питания Deepcool PF%1 80+"},
    {"Кулеры", "Кулер для процессора ID-Cooling SE-%1"},
};

// Row i of the list: its cells as the header names them.
QStringList RowCells(int i) {
    const Kind& kind = Kinds[i % std::size(Kinds)];
    // Hundredths from 5.00 to 2004.99: row 1 costs 5.37. As 37 and 200000 share no factor, no two
    // of the 100,000 rows have the same price. The largest product, 99,999 × 37, still fits an
    // int.
    const double price = 5 + (i * 37 % 200000) / 100.0;
    // Codes run from A100000 to A199999 without repeats. The first price is text with a decimal
    // comma ("5,00" in row 0); the second is that price times 450 without decimals, its digits
    // grouped as the default locale does it.
    return {QStringLiteral("A%1").arg(100000 + i), QString::fromUtf8(kind.model).arg(1000 + i),
            QString::fromUtf8(kind.category), QString::number(price, 'f', 2).replace(u'.', u','),
            QStringLiteral("%L1").arg(price * 450, 0, 'f', 0)};
}

QByteArray CsvList() {
    // A title and an empty line come before the header, so the import has to find the header on
    // the third line. WriteXlsxList lays its sheet out in the same way.
    QString text =
        QStringLiteral("Прайс-лист ТОО «Альфа» на неделю\n\n") + Header.join(u';') + u'\n';
    for (int i = 0; i < Rows; ++i)
        text += RowCells(i).join(u';') + u'\n';
    return text.toUtf8();
}

bool WriteXlsxList(const QString& path) {
    XlsxFixture book(path);
    book.addSheet(QStringLiteral("Прайс"));
    book.merge(0, 0, 0, 4, QStringLiteral("Прайс-лист ТОО «Альфа» на неделю"));
    // Rows count from 0: the title is row 0, row 1 stays empty, and the data begins at row 3.
    book.row(2, Header);
    for (int i = 0; i < Rows; ++i) {
        const QStringList cells = RowCells(i);
        book.text(3 + i, 0, cells[0]);
        book.text(3 + i, 1, cells[1]);
        book.text(3 + i, 2, cells[2]);
        // A real numeric cell, unlike the comma text in the CSV. The formula repeats the one in
        // RowCells; change both together or the two files will hold different prices.
        book.number(3 + i, 3, 5 + (i * 37 % 200000) / 100.0);
        book.text(3 + i, 4, cells[4]);
    }
    return book.close();
}

// Members are initialised in the order they are declared: the folder must exist before the paths
// are formed, and ready comes last because its initialiser writes to both paths. The files go when
// the folder is destroyed.
struct Files {
    QTemporaryDir folder;
    QString csv = folder.filePath(QStringLiteral("alpha.csv"));
    QString xlsx = folder.filePath(QStringLiteral("alpha.xlsx"));
    bool ready = WriteFileBytes(csv, CsvList()) && WriteXlsxList(xlsx);
};

// Made on the first call and shared by all the import benchmarks, which call this before their
// timed loop, so writing the samples is never measured.
Files& SampleFiles() {
    static Files files;
    return files;
}

// again: over a list of the same supplier already in the store.
void ImportList(benchmark::State& state, bool xlsx, bool again) {
    Files& files = SampleFiles();
    if (!files.ready) {
        state.SkipWithError("the sample files cannot be written");
        return;
    }
    const QString path = xlsx ? files.xlsx : files.csv;
    const QString database = files.folder.filePath(QStringLiteral("prices.sqlite"));
    const ImportRequest request{
        path, QStringLiteral("Альфа"), Currency::Ue, {}, QDateTime::currentDateTime()};
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass starts without a database. The store of the pass before has been closed by
        // then, at the end of the loop body.
        QFile::remove(database);
        auto store = std::make_unique<PriceStore>(database);
        // The first import of the same request only prepares the store and stays outside the
        // timing.
        if (again)
            ImportPriceList(*store, request);
        state.ResumeTiming();
        const auto imported = ImportPriceList(*store, request);
        // The row count is checked too, so that an import that drops rows cannot pass for a fast
        // one.
        if (!std::holds_alternative<ImportReport>(imported) ||
            std::get<ImportReport>(imported).imported != Rows) {
            state.SkipWithError("the import failed");
            break;
        }
        // Closing the store is not counted. The timer has to be running again when the body ends,
        // because the library stops it itself after the last pass.
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

// The captured arguments are xlsx and again. The capture name and the fixed iteration count both
// become part of the benchmark's name, which main looks up in full.
BENCHMARK_CAPTURE(ImportList, csv_into_empty_store, false, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ImportList, csv_over_the_same_list, false, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ImportList, xlsx_into_empty_store, true, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ImportList, xlsx_over_the_same_list, true, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Keeps the time of each run, in milliseconds, for the figures beside the aims.
class AimReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The time is per iteration, in the unit the benchmark was registered with. Runs with an
        // equal name overwrite one another, so the last repetition stays.
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    AimReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::pair<const char*, double> aims[] = {
        {"ImportList/csv_into_empty_store/iterations:3", 2000},
        {"ImportList/csv_over_the_same_list/iterations:3", 2000},
        {"ImportList/xlsx_into_empty_store/iterations:3", 5000},
        {"ImportList/xlsx_over_the_same_list/iterations:3", 5000},
    };
    // The names must match the registered ones exactly, with the "/iterations:3" ending. A
    // benchmark left out by a filter has no entry and prints no line. A missed aim is only visible
    // in the figures: the exit code stays 0.
    for (const auto& [name, aim] : aims) {
        const auto time = reporter.times.find(name);
        if (time != reporter.times.end())
            std::printf("%-48s %8.0f ms (aim: under %.0f ms)\n", name, time->second, aim);
    }
    benchmark::Shutdown();
    return 0;
}
