#pragma once

#include "key_entry.h"
#include "price_sheet.h"
#include "sheet_change.h"

#include <QDate>
#include <QObject>
#include <QUndoStack>
#include <functional>

// Owns the price sheet: every change goes through it, each change by the
// operator as one step of its undo stack, and it tells what changed.
class SheetController : public QObject {
    Q_OBJECT

public:
    explicit SheetController(QObject* parent = nullptr);

    const PriceSheet& sheet() const { return sheet_; }
    QUndoStack& undoStack() { return undoStack_; }
    // The file the sheet was opened from or last saved to; empty for none.
    const QString& filePath() const { return filePath_; }
    // The sheet saved to that file: not a step.
    void setFilePath(const QString& path);

    // Replaces the whole sheet with a fresh history (start-up, a file opened),
    // the sheet of that file or of none.
    void reset(const PriceSheet& sheet, const QString& filePath = {});
    // Replaces the sheet's quote as one undoable step (a report loaded); the
    // report options and the date flag stay as they are.
    void replace(const PriceSheet& sheet, const QString& stepText);

    // A key released in a cell; returns the cell the focus moves to, if any.
    // A refused price key changes nothing and is told through refused.
    std::optional<SheetCell> releaseKey(SheetCell cell, SheetKey key);
    // The keys' text in that price cell, as Delete and then typing them would
    // leave it, refused keys told through refused. False, changing nothing,
    // for a text keys cannot type.
    bool enterPrice(int row, Currency currency, QStringView keys);

    // The texts of the fields are cut to MaxModelLength, as their line edits
    // cut a paste.
    void setModel(int row, const QString& text);
    // An item taken from a price list: its model and the keys of its price,
    // one step.
    void takeItem(int row, const QString& model, Currency currency, QStringView priceKeys);
    bool setCategory(int row, const QString& text);
    bool chooseCategory(int row, int position);
    void setCustomer(const QString& text);
    void setDate(const QString& text);
    void setRate(const QString& text);
    void setQuantity(int quantity);
    // The sheet made fresh for the next customer and no longer the file's, so
    // that it never overwrites it; undoing the clear gives the file back.
    void clear(QDate today);
    // Every typed price entered again at this rate, the rate made the header's.
    // A price the rate would overflow keeps its other price, told through refused.
    void reprice(const QString& rate);

    // The operator's settings, not the customer's quote: not undone.
    void setReportOptions(const ReportOptions& options);
    void setInsertDate(bool insert);

    // The typing in the current field ends (the focus left it): the next
    // edit starts a new undo step.
    void endTyping() { ++typingVisit_; }

signals:
    void changed(const SheetChange& change);
    void filePathChanged();
    // A price key, an entered price or a repricing was refused in that price
    // cell; why, in words for the operator (Russian).
    void refused(SheetCell cell, const QString& why);

private:
    class Edit;
    // The field a step types into: steps in the same field and typing visit
    // merge into one; None never merges.
    enum class Field { None, Price, Model, Category, Customer, Date, Rate, Quantity };
    struct Step {
        QString text;
        Field field = Field::None;
        int index = 0; // the row, or the price cell
        bool dropsFile = false;
    };
    bool change(const Step& step, const std::function<bool(PriceSheet&)>& edit);
    void tellRefusal(Refusal refusal, SheetCell cell);
    void show(const PriceSheet& sheet);

    PriceSheet sheet_ = StartSheet();
    QString filePath_;
    QUndoStack undoStack_;
    int typingVisit_ = 0;
};
