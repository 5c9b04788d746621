#pragma once

#include <QString>

// The text report's fixed texts and column widths, as the save writes them
// and the reader reads them back. A text shorter than its column is followed
// by full stops up to the width; a longer one is kept whole.

namespace ReportLabel {
inline const QString Customer = QStringLiteral("Покупатель: ");
inline const QString Date = QStringLiteral("Дата: ");
inline const QString RateSeparator = QStringLiteral("     Курс: "); // between the date and the rate
inline const QString UeTotal = QStringLiteral("Итого в у.е.: ");
inline const QString TengeTotal = QStringLiteral("Итого в тенге: ");
inline const QString Quantity = QStringLiteral("Количество компьютеров: ");
inline const QString QuantityUe = QStringLiteral("Сумма в у.е.: ");
inline const QString QuantityTenge = QStringLiteral("Сумма в тенге: ");
// The line that ends a report, an empty line after it; ASCII, so the same
// bytes in Windows-1251 and in UTF-8.
inline constexpr char End[] = "--END--";
} // namespace ReportLabel

namespace ReportWidth {
// The row lines' columns: category, model, у.е., тенге.
inline constexpr int Category = 19;
inline constexpr int Model = 30;
inline constexpr int Ue = 7;
inline constexpr int Tenge = 10;
inline constexpr int RowLine = Category + Model + Ue + Tenge;
// The two grand totals and the full stops between them.
inline constexpr int GrandTotals = 37;
// The assembled computer's lines: caption, у.е., тенге.
inline constexpr int Caption = 15;
inline constexpr int FigureUe = 10;
inline constexpr int FigureTenge = 15;
} // namespace ReportWidth
