#pragma once

#include "source_rows.h"

#include <QByteArrayView>
#include <QString>
#include <variant>

// CSV price lists as spreadsheets and accounting programs save them: UTF-8
// with or without a byte order mark, or Windows-1251; fields separated by
// commas, semicolons or tabs; quoted fields as RFC 4180 has them (doubled
// quotes, separators and line breaks inside quotes). Encoding and separator
// are detected unless the caller chooses them.

enum class TextEncoding { Detect, Utf8, Windows1251 };
enum class CsvSeparator { Detect, Comma, Semicolon, Tab };

struct CsvFormat {
    TextEncoding encoding = TextEncoding::Detect;
    CsvSeparator separator = CsvSeparator::Detect;

    bool operator==(const CsvFormat&) const = default;
};

struct CsvTable {
    SourceRows rows;
    CsvFormat format; // as read: never Detect
};

// The rows of the file, or why it cannot be read (a quote left open, bytes
// that are not UTF-8 when UTF-8 was chosen or the rest of the file is UTF-8,
// too many cells).
std::variant<CsvTable, QString> ReadCsv(QByteArrayView bytes, CsvFormat format = {});
