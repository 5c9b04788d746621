#pragma once

#include "price_sheet.h"

#include <QByteArray>
#include <QString>
#include <variant>

// A configuration file (.zelvan): the customer's quote as JSON, UTF-8, with a
// format version. It keeps what the sheet shows and holds: every row, both
// price texts and which one was typed, the header, the number of computers and
// how far the totals were computed; not the report options or the date flag,
// which are the operator's settings.

inline constexpr int ConfigurationVersion = 1;

QByteArray ConfigurationJson(const PriceSheet& sheet);

// The sheet a file describes, its totals recomputed from its prices, with the
// report options and the date flag of `settings`; or why it cannot be read,
// in Russian.
std::variant<PriceSheet, QString> ReadConfigurationJson(QByteArrayView json,
                                                        const PriceSheet& settings);
