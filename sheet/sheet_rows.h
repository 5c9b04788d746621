#pragma once

#include <QStringView>
#include <algorithm>
#include <array>
#include <optional>
#include <span>

// The rows of the price sheet, top to bottom: what each one holds, how its
// category is edited and which line of the assembled computer it adds to.
// Everything else knows a row by its name here.

enum class SheetRow {
    Case,
    Motherboard,
    Processor,
    Cooler,
    Memory,
    HardDisk,
    FloppyDrive,
    OpticalDrive,
    VideoCard,
    SoundCard,
    Speakers,
    Mouse,
    Keyboard,
    MousePad,
    Modem,
    NetworkCard,
    SurgeProtector,
    Ups,
    Monitor,
    Printer,
    PrinterCable,
    Scanner,
    FirstFree,
    SecondFree,
};
inline constexpr int RowCount = 24;
static_assert(RowCount == static_cast<int>(SheetRow::SecondFree) + 1);

// The row's place from the top: its index in the sheet's rows and on screen.
constexpr int RowIndex(SheetRow row) {
    return static_cast<int>(row);
}

// The lines of the assembled-computer summary, in the order shown.
enum class SummaryItem { SystemUnit, Monitor, Printer, Scanner, Ups };
inline constexpr int SummaryItemCount = 5;
static_assert(SummaryItemCount == static_cast<int>(SummaryItem::Ups) + 1);

// How the operator may change a row's category.
enum class CategoryEditing {
    Fixed,  // read-only text
    Choice, // one of the row's choices, nothing else
    Free,   // any text
};

// What a row is: its name, how its category is edited, and the line of the
// assembled computer it adds to.
struct RowEntry {
    SheetRow row;
    CategoryEditing editing;
    QStringView category;                 // of a fixed row
    std::span<const QStringView> choices; // of a list row, the first shown at start
    std::optional<SummaryItem> summary;   // none: the row counts in the grand total only
};

namespace RowTable {

inline constexpr std::array<QStringView, 4> DriveChoices = {u"Привод CD-ROM", u"Привод DVD-ROM",
                                                            u"Привод CD-RW", u"Привод DVD-RW"};
inline constexpr std::array<QStringView, 4> PrinterChoices = {
    u"Принтер", u"Струйный принтер", u"Лазерный принтер", u"Матричный принтер"};
inline constexpr std::array<QStringView, 2> CableChoices = {u"Кабель Bitronix", u"Кабель USB"};

constexpr RowEntry Fixed(SheetRow row, QStringView category, SummaryItem summary) {
    return {row, CategoryEditing::Fixed, category, {}, summary};
}
constexpr RowEntry List(SheetRow row, std::span<const QStringView> choices, SummaryItem summary) {
    return {row, CategoryEditing::Choice, {}, choices, summary};
}
constexpr RowEntry Free(SheetRow row) {
    return {row, CategoryEditing::Free, {}, {}, std::nullopt};
}

using enum SheetRow;
constexpr auto SystemUnit = SummaryItem::SystemUnit;

inline constexpr std::array<RowEntry, RowCount> Rows = {
    Fixed(Case, u"Кейс", SystemUnit),
    Fixed(Motherboard, u"Материнская плата", SystemUnit),
    Fixed(Processor, u"Процессор", SystemUnit),
    Fixed(Cooler, u"Кулер", SystemUnit),
    Fixed(Memory, u"Память", SystemUnit),
    Fixed(HardDisk, u"Жесткий диск", SystemUnit),
    Fixed(FloppyDrive, u"Дисковод", SystemUnit),
    List(OpticalDrive, DriveChoices, SystemUnit),
    Fixed(VideoCard, u"Видео плата", SystemUnit),
    Fixed(SoundCard, u"Звуковая плата", SystemUnit),
    Fixed(Speakers, u"Колонки", SystemUnit),
    Fixed(Mouse, u"Мышь", SystemUnit),
    Fixed(Keyboard, u"Клавиатура", SystemUnit),
    Fixed(MousePad, u"Коврик", SystemUnit),
    Fixed(Modem, u"Модем", SystemUnit),
    Fixed(NetworkCard, u"Сетевая плата", SystemUnit),
    Fixed(SurgeProtector, u"Сетевой фильтр", SystemUnit),
    Fixed(Ups, u"ИБП", SummaryItem::Ups),
    Fixed(Monitor, u"Монитор", SummaryItem::Monitor),
    List(Printer, PrinterChoices, SummaryItem::Printer),
    List(PrinterCable, CableChoices, SummaryItem::Printer),
    Fixed(Scanner, u"Сканер", SummaryItem::Scanner),
    Free(FirstFree),
    Free(SecondFree),
};

constexpr bool InOrder() {
    for (int index = 0; index < RowCount; ++index) {
        if (RowIndex(Rows[index].row) != index)
            return false;
    }
    return true;
}
static_assert(InOrder(), "the table lists the rows top to bottom");

constexpr bool Described(const RowEntry& entry) {
    switch (entry.editing) {
    case CategoryEditing::Fixed:
        return !entry.category.empty() && entry.choices.empty();
    case CategoryEditing::Choice:
        return entry.category.empty() && !entry.choices.empty();
    case CategoryEditing::Free:
        return entry.category.empty() && entry.choices.empty() && !entry.summary;
    }
    return false;
}
static_assert(std::all_of(Rows.begin(), Rows.end(), Described),
              "a fixed row has its text, a list row its choices, a free row neither");

} // namespace RowTable

// Out of the sheet (an index below 0 or from RowCount on) a row is none.
constexpr const RowEntry* EntryOf(int row) {
    return row >= 0 && row < RowCount ? &RowTable::Rows[row] : nullptr;
}

// A row out of the sheet is fixed: nothing may change its category.
constexpr CategoryEditing CategoryEditingOf(int row) {
    const RowEntry* entry = EntryOf(row);
    return entry ? entry->editing : CategoryEditing::Fixed;
}

// The choices of a list row (the drive, the printer, its cable); empty for
// every other row.
constexpr std::span<const QStringView> ListChoices(int row) {
    const RowEntry* entry = EntryOf(row);
    return entry ? entry->choices : std::span<const QStringView>();
}

// How many rows add to the line.
constexpr int RowsIn(SummaryItem item) {
    int count = 0;
    for (const RowEntry& entry : RowTable::Rows)
        count += entry.summary == item;
    return count;
}
