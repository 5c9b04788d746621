#pragma once

#include "price_sheet.h"

#include <QString>

// One line of a supplier's price list, as the store keeps it and the search
// finds it.
struct PriceItem {
    QString category; // as the supplier names it; may be empty
    QString model;
    double price = 0;
    Currency currency = Currency::Ue;
    QString article; // may be empty

    bool operator==(const PriceItem&) const = default;
};
