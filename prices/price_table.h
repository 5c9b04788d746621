#pragma once

#include "import_settings.h"
#include "price_item.h"
#include "source_rows.h"

#include <QString>
#include <QStringList>
#include <variant>

// A price list file read into rows, with the header and columns to map them
// by: what the import and its preview show before anything is stored.

// A larger file is refused unread: a list of 100,000 lines is about 10 MB.
inline constexpr qint64 PriceFileMaxBytes = 64 * 1024 * 1024;

struct PriceTable {
    SourceRows rows;
    QStringList sheets;    // XLSX: every sheet of the book
    QString sheet;         // XLSX: the sheet read
    CsvFormat csv;         // CSV: the encoding and separator as read
    ColumnMapping columns; // the settings', or detected
    bool detected = false; // the columns were detected, not taken from the settings
};

// Reads the file as its name or content tells (XLSX or CSV). The settings'
// columns are taken where the header row they were made for reads the same;
// otherwise the header and columns are detected, on the settings' sheet or,
// without one, on the first sheet where a header is found.
std::variant<PriceTable, QString> ReadPriceTable(const QString& path,
                                                 const ImportSettings& settings, Currency currency);

// The sheets of an XLSX file, none for a CSV file.
std::variant<QStringList, QString> PriceFileSheets(const QString& path);
