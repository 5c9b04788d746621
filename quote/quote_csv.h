#pragma once

#include "file_result.h"
#include "price_sheet.h"

#include <QByteArray>
#include <QString>

// The quote as CSV for a spreadsheet in a Russian locale: UTF-8 with a byte
// order mark, semicolons, the decimal comma, CR LF line ends, and a field
// quoted (RFC 4180) where it holds a semicolon, a quote or a line break. The
// lines are those of QuoteTable.
QByteArray QuoteCsv(const PriceSheet& sheet);

// Writes the file anew and renames it over an existing one (ReplaceFile).
FileResult WriteQuoteCsv(const QString& path, const PriceSheet& sheet);
