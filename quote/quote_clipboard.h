#pragma once

#include "price_sheet.h"

#include <QMimeData>
#include <QString>
#include <memory>

// The quote for the clipboard, in the lines of QuoteTable.

// Tab-separated lines, one per line of the quote: pasted into a spreadsheet,
// the cells fall into columns. Tabs and line breaks inside a text become
// blanks.
QString QuoteClipboardText(const PriceSheet& sheet);

// An HTML table of the same cells, escaped: pasted into a mail or an office
// document, it stays a table.
QString QuoteClipboardHtml(const PriceSheet& sheet);

// Both, as the clipboard takes them (text/plain and text/html).
std::unique_ptr<QMimeData> QuoteMimeData(const PriceSheet& sheet);
