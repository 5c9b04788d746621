#pragma once

#include "file_result.h"
#include "price_sheet.h"
#include "shop_details.h"

#include <QString>

// The quote as an XLSX book of one sheet, "Расчёт" (written by libxlsxwriter):
// the shop's details when set, its logo to their right; the customer, the
// date and the rate; the column captions, the filled rows and the totals; the
// shop's note. A figure that reads as a number is a number with a number
// format ("0.00" for у.е., whole tenge grouped by thousands, more places where
// the sheet shows more), every other text a text; each column is as wide as
// its texts. Written anew beside the target and renamed over it
// (ReplaceFileByPath); an SVG logo needs a QGuiApplication, to be drawn.
FileResult WriteQuoteXlsx(const QString& path, const PriceSheet& sheet,
                          const ShopDetails& shop = {});
