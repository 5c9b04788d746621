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

// An item as a search finds it: with the supplier whose list holds it.
struct FoundItem {
    QString supplier;
    PriceItem item;

    bool operator==(const FoundItem&) const = default;
};
