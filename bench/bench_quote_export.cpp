// The export of one quote of 24 filled rows as CSV and as XLSX, each written
// anew over the last file as the export command writes it, synced to the disk
// before the rename. Each is to take under 20 ms: the figures are printed
// beside that target at the end.
#include "key_entry.h"
#include "quote_csv.h"
#include "quote_xlsx.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr double TargetMs = 20;

PriceSheet FullSheet() {
    PriceSheet sheet = StartSheet();
    sheet.header.customer = QStringLiteral("ТОО «Алтын»");
    sheet.header.date = QStringLiteral("22.12.2026");
    for (int row = 0; row < RowCount; ++row) {
        sheet.rows[row].model = QStringLiteral("Модель %1 с длинным названием").arg(row);
        EnterPrice(sheet, row, Currency::Ue, QStringLiteral("%1.5").arg(100 + row));
    }
    return sheet;
}

// The shop's details with a logo of 400 × 200 pixels.
ShopDetails Shop(const QString& logo) {
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(logo, "png");
    return {QStringLiteral("Компьютерный центр «Веларо»"),
            QStringLiteral("Алматы, пр. Абая, 10"),
            QStringLiteral("+7 727 250 00 00"),
            QStringLiteral("971240001315"),
            QStringLiteral("Гарантия 12 месяцев.\nЦены действуют 3 дня."),
            logo};
}

void ExportCsv(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("расчёт.csv"));
    const PriceSheet sheet = FullSheet();
    for (auto _ : state) {
        if (!WriteQuoteCsv(path, sheet)) {
            state.SkipWithError("the export failed");
            break;
        }
    }
}

void ExportXlsx(benchmark::State& state, bool withShop) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("расчёт.xlsx"));
    const PriceSheet sheet = FullSheet();
    const ShopDetails shop =
        withShop ? Shop(folder.filePath(QStringLiteral("logo.png"))) : ShopDetails();
    for (auto _ : state) {
        if (!WriteQuoteXlsx(path, sheet, shop)) {
            state.SkipWithError("the export failed");
            break;
        }
    }
}

BENCHMARK(ExportCsv)->Name("csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExportXlsx, without_shop, false)->Name("xlsx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExportXlsx, with_shop_and_logo, true)
    ->Name("xlsx_with_shop_and_logo")
    ->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time for the lines against the target: the median
// where --benchmark_repetitions asks for several runs.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                milliseconds[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> milliseconds;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, ms] : reporter.milliseconds)
        std::printf("%-24s %7.2f ms (target: under %.0f ms)\n", name.c_str(), ms, TargetMs);
    benchmark::Shutdown();
    return 0;
}
