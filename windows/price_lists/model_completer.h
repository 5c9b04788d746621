#pragma once

#include "price_search.h"

#include <QObject>
#include <QSet>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QTreeWidget;

// An item's price as the list shows it and the keys type it: "1234.5 у.е.".
QString PriceText(const PriceItem& item);

// The completion of a model cell from the price lists: from two characters
// typed on, a list of the best matches for the cell's row under the cell,
// refreshed at every key, each with its price in both currencies at the
// sheet's rate, the supplier's own figure in bold. Nothing is chosen until
// the operator moves into the list: Down enters it, Up and Down move (Up from
// the first item leaves it), Enter or a click takes the chosen item, Enter
// with none chosen and Escape close the list and keep the text.
//
// While the list is open its keys are its own. The completer takes their
// presses, and their releases too: the sheet's cells act on a key's release
// (Down moves the focus), so a release whose press the list took must reach
// no other filter of the cell. Qt asks the filter installed last first, and
// installing an installed filter again puts it first: the completer installs
// its filter each time the list opens, so it stands before the cell's others
// whatever was installed since, and no key reaches it before the first list.
//
// Without a database file no query is made, no file is made and the cell is
// left as it was; the store is opened by the first query.
class ModelCompleter : public QObject {
    Q_OBJECT

public:
    using Take = std::function<void(const PriceItem& item)>;
    // The sheet's rate (тенге per у.е.) as it reads now.
    using Rate = std::function<double()>;

    // The completer belongs to the cell; take is told the item taken.
    ModelCompleter(QLineEdit* cell, int row, PriceStore& store, QString databasePath, Rate rate,
                   Take take);

    bool isOpen() const;
    // The list under the cell, none before it first opens.
    QTreeWidget* list() const { return list_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh(const QString& text);
    void open(double rate);
    void close();
    void place();
    void choose(int index);
    void take(int index);
    bool isListKey(const QKeyEvent& key) const;
    bool pressed(const QKeyEvent& key);
    bool released(const QKeyEvent& key);

    QLineEdit* cell_;
    int row_;
    PriceStore& store_;
    QString databasePath_;
    Rate rate_;
    Take take_;
    QTreeWidget* list_ = nullptr;
    QList<FoundItem> found_;
    int chosen_ = -1; // none
    // Keys whose press the list took: their releases are the list's too.
    QSet<quint32> takenKeys_;
};
