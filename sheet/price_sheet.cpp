#include "price_sheet.h"

#include "number_text.h"
#include "totals.h"

#include <algorithm>

namespace {

// Category texts of the fixed rows 0..21; the list rows hold their first choice.
const std::array<QString, 22> FixedCategories = {
    QStringLiteral("Кейс"),
    QStringLiteral("Материнская плата"),
    QStringLiteral("Процессор"),
    QStringLiteral("Кулер"),
    QStringLiteral("Память"),
    QStringLiteral("Жесткий диск"),
    QStringLiteral("Дисковод"),
    QString(),
    QStringLiteral("Видео плата"),
    QStringLiteral("Звуковая плата"),
    QStringLiteral("Колонки"),
    QStringLiteral("Мышь"),
    QStringLiteral("Клавиатура"),
    QStringLiteral("Коврик"),
    QStringLiteral("Модем"),
    QStringLiteral("Сетевая плата"),
    QStringLiteral("Сетевой фильтр"),
    QStringLiteral("ИБП"),
    QStringLiteral("Монитор"),
    QString(),
    QString(),
    QStringLiteral("Сканер"),
};

const std::array<QString, 4> DriveChoices = {
    QStringLiteral("Привод CD-ROM"), QStringLiteral("Привод DVD-ROM"),
    QStringLiteral("Привод CD-RW"), QStringLiteral("Привод DVD-RW")};
const std::array<QString, 4> PrinterChoices = {
    QStringLiteral("Принтер"), QStringLiteral("Струйный принтер"),
    QStringLiteral("Лазерный принтер"), QStringLiteral("Матричный принтер")};
const std::array<QString, 2> CableChoices = {QStringLiteral("Кабель Bitronix"),
                                             QStringLiteral("Кабель USB")};

constexpr int FreeCategoryRows = 22; // rows 22 and 23 take any category text

} // namespace

std::span<const QString> ListChoices(int row) {
    switch (row) {
    case 7:
        return DriveChoices;
    case 19:
        return PrinterChoices;
    case 20:
        return CableChoices;
    default:
        return {};
    }
}

void Initialise(PriceSheet& sheet) {
    const QString folder = sheet.programFolder;
    sheet = PriceSheet{};
    sheet.programFolder = folder;
    for (int row = 0; row < RowCount; ++row) {
        const auto choices = ListChoices(row);
        if (!choices.empty())
            sheet.Combo2[row] = choices.front();
        else if (row < FreeCategoryRows)
            sheet.Combo2[row] = FixedCategories[row];
    }
    sheet.Text1 = {QStringLiteral("Покупатель"),
                   QString(),
                   QStringLiteral("Дата"),
                   QString(),
                   QStringLiteral("Курс"),
                   QStringLiteral("150"),
                   QStringLiteral("ИТОГО"),
                   QString(),
                   QString()};
    sheet.Text2[1] = QStringLiteral("Системный блок");
    sheet.Text2[2] = QStringLiteral("Монитор");
    sheet.Text2[3] = QStringLiteral("Принтер");
    sheet.Text2[4] = QStringLiteral("Сканер");
    sheet.Text2[5] = QStringLiteral("ИБП");
    sheet.Text2[16] = QStringLiteral("ИТОГО");
    sheet.Text3 = QStringLiteral("1");
}

CellEditing EditingOf(int cell) {
    if (cell < 0 || cell >= CellCount)
        return CellEditing::Fixed;
    if (IsPriceCell(cell))
        return CellEditing::KeyEntry;
    if (cell >= RowCount || cell >= FreeCategoryRows)
        return CellEditing::Free;
    return ListChoices(cell).empty() ? CellEditing::Fixed : CellEditing::Choice;
}

bool SelectChoice(PriceSheet& sheet, int row, int position) {
    const auto choices = ListChoices(row);
    if (position < 0 || position >= static_cast<int>(choices.size()))
        return false;
    sheet.Combo2[row] = choices[position];
    return true;
}

bool SetCellText(PriceSheet& sheet, int cell, const QString& text) {
    switch (EditingOf(cell)) {
    case CellEditing::Free:
        sheet.Combo2[cell] = text;
        return true;
    case CellEditing::Choice: {
        const auto choices = ListChoices(cell);
        const auto found = std::find(choices.begin(), choices.end(), text);
        if (found == choices.end())
            return false;
        sheet.Combo2[cell] = text;
        return true;
    }
    case CellEditing::Fixed:
    case CellEditing::KeyEntry:
        return false;
    }
    return false;
}

void ClearSheet(PriceSheet& sheet) {
    for (int cell = FreeCategoryRows; cell < CellCount; ++cell)
        sheet.Combo2[cell].clear();
    Schet(sheet);
    sheet.Text1[1].clear();
    sheet.Text1[3] = sheet.cmdDate ? DateText() : QString();
}
