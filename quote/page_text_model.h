#pragma once

#include "page_texts.h"

#include <QObject>
#include <QUndoStack>

// The page's texts as the operator edits them on the print sheet: made from
// the price sheet, changed one field at a time, each change a step that can
// be undone. The price sheet itself is never touched.
class PageTextModel : public QObject {
    Q_OBJECT

public:
    explicit PageTextModel(const PriceSheet& sheet, QObject* parent = nullptr);

    const PageTexts& texts() const { return texts_; }
    // A field's new text; typing on in the same field extends the last step.
    void edit(FieldKind text, int index, const QString& value);
    QUndoStack& undoStack() { return undoStack_; }

signals:
    void textChanged(FieldKind text, int index, const QString& value);

private:
    friend class PageTextEdit;
    void apply(FieldKind text, int index, const QString& value);

    PageTexts texts_;
    QUndoStack undoStack_;
};
