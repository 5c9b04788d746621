/*
 * Builds the fields of the price sheet and keeps them in step with the controller. Input goes one
 * way: field signals, key releases caught by eventFilter and completed models call the controller,
 * and its changed signal comes back to show, which redraws only the groups flagged in the
 * SheetChange. buildSheet and buildSide fill the pointers show works with, so both have to run
 * before showAll or a full change. Text written by show is not taken for typing, because the edit
 * connections listen to textEdited.
 */
#include "sheet_view.h"

#include "cell_widgets.h"
#include "field_names.h"
#include "key_mapping.h"
#include "model_completer.h"
#include "number_text.h"
#include "price_keys.h"
#include "rate_field.h"
#include "refusal_tip.h"
#include "sheet_accessibility.h"
#include "sheet_controller.h"
#include "window_system.h"
#include "zoomed_layout.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;
using MainLayout::SummaryColumn;

namespace {

const QColor readOnlyText(0x80, 0x80, 0x80);
// As "Матричный принтер" needs to show whole beside the list's arrow.
constexpr ZoomedLayout::Face ListFace{8.25, false, -0.6};
constexpr ZoomedLayout::Face QuantityFace{12, true};

// The names tests and tools find the fields by: by Column, by FieldKind, by
// summary line.
constexpr auto columnNames = std::to_array({"category", "model", "ue", "tenge"});
// The name tables are indexed by enum value. These checks catch a missing or extra name at compile
// time but not a changed order, which has to be kept by hand.
static_assert(columnNames.size() == ColumnCount);
constexpr auto headerNames =
    std::to_array({"customerCaption", "customer", "dateCaption", "date", "rateCaption", "rate",
                   "totalCaption", "grandTotalUe", "grandTotalTenge"});
static_assert(headerNames.size() == HeaderKindCount);
constexpr auto summaryNames =
    std::to_array({"systemUnit", "monitor", "printer", "scanner", "ups", "assembledTotal"});
static_assert(summaryNames.size() == MainLayout::SummaryLineCount);

// Row 5 of the column with value 2 is named ue5; rows count from zero.
QString CellName(SheetCell cell) {
    return QLatin1StringView(columnNames[static_cast<std::size_t>(cell.column)]) +
           QString::number(cell.row);
}

// Skipping an equal text also spares the caret: setText moves it to the end and clears the field's
// undo history.
void ShowText(QLineEdit* field, const QString& text) {
    // A setText repaints even when the text is the same.
    if (field->text() != text)
        field->setText(text);
}

// A taken model shows its beginning, which names it, and all of it in its
// tool tip until the cell's text changes.
void ShowTakenModel(QLineEdit* cell, const QString& model) {
    // The caret goes to the start without selecting, which scrolls a long text back to its
    // beginning.
    cell->home(false);
    cell->setToolTip(model);
}

void MakeGrey(QWidget* field) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, readOnlyText);
    field->setPalette(palette);
}

// A caption labels its neighbour: Tab passes it by, a click still selects it.
void MakeCaption(QLineEdit* field, const QString& text) {
    field->setReadOnly(true);
    MakeGrey(field);
    field->setText(text);
    field->setFocusPolicy(Qt::ClickFocus);
}

void Name(QWidget* widget, const QString& name, const QString& description = {}) {
    widget->setAccessibleName(name);
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
}

// The order must match MainLayout::Checks, since buildSide and show use one index for the check
// box and for its option.
constexpr std::array<CheckValue ReportOptions::*, 3> optionFields{
    &ReportOptions::configuration, &ReportOptions::assembled, &ReportOptions::quantity};

Qt::Alignment HeaderAlignment(FieldKind kind) {
    switch (kind) {
    case FieldKind::RateCaption:
    case FieldKind::Rate:
        return Qt::AlignHCenter;
    case FieldKind::TotalUe:
    case FieldKind::TotalTenge:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// The field a line and column of the assembled computer's frame shows: an
// item's, or on the last line the total's.
SheetField SummaryFieldOf(int line, SummaryColumn column) {
    using enum FieldKind;
    const auto at = static_cast<std::size_t>(column);
    if (line == MainLayout::SummaryTotalLine)
        return std::array{AssembledTotalCaption, AssembledTotalUe, AssembledTotalTenge}[at];
    return {std::array{SummaryCaption, SummaryUe, SummaryTenge}[at], line};
}

// Press and release of one physical key share it; the Qt key may differ
// between them (Shift let go first).
quint32 KeyIdentity(const QKeyEvent& key) {
    // A platform may report no scan code and give 0. The Qt key then stands in with its top bit
    // set, so that key 0x41 becomes 0x80000041 and is not confused with scan code 0x41.
    return key.nativeScanCode() != 0 ? key.nativeScanCode() : quint32(key.key()) | 0x80000000u;
}

} // namespace

// The controller and the layout are held by reference and must outlive the view.
SheetView::SheetView(SheetController& controller, ZoomedLayout& layout, QObject* parent)
    : QObject(parent), controller_(controller), layout_(layout), zoom_(layout.zoom()),
      textFit_(zoom_) {
    connect(&controller_, &SheetController::changed, this, &SheetView::show);
    connect(&controller_, &SheetController::refused, this,
            [this](SheetCell cell, const QString& why) {
                TellRefusal(rows_[cell.row].cells[static_cast<std::size_t>(cell.column)], why);
            });
}

void SheetView::buildSheet(QWidget* frame) {
    // A focused field is raised (see eventFilter), which reorders the frame's children.
    SheetAccessibility::ReadRowByRow(frame);
    buildHeader(frame);
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            const SheetCell cell{static_cast<Column>(column), row};
            QWidget* widget = buildCell(cell, frame);
            layout_.place(widget, MainLayout::CellRect(cell));
            widget->setObjectName(CellName(cell));
            // The filter brings key releases to keyReleased and raises the cell on focus; without
            // it a price cell would not pass its keys to the controller.
            widget->installEventFilter(this);
            rows_[row].cells[column] = widget;
        }
        // Called after the inner loop because it sets names on every cell of the row, so all their
        // pointers must be in place.
        nameRow(row);
    }
}

void SheetView::buildHeader(QWidget* frame) {
    const PriceSheet& sheet = controller_.sheet();
    for (int i = 0; i < HeaderKindCount; ++i) {
        // The loop index becomes the field kind, so the header kinds must be the first values of
        // FieldKind, in the order of headerNames.
        const auto kind = static_cast<FieldKind>(i);
        const QString objectName = QLatin1StringView(headerNames[i]);
        const TwipsRect rect = MainLayout::HeaderRect(kind);
        const QString name = FieldName::Of(sheet, kind);
        QLineEdit* edit = nullptr;
        // The two totals are computed, so they get the number field's grey text and zoomed fit
        // instead of a length limit and an edit connection.
        if (kind == FieldKind::TotalUe || kind == FieldKind::TotalTenge) {
            edit = addNumberField(frame, rect, objectName, name, HeaderAlignment(kind));
        } else {
            if (kind == FieldKind::Rate)
                edit = rate_ = new RateField(frame);
            else
                edit = new QLineEdit(frame);
            layout_.place(edit, rect);
            edit->setObjectName(objectName);
            edit->setAlignment(HeaderAlignment(kind) | Qt::AlignVCenter);
            edit->setMaxLength(int(MaxModelLength)); // a paste is cut where the sheet cuts it
            Name(edit, name, kind == FieldKind::Rate ? FieldUse::Rate() : QString());
        }
        if (IsCaption(kind))
            MakeCaption(edit, TextOf(sheet, kind));
        edit->installEventFilter(this);
        header_[i] = edit;
    }
    const auto bind = [this](FieldKind kind, void (SheetController::*set)(const QString&)) {
        // textEdited fires for the operator's edits and not for setText, so a value written by
        // show does not return to the controller as an edit.
        connect(header_[static_cast<std::size_t>(kind)], &QLineEdit::textEdited, &controller_, set);
    };
    bind(FieldKind::Customer, &SheetController::setCustomer);
    bind(FieldKind::Date, &SheetController::setDate);
    bind(FieldKind::Rate, &SheetController::setRate);
}

NumberField* SheetView::addNumberField(QWidget* frame, TwipsRect rect, const QString& objectName,
                                       const QString& name, Qt::Alignment alignment) {
    auto* field = new NumberField(frame);
    layout_.place(field, rect);
    field->setObjectName(objectName);
    field->setAlignment(alignment | Qt::AlignVCenter);
    MakeGrey(field);
    Name(field, name, FieldUse::Computed());
    field->setTextFit(&textFit_);
    // Listed so that setZoom reaches the field; a number field left out would miss later changes
    // of zoom.
    numberFields_.push_back(field);
    return field;
}

// Makes the widget and connects its edits; buildSheet then places it, names it and installs the
// event filter. Whatever is returned must be a QComboBox or a QLineEdit, because showRow casts
// anything that is not a list to QLineEdit.
QWidget* SheetView::buildCell(SheetCell cell, QWidget* frame) {
    const int row = cell.row;
    // No edit signal is connected for a price: its keys reach the controller through eventFilter
    // and keyReleased.
    if (IsPriceColumn(cell.column)) {
        auto* price = new PriceCell(frame);
        price->setAccessibleDescription(FieldUse::Price());
        price->setTextFit(&textFit_);
        numberFields_.push_back(price);
        return price;
    }
    if (cell.column == Column::Model) {
        auto* field = new QLineEdit(frame);
        field->setMaxLength(int(MaxModelLength));
        connect(field, &QLineEdit::textEdited, this,
                [this, row](const QString& text) { controller_.setModel(row, text); });
        // ShowTakenModel sets the tip equal to the text, so a text that differs from the tip means
        // another model now stands in the cell.
        connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
            if (!field->toolTip().isEmpty() && text != field->toolTip())
                field->setToolTip({}); // a taken model's whole name
        });
        return field;
    }
    switch (CategoryEditingOf(row)) {
    case CategoryEditing::Choice: {
        auto* list = new QComboBox(frame);
        layout_.setFace(list, ListFace);
        list->setAccessibleDescription(FieldUse::Choice(row));
        for (const QStringView choice : ListChoices(row))
            list->addItem(choice.toString());
        // activated fires only when the operator picks an entry, so setCurrentIndex in showRow
        // does not count as a choice.
        connect(list, &QComboBox::activated, this,
                [this, row](int position) { controller_.chooseCategory(row, position); });
        return list;
    }
    case CategoryEditing::Free: {
        auto* field = new QLineEdit(frame);
        field->setMaxLength(int(MaxModelLength));
        connect(field, &QLineEdit::textEdited, this,
                [this, row](const QString& text) { controller_.setCategory(row, text); });
        return field;
    }
    case CategoryEditing::Fixed:
        break;
    }
    auto* field = new QLineEdit(frame);
    field->setReadOnly(true);
    MakeGrey(field);
    // Nothing to edit: Tab passes it by; the arrows and a click still reach it.
    field->setFocusPolicy(Qt::ClickFocus);
    return field;
}

// A list row's cells take the name of the choice shown.
void SheetView::nameRow(int row) {
    RowFields& fields = rows_[row];
    const PriceSheet& sheet = controller_.sheet();
    const QString name = FieldName::Of(sheet, SheetCell{Column::Model, row});
    // The model cell's name stands for the whole row: while it is unchanged, the names of the
    // other cells are left alone. showRow can therefore call this at every change.
    if (name == fields.name)
        return;
    fields.name = name;
    for (int column = 0; column < ColumnCount; ++column) {
        const SheetCell cell{static_cast<Column>(column), row};
        fields.cells[column]->setAccessibleName(FieldName::Of(sheet, cell));
    }
}

void SheetView::buildSide(QWidget* saveFrame, QWidget* computerFrame, QWidget* quantityFrame,
                          QWidget* sumFrame) {
    // The index i links a check box, its place in options_ and its member in optionFields.
    for (std::size_t i = 0; i < MainLayout::Checks.size(); ++i) {
        const MainLayout::CheckRow& row = MainLayout::Checks[i];
        auto* check = new ReportOption(QString::fromUtf16(row.caption), saveFrame);
        layout_.place(check, row.rect);
        check->setObjectName(QLatin1StringView(row.name));
        Name(check, u"Сохранять в отчёте: "_s + check->text().remove(u'&'));
        connect(check, &QCheckBox::stateChanged, this, [this, i, check] {
            // The controller takes the options as a whole, so the current set is copied and one
            // member changed, which keeps the other two.
            ReportOptions options = controller_.sheet().reportOptions;
            options.*optionFields[i] = check->value();
            controller_.setReportOptions(options);
        });
        options_[i] = check;
    }
    for (int line = 0; line < MainLayout::SummaryLineCount; ++line) {
        for (const SummaryColumn column :
             {SummaryColumn::Caption, SummaryColumn::Ue, SummaryColumn::Tenge})
            addSummaryField(computerFrame, line, column);
    }

    // Read-only, but in black: the number of computers is the frame's one figure.
    auto* quantity = new QuantityField(quantityFrame);
    quantity_ = quantity;
    layout_.place(quantity, MainLayout::Quantity);
    layout_.setFace(quantity, QuantityFace);
    quantity->setObjectName(u"quantity"_s);
    quantity->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Name(quantity, FieldName::Of(controller_.sheet(), FieldKind::Quantity), FieldUse::Quantity());
    // The step is added to the sheet's number, not to the text shown in the field.
    connect(quantity, &QuantityField::stepped, this,
            [this](int by) { controller_.setQuantity(controller_.sheet().quantity + by); });
    // The upper arrow lowers a scroll bar's value; the quantity is its
    // negative so that the upper arrow raises it. The keys go to the field.
    quantityScroll_ = new QScrollBar(Qt::Vertical, quantityFrame);
    layout_.place(quantityScroll_, MainLayout::QuantityScroll);
    quantityScroll_->setObjectName(u"quantityScroll"_s);
    quantityScroll_->setFocusPolicy(Qt::NoFocus);
    Name(quantityScroll_, u"Количество компьютеров: больше или меньше"_s);
    // Negation swaps the ends: limits of 1 and 99 would give a range from -99 to -1, with quantity
    // 5 at -5.
    quantityScroll_->setRange(-MaxQuantity, -MinQuantity);
    connect(quantityScroll_, &QScrollBar::valueChanged, this,
            [this](int value) { controller_.setQuantity(-value); });

    // Names are taken from the sheet as it stands while the window is built.
    const auto name = [this](FieldKind kind) { return FieldName::Of(controller_.sheet(), kind); };
    quantityTotal_ = {addNumberField(sumFrame, MainLayout::QuantityTotalUe, u"quantityTotalUe"_s,
                                     name(FieldKind::QuantityTotalUe), Qt::AlignRight),
                      addNumberField(sumFrame, MainLayout::QuantityTotalTenge,
                                     u"quantityTotalTenge"_s, name(FieldKind::QuantityTotalTenge),
                                     Qt::AlignRight)};
}

void SheetView::addSummaryField(QWidget* frame, int line, SummaryColumn column) {
    constexpr auto suffixes = std::to_array({u"Caption", u"Ue", u"Tenge"});
    static_assert(suffixes.size() == MainLayout::SummaryColumnCount);
    const QString objectName = QLatin1StringView(summaryNames[line]) +
                               QString::fromUtf16(suffixes[static_cast<std::size_t>(column)]);
    const TwipsRect rect = MainLayout::SummaryRect(line, column);
    const PriceSheet& sheet = controller_.sheet();
    const SheetField shown = SummaryFieldOf(line, column);
    // show does not rewrite captions, so the text set here stays; they are kept in
    // summaryCaptions_ for sideOrder.
    if (column == SummaryColumn::Caption) {
        auto* field = new QLineEdit(frame);
        layout_.place(field, rect);
        field->setObjectName(objectName);
        MakeCaption(field, TextOf(sheet, shown));
        Name(field, FieldName::Of(sheet, shown));
        summaryCaptions_[line] = field;
        return;
    }
    NumberField* field =
        addNumberField(frame, rect, objectName, FieldName::Of(sheet, shown), Qt::AlignLeft);
    (column == SummaryColumn::Ue ? summary_[line].ue : summary_[line].tenge) = field;
}

// The header fields are split around the rows: six captions and inputs come before the cells and
// the three total fields after them, though all nine lie together in header_.
QList<QWidget*> SheetView::sheetOrder() const {
    QList<QWidget*> order;
    const auto header = [this](FieldKind kind) { return header_[static_cast<std::size_t>(kind)]; };
    for (const FieldKind kind :
         {FieldKind::CustomerCaption, FieldKind::Customer, FieldKind::DateCaption, FieldKind::Date,
          FieldKind::RateCaption, FieldKind::Rate})
        order << header(kind);
    for (const RowFields& row : rows_) {
        for (QWidget* cell : row.cells)
            order << cell;
    }
    for (const FieldKind kind :
         {FieldKind::TotalCaption, FieldKind::TotalUe, FieldKind::TotalTenge})
        order << header(kind);
    return order;
}

QList<QWidget*> SheetView::sideOrder() const {
    QList<QWidget*> order;
    for (QCheckBox* check : options_)
        order << check;
    for (int line = 0; line < MainLayout::SummaryLineCount; ++line)
        order << summaryCaptions_[line] << summary_[line].ue << summary_[line].tenge;
    // The scroll bar is left out, as it takes no focus.
    order << quantity_ << quantityTotal_.ue << quantityTotal_.tenge;
    return order;
}

void SheetView::setZoom(int zoom) {
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    // textFit_ is assigned in place, so its address stays the same; the call below reaches each
    // number field after the fit behind that address has changed.
    textFit_ = TextFit(zoom);
    for (NumberField* field : numberFields_)
        field->setTextFit(&textFit_);
}

// show skips the action while insertDate_ is null, so changes may arrive before it is bound.
void SheetView::bindInsertDate(QAction* action) {
    insertDate_ = action;
    connect(action, &QAction::toggled, &controller_, &SheetController::setInsertDate);
}

void SheetView::completeModels(PriceStore& store, const QString& databasePath) {
    // Read at each call, so that an item is priced at the rate then in the sheet and not at the
    // one present when the completer was made.
    const auto rate = [this] { return TextToNumber(controller_.sheet().header.rate); };
    for (int row = 0; row < RowCount; ++row) {
        // The cast holds because buildCell makes a QLineEdit for the model column in every row.
        auto* cell =
            static_cast<QLineEdit*>(rows_[row].cells[static_cast<std::size_t>(Column::Model)]);
        // Taking an item is the operator typing its model and its price.
        const auto take = [this, row, cell](const PriceItem& item) {
            // takeItem comes first: its change puts the new text in the cell, and that clears an
            // older tip. The model is then read back from the sheet, so that the tip equals the
            // text the cell shows.
            controller_.takeItem(row, item.model, item.currency, PriceKeys(item.price));
            ShowTakenModel(cell, controller_.sheet().rows[row].model);
        };
        new ModelCompleter(cell, row, store, databasePath, rate, take);
    }
}

void SheetView::showAll() {
    // Flags every row and group, so that show writes the whole sheet into the fields.
    SheetChange all;
    all.rows.set();
    all.header = all.grandTotal = all.assembled = all.quantity = all.quantityTotal = all.options =
        true;
    show(all);
}

void SheetView::focusCustomer() {
    header_[static_cast<std::size_t>(FieldKind::Customer)]->setFocus(Qt::OtherFocusReason);
}

void SheetView::showRow(int row) {
    const PriceSheet& sheet = controller_.sheet();
    for (int column = 0; column < ColumnCount; ++column) {
        const SheetCell cell{static_cast<Column>(column), row};
        const QString text = TextOf(sheet, cell);
        if (auto* list = qobject_cast<QComboBox*>(rows_[row].cells[column])) {
            // A text the list does not hold gives index -1, which leaves the list with nothing
            // chosen.
            if (list->currentText() != text)
                list->setCurrentIndex(list->findText(text, Qt::MatchExactly));
            // A new choice may rename the row, so the accessible names follow it here.
            nameRow(row);
        } else {
            ShowText(static_cast<QLineEdit*>(rows_[row].cells[column]), text);
        }
    }
}

void SheetView::show(const SheetChange& change) {
    const PriceSheet& sheet = controller_.sheet();
    // Set only while keyReleased is inside releaseKey. The typed cell goes first when its row
    // changed; showRow later finds its text equal and does not draw it again.
    if (typing_ && change.rows[typing_->row])
        showTypedCellAtOnce(*typing_);
    for (int row = 0; row < RowCount; ++row) {
        if (change.rows[row])
            showRow(row);
    }
    const auto showAmount = [](const AmountFields& fields, const Amount& amount) {
        ShowText(fields.ue, amount.ue);
        ShowText(fields.tenge, amount.tenge);
    };
    const auto showHeader = [this, &sheet](FieldKind kind) {
        ShowText(header_[static_cast<std::size_t>(kind)], TextOf(sheet, kind));
    };
    if (change.header) {
        showHeader(FieldKind::Customer);
        showHeader(FieldKind::Date);
        // The rate goes through the RateField's own method instead of ShowText.
        rate_->showRate(sheet.header.rate);
    }
    if (change.grandTotal) {
        showHeader(FieldKind::TotalUe);
        showHeader(FieldKind::TotalTenge);
    }
    if (change.assembled) {
        for (int item = 0; item < SummaryItemCount; ++item)
            showAmount(summary_[item], sheet.assembled.items[item]);
        // The total has its own place in the sheet but shares summary_ with the items, at the
        // index of the last line.
        showAmount(summary_[MainLayout::SummaryTotalLine], sheet.assembled.total);
    }
    if (change.quantity) {
        ShowText(quantity_, QuantityText(sheet));
        if (quantityScroll_->value() != -sheet.quantity) {
            // Without the blocker, setValue would emit valueChanged and send the quantity back to
            // the controller as if the operator had scrolled. When the scroll bar itself caused
            // the change, the values already agree and this is skipped.
            const QSignalBlocker quiet(quantityScroll_);
            quantityScroll_->setValue(-sheet.quantity);
        }
    }
    if (change.quantityTotal)
        showAmount(quantityTotal_, sheet.quantityTotal);
    if (change.options) {
        for (std::size_t i = 0; i < options_.size(); ++i)
            options_[i]->showValue(sheet.reportOptions.*optionFields[i]);
        if (insertDate_)
            insertDate_->setChecked(sheet.insertDate);
    }
}

// Header fields share the event filter but are not cells; they give nullopt, and their key
// releases go no further than the field.
std::optional<SheetCell> SheetView::cellOf(const QObject* widget) const {
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            if (rows_[row].cells[column] == widget)
                return SheetCell{static_cast<Column>(column), row};
        }
    }
    return std::nullopt;
}

bool SheetView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The window's shortcuts (undo, redo, zoom) win over a field's own; a
        // key no shortcut takes still reaches the field as a press.
        takenKeys_.insert(KeyIdentity(*static_cast<QKeyEvent*>(event)));
        // Ignoring the event lets Qt go on to match shortcuts, while returning true keeps the
        // field from claiming the key first.
        event->ignore();
        return true;
    case QEvent::KeyPress:
        // A press that arrives shows that no shortcut took the key. For a digit, the override adds
        // it, the press removes it and the release edits. For Ctrl+Z taken as a shortcut no press
        // comes, so the release finds the key still in the set, removes it and edits nothing.
        takenKeys_.remove(KeyIdentity(*static_cast<QKeyEvent*>(event)));
        break;
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key edits once, when it is let go; a key a shortcut took, never.
        if (takenKeys_.remove(KeyIdentity(*key)) || key->isAutoRepeat())
            break;
        // Handled on top of the field's own processing: the event still goes on to the widget.
        if (const auto cell = cellOf(watched))
            keyReleased(*cell, *key);
        break;
    }
    case QEvent::FocusIn:
        // A cell shares its border lines with its neighbours: above them, the
        // focused one shows its whole frame.
        static_cast<QWidget*>(watched)->raise();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// The operator looks at the cell typed in: its new text is painted and on the
// screen before the other fields are drawn.
void SheetView::showTypedCellAtOnce(SheetCell cell) {
    // keyReleased sets typing_ for price columns only, so this is a price cell and never a list.
    auto* field =
        static_cast<QLineEdit*>(rows_[cell.row].cells[static_cast<std::size_t>(cell.column)]);
    const QString text = TextOf(controller_.sheet(), cell);
    if (field->text() == text)
        return;
    field->setText(text);
    // repaint draws at once, whereas the update queued by setText would wait for the event loop
    // and be painted together with the other fields.
    field->repaint();
    WaitForWindowSystem();
}

void SheetView::keyReleased(SheetCell cell, const QKeyEvent& key) {
    const std::optional<SheetKey> meaning = SheetKeyOf(key);
    // A key without a meaning for the sheet leaves a refusal on view.
    if (!meaning)
        return;
    // Set before releaseKey, because the controller's changed signal reaches show during that
    // call; reset right after it, so that later changes from elsewhere draw in the plain order.
    if (IsPriceColumn(cell.column))
        typing_ = cell;
    // Hidden before the key is handled, since releaseKey may bring a new refusal that has to stay
    // visible.
    HideRefusal();
    const auto focus = controller_.releaseKey(cell, *meaning);
    typing_.reset();
    // The controller names the cell to go to; with none named, the focus stays where it is.
    if (focus)
        rows_[focus->row].cells[static_cast<std::size_t>(focus->column)]->setFocus(
            Qt::OtherFocusReason);
}
