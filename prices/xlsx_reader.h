#pragma once

#include "source_rows.h"
#include "zip_archive.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <variant>

// XLSX price lists: a zip of XML parts (ECMA-376). The workbook names the
// sheets, its relationships lead to each sheet's part; a cell holds a number,
// an index into the shared strings (rich text runs joined) or an inline
// string, and its reference ("C7") places it, so that empty cells and rows
// keep their places. Each cell of a merged range shows the range's text, as
// on the screen, so a header merged over two columns names both.

// No part of a book may unpack to more: a price list of 100,000 rows has a
// sheet of about 20 MB.
inline constexpr qint64 XlsxPartMaxBytes = 100 * 1024 * 1024;

class XlsxBook {
public:
    // Refuses what is no zip, a zip that is no workbook and a book without
    // sheets.
    static std::variant<XlsxBook, QString> open(const QByteArray& bytes);

    // The worksheets in the order of their tabs.
    const QStringList& sheetNames() const { return names_; }

    // The sheet's rows; a sheet without any text is refused.
    std::variant<SourceRows, QString> readSheet(const QString& name) const;

private:
    XlsxBook(ZipArchive archive, QStringList names, QStringList parts, QString sharedStrings);

    ZipArchive archive_;
    QStringList names_;
    QStringList parts_; // the part of each sheet, by position
    QString sharedStrings_;
};
