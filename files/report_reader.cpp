/*
 * Finds the reports in a saved text file and reads one back into header, rows, totals and
 * quantity. Indexing scans the raw bytes, splits them at end markers and returns entries with an
 * offset, a length and a first line number, the last report first. Reading takes such an entry,
 * fetches just those bytes again and decodes them. A cursor then moves through the lines, each
 * section reader consuming its own and recording problems instead of stopping. Row lines have no
 * column separators, so a search over the column widths divides them. Both paths choose the
 * encoding from the same span of bytes.
 */
#include "report_reader.h"

#include "currency.h"
#include "file_reason.h"
#include "key_entry.h"
#include "report_format.h"
#include "report_text.h"
#include "windows_1251.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Longer texts than keys leave in a price cell (PriceTextLimit) are not
// prices; longer lines than this are not split, which bounds the search for
// columns.
constexpr int MaxSplitLength = 512;

// Built on first use and kept, since both the section test on decoded lines and the byte labels of
// the index compare with it. Any full stops the padding adds are part of the match, so the caption
// alone, without them, does not start the section.
const QString& AssembledStart() {
    static const QString start =
        PadWithDots(SummaryCaption(SummaryItem::SystemUnit), ReportWidth::Caption);
    return start;
}

enum class TextEncoding { Windows1251, Utf8 };

// Windows-1251 Cyrillic is never valid UTF-8, so a report that is valid UTF-8
// and has a Cyrillic letter was converted by an editor. Gives up at the first
// invalid sequence, which for Windows-1251 comes within the first words.
bool IsUtf8WithCyrillic(QByteArrayView bytes) {
    // Read as unsigned bytes: with a signed char the comparison with 0x80 and the shifts below
    // would go wrong for every byte of a Cyrillic letter.
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    bool cyrillic = false;
    for (qsizetype i = 0; i < size;) {
        const uchar lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        char32_t least = 0;
        // The lead byte gives the sequence's length and its top bits. The least code that needs
        // this length is noted too, so that a longer spelling of a smaller code is refused below:
        // C0 80 would decode to 0, under the least 0x80.
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the bytes is invalid, and the loop below must not read
        // past them.
        if (size - i < length)
            return false;
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: D0 9F gives 0x10 from the lead, then 0x10 << 6
            // | 0x1F = 0x41F, the letter П, which lies in the Cyrillic block tested below.
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Overlong spellings, codes past the end of Unicode and surrogate halves are not valid
        // UTF-8, even where every byte has the right form.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        cyrillic = cyrillic || (code >= 0x400 && code <= 0x4FF);
        i += length;
    }
    return cyrillic;
}

// Must be given a whole report, not one line of it: a line of plain ASCII has no Cyrillic letter
// and would count as Windows-1251 whatever the rest is in. For a report wholly in ASCII the choice
// makes no difference.
TextEncoding EncodingOf(QByteArrayView bytes) {
    return IsUtf8WithCyrillic(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1251;
}

QString Decoded(QByteArrayView bytes, TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? QString::fromUtf8(bytes) : DecodeWindows1251(bytes);
}

bool IsBlank(QStringView line) {
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

// "Дата: " + date + "     Курс: " + rate; the separator must be found once.
std::optional<std::pair<QString, QString>> DateAndRate(QStringView line) {
    if (!line.startsWith(ReportLabel::Date))
        return std::nullopt;
    const QStringView rest = line.sliced(ReportLabel::Date.size());
    const qsizetype at = rest.indexOf(ReportLabel::RateSeparator);
    // The second search starts one character after the first match. A separator inside the date or
    // the rate would leave two places to cut, so such a line is refused, not guessed at.
    if (at < 0 || rest.indexOf(ReportLabel::RateSeparator, at + 1) >= 0)
        return std::nullopt;
    return std::pair(rest.first(at).toString(),
                     rest.sliced(at + ReportLabel::RateSeparator.size()).toString());
}

// Works for a text followed by padding. A full stop that ends the text itself cannot be told from
// the padding and goes too.
QStringView WithoutTrailingDots(QStringView text) {
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// "Итого в у.е.: " + у.е. + full stops up to 37 + "Итого в тенге: " + тенге.
std::optional<Amount> GrandTotalOf(QStringView line) {
    if (!line.startsWith(ReportLabel::UeTotal))
        return std::nullopt;
    const QStringView rest = line.sliced(ReportLabel::UeTotal.size());
    const qsizetype at = rest.indexOf(ReportLabel::TengeTotal);
    if (at < 0)
        return std::nullopt;
    const QStringView ue = WithoutTrailingDots(rest.first(at));
    const QStringView tenge = rest.sliced(at + ReportLabel::TengeTotal.size());
    // The count of full stops is checked against what the widths call for. With "1851" and
    // "277650" there must be 37 - 4 - 6 = 27 of them; totals that together fill 37 characters or
    // more have none between them. Any other count means that the line was changed or is cut in
    // the wrong place.
    const qsizetype dots = at - ue.size();
    if (dots != std::max<qsizetype>(0, ReportWidth::GrandTotals - CharacterCount(ue) -
                                           CharacterCount(tenge)))
        return std::nullopt;
    return Amount{ue.toString(), tenge.toString()};
}

enum class Section { Configuration, Assembled, Quantity };

// Tells sections apart by their first line alone. The grand total line is no section start: it
// belongs to the configuration, and met anywhere else it is reported as a foreign line.
std::optional<Section> SectionStartingAt(QStringView line) {
    if (line.startsWith(ReportLabel::Customer))
        return Section::Configuration;
    if (line.startsWith(AssembledStart()))
        return Section::Assembled;
    if (line.startsWith(ReportLabel::Quantity))
        return Section::Quantity;
    return std::nullopt;
}

QString SectionName(Section section) {
    switch (section) {
    case Section::Configuration:
        return u"Комплектация"_s;
    case Section::Assembled:
        return u"Компьютер в сборе"_s;
    case Section::Quantity:
        return u"Количество компьютеров"_s;
    }
    return {};
}

// Decides how the search treats a column. A known text must match exactly, a price must have the
// form of one and a bounded length, and a free text is limited only by the room the later columns
// need.
enum class ColumnKind {
    Known, // one of the given texts
    Free,  // any text
    Price, // a price text as typed or converted
};

// The width is the least a field takes, not the most: a longer text keeps all its characters and
// pushes the following columns to the right.
struct ColumnRule {
    int width = 0;
    ColumnKind kind = ColumnKind::Free;
    std::vector<std::u32string> texts; // for Known
};

enum class SplitFailure { NoReading, Ambiguous };

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// " 1851", "-.25", " 1.234568E+07", " 1.#INF" and typed texts like "12.5".
bool IsPriceText(std::u32string_view text) {
    // Checks the form, not the value: one leading space or minus, then digits and points in any
    // order, then an optional ending. An empty text passes, so a column holding nothing but full
    // stops reads as an empty price.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == U' ' || text[i] == U'-'))
        ++i;
    while (i < text.size() && (IsDigit(text[i]) || text[i] == U'.'))
        ++i;
    const std::u32string_view rest = text.substr(i);
    if (rest.empty() || rest == U"#INF" || rest == U"#IND")
        return true;
    // At least one digit must follow the exponent's sign. " 1.234568E+07" leaves "E+07" here and
    // passes; "12E+" leaves three characters too few by one and fails.
    if (rest.size() < 3 || rest[0] != U'E' || (rest[1] != U'+' && rest[1] != U'-'))
        return false;
    return std::all_of(rest.begin() + 2, rest.end(), IsDigit);
}

// How the rest of a line reads from one column on: the readings whose texts
// hold the fewest full stops (the others take padding for text), and the
// first column's part of them.
struct Reading {
    // Zero stands for no reading at all, which is what a default Reading says. Two stands for two
    // or more, as the exact number is of no use.
    int ways = 0; // such readings, counted up to 2
    int dots = 0;
    // The field is what the column takes from the line, the text is the field without its padding:
    // " 1851.." has a field of 7 and a text of 5.
    int fieldLength = 0;
    int textLength = 0;
};

// Every text is followed by full stops up to its width and nothing is cut, so
// a text longer than its column shifts the others. The search tries every
// length a column can take and keeps the readings with the most padding; two
// such readings mean the line cannot be told apart.
class ColumnSearch {
public:
    // Keeps views of the line and the rules, so both must outlive the search. The memo gets its
    // full size here and is never resized, since best() holds a reference into it while deeper
    // columns are being searched.
    ColumnSearch(std::u32string_view line, std::span<const ColumnRule> rules)
        : line_(line), rules_(rules), length_(int(line.size())),
          memo_(rules.size() * (line.size() + 1)), dotsBefore_(line.size() + 1, 0),
          leastFrom_(rules.size() + 1, 0) {
        // Running totals, so that counting the full stops in any stretch is one subtraction.
        for (int i = 0; i < length_; ++i)
            dotsBefore_[i + 1] = dotsBefore_[i] + (line_[i] == U'.');
        // Sums the widths from the right. For a row line's widths 19, 30, 7 and 10 this gives 66,
        // 47, 17, 10 and 0; the last entry lets the final column look up what follows it without a
        // special case.
        for (int k = int(rules.size()) - 1; k >= 0; --k)
            leastFrom_[k] = leastFrom_[k + 1] + rules[k].width;
    }

    std::variant<std::vector<QString>, SplitFailure> texts() {
        // This call does the whole search and fills the memo. The loop below only follows the
        // lengths recorded there.
        const Reading whole = best(0, 0);
        if (whole.ways == 0)
            return SplitFailure::NoReading;
        if (whole.ways > 1)
            return SplitFailure::Ambiguous;
        std::vector<QString> texts;
        for (int k = 0, at = 0; k < int(rules_.size()); ++k) {
            const Reading part = best(k, at);
            texts.push_back(
                QString::fromStdU32String(std::u32string(line_.substr(at, part.textLength))));
            // Moves by the field, not the text, to step over the padding to where the next column
            // begins.
            at += part.fieldLength;
        }
        return texts;
    }

private:
    int dotsIn(int from, int to) const { return dotsBefore_[to] - dotsBefore_[from]; }

    bool holdsAt(int at, const std::u32string& text) const {
        // Near the line's end substr returns fewer characters, so a text that does not fit there
        // compares unequal.
        return line_.substr(at, text.size()) == text;
    }

    // The best reading of the columns from k on, starting at this position. Each pair of column
    // and position is searched once, failures included, which keeps the work from multiplying when
    // many lengths of one column lead to the same place in the next.
    Reading best(int k, int at) {
        // After the last column the whole line must be used up; characters left over make the
        // reading invalid.
        if (k == int(rules_.size()))
            return at == length_ ? Reading{1, 0, 0, 0} : Reading{};
        std::optional<Reading>& slot = memo_[std::size_t(k) * (line_.size() + 1) + at];
        if (!slot)
            slot = search(k, at);
        return *slot;
    }

    // Tries each field length column k can take here and lets best() read the rest of the line
    // after it. The recursion only goes to the next column, so it is no deeper than the number of
    // rules.
    Reading search(int k, int at) {
        Reading found;
        const auto consider = [&](int fieldLength, int textLength, int penalty = 0) {
            const int end = at + fieldLength;
            // The later columns take at least their widths, so a field that leaves less room than
            // that cannot lead to a reading. This also keeps every position passed on within the
            // line.
            if (end + leastFrom_[k + 1] > length_)
                return;
            const Reading rest = best(k + 1, end);
            if (rest.ways == 0)
                return;
            // Full stops inside texts are the cost, those used as padding are free. So "ABC.." in
            // a column of 5 reads as "ABC" and not as a text that ends in stops.
            const int dots = dotsIn(at, at + textLength) + penalty + rest.dots;
            // A cheaper reading replaces what was found, together with its count of ways; an
            // equally cheap one adds its ways and keeps the lengths found first. Those lengths are
            // of use only while the count stays 1, which texts() checks before it follows them.
            if (found.ways == 0 || dots < found.dots)
                found = {rest.ways, dots, fieldLength, textLength};
            else if (dots == found.dots)
                found.ways = std::min(2, found.ways + rest.ways);
        };
        const ColumnRule& rule = rules_[k];
        const int width = rule.width;
        if (rule.kind == ColumnKind::Known) {
            // Every text that matches is tried, since one may be the beginning of another. Each
            // that fits counts as a reading of its own.
            for (const std::u32string& text : rule.texts) {
                const int textLength = int(text.size());
                if (!holdsAt(at, text))
                    continue;
                // A text as wide as its column or wider has no padding. A shorter one must be
                // followed by full stops up to the width: any other character there means that the
                // field holds a different text.
                if (textLength >= width)
                    consider(textLength, textLength);
                else if (at + width <= length_ &&
                         dotsIn(at + textLength, at + width) == width - textLength)
                    consider(width, textLength);
            }
            return found;
        }
        const bool price = rule.kind == ColumnKind::Price;
        const auto fits = [&](int textLength) {
            return !price || IsPriceText(line_.substr(at, textLength));
        };
        // First the usual case, a field exactly as wide as its column. All trailing full stops are
        // taken for padding, and shorter strippings need no trial, as they would only leave more
        // stops in the text.
        if (at + width <= length_) {
            int textLength = width;
            while (textLength > 0 && line_[at + textLength - 1] == U'.')
                --textLength;
            if (fits(textLength))
                consider(width, textLength);
        }
        // A longer text has no full stops after it, so it cannot end with one,
        // but for a price's own point typed last ("1234567."). That reading
        // loses to any other with as many full stops: one that takes the
        // point for the start of the next price (" 12345.6" and "1851840.5").
        const int longest = std::min(price ? std::max(width, int(PriceTextLimit)) : length_,
                                     length_ - at - leastFrom_[k + 1]);
        // Then the texts longer than the column, up to the room left. In a line of 72 characters
        // the model, which begins at 19, may take 72 - 19 - 17 = 36, so lengths 31 to 36 are
        // tried. If its last characters are digits, the space before a converted price still marks
        // the border: "12 1851" is not a price text.
        for (int fieldLength = width + 1; fieldLength <= longest; ++fieldLength) {
            const bool endsWithPoint = line_[at + fieldLength - 1] == U'.';
            if ((price || !endsWithPoint) && fits(fieldLength))
                consider(fieldLength, fieldLength, endsWithPoint ? 1 : 0);
        }
        return found;
    }

    std::u32string_view line_;
    std::span<const ColumnRule> rules_;
    int length_;
    std::vector<std::optional<Reading>> memo_; // by column and position
    std::vector<int> dotsBefore_;              // full stops before each position
    std::vector<int> leastFrom_;               // the least a column and those after it take
};

// The rules for one row line, in the order in which RowOfLine takes the texts: category, model,
// price in у.е., price in тенге. The row's number matters because each row has its own way of
// setting the category.
std::vector<ColumnRule> RowColumns(int row) {
    ColumnRule category{ReportWidth::Category, ColumnKind::Known, {}};
    switch (CategoryEditingOf(row)) {
    case CategoryEditing::Free:
        category.kind = ColumnKind::Free;
        break;
    case CategoryEditing::Choice:
        for (const QStringView choice : ListChoices(row))
            category.texts.push_back(choice.toString().toStdU32String());
        break;
    case CategoryEditing::Fixed: {
        // A fixed category is the one a new sheet has in this row. The sheet is built once and
        // kept for the later rows.
        static const PriceSheet start = StartSheet();
        category.texts.push_back(start.rows[row].category.toStdU32String());
        break;
    }
    }
    return {category,
            {ReportWidth::Model, ColumnKind::Free, {}},
            {ReportWidth::Ue, ColumnKind::Price, {}},
            {ReportWidth::Tenge, ColumnKind::Price, {}}};
}

QString ExpectedCategories(const ColumnRule& category) {
    QStringList names;
    for (const std::u32string& text : category.texts)
        names.append(u"«"_s + QString::fromStdU32String(text) + u"»"_s);
    return (names.size() == 1 ? u"ожидалась категория "_s : u"ожидалась одна из категорий "_s) +
           names.join(u", "_s);
}

bool StartsWithAny(std::u32string_view line, const std::vector<std::u32string>& texts) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::u32string& text) { return line.starts_with(text); });
}

// Whether one price of the row is the other converted at the rate, as the
// sheet converts a price typed.
bool Converts(const Amount& price, const QString& rate) {
    // The sheet serves only as a calculator: any row would do, and the price's own row plays no
    // part.
    PriceSheet sheet = StartSheet();
    sheet.header.rate = rate;
    for (const Currency from : {Currency::Ue, Currency::Tenge}) {
        // Set anew for each direction, because the conversion before it may have changed the row.
        // The comparison is of texts, so the price converts only if the result is spelled exactly
        // as it stands in the report.
        sheet.rows[0].price = price;
        if (ConvertPrice(sheet, 0, from) == Conversion::Converted && sheet.rows[0].price == price)
            return true;
    }
    return false;
}

// A price column's text in a field of that length; none where it holds none.
std::optional<QString> PriceField(std::u32string_view field, int width) {
    // Follows the rules of the column search: a field is never shorter than its column, and only
    // one exactly as wide has padding to strip. For width 7, " 1851.." gives " 1851" and "
    // 12345.6" stays whole.
    if (int(field.size()) < width || int(field.size()) > std::max(width, int(PriceTextLimit)))
        return std::nullopt;
    if (int(field.size()) == width) {
        while (!field.empty() && field.back() == U'.')
            field.remove_suffix(1);
    }
    if (!IsPriceText(field))
        return std::nullopt;
    return QString::fromStdU32String(std::u32string(field));
}

// A price wider than its column leaves no mark where the next one begins
// (" 12345.6" and a typed "1851840.555"): of the ways to read the two, the one
// whose prices convert into each other at the report's rate is the row's.
Amount ConvertingPrices(const Amount& read, std::u32string_view prices, const QString& rate) {
    // A reading that already agrees with the rate is kept without trying others.
    if (Converts(read, rate))
        return read;
    std::optional<Amount> found;
    // Moves the border between the prices one character at a time, leaving at least 10 for тенге.
    // " 12345.6" and "1851840.555" make 19 characters, so у.е. lengths 7, 8 and 9 are tried; 7
    // would give " 12345" and "61851840.555".
    for (int ueLength = ReportWidth::Ue; ueLength + ReportWidth::Tenge <= int(prices.size());
         ++ueLength) {
        const auto ue = PriceField(prices.substr(0, ueLength), ReportWidth::Ue);
        const auto tenge = PriceField(prices.substr(ueLength), ReportWidth::Tenge);
        if (!ue || !tenge || !Converts({*ue, *tenge}, rate))
            continue;
        if (found)
            return read; // two readings convert: nothing to tell them apart
        found = Amount{*ue, *tenge};
    }
    // With no pair that converts, the search's reading stands: prices may have been typed
    // separately or the rate may be unreadable.
    return found.value_or(read);
}

std::variant<ComponentRow, QString> RowOfLine(QStringView line, int row, const QString& rate) {
    const QString failed = u"не удалось разобрать строку комплектации: "_s;
    // Widths count characters, so the line is split as UTF-32, where one character is one element.
    // In UTF-16 a character outside the basic plane would count as two and shift the columns.
    const std::u32string chars = line.toString().toStdU32String();
    // Padding fills every column, so a whole row has at least 19 + 30 + 7 + 10 = 66 characters. A
    // shorter line has lost some, and no search could succeed.
    if (chars.size() < std::size_t(ReportWidth::RowLine))
        return failed + u"в ней %1 знаков из %2"_s.arg(chars.size()).arg(ReportWidth::RowLine);
    if (chars.size() > std::size_t(MaxSplitLength))
        return failed + u"она длиннее %1 знаков"_s.arg(MaxSplitLength);
    const std::vector<ColumnRule> rules = RowColumns(row);
    // The search would fail here as well, but without saying why. Testing the category first lets
    // the message name the texts expected in this row.
    if (rules[0].kind == ColumnKind::Known && !StartsWithAny(chars, rules[0].texts))
        return failed + ExpectedCategories(rules[0]);
    const auto split = ColumnSearch(chars, rules).texts();
    if (const auto* failure = std::get_if<SplitFailure>(&split)) {
        return failed + (*failure == SplitFailure::Ambiguous
                             ? u"текст длиннее своей колонки, и колонки не разделить однозначно"_s
                             : u"текст длиннее своей колонки или кончается точками, "
                               u"или цена не число"_s);
    }
    const auto& texts = std::get<std::vector<QString>>(split);
    ComponentRow read{texts[0], texts[1], {texts[2], texts[3]}, std::nullopt};
    // Only a price longer than its column makes the border between the two doubtful, so other rows
    // keep the search's result.
    if (CharacterCount(read.price.ue) > ReportWidth::Ue ||
        CharacterCount(read.price.tenge) > ReportWidth::Tenge) {
        // The prices begin where the category and model fields end, each field being the longer of
        // its width and its text: a category of 10 characters and a model of 33 give 19 + 33 = 52.
        const qsizetype pricesAt =
            std::max<qsizetype>(ReportWidth::Category, CharacterCount(read.category)) +
            std::max<qsizetype>(ReportWidth::Model, CharacterCount(read.model));
        read.price =
            ConvertingPrices(read.price, std::u32string_view(chars).substr(pricesAt), rate);
    }
    return read;
}

// Tells only whether the line has the caption and two price texts in their columns. The figures
// are not kept.
bool ReadsAsSummaryLine(QStringView line, SummaryItem item) {
    const std::u32string chars = line.toString().toStdU32String();
    if (chars.size() > std::size_t(MaxSplitLength))
        return false;
    const std::vector<ColumnRule> rules = {
        {ReportWidth::Caption, ColumnKind::Known, {SummaryCaption(item).toStdU32String()}},
        {ReportWidth::FigureUe, ColumnKind::Price, {}},
        {ReportWidth::FigureTenge, ColumnKind::Price, {}}};
    return std::holds_alternative<std::vector<QString>>(ColumnSearch(chars, rules).texts());
}

// The place in a report's lines that all section readers share. A reader starts on its section's
// first line and leaves the cursor on the first line it did not use, so that the caller goes on
// from there.
struct Cursor {
    QStringList lines;
    qint64 firstLine = 1;
    qsizetype at = 0;

    bool atEnd() const { return at >= lines.size(); }
    const QString& line() const { return lines[at]; }
    // The line's number in the file, not in the report. At the end it is one past the last line,
    // which is the number a missing line is reported under.
    qint64 number() const { return firstLine + at; }
    bool lineStartsWith(const QString& label) const { return !atEnd() && line().startsWith(label); }
    // The end of the lines counts as the end of a section, so after a false answer line() may be
    // called.
    bool lineEndsSection() const {
        return atEnd() || line() == ReportLabel::End || SectionStartingAt(line()).has_value();
    }
};

void AddProblem(ReadReport& report, qint64 line, QString reason) {
    report.problems.push_back({line, std::move(reason)});
}

QStringList LinesOf(const QString& text) {
    // Splitting gives at least one element even for an empty text, so last() has something to
    // return. "a\r\nb\r\n" gives three parts, and the empty third is dropped.
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast(); // the end of the last line, not a line
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

// Needs the cursor on the customer line. What cannot be read is left at its default in the report.
void ReadHeader(Cursor& cursor, ReadReport& report) {
    report.header.customer = cursor.line().sliced(ReportLabel::Customer.size());
    ++cursor.at;
    // A missing date line is not stepped over: the line found instead may be the first row, and
    // skipping it would set every row against the wrong category. A date line that is there but
    // unreadable is stepped over below.
    if (!cursor.lineStartsWith(ReportLabel::Date)) {
        AddProblem(report, cursor.number(), u"нет строки с датой и курсом"_s);
        return;
    }
    if (const auto dateAndRate = DateAndRate(cursor.line())) {
        report.header.date = dateAndRate->first;
        report.header.rate = dateAndRate->second;
    } else {
        AddProblem(report, cursor.number(), u"не удалось отделить дату от курса"_s);
    }
    ++cursor.at;
}

void ReadRows(Cursor& cursor, ReadReport& report) {
    int row = 0;
    // A row that fails still uses up its number and its line, so the rows after it are matched
    // with their own rules. The loop also stops at the totals or at another section, which keeps a
    // report with missing rows from swallowing them.
    for (; row < RowCount && !cursor.lineEndsSection() &&
           !cursor.lineStartsWith(ReportLabel::UeTotal);
         ++row, ++cursor.at) {
        auto read = RowOfLine(cursor.line(), row, report.header.rate);
        if (auto* component = std::get_if<ComponentRow>(&read))
            report.rows[row] = std::move(*component);
        else
            AddProblem(report, cursor.number(), std::get<QString>(std::move(read)));
    }
    // Reported at the line where the rows stopped.
    if (row < RowCount)
        AddProblem(report, cursor.number(),
                   u"строк комплектации %1 из %2"_s.arg(row).arg(RowCount));
}

void ReadGrandTotal(Cursor& cursor, ReadReport& report) {
    // Any other line is left for the caller. If there are more rows than the sheet has, the first
    // extra one is found here, and it and those after it are then reported as foreign lines.
    if (!cursor.lineStartsWith(ReportLabel::UeTotal)) {
        AddProblem(report, cursor.number(), u"нет строки итогов"_s);
        return;
    }
    if (const auto total = GrandTotalOf(cursor.line()))
        report.grandTotal = *total;
    else
        AddProblem(report, cursor.number(), u"не удалось разобрать строку итогов"_s);
    ++cursor.at;
}

void ReadConfiguration(Cursor& cursor, ReadReport& report) {
    report.sections.configuration = true;
    // The header comes first because the rows need its rate to tell wide prices apart.
    ReadHeader(cursor, report);
    ReadRows(cursor, report);
    ReadGrandTotal(cursor, report);
}

void ReadAssembled(Cursor& cursor, ReadReport& report) {
    report.sections.assembled = true;
    // The lines must come in the order of SummaryItem's values. An unreadable line is reported and
    // passed over, but a missing one ends the section, as the lines after it could no longer be
    // matched with their captions.
    for (int i = 0; i < SummaryItemCount; ++i, ++cursor.at) {
        const auto item = static_cast<SummaryItem>(i);
        // The section's first line is itself a section start, so the test for the next section
        // begins with the second line; without that exception every assembled section would end
        // before it began.
        if (cursor.atEnd() || IsBlank(cursor.line()) || (i > 0 && cursor.lineEndsSection())) {
            AddProblem(
                report, cursor.number(),
                u"в разделе «Компьютер в сборе» нет строки «%1»"_s.arg(SummaryCaption(item)));
            return;
        }
        if (!ReadsAsSummaryLine(cursor.line(), item))
            AddProblem(report, cursor.number(),
                       u"не удалось разобрать строку «%1» раздела «Компьютер в сборе»"_s.arg(
                           SummaryCaption(item)));
    }
}

void ReadQuantity(Cursor& cursor, ReadReport& report) {
    report.sections.quantity = true;
    const QString count = cursor.line().sliced(ReportLabel::Quantity.size());
    const int quantity = count.toInt();
    // Writing the number out again and comparing refuses whatever toInt lets through or turns into
    // 0: "007" gives 7, which is written "7", and "abc" gives "0".
    if (QString::number(quantity) == count && quantity >= MinQuantity && quantity <= MaxQuantity)
        report.quantity = quantity;
    else
        AddProblem(report, cursor.number(),
                   u"число компьютеров «%1» не от %2 до %3"_s.arg(count)
                       .arg(MinQuantity)
                       .arg(MaxQuantity));
    ++cursor.at;
    // Of the two sums only the labels are checked, in this order; the figures are not read.
    for (const QString& label : {ReportLabel::QuantityUe, ReportLabel::QuantityTenge}) {
        if (!cursor.lineStartsWith(label)) {
            AddProblem(report, cursor.number(), u"нет строки «%1…»"_s.arg(label));
            return;
        }
        ++cursor.at;
    }
}

// Each reader moves the cursor past at least the section's first line, so the loop in
// ReadReportBytes always gets further.
void ReadSection(Section section, Cursor& cursor, ReadReport& report) {
    switch (section) {
    case Section::Configuration:
        return ReadConfiguration(cursor, report);
    case Section::Assembled:
        return ReadAssembled(cursor, report);
    case Section::Quantity:
        return ReadQuantity(cursor, report);
    }
}

bool HasSection(const ReportSections& sections, Section section) {
    switch (section) {
    case Section::Configuration:
        return sections.configuration;
    case Section::Assembled:
        return sections.assembled;
    case Section::Quantity:
        return sections.quantity;
    }
    return false;
}

// A section met a second time is read for its problems only.
void ReadRepeatedSection(Section section, Cursor& cursor, ReadReport& report) {
    AddProblem(report, cursor.number(),
               u"второй раздел «%1» в одном отчёте"_s.arg(SectionName(section)));
    // A separate report takes the values, so those of the first section stay. Reading it in full
    // also moves the cursor past its lines, which would otherwise each be reported as foreign.
    ReadReport ignored;
    ReadSection(section, cursor, ignored);
    report.problems.insert(report.problems.end(), ignored.problems.begin(), ignored.problems.end());
}

// A label of the report in both encodings it may be read in.
struct EncodedLabel {
    QByteArray windows1251;
    QByteArray utf8;

    explicit EncodedLabel(const QString& label)
        : windows1251(EncodeWindows1251(label)), utf8(label.toUtf8()) {}
    bool starts(QByteArrayView line) const {
        return line.startsWith(windows1251) || line.startsWith(utf8);
    }
};

struct IndexLabels {
    EncodedLabel customer{ReportLabel::Customer};
    EncodedLabel date{ReportLabel::Date};
    EncodedLabel grandTotal{ReportLabel::UeTotal};
    EncodedLabel assembled{AssembledStart()};
    EncodedLabel quantity{ReportLabel::Quantity};
};

// Encoded once, on first use, and not again for every line scanned.
const IndexLabels& Labels() {
    static const IndexLabels labels;
    return labels;
}

bool IsBlankBytes(QByteArrayView line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The report being collected while the file is scanned; its lines are kept as
// bytes and decoded once the report's encoding is known.
struct OpenReport {
    // The three line views point into the bytes being indexed, which must stay in place until
    // entry() has been called.
    qsizetype offset = 0;
    qint64 firstLine = 1;
    QByteArrayView customerLine;
    QByteArrayView dateLine;
    QByteArrayView totalLine;
    bool hasSection = false;
    bool lastWasCustomer = false;

    void note(QByteArrayView line) {
        const IndexLabels& labels = Labels();
        // Reads the mark left by the line before and clears it at once, so that only the line
        // directly after the customer's can be the date line.
        const bool wasCustomer = std::exchange(lastWasCustomer, false);
        if (labels.customer.starts(line)) {
            hasSection = true;
            // The first customer line and the first total are kept; a repeated section does not
            // change what the list shows.
            if (customerLine.isNull()) {
                customerLine = line;
                lastWasCustomer = true;
            }
        } else if (wasCustomer && labels.date.starts(line)) {
            dateLine = line;
        } else if (labels.grandTotal.starts(line)) {
            if (totalLine.isNull())
                totalLine = line;
        } else if (labels.assembled.starts(line) || labels.quantity.starts(line)) {
            hasSection = true;
        }
    }

    ReportEntry entry(QByteArrayView file, qsizetype end, bool complete) const {
        ReportEntry entry;
        entry.offset = offset;
        entry.length = end - offset;
        entry.firstLine = firstLine;
        entry.complete = complete;
        // Decided over the same bytes that ReadReportBytes will be given for this entry, so the
        // list and the opened report cannot differ in encoding.
        const TextEncoding encoding = EncodingOf(file.sliced(offset, end - offset));
        // The label is tested again after decoding, because note() accepts it in either encoding
        // and the report as a whole may be in the other. A line never met is an empty view, fails
        // the test and leaves its field at the default.
        if (const QString customer = Decoded(customerLine, encoding);
            customer.startsWith(ReportLabel::Customer))
            entry.customer = customer.sliced(ReportLabel::Customer.size());
        if (const auto dateAndRate = DateAndRate(Decoded(dateLine, encoding)))
            entry.date = dateAndRate->first;
        if (const auto total = GrandTotalOf(Decoded(totalLine, encoding)))
            entry.grandTotal = *total;
        return entry;
    }
};

struct LineSpan {
    qsizetype start = 0;
    qsizetype next = 0;  // where the following line starts
    QByteArrayView text; // without its CR LF or LF
};

// Splits off one line at a time without copying. For "ab\r\ncd" from 0 the text is "ab" and the
// next line starts at 4; a last line without a line feed has the file's size as its next start,
// which ends the scan.
LineSpan LineAt(QByteArrayView file, qsizetype start) {
    const char* begin = file.data() + start;
    const auto* feed = static_cast<const char*>(std::memchr(begin, '\n', file.size() - start));
    const qsizetype end = feed ? feed - file.data() : file.size();
    QByteArrayView text = file.sliced(start, end - start);
    if (text.endsWith('\r'))
        text.chop(1);
    return {start, feed ? end + 1 : end, text};
}

// The mark is skipped before the first line, as the label would otherwise not stand at the line's
// start. Entry offsets still count from the file's beginning, so they can be used for seeking.
qsizetype ByteOrderMarkLength(QByteArrayView file) {
    return file.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

bool IsUtf16(QByteArrayView file) {
    return file.startsWith("\xFF\xFE") || file.startsWith("\xFE\xFF");
}

// A FIFO or a device would block the open or never end.
std::optional<QString> NotAFile(const QString& path) {
    const QFileInfo info(path);
    if (info.isFile())
        return std::nullopt;
    return info.exists() ? u"это не обычный файл"_s : u"файл не найден"_s;
}

std::variant<QByteArray, QString> BytesAt(QFile& file, const ReportEntry& entry) {
    const QString moved = u"файл изменился: отчёта больше нет на прежнем месте"_s;
    // The entry comes from an earlier scan, and the file may have become shorter since. A range
    // beyond its present end and a short read are both answered with the same message.
    if (entry.offset < 0 || entry.length < 0 || entry.offset + entry.length > file.size() ||
        !file.seek(entry.offset))
        return moved;
    QByteArray bytes = file.read(entry.length);
    if (bytes.size() != entry.length)
        return moved;
    return bytes;
}

std::variant<QByteArray, QString> ReportBytesFromFile(const QString& path,
                                                      const ReportEntry& entry) {
    if (const auto refusal = NotAFile(path))
        return *refusal;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FailureReason(errno, file);
    return BytesAt(file, entry);
}

} // namespace

QString ProblemText(const ReportProblem& problem) {
    // The reason is put in last, so a "%1" in a text it quotes from the report is not taken for a
    // place to fill.
    return u"строка %1: %2"_s.arg(problem.line).arg(problem.reason);
}

ReadReport ReadReportBytes(QByteArrayView bytes, qint64 firstLine) {
    // The first line number only shifts the numbers in the problems. Empty bytes give no lines,
    // and the one problem is then the missing end.
    Cursor cursor{LinesOf(Decoded(bytes, EncodingOf(bytes))), firstLine};
    ReadReport report;
    bool ended = false;
    while (!cursor.atEnd() && !ended) {
        const QString& line = cursor.line();
        // Blank lines are allowed between sections, but within one each reader expects its lines
        // to follow each other.
        if (IsBlank(line)) {
            ++cursor.at;
        } else if (line == ReportLabel::End) {
            ended = true;
            ++cursor.at;
        } else if (const auto section = SectionStartingAt(line)) {
            if (HasSection(report.sections, *section))
                ReadRepeatedSection(*section, cursor, report);
            else
                ReadSection(*section, cursor, report);
        } else {
            // A foreign line is reported and skipped alone, so a section after it is still read.
            AddProblem(report, cursor.number(), u"строка не из отчёта"_s);
            ++cursor.at;
        }
    }
    if (!ended)
        AddProblem(
            report, cursor.number(),
            u"отчёт не закончен: нет строки «%1»"_s.arg(QLatin1StringView(ReportLabel::End)));
    for (; !cursor.atEnd(); ++cursor.at) {
        if (!IsBlank(cursor.line()))
            AddProblem(report, cursor.number(), u"строка после конца отчёта"_s);
    }
    return report;
}

std::variant<std::vector<ReportEntry>, QString> IndexReports(QByteArrayView file) {
    if (file.isEmpty())
        return u"файл пуст"_s;
    if (IsUtf16(file))
        return u"файл в кодировке UTF-16: отчёты читаются в Windows-1251 или UTF-8"_s;
    std::vector<ReportEntry> reports;
    std::optional<OpenReport> open;
    qint64 number = 1;
    // The number goes up with every pass, also on continue, so it keeps counting lines that belong
    // to no report.
    for (qsizetype start = ByteOrderMarkLength(file); start < file.size(); ++number) {
        LineSpan line = LineAt(file, start);
        start = line.next;
        // Between reports blank lines are skipped, and the first line that is not blank opens one,
        // whether or not it is a known label; a foreign line at the start is thus kept for the
        // reader to report.
        if (!open) {
            if (IsBlankBytes(line.text))
                continue;
            open.emplace();
            open->offset = line.start;
            open->firstLine = number;
        }
        if (line.text != ReportLabel::End) {
            open->note(line.text);
            continue;
        }
        // The empty line after the end marker belongs to it.
        if (start < file.size()) {
            if (const LineSpan after = LineAt(file, start); after.text.isEmpty()) {
                // The loop counts only the marker's own line, so the empty line taken here is
                // counted separately; otherwise every later report would have its line numbers too
                // low by one.
                start = after.next;
                ++number;
            }
        }
        reports.push_back(open->entry(file, start, true));
        open.reset();
    }
    // What follows the last end marker counts as an unfinished report only if a section was seen
    // in it. Stray text alone is left out.
    if (open && open->hasSection)
        reports.push_back(open->entry(file, file.size(), false));
    if (reports.empty())
        return u"в файле нет отчётов"_s;
    // Reports are appended at the end of the file, so reversing puts the latest saved first.
    std::reverse(reports.begin(), reports.end());
    return reports;
}

std::variant<std::vector<ReportEntry>, QString> IndexReportFile(const QString& path) {
    if (const auto refusal = NotAFile(path))
        return *refusal;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FailureReason(errno, file);
    const qint64 size = file.size();
    // An empty file cannot be mapped. The empty view leads to the message for an empty file
    // instead of a read error.
    if (size == 0)
        return IndexReports({});
    // Mapped, the file is read once, by the scan itself.
    if (uchar* mapped = file.map(0, size)) {
        // The index is finished before the file is unmapped: while it is built, the open report's
        // views point into the mapping, and entry() decodes them into strings of their own.
        auto index = IndexReports(QByteArrayView(mapped, size));
        file.unmap(mapped);
        return index;
    }
    // Where mapping is not possible, the file is read as a whole. Fewer or more bytes than the
    // size taken before count as a failed read.
    const QByteArray bytes = file.readAll();
    if (bytes.size() != size)
        return FailureReason(errno, file);
    return IndexReports(bytes);
}

std::variant<ReadReport, QString> ReadReportFromFile(const QString& path,
                                                     const ReportEntry& entry) {
    auto bytes = ReportBytesFromFile(path, entry);
    if (const auto* why = std::get_if<QString>(&bytes))
        return *why;
    // Passing the entry's first line makes the problems name lines of the file, as an editor would
    // number them.
    return ReadReportBytes(std::get<QByteArray>(bytes), entry.firstLine);
}

// Gives the report's text without dividing it into lines or checking it, so a report with problems
// can be shown too. The reason for a failed read is dropped; nothing is returned then.
std::optional<QString> ReportTextFromFile(const QString& path, const ReportEntry& entry) {
    auto bytes = ReportBytesFromFile(path, entry);
    const auto* read = std::get_if<QByteArray>(&bytes);
    if (read == nullptr)
        return std::nullopt;
    return Decoded(*read, EncodingOf(*read));
}
