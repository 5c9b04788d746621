/*
 * Shows the stored price lists and searches their items in one dialog. Both tables are filled
 * straight from store_ and keep nothing between calls: showLists reads the lists anew, and search
 * runs at each change of the text. Removing a list asks first, then refreshes both tables, since
 * the found items may belong to the removed supplier. The two share one status label for failures,
 * counts and hints, so the later call decides what it says.
 */
#include "price_lists_window.h"

#include "centring.h"
#include "model_completer.h"
#include "price_search.h"
#include "price_store.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString Title = u"Прайс-листы"_s;
// Enough to find a part by eye; the completion shows fewer.
constexpr int ShownItems = 100;

// The first column takes the spare width. The others are fitted to their contents by showLists and
// search after each filling, which is why those loops start at column 1.
QTreeWidget* Table(const QStringList& columns, const QString& name) {
    auto* table = new QTreeWidget;
    table->setHeaderLabels(columns);
    table->setRootIsDecorated(false);
    table->setUniformRowHeights(true);
    table->setAllColumnsShowFocus(true);
    table->setAccessibleName(name);
    table->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->header()->setStretchLastSection(false);
    return table;
}

// Tab goes through the controls in this order.
void ChainTabOrder(std::initializer_list<QWidget*> order) {
    // Needs at least one widget, and all of them in the same window, so it is called after the
    // layouts are built.
    for (auto next = order.begin() + 1; next < order.end(); ++next)
        QWidget::setTabOrder(*(next - 1), *next);
}

QLabel* BuddyLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// Anything but Ue reads as tenge.
QString CurrencyName(Currency currency) {
    return currency == Currency::Ue ? u"у.е."_s : u"тенге"_s;
}

} // namespace

// The store is kept by reference and must outlive the window. The lists are read last, when the
// widgets they fill and the status label are in place.
PriceListsWindow::PriceListsWindow(PriceStore& store, QWidget* parent)
    : QDialog(parent), store_(store),
      lists_(Table({u"Поставщик"_s, u"Дата импорта"_s, u"Позиций"_s, u"Валюта"_s},
                   u"Прайс-листы поставщиков"_s)),
      remove_(new QPushButton(u"&Удалить..."_s)), search_(new QLineEdit),
      found_(Table({u"Модель"_s, u"Цена"_s, u"Поставщик"_s, u"Категория"_s, u"Артикул"_s},
                   u"Найденные позиции"_s)),
      status_(new QLabel) {
    setWindowTitle(Title);
    // A window takes no face from its parent: the main window's is zoomed.
    if (parent)
        setFont(parent->font());
    search_->setAccessibleName(u"Найти в прайс-листах"_s);
    search_->setPlaceholderText(u"слова из модели или артикула"_s);
    search_->setClearButtonEnabled(true);
    // Push buttons in a dialog can become its default by themselves; without this, Return could
    // press the removal.
    remove_->setAutoDefault(false);
    // eventFilter gives Delete and Return a meaning of their own in these two widgets.
    lists_->installEventFilter(this);
    search_->installEventFilter(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);

    auto* listsRow = new QHBoxLayout;
    listsRow->addWidget(lists_, 1);
    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(remove_);
    listButtons->addStretch();
    listsRow->addLayout(listButtons);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(BuddyLabel(u"&Найти:"_s, search_));
    searchRow->addWidget(search_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuddyLabel(u"&Списки поставщиков:"_s, lists_));
    layout->addLayout(listsRow, 1);
    layout->addLayout(searchRow);
    layout->addWidget(BuddyLabel(u"&Позиции:"_s, found_));
    layout->addWidget(found_, 2);
    layout->addWidget(status_);
    layout->addWidget(buttons);
    ChainTabOrder({lists_, remove_, search_, found_, buttons});

    connect(remove_, &QPushButton::clicked, this, &PriceListsWindow::removeChosen);
    // Also emitted when the clear button empties the field, which empties the results.
    connect(search_, &QLineEdit::textChanged, this, &PriceListsWindow::search);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(sizeHint().expandedTo(QSize(720, 560)));
    // Placed after the resize, as the centring uses the final size.
    if (parent)
        move(CentredOver(parent->frameGeometry(), size()));
    showLists();
    search_->setFocus();
}

// Rebuilds the table from the store. If that fails, the table stays empty, the reason goes to the
// status and removing is disabled. The old items are deleted by clear, so pointers to them must
// not be kept across this call.
void PriceListsWindow::showLists() {
    lists_->clear();
    const auto lists = store_.lists();
    if (const QString* reason = std::get_if<QString>(&lists)) {
        status_->setText(*reason);
        remove_->setEnabled(false);
        return;
    }
    for (const PriceListInfo& list : std::get<QList<PriceListInfo>>(lists)) {
        auto* item =
            new QTreeWidgetItem({list.supplier, list.imported.toString(u"dd.MM.yyyy HH:mm"_s),
                                 QString::number(list.itemCount), CurrencyName(list.currency)});
        // Column 2 is the number of items, aligned as a number.
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        lists_->addTopLevelItem(item);
    }
    for (int column = 1; column < lists_->columnCount(); ++column)
        lists_->resizeColumnToContents(column);
    // For an empty table topLevelItem gives null, which leaves no current item; removeChosen tests
    // for that.
    lists_->setCurrentItem(lists_->topLevelItem(0));
    remove_->setEnabled(lists_->topLevelItemCount() > 0);
    status_->setText(
        lists_->topLevelItemCount() > 0
            ? QString()
            : u"Прайс-листов нет: импортируйте их через «Прайс-листы» → «Импорт...»."_s);
}

void PriceListsWindow::search(const QString& text) {
    // Emptied before the search, so a failure does not leave the results of an earlier text beside
    // its message.
    found_->clear();
    const auto result = SearchPrices(store_, text, std::nullopt, ShownItems);
    if (const QString* reason = std::get_if<QString>(&result)) {
        status_->setText(*reason);
        return;
    }
    const QList<FoundItem>& items = std::get<QList<FoundItem>>(result);
    for (const FoundItem& found : items) {
        auto* item = new QTreeWidgetItem({found.item.model, PriceText(found.item), found.supplier,
                                          found.item.category, found.item.article});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        found_->addTopLevelItem(item);
    }
    for (int column = 1; column < found_->columnCount(); ++column)
        found_->resizeColumnToContents(column);
    // The search returns at most ShownItems items, so a full result is announced as the first 100,
    // while 37 items are given as an exact count. A blank text leaves the status empty.
    status_->setText(text.trimmed().isEmpty() ? QString()
                     : items.size() == ShownItems
                         ? u"Показаны первые %1 найденных позиций."_s.arg(ShownItems)
                         : u"Найдено позиций: %1."_s.arg(items.size()));
}

void PriceListsWindow::removeChosen() {
    const QTreeWidgetItem* chosen = lists_->currentItem();
    if (!chosen)
        return;
    // Copied before the question and the refresh, as showLists deletes the item it comes from. The
    // supplier's name is also the key by which the store removes the list.
    const QString supplier = chosen->text(0);
    QMessageBox question(QMessageBox::Question, Title,
                         u"Удалить прайс-лист «%1» (позиций: %2)?"_s.arg(supplier, chosen->text(2)),
                         QMessageBox::Yes | QMessageBox::No, this);
    // Return answers No, so a removal takes a deliberate choice.
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() != QMessageBox::Yes)
        return;
    // On a failure the function leaves before the refresh, and both tables stay as they were.
    if (const FileResult removed = store_.removeList(supplier); !removed) {
        QMessageBox::warning(this, Title,
                             u"Прайс-лист «%1» не удалён: %2"_s.arg(supplier, removed.reason));
        return;
    }
    showLists();
    // Repeats the current search, so that items of the removed list disappear from the results.
    search(search_->text());
}

// Delete in the lists asks to remove the chosen one, as the button does;
// Return in the search goes to what it found rather than closing the window.
bool PriceListsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Delete also works when the button is disabled; with no current item removeChosen returns at
    // once.
    if (watched == lists_ && key == Qt::Key_Delete) {
        removeChosen();
        return true;
    }
    // Covers the main and the keypad key. With nothing found the table gets the focus but no
    // current item. Returning true keeps the key from the dialog, which could otherwise press its
    // close button.
    if (watched == search_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        found_->setFocus();
        found_->setCurrentItem(found_->topLevelItem(0));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
