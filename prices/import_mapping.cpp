/*
 * Finds the header row by matching the words of its cells against a table of word beginnings, then
 * turns the rows below into price items or into reasons for leaving them out. DetectMapping
 * compares the top rows through ColumnsOf and yields a ColumnMapping; MapItems takes a mapping and
 * feeds the rows in order to an ItemsCollector, which carries the last section title from row to
 * row. WithHeaderTexts and MappingFits compare cleaned header texts, so that a kept mapping can be
 * tried on other rows. A mapping refers to rows by their line, not by their position in the list,
 * and to columns by an index from 0.
 */
#include "import_mapping.h"

#include "price_number.h"
#include "search_text.h"

#include <algorithm>
#include <array>

namespace {

struct ColumnWord {
    QStringView stem; // a word beginning, in lower case
    ColumnRole role;
    int preference; // of several columns of one role the lowest is taken
};

// Word beginnings short enough for the abbreviations of headers ("Наим.",
// "Цена розн.", "Арт.").
constexpr std::array ColumnWords = {
    ColumnWord{u"наим", ColumnRole::Model, 0},
    ColumnWord{u"name", ColumnRole::Model, 0},
    ColumnWord{u"назван", ColumnRole::Model, 1},
    ColumnWord{u"модел", ColumnRole::Model, 2},
    ColumnWord{u"model", ColumnRole::Model, 2},
    ColumnWord{u"товар", ColumnRole::Model, 3},
    ColumnWord{u"номенклатур", ColumnRole::Model, 4},
    ColumnWord{u"продук", ColumnRole::Model, 5},
    ColumnWord{u"product", ColumnRole::Model, 5},
    ColumnWord{u"item", ColumnRole::Model, 6},
    ColumnWord{u"описан", ColumnRole::Model, 7},
    ColumnWord{u"description", ColumnRole::Model, 7},
    ColumnWord{u"цен", ColumnRole::Price, 0},
    ColumnWord{u"price", ColumnRole::Price, 0},
    ColumnWord{u"стоим", ColumnRole::Price, 1},
    ColumnWord{u"cost", ColumnRole::Price, 1},
    ColumnWord{u"розн", ColumnRole::Price, 2},
    ColumnWord{u"retail", ColumnRole::Price, 2},
    ColumnWord{u"ррц", ColumnRole::Price, 2},
    ColumnWord{u"оптов", ColumnRole::Price, 2},
    ColumnWord{u"категор", ColumnRole::Category, 0},
    ColumnWord{u"categor", ColumnRole::Category, 0},
    ColumnWord{u"групп", ColumnRole::Category, 1},
    ColumnWord{u"group", ColumnRole::Category, 1},
    ColumnWord{u"раздел", ColumnRole::Category, 2},
    ColumnWord{u"section", ColumnRole::Category, 2},
    ColumnWord{u"арт", ColumnRole::Article, 0},
    ColumnWord{u"article", ColumnRole::Article, 0},
    ColumnWord{u"sku", ColumnRole::Article, 1},
    ColumnWord{u"партномер", ColumnRole::Article, 2},
    ColumnWord{u"partnumber", ColumnRole::Article, 2},
    ColumnWord{u"part", ColumnRole::Article, 2},
    ColumnWord{u"код", ColumnRole::Article, 3},
    ColumnWord{u"code", ColumnRole::Article, 3},
};

// The order of the words in the name decides, not the order of the table: "Наименование товара"
// gives Model with preference 0 from its first word, and "товар" with 3 is never reached. Stems
// are compared exactly, so this relies on SearchWords giving lower-case words.
std::optional<ColumnWord> ColumnWordOf(QStringView name) {
    for (const QString& word : SearchWords(name)) {
        for (const ColumnWord& known : ColumnWords) {
            if (word.startsWith(known.stem))
                return known;
        }
    }
    return std::nullopt;
}

// The currency the word at i names, reading the word after it for "у.е.",
// which is cut into "у" and "е".
std::optional<Currency> CurrencyOfWord(const QStringList& words, qsizetype i) {
    const QString& word = words[i];
    // A lone "у" names nothing; it counts only with "е" right after it. Only "долл" is matched as
    // a beginning, to take in its endings; the other words must match whole.
    if ((word == u"у" && i + 1 < words.size() && words[i + 1] == u"е") || word == u"уе" ||
        word == u"ue" || word == u"usd" || word.startsWith(u"долл"))
        return Currency::Ue;
    if (word == u"тенге" || word == u"тг" || word == u"kzt" || word == u"tenge")
        return Currency::Tenge;
    return std::nullopt;
}

// Empty both for a column of -1 and for one past the end of a short row, so callers need not check
// whether a role is mapped or the row is full.
QString CellText(const SourceRow& row, int column) {
    return column >= 0 && column < row.cells.size() ? row.cells[column] : QString();
}

// Control characters (C0 and DEL) become blanks, and blanks are simplified: a
// cell's line breaks and tabs are no part of a model's name.
QString CleanText(const QString& text) {
    const auto isControl = [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; };
    // simplified() alone collapses whitespace but keeps characters such as NUL and DEL, so those
    // need the replacement below; text without control characters is spared the copy.
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return text.simplified();
    QString clean = text;
    std::replace_if(clean.begin(), clean.end(), isControl, QChar(u' '));
    return clean.simplified();
}

// Blank cells at the end are dropped so that rows padded to different widths compare equal. Blank
// cells in between stay, since the position in the list is the column index.
QStringList TrimmedCells(const SourceRow& row) {
    QStringList cells;
    for (const QString& cell : row.cells)
        cells += CleanText(cell);
    while (!cells.isEmpty() && cells.back().isEmpty())
        cells.removeLast();
    return cells;
}

// A second header row holds only currencies and copies of the merged header
// cells above it.
bool IsSubHeader(const SourceRow& row, const SourceRow& header) {
    bool names = false;
    for (int column = 0; column < row.cells.size(); ++column) {
        const QString text = CleanText(row.cells[column]);
        if (text.isEmpty() || text == CleanText(CellText(header, column)))
            continue;
        // One cell that is neither blank, a copy of the header nor a currency makes this an
        // ordinary row, which must not be swallowed as a header.
        if (!CurrencyOfColumnName(text))
            return false;
        names = true;
    }
    // False for a row of blanks and copies alone: at least one currency has to be named.
    return names;
}

struct Candidate {
    int column = -1;
    int preference = 0;
};

// The columns of a header row by role, and of the price columns the one in
// the import's currency, else one without a currency, else the first.
ColumnMapping ColumnsOf(const SourceRow& header, const SourceRow* subHeader, Currency currency) {
    // Indexed by the value of ColumnRole, so a role added to the enum needs a larger array here.
    std::array<Candidate, 4> best;
    int priceInCurrency = -1;
    int priceWithout = -1;
    for (int column = 0; column < header.cells.size(); ++column) {
        const std::optional<ColumnWord> word = ColumnWordOf(header.cells[column]);
        if (!word)
            continue;
        Candidate& chosen = best[static_cast<std::size_t>(word->role)];
        // A tie keeps the leftmost column. With "Товар" (3) in column 0 and "Наименование" (0) in
        // column 1, column 1 replaces column 0; another "Наименование" further right changes
        // nothing.
        if (chosen.column < 0 || word->preference < chosen.preference)
            chosen = {column, word->preference};
        if (word->role != ColumnRole::Price)
            continue;
        std::optional<Currency> named = CurrencyOfColumnName(header.cells[column]);
        // The row below is asked only when the header cell itself names no currency.
        if (!named && subHeader)
            named = CurrencyOfColumnName(CellText(*subHeader, column));
        // An empty optional equals no currency, so a column without one never counts as a match
        // here.
        if (named == currency && priceInCurrency < 0)
            priceInCurrency = column;
        if (!named && priceWithout < 0)
            priceWithout = column;
    }
    ColumnMapping mapping;
    mapping.model = best[static_cast<std::size_t>(ColumnRole::Model)].column;
    // The first two choices go by position and ignore the preference of the words. The last is
    // reached only when every price column names another currency than the import's.
    mapping.price = priceInCurrency >= 0 ? priceInCurrency
                    : priceWithout >= 0  ? priceWithout
                                         : best[static_cast<std::size_t>(ColumnRole::Price)].column;
    mapping.category = best[static_cast<std::size_t>(ColumnRole::Category)].column;
    mapping.article = best[static_cast<std::size_t>(ColumnRole::Article)].column;
    return mapping;
}

int RolesFound(const ColumnMapping& mapping) {
    return (mapping.model >= 0) + (mapping.price >= 0) + (mapping.category >= 0) +
           (mapping.article >= 0);
}

// A title over a group of items ("Процессоры", often merged across the row)
// is the row's only text, and no number.
bool IsSectionTitle(const SourceRow& row, const QString& model) {
    // A number standing alone in the model column is left to be reported as a skipped row instead
    // of becoming a category.
    if (model.isEmpty() || ParsePrice(model))
        return false;
    return std::all_of(row.cells.cbegin(), row.cells.cend(), [&](const QString& cell) {
        const QString text = CleanText(cell);
        return text.isEmpty() || text == model;
    });
}

// The stored header ends at its last text, so a column past it, like one with a blank name, is
// called by its letters. The column must not be negative.
QString ColumnTitle(const ColumnMapping& mapping, int column) {
    const QString name = column < mapping.header.size() ? mapping.header[column] : QString();
    return name.isEmpty() ? ColumnLetters(column) : name;
}

// Reads rows one at a time and must get them in file order, since a section title applies to the
// items after it until the next title. It keeps a reference to the mapping, which has to outlive
// it.
class ItemsCollector {
public:
    ItemsCollector(const ColumnMapping& mapping, Currency currency)
        : mapping_(mapping), currency_(currency) {}

    void take(const SourceRow& row) {
        const QString model = CleanText(CellText(row, mapping_.model));
        // Read before cleaning: a NUL would become a blank and "1\0 2" read as 12.
        const QString rawPrice = CellText(row, mapping_.price);
        const QString priceText = CleanText(rawPrice);
        const std::optional<double> price = ParsePrice(rawPrice);
        // Tested before the checks below, which would otherwise report a title as a row without a
        // price. Titles are not counted as skipped.
        if (!price && IsSectionTitle(row, model)) {
            section_ = model;
            return;
        }
        if (model.isEmpty())
            return skip(row, QStringLiteral("нет наименования"));
        // A row whose only text is its model has already been taken as a title, so this is reached
        // when another cell holds different text or the model is itself a number.
        if (priceText.isEmpty())
            return skip(row, QStringLiteral("нет цены"));
        if (!price)
            return skip(row, QStringLiteral("цена «%1»").arg(priceText));
        // Set before the sign is tested: a column of negative prices does hold numbers, and
        // MapItems then refuses the list for having no items, not for having no numbers.
        numbers_ = true;
        if (*price < 0)
            return skip(row, QStringLiteral("отрицательная цена «%1»").arg(priceText));
        // A mapped category column wins even where its cell is blank; section titles serve only
        // when no such column is mapped.
        const QString category =
            mapping_.category >= 0 ? CleanText(CellText(row, mapping_.category)) : section_;
        mapped_.items.append(
            {category, model, *price, currency_, CleanText(CellText(row, mapping_.article))});
    }

    bool sawNumbers() const { return numbers_; }
    // Moves the result out, so it is to be called once, after the last take().
    MappedItems mapped() { return std::move(mapped_); }

private:
    void skip(const SourceRow& row, const QString& why) {
        ++mapped_.skipped;
        // The count goes on past the limit: 60,000 skipped rows give skipped = 60,000 and 50,000
        // listed reasons.
        if (mapped_.skippedRows.size() < ListedSkippedRows)
            mapped_.skippedRows.append({row.line, why});
    }

    const ColumnMapping& mapping_;
    Currency currency_;
    MappedItems mapped_;
    QString section_;
    bool numbers_ = false;
};

} // namespace

std::optional<ColumnRole> RoleOfColumnName(QStringView name) {
    if (const std::optional<ColumnWord> word = ColumnWordOf(name))
        return word->role;
    return std::nullopt;
}

std::optional<Currency> CurrencyOfColumnName(QStringView name) {
    // The signs are looked for before the words, so in a name with both "$" and "тг" the sign
    // decides.
    if (name.contains(u'$'))
        return Currency::Ue;
    if (name.contains(u'₸'))
        return Currency::Tenge;
    const QStringList words = SearchWords(name);
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (const std::optional<Currency> named = CurrencyOfWord(words, i))
            return named;
    }
    return std::nullopt;
}

// Unlike CurrencyOfColumnName it does not stop at the first match. Each currency appears at most
// once, Ue before Tenge whatever their order in the text.
QList<Currency> CurrenciesNamed(QStringView text) {
    bool ue = text.contains(u'$');
    bool tenge = text.contains(u'₸');
    const QStringList words = SearchWords(text);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const std::optional<Currency> named = CurrencyOfWord(words, i);
        ue = ue || named == Currency::Ue;
        tenge = tenge || named == Currency::Tenge;
    }
    QList<Currency> named;
    if (ue)
        named += Currency::Ue;
    if (tenge)
        named += Currency::Tenge;
    return named;
}

std::optional<ColumnMapping> DetectMapping(const SourceRows& rows, Currency currency) {
    std::optional<ColumnMapping> found;
    const qsizetype searched = std::min<qsizetype>(rows.size(), HeaderSearchRows);
    for (qsizetype i = 0; i < searched; ++i) {
        const SourceRow& header = rows[i];
        const SourceRow* below = i + 1 < rows.size() ? &rows[i + 1] : nullptr;
        const SourceRow* subHeader = below && IsSubHeader(*below, header) ? below : nullptr;
        ColumnMapping mapping = ColumnsOf(header, subHeader, currency);
        if (mapping.model < 0 || mapping.price < 0)
            continue;
        // A later row has to name more roles to win; on a tie the upper one stays. A row with
        // model and price (2) gives way to a lower one that also names an article (3).
        if (found && RolesFound(mapping) <= RolesFound(*found))
            continue;
        mapping.headerLine = header.line;
        mapping.firstDataLine = (subHeader ? subHeader->line : header.line) + 1;
        mapping.header = TrimmedCells(header);
        found = mapping;
    }
    return found;
}

namespace {

// Searches by line because rows may have gaps in their numbering; no row at that line gives an
// empty list.
QStringList HeaderAt(const SourceRows& rows, int line) {
    const auto header = std::find_if(rows.cbegin(), rows.cend(),
                                     [&](const SourceRow& row) { return row.line == line; });
    return header != rows.cend() ? TrimmedCells(*header) : QStringList();
}

} // namespace

bool MappingFits(const SourceRows& rows, const ColumnMapping& mapping) {
    if (mapping.headerLine <= 0 || mapping.header.isEmpty())
        return true;
    // Texts are compared cell by cell after cleaning, so spacing does not matter, but a renamed,
    // moved or added column makes the mapping unfit. If no row stands at that line, it does not
    // fit either.
    return HeaderAt(rows, mapping.headerLine) == mapping.header;
}

ColumnMapping WithHeaderTexts(const SourceRows& rows, ColumnMapping mapping) {
    mapping.header = mapping.headerLine > 0 ? HeaderAt(rows, mapping.headerLine) : QStringList();
    return mapping;
}

std::variant<MappedItems, QString> MapItems(const SourceRows& rows, const ColumnMapping& mapping,
                                            Currency currency) {
    if (mapping.model < 0 || mapping.price < 0)
        return QStringLiteral("не выбраны колонки наименования и цены");
    ItemsCollector collector(mapping, currency);
    bool anyRow = false;
    for (const SourceRow& row : rows) {
        if (row.line >= mapping.firstDataLine) {
            collector.take(row);
            anyRow = true;
        }
    }
    if (!anyRow)
        return QStringLiteral("под строкой заголовка нет ни одной строки");
    if (!collector.sawNumbers())
        return QStringLiteral("в колонке «%1» нет ни одного числа")
            .arg(ColumnTitle(mapping, mapping.price));
    MappedItems mapped = collector.mapped();
    if (mapped.items.isEmpty())
        return QStringLiteral("в списке нет ни одной строки с наименованием и ценой");
    return mapped;
}

QString SkippedRowText(const SkippedRow& row) {
    // The reason goes in last, so a "%1" within a quoted cell text is not taken for a placeholder.
    return QStringLiteral("строка %1: %2").arg(row.line).arg(row.reason);
}

QString ColumnLetters(int column) {
    QString letters;
    // Letters come out from the last to the first, in base 26 without a zero, hence the minus one.
    // Column 27 starts with rest 28: 27 % 26 = 1 gives "B", then rest 27 / 26 = 1 gives "A", so
    // "AB". Column 25 gives "Z", and -1 an empty string.
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(u'A' + (rest - 1) % 26));
    return letters;
}
