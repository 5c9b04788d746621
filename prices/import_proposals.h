#pragma once

#include "import_mapping.h"
#include "import_settings.h"
#include "price_store.h"

#include <QList>
#include <QString>
#include <optional>

// What a price list says of itself, proposed at its import: the currency of
// its prices and the supplier it comes from. The title block is the rows
// above the header row (a list's name, its date, its supplier).

// The currency the price column's name gives ("Цена (тг)", or "тенге" in the
// row below a merged "Цена"), else the one the title block names ("Цены в
// тенге"). None where the file says nothing, or names both ("Курс USD: 505 тг").
std::optional<Currency> ProposedCurrency(const SourceRows& rows, const ColumnMapping& mapping);

// The supplier the title block names: quoted after a legal form or the list's
// name («Прайс-лист ТОО "Альфа-Компьютерс"»), after a legal form ("ИП Иванов,
// г. Алматы"), or after a label ("Поставщик: Гамма"). Empty if none does.
QString SupplierInTitle(const SourceRows& rows, const ColumnMapping& mapping);

// The supplier a file's name gives, without its folder, extension, dates,
// legal form and words such as "price" ("Прайс_Гамма_02.01.2027.xlsx" gives
// "Гамма"). Empty if nothing is left.
QString SupplierInFileName(const QString& path);

struct KnownSupplier {
    QString name;
    ImportSettings settings; // of its last import
};

// The suppliers whose lists the store has; none if it cannot be read.
QList<KnownSupplier> KnownSuppliers(PriceStore& store);

// The supplier proposed for the rows read from the file at path: a known one
// that the title block or the file's name names (in its known spelling), else
// the only known one whose remembered header row the rows have, else the name
// in the title block, else the one in the file's name.
QString ProposedSupplier(const SourceRows& rows, const ColumnMapping& mapping, const QString& path,
                         const QList<KnownSupplier>& known);
