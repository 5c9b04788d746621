#pragma once

#include <QString>

// The shop's details on its quotes. With every field empty a quote is the
// program's own page, its built-in logo included.
struct ShopDetails {
    QString name;
    QString address;
    QString phone;
    QString bin;  // the business identification number, 12 digits
    QString note; // warranty, how long the prices hold; may span lines
    QString logo; // the shop's own copy of its logo image; empty: the built-in logo

    bool isEmpty() const { return *this == ShopDetails(); }
    bool operator==(const ShopDetails&) const = default;
};
