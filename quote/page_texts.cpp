/*
 * Copies each field's text out of the price sheet once, into one list per field kind; later writes
 * change only these copies.
 */
#include "page_texts.h"

#include "sheet_field.h"

PageTexts::PageTexts(const PriceSheet& sheet) {
    for (const FieldRun& run : FieldRuns()) {
        std::vector<QString>& texts = texts_[static_cast<std::size_t>(run.kind)];
        // Pushed in index order, so text() and setText() find a field by position.
        for (int index = 0; index < run.count; ++index)
            texts.push_back(TextOf(sheet, {run.kind, index}));
    }
}

const QString& PageTexts::text(FieldKind text, int index) const {
    return texts_[static_cast<std::size_t>(text)][std::size_t(index)];
}

void PageTexts::setText(FieldKind text, int index, const QString& value) {
    texts_[static_cast<std::size_t>(text)][std::size_t(index)] = value;
}
