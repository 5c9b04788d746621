/*
 * Runs each operator's edit on a copy of the sheet and, when the copy differs, pushes an Edit
 * holding the states before and after onto the undo stack. The push itself calls redo, which puts
 * the new state in place through show, and show emits what changed. Steps typed into one field
 * merge as long as typingVisit_ stays the same. Refusals are collected inside the edit and emitted
 * once the change is done. Report options and the date flag bypass the stack.
 */
#include "sheet_controller.h"

#include "totals.h"

#include <QUndoCommand>

using namespace Qt::StringLiterals;

namespace {

// One id serves every typing step, since QUndoStack offers only commands of equal id for merging;
// mergeWith then tells the fields apart.
constexpr int MergingEditId = 1;
constexpr int UndoLimit = 1000;

// The report options and the date flag are the operator's settings, not the
// quote: a step takes them as they are when it is undone or redone.
void TakeSettings(PriceSheet& sheet, const PriceSheet& from) {
    sheet.reportOptions = from.reportOptions;
    sheet.insertDate = from.insertDate;
}

} // namespace

// One step: the sheet before and after it.
class SheetController::Edit : public QUndoCommand {
public:
    // The file path and the visit are read here, before the push calls redo, because that redo
    // empties the path.
    Edit(SheetController& controller, const Step& step, const PriceSheet& before,
         const PriceSheet& after)
        : QUndoCommand(step.text), controller_(controller), field_(step.field), index_(step.index),
          visit_(controller.typingVisit_), before_(before), after_(after) {
        if (step.dropsFile)
            droppedFile_ = controller.filePath_;
    }

    // Typing after an undo or a redo starts a step of its own.
    void redo() override {
        // The push makes the first call, with done_ still false, so typing goes on in the same
        // visit and the next key can merge. Only a later redo ends the visit.
        if (done_)
            controller_.endTyping();
        done_ = true;
        // Comes before show, which would otherwise bring back the settings as they were when the
        // step was made.
        TakeSettings(after_, controller_.sheet_);
        controller_.show(after_);
        if (droppedFile_)
            controller_.setFilePath({});
    }
    void undo() override {
        controller_.endTyping();
        TakeSettings(before_, controller_.sheet_);
        controller_.show(before_);
        if (droppedFile_)
            controller_.setFilePath(*droppedFile_);
    }
    // With -1 QUndoStack never tries to merge the command.
    int id() const override { return field_ == Field::None ? -1 : MergingEditId; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const Edit*>(other);
        // Two edits of the model in row 2 within one visit become one step; an edit in row 3, or
        // one after endTyping, stays separate.
        if (next->field_ != field_ || next->index_ != index_ || next->visit_ != visit_)
            return false;
        // The other command's redo has already run, so the sheet shows its state; only before_
        // must survive from this one.
        after_ = next->after_;
        // The settings may have changed between the two steps; levelling them keeps them out of
        // the comparison below.
        TakeSettings(before_, after_);
        // Typing a letter and erasing it again leaves both states equal, and the stack then drops
        // the step.
        setObsolete(after_ == before_);
        return true;
    }

private:
    SheetController& controller_;
    Field field_;
    int index_;
    int visit_;
    bool done_ = false;
    PriceSheet before_;
    PriceSheet after_;
    std::optional<QString> droppedFile_; // the file the step left, if it leaves one
};

SheetController::SheetController(QObject* parent) : QObject(parent) {
    // QUndoStack accepts a limit only while it is empty; past it the oldest steps are dropped.
    undoStack_.setUndoLimit(UndoLimit);
}

void SheetController::setFilePath(const QString& path) {
    if (path == filePath_)
        return;
    filePath_ = path;
    emit filePathChanged();
}

void SheetController::reset(const PriceSheet& sheet, const QString& filePath) {
    undoStack_.clear();
    // clear() leaves an empty stack as it was, restored changes still unclean.
    undoStack_.setClean();
    endTyping();
    show(sheet);
    setFilePath(filePath);
}

void SheetController::replace(const PriceSheet& sheet, const QString& stepText) {
    endTyping();
    change({stepText}, [&](PriceSheet& next) {
        PriceSheet replaced = sheet;
        // Here next is still a copy of the current sheet, so its settings are the ones to keep.
        TakeSettings(replaced, next);
        next = replaced;
        return true;
    });
}

void SheetController::show(const PriceSheet& sheet) {
    const SheetChange change = Difference(sheet_, sheet);
    // Stored after the comparison, which needs the old state, and before the signal, so that a
    // slot calling sheet() reads the new one.
    sheet_ = sheet;
    if (change.any())
        emit changed(change);
}

// The result tells whether the edit was accepted, not whether a step was made: an accepted edit
// that alters nothing gives true and usually pushes no step. A refused one loses only the copy.
bool SheetController::change(const Step& step, const std::function<bool(PriceSheet&)>& edit) {
    PriceSheet next = sheet_;
    if (!edit(next))
        return false;
    // A clear of a sheet as clean as it makes it still leaves the file.
    if (next != sheet_ || (step.dropsFile && !filePath_.isEmpty()))
        undoStack_.push(new Edit(*this, step, sheet_, next));
    return true;
}

std::optional<SheetCell> SheetController::releaseKey(SheetCell cell, SheetKey key) {
    KeyOutcome outcome;
    // Numbers the price cells through, so that typing in two currencies of one row does not merge.
    // Column value 1 and row 3 give RowCount + 3, beyond every index of column value 0.
    const int priceCell = static_cast<int>(cell.column) * RowCount + cell.row;
    change({u"ввод цены"_s, Field::Price, priceCell}, [&](PriceSheet& sheet) {
        outcome = ReleaseKey(sheet, cell, key);
        return true;
    });
    // Ends the visit after the change, so that the key that moves the focus can still merge with
    // the typing before it.
    if (outcome.focus)
        endTyping();
    if (outcome.refused)
        tellRefusal(*outcome.refused, cell);
    return outcome.focus;
}

bool SheetController::enterPrice(int row, Currency currency, QStringView keys) {
    PriceEntry entry;
    change({u"ввод цены"_s}, [&](PriceSheet& sheet) {
        entry = EnterPrice(sheet, row, currency, keys);
        // A failed entry makes change drop the copy, so nothing of it reaches the sheet.
        return bool(entry);
    });
    if (entry.refused)
        tellRefusal(*entry.refused, {PriceColumn(currency), row});
    return bool(entry);
}

void SheetController::tellRefusal(Refusal refusal, SheetCell cell) {
    // Reads the rate from the sheet as the change left it, which is why callers tell a refusal
    // only afterwards.
    emit refused(cell, RefusalText(refusal, CurrencyOf(cell.column), sheet_.header.rate));
}

void SheetController::setModel(int row, const QString& text) {
    if (row < 0 || row >= RowCount)
        return;
    change({u"ввод модели"_s, Field::Model, row}, [&](PriceSheet& sheet) {
        sheet.rows[row].model = text.left(MaxModelLength);
        return true;
    });
}

void SheetController::takeItem(int row, const QString& model, Currency currency,
                               QStringView priceKeys) {
    if (row < 0 || row >= RowCount)
        return;
    PriceEntry entry;
    change({u"выбор из прайс-листа"_s}, [&](PriceSheet& sheet) {
        sheet.rows[row].model = model.left(MaxModelLength);
        entry = EnterPrice(sheet, row, currency, priceKeys);
        // Accepted even when the price is refused: the model is still taken, and the refusal is
        // told below.
        return true;
    });
    if (entry.refused)
        tellRefusal(*entry.refused, {PriceColumn(currency), row});
}

bool SheetController::setCategory(int row, const QString& text) {
    return change({u"ввод категории"_s, Field::Category, row}, [&](PriceSheet& sheet) {
        return SetCategoryText(sheet, row, text.left(MaxModelLength));
    });
}

bool SheetController::chooseCategory(int row, int position) {
    return change({u"выбор категории"_s},
                  [&](PriceSheet& sheet) { return SelectChoice(sheet, row, position); });
}

void SheetController::setCustomer(const QString& text) {
    change({u"ввод покупателя"_s, Field::Customer}, [&](PriceSheet& sheet) {
        sheet.header.customer = text.left(MaxModelLength);
        return true;
    });
}

void SheetController::setDate(const QString& text) {
    change({u"ввод даты"_s, Field::Date}, [&](PriceSheet& sheet) {
        sheet.header.date = text.left(MaxModelLength);
        return true;
    });
}

void SheetController::setRate(const QString& text) {
    change({u"ввод курса"_s, Field::Rate}, [&](PriceSheet& sheet) {
        sheet.header.rate = text.left(MaxModelLength);
        return true;
    });
}

void SheetController::setQuantity(int quantity) {
    // Named with a field, so successive changes within one visit are undone together.
    change({u"изменение количества"_s, Field::Quantity}, [&](PriceSheet& sheet) {
        ChangeQuantity(sheet, quantity);
        return true;
    });
}

void SheetController::clear(QDate today) {
    endTyping();
    change({.text = u"очистку полей"_s, .dropsFile = true}, [&](PriceSheet& sheet) {
        ClearSheet(sheet, today);
        return true;
    });
}

void SheetController::reprice(const QString& rate) {
    std::optional<RefusedPrice> refusal;
    change({u"пересчёт по курсу"_s}, [&](PriceSheet& sheet) {
        refusal = RepriceAt(sheet, rate);
        // A refusal does not cancel the step; whatever RepriceAt did to the sheet stands.
        return true;
    });
    if (refusal)
        tellRefusal(refusal->refusal, {PriceColumn(refusal->currency), refusal->row});
}

void SheetController::setReportOptions(const ReportOptions& options) {
    // Goes to show directly, so no undo step arises; existing steps pick the new value up through
    // TakeSettings when undone or redone.
    PriceSheet next = sheet_;
    next.reportOptions = options;
    show(next);
}

void SheetController::setInsertDate(bool insert) {
    PriceSheet next = sheet_;
    next.insertDate = insert;
    show(next);
}
