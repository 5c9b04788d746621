#pragma once

#include "csv_reader.h"
#include "import_mapping.h"

#include <QString>
#include <optional>

// How a supplier's file is read: chosen for an import, remembered with the
// supplier's list and proposed at its next import.
struct ImportSettings {
    QString sheet;                        // XLSX: empty for the first sheet with a header
    CsvFormat csv;                        // CSV: encoding and separator, chosen or detected
    std::optional<ColumnMapping> columns; // none: the header and columns are detected

    bool operator==(const ImportSettings&) const = default;
};

// What the store remembers of a supplier for its next import: how its file
// was read and the currency of its prices.
struct SupplierProfile {
    ImportSettings settings;
    Currency currency = Currency::Ue;

    bool operator==(const SupplierProfile&) const = default;
};
