#pragma once

#include "price_sheet.h"

#include <QList>
#include <QString>

// What every export of the quote holds, whatever its format: the header, the
// rows the operator filled and the totals, each text as the sheet shows it.

namespace QuoteCaption {
inline const QString Category = QStringLiteral("Категория");
inline const QString Model = QStringLiteral("Модель");
inline const QString Ue = QStringLiteral("у.е.");
inline const QString Tenge = QStringLiteral("тенге");
inline const QString Assembled = QStringLiteral("Компьютер в сборе");
inline const QString Quantity = QStringLiteral("Количество компьютеров");
} // namespace QuoteCaption

// A row of the quote: category and model, or a total's caption and, for the
// number of computers, that number.
struct QuoteLine {
    QString label;
    QString detail;
    Amount figures;

    bool operator==(const QuoteLine&) const = default;
};

struct Quote {
    SheetHeader header;
    QList<QuoteLine> items;  // the filled rows, in the sheet's order
    QList<QuoteLine> totals; // ИТОГО, the assembled computer, the number of computers
};

// A row the operator filled: one with a model or a price.
bool IsFilled(const ComponentRow& row);

Quote QuoteOf(const PriceSheet& sheet);

// The quote as lines of cells, for the CSV and the clipboard: the header line
// (Покупатель, the customer, Дата, the date, Курс, the rate), the column
// captions, the filled rows, the totals. Figures carry their decimal comma
// text (DecimalCommaText).
struct QuoteCell {
    QString text;
    bool isFigure = false;
};
using QuoteCells = QList<QuoteCell>;
QList<QuoteCells> QuoteTable(const Quote& quote);

// A free text as a spreadsheet is to show it: one that it would run as a
// formula (beginning with "=", "+", "-" or "@") gets an apostrophe before it.
QString NoFormula(const QString& text);
