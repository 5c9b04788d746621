#pragma once

#include "price_sheet.h"
#include "print_layout.h"

#include <QString>
#include <array>
#include <vector>

// What each field of the page shows: one free text per field, first the price
// sheet's own, then whatever the operator writes over it. Nothing is converted
// or totalled again.
class PageTexts {
public:
    explicit PageTexts(const PriceSheet& sheet);

    // The text of that text's field for that row or summary item; index must
    // lie within the text's run.
    const QString& text(FieldKind text, int index = 0) const;
    void setText(FieldKind text, int index, const QString& value);

private:
    std::array<std::vector<QString>, FieldKindCount> texts_; // by FieldKind
};
