/*
 * Every edit passes through an undo stack: edit() pushes a command, the push itself runs redo(),
 * and redo and undo both write through apply(), which stores the text and emits textChanged.
 */
#include "page_text_model.h"

#include <QUndoCommand>

// One field's text changed; the edits of one field in a row merge into one step.
class PageTextEdit : public QUndoCommand {
public:
    // The old text is read from the model here, so the command must be built before the new text
    // is applied.
    PageTextEdit(PageTextModel& model, FieldKind text, int index, QString value)
        : model_(model), text_(text), index_(index), before_(model.texts().text(text, index)),
          after_(std::move(value)) {}

    void redo() override { model_.apply(text_, index_, after_); }
    void undo() override { model_.apply(text_, index_, before_); }
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const PageTextEdit*>(other);
        if (next->text_ != text_ || next->index_ != index_)
            return false;
        // before_ stays that of the first edit: "a" to "ab" to "abc" undoes in one step to "a".
        after_ = next->after_;
        return true;
    }

private:
    PageTextModel& model_;
    const FieldKind text_;
    const int index_;
    const QString before_;
    QString after_;
};

PageTextModel::PageTextModel(const PriceSheet& sheet, QObject* parent)
    : QObject(parent), texts_(sheet) {}

void PageTextModel::edit(FieldKind text, int index, const QString& value) {
    // An unchanged text adds no step; the stack owns the command.
    if (value != texts_.text(text, index))
        undoStack_.push(new PageTextEdit(*this, text, index, value));
}

void PageTextModel::apply(FieldKind text, int index, const QString& value) {
    texts_.setText(text, index, value);
    emit textChanged(text, index, value);
}
