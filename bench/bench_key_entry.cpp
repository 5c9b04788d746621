// One key release in a price cell of a full sheet: the edit, perevod and Schet.
#include "key_entry.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

PriceSheet FullSheet() {
    PriceSheet sheet;
    Initialise(sheet);
    for (int row = 0; row < RowCount; ++row) {
        sheet.Combo2[48 + row] = QString::number(10 + row * 7.25);
        sheet.Combo2[72 + row] = QString::number((10 + row * 7.25) * 150);
    }
    return sheet;
}

// Alternating a digit and Backspace keeps the cell's text the same length.
void KeyReleaseInFullSheet(benchmark::State& state) {
    PriceSheet sheet = FullSheet();
    const int cell = static_cast<int>(state.range(0));
    bool digit = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Combo2KeyUp(sheet, cell, digit ? VirtualKey::Digit0 + 5 : VirtualKey::Back));
        digit = !digit;
    }
    state.SetLabel(cell < 72 ? "у.е. cell" : "тенге cell");
}

} // namespace

// The minimum of several runs: the machine's other work only ever adds time.
BENCHMARK(KeyReleaseInFullSheet)
    ->Arg(50)
    ->Arg(74)
    ->Repetitions(7)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& runs) {
                            return *std::min_element(runs.begin(), runs.end());
                        })
    ->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
