// Reading back a 100 MB report file: the list of its reports (target: under
// 1 s) and one chosen report read and parsed (target: under 50 ms), for the
// file as the program writes it and as an editor converts it to UTF-8.
#include "report_reader.h"
#include "report_text.h"
#include "totals.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// 104,857,600 bytes.
constexpr qint64 FileBytes = 100LL << 20;

// Every row filled and every section chosen; the customer changes from
// report to report.
PriceSheet ReportSheet(int number) {
    PriceSheet sheet = StartSheet();
    sheet.header = {QStringLiteral("ТОО «Покупатель %1»").arg(number), QStringLiteral("25.01.2004"),
                    QStringLiteral("150")};
    for (int row = 0; row < RowCount; ++row) {
        // The remainder keeps the first number to at most three digits, so the length of a model
        // stops growing with the number of reports.
        sheet.rows[row].model = QStringLiteral("Модель %1-%2").arg(number % 1000).arg(row);
        // Prices are text with a leading space; the second is the first times 150, the same figure
        // as in the header: row 0 holds " 10" and " 1500".
        sheet.rows[row].price = {QStringLiteral(" %1").arg(row + 10),
                                 QStringLiteral(" %1").arg((row + 10) * 150)};
    }
    // Runs from 1 to 99 and starts over: report 98 has 99, report 99 has 1.
    sheet.quantity = 1 + number % 99;
    sheet.reportOptions = {CheckValue::Checked, CheckValue::Checked, CheckValue::Checked};
    // Called last, once the rows and the quantity it may draw on are in place.
    ComputeTotals(sheet);
    return sheet;
}

// Cyrillic letters take one byte in windows-1251 and two in UTF-8. Both files are filled to the
// same size, so the UTF-8 one holds fewer reports.
QByteArray InUtf8(const QByteArray& windows1251) {
    QStringDecoder decoder("windows-1251");
    return QString(decoder.decode(windows1251)).toUtf8();
}

// Reports appended one after another up to the size, written a megabyte at a
// time.
bool WriteReportFile(const QString& path, bool utf8) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    // The bytes written and those still in the block count together. The check comes before each
    // report, so the file ends with a whole report and passes the size by less than one.
    for (int number = 0; file.pos() + block.size() < FileBytes; ++number) {
        const QByteArray report = ComposeReport(ReportSheet(number));
        block += utf8 ? InUtf8(report) : report;
        if (block.size() >= (1 << 20)) {
            if (file.write(block) != block.size())
                return false;
            block.clear();
        }
    }
    // The rest that never reached a megabyte. A short write counts as failure here as well.
    return file.write(block) == block.size();
}

struct ReportFile {
    QString path;
    bool ok = false;
};

// Each encoding's file is written at its first request and reused by both benchmarks. The path is
// set before writing, so a failed attempt is remembered through ok and not repeated. The reference
// stays valid because a map does not move its entries when another is added.
const ReportFile& FileOf(bool utf8) {
    static QTemporaryDir folder;
    static std::map<bool, ReportFile> files;
    ReportFile& file = files[utf8];
    if (file.path.isEmpty()) {
        file.path = folder.filePath(utf8 ? QStringLiteral("utf8.txt") : QStringLiteral("1251.txt"));
        file.ok = folder.isValid() && WriteReportFile(file.path, utf8);
    }
    return file;
}

void ListReports(benchmark::State& state, bool utf8) {
    const ReportFile& file = FileOf(utf8);
    if (!file.ok) {
        state.SkipWithError("cannot write the report file");
        return;
    }
    std::size_t count = 0;
    for (auto _ : state) {
        const auto index = IndexReportFile(file.path);
        // A null pointer here means the result holds the other alternative, not a list.
        const auto* entries = std::get_if<std::vector<ReportEntry>>(&index);
        if (!entries) {
            state.SkipWithError("the file was not listed");
            return;
        }
        count = entries->size();
    }
    // Shown beside the time, so the number of reports behind each figure can be seen.
    state.counters["reports"] = double(count);
}

// The report in the middle of the file, found once.
void ReadOneReport(benchmark::State& state, bool utf8) {
    const ReportFile& file = FileOf(utf8);
    // Listing the file happens before the loop and is not timed. The index must live as long as
    // the loop, because the chosen entry is a reference into it.
    const auto index = IndexReportFile(file.path);
    const auto* entries = std::get_if<std::vector<ReportEntry>>(&index);
    if (!file.ok || !entries) {
        state.SkipWithError("the file was not listed");
        return;
    }
    const ReportEntry& chosen = (*entries)[entries->size() / 2];
    for (auto _ : state) {
        const auto read = ReadReportFromFile(file.path, chosen);
        const auto* report = std::get_if<ReadReport>(&read);
        // A report read with problems stops the benchmark, so that a partial parse is not timed as
        // a full one.
        if (!report || !report->problems.empty()) {
            state.SkipWithError("the report was not read whole");
            return;
        }
        benchmark::DoNotOptimize(report->rows);
    }
}

// The capture names become the part after the slash, as in "ListReports/windows_1251". Main builds
// the same names, so a change here, or a fixed iteration count that lengthens the name, has to be
// made there too.
BENCHMARK_CAPTURE(ListReports, windows_1251, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOneReport, windows_1251, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ListReports, utf8, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadOneReport, utf8, true)->Unit(benchmark::kMillisecond);

// Keeps the time of each run, in milliseconds, for the comparison with the
// targets.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The milliseconds come from the unit set at registration. Of several runs with one name
        // the last is kept.
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

void PrintBesideTarget(const TargetReporter& reporter, const std::string& name, double target) {
    // A benchmark that was filtered out has no entry, and its line is left out.
    const auto found = reporter.times.find(name);
    if (found != reporter.times.end())
        std::printf("%-28s %9.3f ms (target under %.0f ms)\n", name.c_str(), found->second, target);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These words must equal the capture names given at registration.
    for (const char* encoding : {"windows_1251", "utf8"}) {
        PrintBesideTarget(reporter, std::string("ListReports/") + encoding, 1000);
        PrintBesideTarget(reporter, std::string("ReadOneReport/") + encoding, 50);
    }
    benchmark::Shutdown();
    return 0;
}
