/*
 * Builds the files the price tests read, and flattens search results and database contents into
 * plain lists to compare. A workbook comes about in two ways: hand-written XML parts are zipped by
 * WriteZip, which hands back the archive's bytes, while XlsxFixture drives libxlsxwriter and
 * leaves a file at the caller's path. WriteZip first only registers its entries; their data is
 * pulled when the archive is closed, so every source has to last until then. XlsxFixture likewise
 * holds its texts until its book is closed, and needs a sheet before the first cell.
 */
#include "price_fixtures.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <xlsxwriter.h>
#include <zip.h>

#include <cstring>
#include <list>
#include <string>

namespace {

// A libzip source that makes the bytes of a RepeatedEntry as they are read.
struct RepeatedSource {
    RepeatedEntry entry;
    qint64 position = 0;
    zip_error_t error{};

    qint64 size() const {
        return entry.head.size() + entry.unit.size() * entry.count + entry.tail.size();
    }

    // Each turn copies one stretch from the part that position falls in. With a head of 3 bytes, a
    // unit of 4 taken twice and a tail of 2, size() is 13. A read of 6 from position 9 takes 2
    // bytes of the unit from offset (9 - 3) % 4 = 2, then the 2 bytes of the tail, and returns 4.
    // The next read returns 0, which libzip takes as the end of the data.
    qint64 read(char* data, qint64 length) {
        qint64 written = 0;
        const qint64 body = entry.unit.size() * entry.count;
        while (written < length && position < size()) {
            qint64 piece = 0;
            if (position < entry.head.size()) {
                piece = std::min(length - written, entry.head.size() - position);
                std::memcpy(data + written, entry.head.constData() + position, piece);
            } else if (position < entry.head.size() + body) {
                // An empty unit makes body 0, so this branch is not entered and the remainder
                // never divides by zero.
                const qint64 offset = (position - entry.head.size()) % entry.unit.size();
                piece = std::min(length - written, entry.unit.size() - offset);
                std::memcpy(data + written, entry.unit.constData() + offset, piece);
            } else {
                const qint64 offset = position - entry.head.size() - body;
                piece = std::min(length - written, entry.tail.size() - offset);
                std::memcpy(data + written, entry.tail.constData() + offset, piece);
            }
            written += piece;
            position += piece;
        }
        return written;
    }
};

// The callback through which libzip drives a RepeatedSource; state is the object WriteZip passed
// to zip_source_function.
zip_int64_t ReadRepeated(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* source = static_cast<RepeatedSource*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Each opening starts again from the head, so a source opened twice yields the same bytes.
        source->position = 0;
        return 0;
    case ZIP_SOURCE_READ:
        return source->read(static_cast<char*>(data), static_cast<qint64>(length));
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = static_cast<zip_uint64_t>(source->size());
        // libzip heeds only the stat fields whose bits are set in valid; the size comes from
        // arithmetic, before any data is made.
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
        // Ends the object that WriteZip created with new. The source owns it, so nothing else may
        // delete it.
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The mask names the commands for plain sequential reading, those handled above; seeking
        // is not offered.
        return ZIP_SOURCE_SUPPORTS_READABLE;
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

QByteArray WriteZip(const QList<std::pair<QString, QByteArray>>& entries,
                    const RepeatedEntry* large) {
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("archive.zip")));
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return {};
    for (const auto& [name, bytes] : entries) {
        // libzip reads the data at zip_close; the copies live until then.
        void* copy = std::malloc(static_cast<std::size_t>(std::max<qsizetype>(bytes.size(), 1)));
        std::memcpy(copy, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        // The last argument, 1, makes libzip release the copy with free(), hence malloc and not
        // new. At least one byte is asked for because malloc(0) may return null.
        zip_source_t* source =
            zip_source_buffer(archive, copy, static_cast<zip_uint64_t>(bytes.size()), 1);
        zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    }
    if (large) {
        zip_source_t* source =
            zip_source_function(archive, ReadRepeated, new RepeatedSource{*large});
        zip_file_add(archive, large->name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    }
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open, so it is discarded here to release it and
        // its sources.
        zip_discard(archive);
        return {};
    }
    // The file has to be read before folder goes out of scope, which deletes the directory and the
    // archive in it.
    return FileBytes(QFile::decodeName(path));
}

} // namespace

// A failed search and one that found nothing both give an empty list; a test that must tell them
// apart has to look at the variant itself.
QList<PriceItem> Items(const std::variant<QList<FoundItem>, QString>& found) {
    QList<PriceItem> items;
    if (const auto* list = std::get_if<QList<FoundItem>>(&found)) {
        for (const FoundItem& item : *list)
            items += item.item;
    }
    return items;
}

QStringList StoreContents(const QString& databasePath) {
    QStringList lines;
    const QString connection = QStringLiteral("store-contents");
    {
        // The inner block destroys the query and the database handle before removeDatabase, which
        // Qt requires: a connection still in use there brings a warning and broken queries.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(databasePath);
        // Read-only opening also keeps SQLite from creating a missing file, so looking at the
        // store cannot change it.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!database.open())
            return {QStringLiteral("cannot open")};
        QSqlQuery query(database);
        // The fixed order makes two snapshots comparable line by line. The rowid is asked for by
        // name because * leaves out an implicit one.
        for (const char* select :
             {"SELECT * FROM price_list ORDER BY id", "SELECT * FROM price_item ORDER BY id",
              "SELECT rowid, * FROM price_words ORDER BY rowid"}) {
            if (!query.exec(QString::fromLatin1(select))) {
                // A failed query leaves a line of its own, so a missing table differs from an
                // empty one, which adds no line.
                lines += QStringLiteral("no table");
                continue;
            }
            while (query.next()) {
                QStringList values;
                for (int i = 0; i < query.record().count(); ++i)
                    values += query.value(i).toString();
                lines += values.join(u'|');
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return lines;
}

QByteArray ZipOf(const QList<std::pair<QString, QByteArray>>& entries) {
    return WriteZip(entries, nullptr);
}

QByteArray ZipWithRepeatedEntry(const QList<std::pair<QString, QByteArray>>& entries,
                                const RepeatedEntry& large) {
    return WriteZip(entries, &large);
}

namespace {

// The r:id here must match the Id of the worksheet relationship in RelationsXml, whose target,
// relative to xl/, is the xl/worksheets/sheet1.xml that BookWithSheetXml adds.
const QByteArray WorkbookXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";

QByteArray RelationsXml(bool sharedStrings) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<Relationships "
                     "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" "
                     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                     "worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    if (sharedStrings)
        xml += "<Relationship Id=\"rId2\" "
               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
               "sharedStrings\" Target=\"sharedStrings.xml\"/>";
    return xml + "</Relationships>";
}

} // namespace

QList<std::pair<QString, QByteArray>> BookPartsWithoutSheet(bool sharedStrings) {
    return {{QStringLiteral("xl/workbook.xml"), WorkbookXml},
            {QStringLiteral("xl/_rels/workbook.xml.rels"), RelationsXml(sharedStrings)}};
}

QByteArray BookWithSheetXml(const QByteArray& sheetXml, const QByteArray& sharedStringsXml) {
    // One test, whether the shared strings are empty, decides both the relationship and the part,
    // so neither appears without the other.
    QList<std::pair<QString, QByteArray>> entries =
        BookPartsWithoutSheet(!sharedStringsXml.isEmpty());
    entries.append({QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml});
    if (!sharedStringsXml.isEmpty())
        entries.append({QStringLiteral("xl/sharedStrings.xml"), sharedStringsXml});
    return ZipOf(entries);
}

// Both arguments go in unescaped, so malformed XML reaches the reader as written. What follows the
// sheet data, such as merged ranges, goes in afterSheetData.
QByteArray SheetXml(const QByteArray& sheetData, const QByteArray& afterSheetData) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" +
           sheetData + "</sheetData>" + afterSheetData + "</worksheet>";
}

namespace {

// Lowest byte first, as zip headers store numbers: 1000 is 0x3E8 and becomes E8 03 00 00. The four
// bytes must already exist in the array.
void PutLittleEndian(QByteArray& bytes, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

// Works on its own copy of the archive. Four bytes replace four, so the offsets kept in the
// central directory stay valid; a name that is not found leaves the bytes unchanged.
QByteArray WithDeclaredSize(QByteArray zip, const QString& name, quint32 size) {
    const QByteArray encoded = name.toUtf8();
    // Local header: signature, then the unpacked size at 22 and the name at 30.
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0;
         at = zip.indexOf("PK\x03\x04", at + 4)) {
        if (zip.mid(at + 30, encoded.size()) == encoded)
            PutLittleEndian(zip, at + 22, size);
    }
    // Central header: the unpacked size at 24 and the name at 46.
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0;
         at = zip.indexOf("PK\x01\x02", at + 4)) {
        if (zip.mid(at + 46, encoded.size()) == encoded)
            PutLittleEndian(zip, at + 24, size);
    }
    return zip;
}

struct XlsxFixture::Book {
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* bold = nullptr;
    // libxlsxwriter keeps pointers to some texts until the book is closed.
    std::list<std::string> texts;

    // A list never moves its elements, so pointers handed out earlier stay valid as texts are
    // added. In a vector, growth could move short strings and leave those pointers dangling.
    const char* keep(const QString& text) {
        texts.push_back(text.toStdString());
        return texts.back().c_str();
    }
};

XlsxFixture::XlsxFixture(const QString& path, bool inlineStrings) : book_(new Book) {
    lxw_workbook_options options = {};
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    book_->workbook = workbook_new_opt(book_->keep(path), &options);
    book_->bold = workbook_add_format(book_->workbook);
    format_set_bold(book_->bold);
}

XlsxFixture::~XlsxFixture() {
    // Closing comes first because libxlsxwriter may still read the kept texts while it writes the
    // file. The result is dropped here, so a test that cares about it calls close() itself.
    close();
    delete book_;
}

void XlsxFixture::addSheet(const QString& name) {
    // The new sheet becomes the target of all later cell calls; the sheets before it can no longer
    // be written to.
    book_->sheet = workbook_add_worksheet(book_->workbook, book_->keep(name));
}

void XlsxFixture::text(int row, int column, const QString& text) {
    worksheet_write_string(book_->sheet, static_cast<lxw_row_t>(row),
                           static_cast<lxw_col_t>(column), book_->keep(text), nullptr);
}

void XlsxFixture::number(int row, int column, double value) {
    worksheet_write_number(book_->sheet, static_cast<lxw_row_t>(row),
                           static_cast<lxw_col_t>(column), value, nullptr);
}

// Runs alternate from plain: three runs become plain, bold, plain and the null pointer that ends
// the array. Tuples sit in a list so that their addresses hold while pointers fills. libxlsxwriter
// takes fewer than two runs for no rich string and writes nothing.
void XlsxFixture::richText(int row, int column, const QStringList& runs) {
    std::list<lxw_rich_string_tuple> tuples;
    std::vector<lxw_rich_string_tuple*> pointers;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        tuples.push_back({i % 2 ? book_->bold : nullptr, const_cast<char*>(book_->keep(runs[i]))});
        pointers.push_back(&tuples.back());
    }
    pointers.push_back(nullptr);
    worksheet_write_rich_string(book_->sheet, static_cast<lxw_row_t>(row),
                                static_cast<lxw_col_t>(column), pointers.data(), nullptr);
}

void XlsxFixture::merge(int firstRow, int firstColumn, int lastRow, int lastColumn,
                        const QString& text) {
    worksheet_merge_range(book_->sheet, static_cast<lxw_row_t>(firstRow),
                          static_cast<lxw_col_t>(firstColumn), static_cast<lxw_row_t>(lastRow),
                          static_cast<lxw_col_t>(lastColumn), book_->keep(text), nullptr);
}

void XlsxFixture::row(int row, const QStringList& texts) {
    for (qsizetype column = 0; column < texts.size(); ++column) {
        // An empty text leaves a gap, not an empty cell: "A", "", "B" writes columns 0 and 2 and
        // nothing in column 1.
        if (!texts[column].isEmpty())
            text(row, static_cast<int>(column), texts[column]);
    }
}

bool XlsxFixture::close() {
    if (!book_->workbook)
        return true;
    const lxw_error error = workbook_close(book_->workbook);
    // workbook_close frees the workbook with its sheets and formats, so no cell may be written
    // afterwards. The null makes later calls, the destructor's among them, return true without
    // closing twice, whatever the first call returned.
    book_->workbook = nullptr;
    return error == LXW_NO_ERROR;
}
