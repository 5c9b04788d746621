#include "model_completer.h"

#include "price_keys.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int MinTyped = 2;
constexpr int VisibleItems = 12;
enum ListColumn { ModelColumn, UeColumn, TengeColumn, SupplierColumn, ListColumns };
constexpr int ColumnGap = 12; // pixels between a model, its prices and its supplier

// Press and release of one physical key share it, as the sheet's cells tell
// them apart.
quint32 KeyIdentity(const QKeyEvent& key) {
    return key.nativeScanCode() != 0 ? key.nativeScanCode() : quint32(key.key()) | 0x80000000u;
}

// A window of its own, so that it may reach past the main window's edge, that
// takes neither the focus nor the keyboard: the operator types on in the cell.
QTreeWidget* MakeList(QWidget* cell) {
    auto* list = new QTreeWidget(cell);
    list->setWindowFlags(Qt::ToolTip | Qt::WindowDoesNotAcceptFocus);
    list->setAttribute(Qt::WA_ShowWithoutActivating);
    list->setObjectName(u"modelCompletion"_s);
    list->setAccessibleName(u"Модели из прайс-листов"_s);
    list->setColumnCount(ListColumns);
    // Hidden, the header still names the columns to a screen reader.
    list->setHeaderLabels({u"Модель"_s, u"Цена, у.е."_s, u"Цена, тенге"_s, u"Поставщик"_s});
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setFocusPolicy(Qt::NoFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

// A price cell's text with its currency: "1875 тенге"; none for no price.
QString ShownPrice(const QString& text, Currency currency) {
    if (text.isEmpty())
        return {};
    return text.trimmed() + (currency == Currency::Ue ? u" у.е."_s : u" тенге"_s);
}

QTreeWidgetItem* ListItem(const FoundItem& found, double rate) {
    const Amount prices = PricesAtRate(found.item, rate);
    auto* item = new QTreeWidgetItem({found.item.model, ShownPrice(prices.ue, Currency::Ue),
                                      ShownPrice(prices.tenge, Currency::Tenge), found.supplier});
    for (const Currency currency : {Currency::Ue, Currency::Tenge}) {
        const int column = currency == Currency::Ue ? UeColumn : TengeColumn;
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        if (prices.in(currency).isEmpty())
            continue;
        const bool own = currency == found.item.currency;
        const QString whose = own ? u"цена поставщика"_s : u"пересчитана по курсу листа"_s;
        item->setToolTip(column, whose);
        item->setData(column, Qt::AccessibleDescriptionRole, whose);
        if (own) {
            QFont bold = item->font(column);
            bold.setBold(true);
            item->setFont(column, bold);
        }
    }
    return item;
}

struct Span {
    int left;
    int width;
};

// Side to side the list starts under the cell and keeps to the screen and to
// the cell's window, at least as wide as the cell.
Span SpanUnder(const QWidget* cell, int wanted, const QRect& screen) {
    QRect room = screen & cell->window()->frameGeometry();
    if (room.width() < cell->width())
        room = screen; // a window mostly off the screen
    const int left = cell->mapToGlobal(QPoint(0, 0)).x();
    const int toTheEdge = room.right() + 1 - std::max(left, room.left());
    const int width = std::min(std::max(std::min(wanted, toTheEdge), cell->width()), room.width());
    return {std::clamp(left, room.left(), room.right() + 1 - width), width};
}

} // namespace

QString PriceText(const PriceItem& item) {
    return PriceKeys(item.price) + (item.currency == Currency::Ue ? u" у.е."_s : u" тенге"_s);
}

ModelCompleter::ModelCompleter(QLineEdit* cell, int row, PriceStore& store, QString databasePath,
                               Rate rate, Take take)
    : QObject(cell), cell_(cell), row_(row), store_(store), databasePath_(std::move(databasePath)),
      rate_(std::move(rate)), take_(std::move(take)) {
    connect(cell_, &QLineEdit::textEdited, this, &ModelCompleter::refresh);
    // A text the program sets (an undo, a file opened) is not what the list
    // was found for; a set text leaves the cell unmodified.
    connect(cell_, &QLineEdit::textChanged, this, [this] {
        if (!cell_->isModified())
            close();
    });
}

bool ModelCompleter::isOpen() const {
    return list_ && list_->isVisible();
}

// A store that cannot be opened shows no list either: the cell stays as it
// was, and the lists window tells why.
void ModelCompleter::refresh(const QString& text) {
    if (text.trimmed().size() < MinTyped || !QFileInfo::exists(databasePath_)) {
        close();
        return;
    }
    const double rate = rate_();
    auto found = SearchPrices(store_, text, row_, CompletionLimit, rate);
    auto* items = std::get_if<QList<FoundItem>>(&found);
    if (!items || items->isEmpty()) {
        close();
        return;
    }
    found_ = std::move(*items);
    open(rate);
}

void ModelCompleter::open(double rate) {
    if (!list_) {
        list_ = MakeList(cell_);
        connect(list_, &QTreeWidget::itemClicked, this,
                [this](QTreeWidgetItem* item) { take(list_->indexOfTopLevelItem(item)); });
    }
    QList<QTreeWidgetItem*> items;
    items.reserve(found_.size());
    for (const FoundItem& found : std::as_const(found_))
        items << ListItem(found, rate);
    list_->clear();
    list_->addTopLevelItems(items);
    // What was typed stays the cell's until the operator moves into the list.
    choose(-1);
    if (!isOpen()) {
        cell_->installEventFilter(this);
        cell_->window()->installEventFilter(this);
    }
    list_->setFont(cell_->font()); // a window takes no face from the zoomed main window
    place();
    list_->show();
}

void ModelCompleter::close() {
    if (!isOpen())
        return;
    list_->hide();
    cell_->window()->removeEventFilter(this);
    found_.clear();
    chosen_ = -1;
}

// Under the cell, as wide as its texts where the main window leaves room,
// above the cell where the screen ends below it.
void ModelCompleter::place() {
    int wanted = 2 * list_->frameWidth();
    for (int column = 0; column < ListColumns; ++column) {
        list_->resizeColumnToContents(column);
        list_->setColumnWidth(column, list_->columnWidth(column) + ColumnGap);
        wanted += list_->columnWidth(column);
    }
    if (found_.size() > VisibleItems)
        wanted += list_->verticalScrollBar()->sizeHint().width();
    const int rows = static_cast<int>(std::min<qsizetype>(found_.size(), VisibleItems));
    const int height = 2 * list_->frameWidth() + rows * list_->sizeHintForRow(0);
    const QRect screen = cell_->screen()->availableGeometry();
    // An open list only grows: one that narrows and widens at every key
    // jitters, and each new size costs the window system a new buffer.
    const Span span =
        SpanUnder(cell_, isOpen() ? std::max(wanted, list_->width()) : wanted, screen);
    // Where the room is short the models are shortened, the prices shown whole.
    if (wanted > span.width)
        list_->setColumnWidth(0, list_->columnWidth(0) - (wanted - span.width));
    const QPoint top = cell_->mapToGlobal(QPoint(0, 0));
    QPoint at(span.left, top.y() + cell_->height());
    if (at.y() + height > screen.bottom() + 1)
        at.setY(top.y() - height);
    list_->setGeometry(QRect(at, QSize(span.width, height)));
}

void ModelCompleter::choose(int index) {
    chosen_ = index;
    if (index < 0) {
        list_->setCurrentItem(nullptr);
        list_->clearSelection();
        list_->scrollToTop();
        return;
    }
    QTreeWidgetItem* item = list_->topLevelItem(index);
    list_->setCurrentItem(item);
    list_->scrollToItem(item);
}

void ModelCompleter::take(int index) {
    if (index < 0 || index >= found_.size())
        return;
    const PriceItem item = found_[index].item;
    close();
    take_(item);
}

bool ModelCompleter::isListKey(const QKeyEvent& key) const {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

bool ModelCompleter::pressed(const QKeyEvent& key) {
    const quint32 identity = KeyIdentity(key);
    if (!isOpen() || !isListKey(key)) {
        // A key the list took whose release went elsewhere is the cell's again.
        takenKeys_.remove(identity);
        return false;
    }
    takenKeys_.insert(identity);
    const int last = static_cast<int>(found_.size()) - 1;
    switch (key.key()) {
    case Qt::Key_Down:
        choose(std::min(chosen_ + 1, last));
        break;
    case Qt::Key_Up:
        choose(std::max(chosen_ - 1, -1));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (chosen_ >= 0)
            take(chosen_);
        else
            close();
        break;
    default: // Escape
        close();
        break;
    }
    return true;
}

// A held key repeats as presses and releases: each press is taken again.
bool ModelCompleter::released(const QKeyEvent& key) {
    return takenKeys_.remove(KeyIdentity(key));
}

bool ModelCompleter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != cell_) {
        if (event->type() == QEvent::Move && isOpen())
            place(); // the main window moved
        return false;
    }
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // No shortcut of the window takes the open list's keys.
        if (isOpen() && isListKey(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        return pressed(*static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        return released(*static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
        close();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (isOpen())
            place(); // a zoom
        break;
    default:
        break;
    }
    return false;
}
