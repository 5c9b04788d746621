#pragma once

#include "file_bytes.h"
#include "price_search.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <variant>

// Files for the price list tests, made by the tests themselves: XLSX books
// written by libxlsxwriter (a real spreadsheet writer, not the reader under
// test), and zip archives of hand-written parts (libzip) for what no writer
// makes: damaged and hostile books.

// The items a search found; none where it failed.
QList<PriceItem> Items(const std::variant<QList<FoundItem>, QString>& found);

// Everything the price database at the path holds, one line per list and per
// item, read through a connection of its own: to see a failed import change
// nothing.
QStringList StoreContents(const QString& databasePath);

// A zip archive of the entries (name, bytes), deflated.
QByteArray ZipOf(const QList<std::pair<QString, QByteArray>>& entries);

// A zip archive of the entries and one more, named name, of head, unit
// repeated count times and tail, made as it is compressed: a large entry
// without holding it in memory.
struct RepeatedEntry {
    QString name;
    QByteArray head;
    QByteArray unit;
    qint64 count = 0;
    QByteArray tail;
};
QByteArray ZipWithRepeatedEntry(const QList<std::pair<QString, QByteArray>>& entries,
                                const RepeatedEntry& large);

// The parts of a book of one sheet "Лист1" but the sheet itself.
QList<std::pair<QString, QByteArray>> BookPartsWithoutSheet(bool sharedStrings);

// A book of one sheet "Лист1" with the given sheet part and shared strings
// part (none if empty), hand-written.
QByteArray BookWithSheetXml(const QByteArray& sheetXml, const QByteArray& sharedStringsXml = {});

// A <worksheet> part around the given <sheetData> content.
QByteArray SheetXml(const QByteArray& sheetData, const QByteArray& afterSheetData = {});

// Sets the declared unpacked size of the entry in the archive's local and
// central headers, leaving its data as it is.
QByteArray WithDeclaredSize(QByteArray zip, const QString& name, quint32 size);

// A book written by libxlsxwriter. Cells are placed by row and column from 0;
// strings are shared, or inline ones where inlineStrings (libxlsxwriter's
// constant-memory mode, which writes rows in order and cannot merge).
class XlsxFixture {
public:
    XlsxFixture(const QString& path, bool inlineStrings = false);
    ~XlsxFixture();
    XlsxFixture(const XlsxFixture&) = delete;
    XlsxFixture& operator=(const XlsxFixture&) = delete;

    void addSheet(const QString& name);
    void text(int row, int column, const QString& text);
    void number(int row, int column, double value);
    void richText(int row, int column, const QStringList& runs); // every other run bold
    void merge(int firstRow, int firstColumn, int lastRow, int lastColumn, const QString& text);
    // A row of texts from column 0.
    void row(int row, const QStringList& texts);
    bool close(); // writes the file

private:
    struct Book;
    Book* book_;
};
