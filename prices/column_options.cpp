/*
 * Turns the columns a user names into the mapping an import reads by. ColumnChoiceOf sorts a value
 * into column letters or header text; MappingOfOptions finds the header row, starts from the roles
 * detected there and lets the given choices replace them. Columns count from 0 and a negative one
 * means none. The first choice that does not fit ends the work with a ColumnMisfit.
 */
#include "column_options.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

int ColumnOfLetters(const QString& letters) {
    int column = 0;
    // Letters are digits from 1 to 26, with no zero: "C" gives 3 - 1 = 2, "AA" gives 1 * 26 + 1 -
    // 1 = 26.
    for (const QChar letter : letters)
        column = column * 26 + (letter.toUpper().unicode() - u'A' + 1);
    return column - 1;
}

// Searches by the row's number in the file, which need not match its index in rows; -1 when no row
// has it.
qsizetype IndexOfLine(const SourceRows& rows, int line) {
    const auto found = std::find_if(rows.cbegin(), rows.cend(),
                                    [&](const SourceRow& row) { return row.line == line; });
    return found != rows.cend() ? found - rows.cbegin() : -1;
}

int& ColumnFor(ColumnMapping& mapping, ColumnRole role) {
    switch (role) {
    case ColumnRole::Model:
        return mapping.model;
    case ColumnRole::Price:
        return mapping.price;
    case ColumnRole::Category:
        return mapping.category;
    case ColumnRole::Article:
        break;
    }
    return mapping.article;
}

// The header row's roles as the detection finds them (with a currency row
// below it); where it finds no model and price there, each column name's own
// role, the first column of each.
ColumnMapping DetectedIn(const SourceRows& rows, qsizetype header, Currency currency) {
    const SourceRow& names = rows[header];
    // Only the header and the row below it are passed, so a header elsewhere cannot be picked. The
    // check that follows also rejects a result that took the second row as the header.
    const std::optional<ColumnMapping> detected = DetectMapping(rows.mid(header, 2), currency);
    if (detected && detected->headerLine == names.line)
        return *detected;
    ColumnMapping mapping;
    mapping.headerLine = names.line;
    mapping.firstDataLine = names.line + 1;
    // Runs from right to left so that the leftmost column wins: if columns 1 and 4 name the same
    // role, 4 is stored first and 1 replaces it.
    for (int i = int(names.cells.size()) - 1; i >= 0; --i) {
        if (const std::optional<ColumnRole> role = RoleOfColumnName(names.cells[i]))
            ColumnFor(mapping, *role) = i;
    }
    return mapping;
}

std::optional<int> ColumnOf(const ColumnChoice& choice, const SourceRow* header) {
    // Letters need no header row; header text can't be found without one.
    if (choice.column >= 0)
        return choice.column;
    if (!header)
        return std::nullopt;
    // Runs of blanks count as one on both sides, so "Unit  price" matches " unit price".
    const QString wanted = choice.headerText.simplified();
    for (int i = 0; i < header->cells.size(); ++i) {
        if (header->cells[i].simplified().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

} // namespace

ColumnChoice ColumnChoiceOf(const QString& value) {
    static const QRegularExpression Letters(QStringLiteral("^[A-Za-z]{1,3}$"));
    if (Letters.match(value).hasMatch())
        return {ColumnOfLetters(value), QString()};
    return {-1, value};
}

std::variant<ColumnMapping, ColumnMisfit>
MappingOfOptions(const SourceRows& rows, const ColumnOptions& options, Currency currency) {
    const qsizetype header = options.headerRow > 0 ? IndexOfLine(rows, options.headerRow) : -1;
    // A header of -1 also means that none was asked for, so headerRow is tested again to tell the
    // two apart.
    if (options.headerRow > 0 && header < 0)
        return ColumnMisfit{ColumnMisfit::Kind::NoHeaderRow, options.headerRow,
                            rows.isEmpty() ? 0 : rows.back().line, QString()};
    ColumnMapping mapping = header >= 0 ? DetectedIn(rows, header, currency) : ColumnMapping{};
    const std::pair<const std::optional<ColumnChoice>&, ColumnRole> given[] = {
        {options.model, ColumnRole::Model},
        {options.price, ColumnRole::Price},
        {options.category, ColumnRole::Category},
        {options.article, ColumnRole::Article}};
    for (const auto& [choice, role] : given) {
        if (!choice)
            continue;
        const std::optional<int> found = ColumnOf(*choice, header >= 0 ? &rows[header] : nullptr);
        if (!found)
            return ColumnMisfit{ColumnMisfit::Kind::NoHeaderText, options.headerRow, 0,
                                choice->headerText};
        // Written after the detection, so a given choice overrides a detected column.
        ColumnFor(mapping, role) = *found;
    }
    // Checked last, since the model and the price may each come from detection or from a choice;
    // category and article may stay unset.
    if (mapping.model < 0)
        return ColumnMisfit{ColumnMisfit::Kind::NoModelColumn, 0, 0, QString()};
    if (mapping.price < 0)
        return ColumnMisfit{ColumnMisfit::Kind::NoPriceColumn, 0, 0, QString()};
    return mapping;
}
