// One report save into an empty file and into a 100 MB report file. The save
// seeks to the end instead of reading the file through, so the two are to
// cost the same: the ratio is printed at the end and is to stay under 1.2.
#include "report_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr qint64 LargeFileBytes = 100LL << 20;

// Every row filled and every section chosen: the longest report.
PriceSheet FullSheet() {
    PriceSheet sheet = StartSheet();
    for (int row = 0; row < RowCount; ++row) {
        sheet.rows[row].model = QStringLiteral("Модель %1").arg(row);
        sheet.rows[row].price = {QStringLiteral(" 120"), QStringLiteral(" 18000")};
    }
    sheet.reportOptions = {CheckValue::Checked, CheckValue::Checked, CheckValue::Checked};
    return sheet;
}

// Earlier reports up to the given size.
bool FillWithReports(const QString& path, qint64 bytes) {
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block = ComposeReport(FullSheet()).repeated(256);
    for (qint64 written = 0; written < bytes; written += block.size()) {
        if (file.write(block.left(bytes - written)) < 0)
            return false;
    }
    return true;
}

void SaveReportInto(benchmark::State& state, qint64 existingBytes) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.txt"));
    if (!FillWithReports(path, existingBytes)) {
        state.SkipWithError("cannot write the earlier reports");
        return;
    }
    const PriceSheet sheet = FullSheet();
    for (auto _ : state) {
        if (!SaveReport(path, sheet)) {
            state.SkipWithError("the save failed");
            break;
        }
        // Every save is to meet the same file. A file cut to nothing is made
        // anew: ext4 writes out a file truncated to zero at its next close,
        // which no operator's empty file would pay for.
        state.PauseTiming();
        if (existingBytes == 0)
            FillWithReports(path, 0);
        else
            QFile::resize(path, existingBytes);
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(SaveReportInto, empty_file, qint64(0))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SaveReportInto, file_of_100_MB, LargeFileBytes)->Unit(benchmark::kMicrosecond);

// Keeps the time of each run for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto empty = reporter.times.find("SaveReportInto/empty_file");
    const auto large = reporter.times.find("SaveReportInto/file_of_100_MB");
    if (empty != reporter.times.end() && large != reporter.times.end() && empty->second > 0)
        std::printf("100 MB file / empty file: %.2f (to stay under 1.2)\n",
                    large->second / empty->second);
    benchmark::Shutdown();
    return 0;
}
