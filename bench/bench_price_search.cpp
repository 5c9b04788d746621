// The completion of a model typed into a row of the sheet, over 100,000 items
// of three suppliers (aim: median under 5 ms, 99th percentile under 20 ms).
// The queries are what an operator types key by key: every beginning of a
// dozen models, from the first letter on, each in the row it belongs in.
#include "price_search.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int Items = 100'000;

// RandomItem fills %1 from first and %3 from second; %2 gets a random number, not one of the
// choices.
struct Template {
    const char* category;
    const char* pattern; // %1 ... %3 are filled from the choices
    QStringList first;
    QStringList second;
};

const std::vector<Template>& Templates() {
    static const std::vector<Template> templates = {
        {"Процессоры", "Процессор Intel Core %1-%2 %3", {"i3", "i5", "i7", "i9"}, {"BOX", "OEM"}},
        {"Процессоры", "Процессор AMD Ryzen %1 %2 %3", {"3", "5", "7", "9"}, {"BOX", "OEM", "MPK"}},
        {"Видеокарты",
         "Видеокарта %1 GeForce RTX %2 %3",
         {"MSI", "ASUS", "Gigabyte", "Palit", "Zotac"},
         {"VENTUS 2X 8G", "DUAL OC", "EAGLE 12G"}},
        {"Видеокарты",
         "Видеокарта %1 Radeon RX %2 %3",
         {"Sapphire", "PowerColor", "ASRock"},
         {"PULSE 8GB", "Fighter", "Challenger"}},
        {"Оперативная память",
         "Память %1 DDR4-%2 %3",
         {"Kingston FURY", "Crucial", "Patriot"},
         {"8 ГБ", "16 ГБ", "32 ГБ"}},
        {"Жёсткие диски",
         "Жёсткий диск %1 %2 %3",
         {"WD Blue", "Seagate Barracuda", "Toshiba"},
         {"1 ТБ", "2 ТБ", "4 ТБ"}},
        {"Накопители SSD",
         "SSD %1 %2 %3",
         {"Kingston A400", "Samsung 980", "WD Green"},
         {"240 ГБ", "480 ГБ", "1 ТБ"}},
        {"Мониторы",
         "Монитор %1 %2 %3",
         {"LG", "Samsung", "AOC", "Philips", "Dell"},
         {"23.8\" IPS", "27\" VA", "21.5\" TN"}},
        {"Мыши",
         "Мышь %1 M%2 %3",
         {"Logitech", "A4Tech", "Genius", "Defender"},
         {"USB", "беспроводная", "чёрная"}},
        {"Клавиатуры",
         "Клавиатура %1 KB-%2 %3",
         {"Logitech", "A4Tech", "Genius"},
         {"USB", "беспроводная"}},
        {"Корпуса",
         "Корпус %1 %2 %3",
         {"Zalman", "Deepcool", "Aerocool", "Thermaltake"},
         {"ATX без БП", "mATX 450W", "Midi-Tower"}},
        {"Блоки питания",
         "Блок питания %1 %2W %3",
         {"Deepcool", "Chieftec", "Be quiet!"},
         {"80+ Bronze", "80+ Gold"}},
        {"Кулеры",
         "Кулер для процессора %1 %2 %3",
         {"ID-Cooling", "Deepcool", "Noctua"},
         {"LGA1700", "AM5", "универсальный"}},
        {"ИБП",
         "ИБП %1 %2VA %3",
         {"APC", "Ippon", "PowerCom"},
         {"Back", "Smart", "Line-Interactive"}},
    };
    return templates;
}

PriceItem RandomItem(QRandomGenerator& random) {
    const std::vector<Template>& templates = Templates();
    const Template& pick = templates[random.bounded(static_cast<int>(templates.size()))];
    // The arg calls replace the lowest marker left each time, so a choice must not itself contain
    // something like %2, or the next call would fill that as well. The number lies between 1000
    // and 14999.
    const QString model =
        QString::fromUtf8(pick.pattern)
            .arg(pick.first[random.bounded(static_cast<int>(pick.first.size()))])
            .arg(1000 + random.bounded(14000))
            .arg(pick.second[random.bounded(static_cast<int>(pick.second.size()))]);
    // Prices are whole numbers from 10 to 5009. Codes are drawn from a million values without a
    // check for repeats, so two items may share one.
    return {QString::fromUtf8(pick.category), model, 10.0 + random.bounded(5000), Currency::Ue,
            QStringLiteral("SKU%1").arg(random.bounded(1'000'000))};
}

// What is typed, and into which row (2 processors, 8 video, 4 memory, ...).
struct Typing {
    const char* text;
    int row;
};

// The texts differ from the generated models as typing does: lower case, another word order ("rtx
// 4060 msi" against "MSI GeForce RTX"), е where the model has ё ("жесткий"), and "sku12", the
// beginning of codes and not of a model. Queries() also reads this table while the benchmark is
// being registered, before main; constants like these are ready by then.
const Typing Typings[] = {
    {"rtx 4060 msi", 8},     {"intel core i5 12400", 2}, {"ryzen 5 5600", 2},
    {"kingston ddr4 16", 4}, {"жесткий диск 1 тб", 5},   {"ssd samsung 980", 5},
    {"монитор lg 27", 18},   {"мышь logitech", 11},      {"клавиатура a4tech", 12},
    {"блок питания 600", 0}, {"кулер noctua", 3},        {"ибп apc 1000", 17},
    {"sku12", 22},
};

// Every beginning of every typing, as the completion sees it key by key.
std::vector<std::pair<QString, int>> Queries() {
    std::vector<std::pair<QString, int>> queries;
    for (const Typing& typing : Typings) {
        const QString text = QString::fromUtf8(typing.text);
        for (qsizetype length = 1; length <= text.size(); ++length) {
            // A beginning that ends in a space adds no letter to the one before it and is skipped:
            // "rtx 4060 msi" has 12 characters and gives 10 queries.
            if (text[length - 1] != u' ')
                queries.emplace_back(text.left(length), typing.row);
        }
    }
    return queries;
}

// The order of the members matters: the store opens its file in the folder, and fill() needs the
// open store. Destruction runs backwards, so the store is closed before the folder is removed.
struct Store {
    QTemporaryDir folder;
    PriceStore store{folder.filePath(QStringLiteral("prices.sqlite"))};
    bool ready = fill();

    bool fill() {
        // The fixed seed gives the same items on every run, which keeps the figures comparable.
        // Changing the order or number of draws changes the whole catalogue.
        QRandomGenerator random(42);
        const QStringList suppliers = {QStringLiteral("Альфа"), QStringLiteral("Бета"),
                                       QStringLiteral("Гамма")};
        for (qsizetype s = 0; s < suppliers.size(); ++s) {
            QList<PriceItem> items;
            // The first supplier takes the remainder: 33,334 items, then 33,333 and 33,333,
            // together 100,000. The 3 in the remainder has to follow the length of the supplier
            // list.
            for (int i = 0; i < Items / suppliers.size() + (s == 0 ? Items % 3 : 0); ++i)
                items.append(RandomItem(random));
            if (!store.replaceList(
                    {suppliers[s], Currency::Ue, QDateTime::currentDateTime(), {}, items}))
                return false;
        }
        return true;
    }
};

// Filled by Completion and read by main after all runs are over. Repetitions add to the same list,
// so the percentiles then cover them together.
std::vector<double> Durations; // of every query timed, in milliseconds

void Completion(benchmark::State& state) {
    // Filled once, on the first call, and kept for later repetitions; this happens before the loop
    // and is not timed.
    static Store sample;
    if (!sample.ready) {
        state.SkipWithError("the store cannot be filled");
        return;
    }
    const std::vector<std::pair<QString, int>> queries = Queries();
    std::size_t next = 0;
    for (auto _ : state) {
        // The modulo starts the list again after its last query, so the iteration count may be
        // larger than the number of queries.
        const auto& [typed, row] = queries[next++ % queries.size()];
        // Each query is timed by its own clock, since the library reports only an average over the
        // iterations and the percentiles need the single values. Only the search lies between the
        // two readings.
        const auto start = std::chrono::steady_clock::now();
        const auto found = SearchPrices(sample.store, typed, row);
        const auto stop = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(found);
        // The string alternative of the result means that the search failed; such a query leaves
        // no duration behind.
        if (std::holds_alternative<QString>(found)) {
            state.SkipWithError("the search failed");
            break;
        }
        Durations.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    }
}

// Each beginning ten times over.
BENCHMARK(Completion)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(static_cast<benchmark::IterationCount>(10 * Queries().size()));

// Takes a copy, so sorting leaves the caller's list in its order. The position is rounded down:
// for 1000 values and 0.99 it is 989, and 1.0 gives the largest. The list must not be empty, as
// the size less one would wrap around.
double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Nothing is timed when a filter leaves the benchmark out or the store cannot be filled. This
    // check also keeps Percentile from getting an empty list.
    if (!Durations.empty()) {
        std::printf("%zu completion queries over %d items:\n", Durations.size(), Items);
        std::printf("  median %6.2f ms (aim: under 5 ms)\n", Percentile(Durations, 0.5));
        std::printf("  p99    %6.2f ms (aim: under 20 ms)\n", Percentile(Durations, 0.99));
        std::printf("  worst  %6.2f ms\n", Percentile(Durations, 1.0));
    }
    benchmark::Shutdown();
    return 0;
}
