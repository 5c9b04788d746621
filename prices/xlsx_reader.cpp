/*
 * Reads the sheets of an XLSX book as rows of cell texts. XlsxBook::open follows the workbook's
 * relationships to find the part of each worksheet and of the shared strings. readSheet then
 * parses the shared strings before the sheet, because cells refer to them by index.
 * SharedStringsReader and SheetReader get the XML one event at a time, so flags remember which
 * element they are in, and their take returns false once a count passes MaxCells. Merged ranges
 * are filled after the whole sheet has been read.
 */
#include "xlsx_reader.h"

#include "xml_part.h"

#include <QDir>
#include <QHash>
#include <algorithm>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString WorkbookPart = QStringLiteral("xl/workbook.xml");
const QString WorkbookRelationsPart = QStringLiteral("xl/_rels/workbook.xml.rels");

constexpr int MaxRowNumber = 1'048'576; // the last row of a sheet

QString TooManyCells() {
    return QStringLiteral("на листе больше %L1 ячеек").arg(MaxCells);
}

// One <sheet> of the workbook; open joins it to its Relation through relationId, since the
// workbook itself does not name the part.
struct SheetEntry {
    QString name;
    QString relationId;
};

struct Relation {
    QString type;
    QString target;
};

// The relationship id of a <sheet>: "r:id", whichever prefix and namespace
// (transitional or strict) the writer used.
QString RelationIdOf(const QXmlStreamReader& xml) {
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
        // An attribute without a prefix has no namespace, so this test passes over a plain "id"
        // and takes one such as "r:id".
        if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    }
    return {};
}

QString ReadSheetEntries(const ZipArchive& archive, QList<SheetEntry>& sheets) {
    return ReadXmlPart(archive, WorkbookPart, XlsxPartMaxBytes, [&](const QXmlStreamReader& xml) {
        if (xml.isStartElement() && xml.name() == u"sheet")
            sheets.append({xml.attributes().value("name"_L1).toString(), RelationIdOf(xml)});
        return true;
    });
}

QString ReadRelations(const ZipArchive& archive, QHash<QString, Relation>& relations) {
    return ReadXmlPart(archive, WorkbookRelationsPart, XlsxPartMaxBytes,
                       [&](const QXmlStreamReader& xml) {
                           // An external target lies outside the archive, so it could not name a
                           // part in it.
                           if (xml.isStartElement() && xml.name() == u"Relationship" &&
                               xml.attributes().value("TargetMode"_L1) != u"External") {
                               const QXmlStreamAttributes attributes = xml.attributes();
                               relations.insert(attributes.value("Id"_L1).toString(),
                                                {attributes.value("Type"_L1).toString(),
                                                 attributes.value("Target"_L1).toString()});
                           }
                           return true;
                       });
}

// A target is relative to the workbook's folder, or absolute in the archive.
QString PartOfTarget(const QString& target) {
    // Names in the archive have no leading slash: "/xl/worksheets/sheet1.xml" loses it, while
    // "worksheets/sheet1.xml" gets "xl/" in front, and both end as the same part. cleanPath
    // resolves any "..".
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(QStringLiteral("xl/") + target);
}

// The type is a URI that differs between transitional and strict books, but its last segment is
// the same. The slash makes the whole segment match, not just its ending.
bool IsOfType(const Relation& relation, QStringView kind) {
    return relation.type.endsWith(u'/' + kind.toString());
}

// The shared strings: each <si> is one string, of one <t> or of rich text runs
// (<r><t>); phonetic hints (<rPh>) are no part of the text.
class SharedStringsReader {
public:
    bool take(const QXmlStreamReader& xml) {
        if (xml.isStartElement()) {
            if (xml.name() == u"si")
                text_.clear();
            else if (xml.name() == u"rPh")
                phonetic_ = true;
            else if (xml.name() == u"t")
                inText_ = true;
        } else if (xml.isEndElement()) {
            if (xml.name() == u"si") {
                // Appended even when empty, because cells refer to strings by position: leaving
                // one out would shift those after it.
                strings_.append(text_);
                if (strings_.size() > MaxCells)
                    return false;
            } else if (xml.name() == u"rPh") {
                phonetic_ = false;
            } else if (xml.name() == u"t") {
                inText_ = false;
            }
        } else if (xml.isCharacters() && inText_ && !phonetic_) {
            // Added to what is there, since one string may come in several runs: "Intel " and
            // "Core" in two <t> elements give "Intel Core".
            text_ += xml.text();
        }
        return true;
    }
    // Moves the list out, so it is to be called once, after the part has been read.
    QStringList strings() { return std::move(strings_); }

private:
    QStringList strings_;
    QString text_;
    bool inText_ = false;
    bool phonetic_ = false;
};

struct CellPlace {
    int row = 0;    // from 1
    int column = 0; // from 0
};

// "C7" → column 2, row 7; a part left out is 0 (row) or -1 (column).
CellPlace PlaceOf(QStringView reference) {
    CellPlace place{0, -1};
    qsizetype i = 0;
    int column = 0;
    // At most four letters are taken, which keeps the column number far from overflow. A fifth
    // stays in the rest and makes the row number unreadable, so the row is 0.
    for (; i < reference.size() && reference[i].isLetter() && i < 4; ++i) {
        const char16_t letter = QChar::toUpper(reference[i].unicode());
        if (letter < u'A' || letter > u'Z')
            return place;
        // Letters are digits from 1 to 26: "AB" is 1 * 26 + 2 = 28, which is column 27 counted
        // from 0. With no letters the sum stays 0 and the column becomes -1, the mark for a
        // missing one.
        column = column * 26 + (letter - u'A' + 1);
    }
    place.column = column - 1;
    bool ok = false;
    const int row = reference.mid(i).toInt(&ok);
    if (ok && row >= 1 && row <= MaxRowNumber)
        place.row = row;
    return place;
}

// The cells of <sheetData> by their places, and the merged ranges.
class SheetReader {
public:
    // Keeps a reference, not a copy: the list must outlive the reader.
    explicit SheetReader(const QStringList& sharedStrings) : sharedStrings_(sharedStrings) {}

    bool take(const QXmlStreamReader& xml) {
        if (xml.isStartElement())
            return start(xml);
        if (xml.isEndElement())
            return end(xml);
        // Text counts inside <v>, or inside a <t> of an inline string but not in its phonetic
        // hints. A formula's own text is thereby left out and its stored result taken.
        if (xml.isCharacters() && (inValue_ || (inInline_ && inText_ && !phonetic_)))
            value_ += xml.text();
        return true;
    }

    // Fills the merged ranges and gives the rows with any text.
    std::variant<SourceRows, QString> rows() {
        // Filled only now, when the rows a range may reach are known, and before the blank test,
        // so that a row counts with the text a merge gives it.
        for (const auto& [first, last] : merges_) {
            if (!fillMerge(first, last))
                return TooManyCells();
        }
        SourceRows rows;
        for (auto& [line, cells] : cells_) {
            const bool blank = std::all_of(cells.cbegin(), cells.cend(), [](const QString& cell) {
                return cell.trimmed().isEmpty();
            });
            // The map gives the rows in ascending order, whatever their order in the file. Their
            // cells are moved out, so this method can be used once.
            if (!blank)
                rows.append({line, std::move(cells)});
        }
        return rows;
    }

    bool tooManyCells() const { return slots_ > MaxCells; }

private:
    bool start(const QXmlStreamReader& xml) {
        const QStringView name = xml.name();
        if (name == u"row") {
            const int row = xml.attributes().value("r"_L1).toInt();
            // A row without a usable number follows the one before: after row 7 it is row 8. The
            // cap keeps the count within the sheet.
            row_ = row >= 1 && row <= MaxRowNumber ? row : std::min(row_ + 1, MaxRowNumber);
            column_ = -1;
        } else if (name == u"c") {
            startCell(xml.attributes());
        } else if (name == u"v") {
            inValue_ = true;
        } else if (name == u"is") {
            inInline_ = true;
        } else if (name == u"t") {
            inText_ = true;
        } else if (name == u"rPh") {
            phonetic_ = true;
        } else if (name == u"mergeCell") {
            const QStringList range = xml.attributes().value("ref"_L1).toString().split(u':');
            if (range.size() == 2)
                merges_.emplace_back(PlaceOf(range[0]), PlaceOf(range[1]));
        }
        return true;
    }

    void startCell(const QXmlStreamAttributes& attributes) {
        const CellPlace place = PlaceOf(attributes.value("r"_L1));
        // The column comes from the reference, or is the next one: after "C7" a cell without a
        // reference gets column 3. The row part is ignored, as row_ already holds it.
        column_ = place.column >= 0 ? place.column : column_ + 1;
        type_ = attributes.value("t"_L1).toString();
        // Without this a cell that has no value would repeat the text of the cell before it.
        value_.clear();
    }

    bool end(const QXmlStreamReader& xml) {
        const QStringView name = xml.name();
        if (name == u"c")
            return endCell();
        if (name == u"v")
            inValue_ = false;
        else if (name == u"is")
            inInline_ = false;
        else if (name == u"t")
            inText_ = false;
        else if (name == u"rPh")
            phonetic_ = false;
        return true;
    }

    bool endCell() {
        QString text = value_;
        // For type "s" the value is an index into the shared strings; an unreadable or
        // out-of-range index gives no text. Other types keep the value as written.
        if (type_ == u"s") {
            bool ok = false;
            const qsizetype index = value_.trimmed().toLongLong(&ok);
            text = ok && index >= 0 && index < sharedStrings_.size() ? sharedStrings_[index]
                                                                     : QString();
        }
        // Empty cells are not stored, so cells that carry only formatting create no rows.
        if (row_ >= 1 && !text.isEmpty())
            set(row_, column_, text);
        return !tooManyCells();
    }

    void set(int row, int column, const QString& text) {
        // Must precede cells_[row], which creates the row: a cell past the limit is dropped
        // without leaving an empty row behind.
        if (column < 0 || column >= MaxColumns)
            return;
        QStringList& cells = cells_[row];
        if (cells.size() <= column) {
            // Gaps are charged too: a row of 3 slots that gets column 5 grows to 6 and adds 3.
            slots_ += column + 1 - cells.size();
            cells.resize(column + 1);
        }
        cells[column] = text;
    }

    // Every cell of the range shows the text of its first cell, in the rows
    // that hold anything; no row is made for a merge alone.
    bool fillMerge(CellPlace first, CellPlace last) {
        // The corners may come in either order. One without a valid row makes top 0, and the range
        // is then ignored below.
        const int top = std::min(first.row, last.row);
        const int bottom = std::max(first.row, last.row);
        const int left = std::max(0, std::min(first.column, last.column));
        const int right = std::min(MaxColumns - 1, std::max(first.column, last.column));
        const auto origin = cells_.find(top);
        if (top < 1 || origin == cells_.end() || left >= origin->second.size())
            return true;
        // A copy, because set may resize this very row and leave a reference dangling.
        const QString text = origin->second[left];
        if (text.isEmpty())
            return true;
        // Walks the stored rows only. For A2:A4 with rows 2 and 4 stored, row 4 gets the text of
        // A2 and row 3 is not made; a merge down a whole column costs no more than the rows
        // present.
        for (auto row = origin; row != cells_.end() && row->first <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                // A cell with text of its own keeps it.
                if (column >= row->second.size() || row->second[column].isEmpty())
                    set(row->first, column, text);
            }
            if (tooManyCells())
                return false;
        }
        return true;
    }

    const QStringList& sharedStrings_;
    std::map<int, QStringList> cells_;
    std::vector<std::pair<CellPlace, CellPlace>> merges_;
    int row_ = 0;
    int column_ = -1;
    QString type_;
    QString value_;
    bool inValue_ = false;
    bool inInline_ = false;
    bool inText_ = false;
    bool phonetic_ = false;
    // The sum of the list lengths in cells_, empty slots included, so that the limit measures
    // memory. It stays right as long as lists grow through set alone.
    qsizetype slots_ = 0;
};

} // namespace

XlsxBook::XlsxBook(ZipArchive archive, QStringList names, QStringList parts, QString sharedStrings)
    : archive_(std::move(archive)), names_(std::move(names)), parts_(std::move(parts)),
      sharedStrings_(std::move(sharedStrings)) {}

std::variant<XlsxBook, QString> XlsxBook::open(const QByteArray& bytes) {
    auto opened = ZipArchive::open(bytes);
    if (const QString* reason = std::get_if<QString>(&opened))
        return QStringLiteral("файл не является книгой XLSX: %1").arg(*reason);
    ZipArchive archive = std::get<ZipArchive>(std::move(opened));
    if (!archive.contains(WorkbookPart))
        return QStringLiteral("файл не является книгой XLSX: в архиве нет %1").arg(WorkbookPart);
    QList<SheetEntry> entries;
    QHash<QString, Relation> relations;
    QString reason = ReadSheetEntries(archive, entries);
    if (reason.isEmpty())
        reason = ReadRelations(archive, relations);
    if (!reason.isEmpty())
        return QStringLiteral("книга XLSX повреждена: %1").arg(reason);
    QStringList names;
    QStringList parts;
    // Names and parts are appended together, so one index serves both in readSheet. Sheets of
    // another type, such as chart sheets, are passed over.
    for (const SheetEntry& entry : std::as_const(entries)) {
        const auto relation = relations.constFind(entry.relationId);
        if (relation != relations.cend() && IsOfType(*relation, u"worksheet")) {
            names += entry.name;
            parts += PartOfTarget(relation->target);
        }
    }
    if (names.isEmpty())
        return QStringLiteral("в книге XLSX нет ни одного листа");
    // Stays empty for a book without shared strings; readSheet then goes on with an empty list.
    QString sharedStrings;
    for (const Relation& relation : std::as_const(relations)) {
        if (IsOfType(relation, u"sharedStrings"))
            sharedStrings = PartOfTarget(relation.target);
    }
    return XlsxBook(std::move(archive), std::move(names), std::move(parts), sharedStrings);
}

std::variant<SourceRows, QString> XlsxBook::readSheet(const QString& name) const {
    const qsizetype position = names_.indexOf(name);
    if (position < 0)
        return QStringLiteral("в книге нет листа «%1»").arg(name);
    QStringList strings;
    // Parsed anew at each call, so reading several sheets of a book repeats this work.
    if (!sharedStrings_.isEmpty() && archive_.contains(sharedStrings_)) {
        SharedStringsReader reader;
        const QString reason =
            ReadXmlPart(archive_, sharedStrings_, XlsxPartMaxBytes,
                        [&](const QXmlStreamReader& xml) { return reader.take(xml); });
        if (!reason.isEmpty())
            return QStringLiteral("книга XLSX повреждена: %1").arg(reason);
        strings = reader.strings();
        if (strings.size() > MaxCells)
            return TooManyCells();
    }
    SheetReader reader(strings);
    const QString reason =
        ReadXmlPart(archive_, parts_[position], XlsxPartMaxBytes,
                    [&](const QXmlStreamReader& xml) { return reader.take(xml); });
    // Asked before the reason, so that a reading ended by the limit is reported as too many cells.
    if (reader.tooManyCells())
        return TooManyCells();
    if (!reason.isEmpty())
        return QStringLiteral("лист «%1» не читается: %2").arg(name, reason);
    auto rows = reader.rows();
    // An empty sheet is a failure, not an empty result: the search in ReadXlsxTable then counts it
    // as unread. The pointer is null when rows() itself gave a reason, which is passed on below.
    if (const SourceRows* read = std::get_if<SourceRows>(&rows); read && read->isEmpty())
        return QStringLiteral("лист «%1» пуст").arg(name);
    return rows;
}
