// One key release in a price cell of a full sheet: the edit, the conversion
// and the totals; the same key through the controller, with its undo step;
// and a whole price entered through the controller (aim: under 5 µs).
// Run with --benchmark_repetitions=5 (or more) for the median and minimum.
#include "key_entry.h"
#include "sheet_controller.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

PriceSheet FullSheet() {
    PriceSheet sheet = StartSheet();
    for (int row = 0; row < RowCount; ++row) {
        sheet.rows[row].price.ue = QString::number(10 + row * 7.25);
        sheet.rows[row].price.tenge = QString::number((10 + row * 7.25) * 150);
    }
    return sheet;
}

// Argument 0 is the у.е. cell of the processor row, 1 its тенге cell.
SheetCell CellOf(const benchmark::State& state) {
    return {state.range(0) == 0 ? Column::Ue : Column::Tenge, RowIndex(SheetRow::Processor)};
}
const char* LabelOf(SheetCell cell) {
    return cell.column == Column::Ue ? "у.е. cell" : "тенге cell";
}

SheetKey AlternateKey(bool& digit) {
    digit = !digit;
    return digit ? SheetKey::Digit5 : SheetKey::Backspace;
}

// Alternating a digit and Backspace keeps the cell's text the same length.
void KeyReleaseInFullSheet(benchmark::State& state) {
    PriceSheet sheet = FullSheet();
    const SheetCell cell = CellOf(state);
    bool digit = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReleaseKey(sheet, cell, AlternateKey(digit)));
    state.SetLabel(LabelOf(cell));
}

// The same keys through the controller. One key typed first: every later key
// then merges into that step and none leaves the sheet as it was before it,
// as in steady typing.
void ControllerKeyRelease(benchmark::State& state) {
    SheetController controller;
    controller.reset(FullSheet());
    const SheetCell cell = CellOf(state);
    controller.releaseKey(cell, SheetKey::Digit5);
    bool digit = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(controller.releaseKey(cell, AlternateKey(digit)));
    if (controller.undoStack().count() != 1)
        state.SkipWithError("the keys did not merge into one undo step");
    state.SetLabel(LabelOf(cell));
}

// Two prices in turn, so that every entry changes the sheet and is a step;
// the stack fills to its limit and then drops its oldest step at each entry.
void ControllerEnterPrice(benchmark::State& state) {
    SheetController controller;
    controller.reset(FullSheet());
    const SheetCell cell = CellOf(state);
    const Currency currency = CurrencyOf(cell.column);
    const QString prices[] = {QStringLiteral("1234.5"), QStringLiteral("987")};
    bool first = false;
    for (auto _ : state) {
        first = !first;
        benchmark::DoNotOptimize(controller.enterPrice(cell.row, currency, prices[first]));
    }
    if (controller.undoStack().count() < std::min<benchmark::IterationCount>(state.iterations(), 2))
        state.SkipWithError("the entries were not undo steps");
    state.SetLabel(std::string(LabelOf(cell)) + ", aim under 5 µs");
}

// Both cells, and the minimum of the repetitions beside their median: the
// machine's other work only ever adds time.
void InBothCells(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(0)
        ->Arg(1)
        ->ComputeStatistics("min",
                            [](const std::vector<double>& runs) {
                                return *std::min_element(runs.begin(), runs.end());
                            })
        ->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(KeyReleaseInFullSheet)->Apply(InBothCells);
BENCHMARK(ControllerKeyRelease)->Apply(InBothCells);
BENCHMARK(ControllerEnterPrice)->Apply(InBothCells);
BENCHMARK_MAIN();
