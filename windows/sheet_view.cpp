/*
 * Builds the sheet's widgets and keeps them in step with the SheetController, which holds the
 * data. What the operator types, picks or ticks goes to the controller through connected signals;
 * its changed signal comes back to show, which refreshes only the parts the SheetChange flags.
 * Keys take a second path: the event filter tells shortcuts from plain keys and hands a released
 * key in a cell to the controller, which may answer with the cell to focus next. buildSheet and
 * buildSide must both have run before the first show, since it uses their widgets unchecked.
 */
#include "sheet_view.h"

#include "cell_widgets.h"
#include "key_mapping.h"
#include "sheet_controller.h"
#include "ui_font.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;
using MainLayout::HeaderField;
using MainLayout::SummaryColumn;

namespace {

const QColor readOnlyText(0x80, 0x80, 0x80);

// The names tests and tools find the fields by.
constexpr std::array<const char*, ColumnCount> columnNames{"category", "model", "ue", "tenge"};
// In the order of HeaderField: buildHeader casts the position in this list to the field it names.
constexpr std::array<const char*, MainLayout::HeaderFieldCount> headerNames{
    "customerCaption", "customer",     "dateCaption",    "date", "rateCaption", "rate",
    "totalCaption",    "grandTotalUe", "grandTotalTenge"};
constexpr std::array<const char*, MainLayout::SummaryLineCount> summaryNames{
    "systemUnit", "monitor", "printer", "scanner", "ups", "assembledTotal"};

// Rows count from 0, so the у.е. cell of the fourth row is "ue3".
QString CellName(SheetCell cell) {
    return QLatin1StringView(columnNames[static_cast<std::size_t>(cell.column)]) +
           QString::number(cell.row);
}

void ShowText(QLineEdit* field, const QString& text) {
    // A setText repaints even when the text is the same.
    if (field->text() != text)
        field->setText(text);
}

void MakeGrey(QWidget* field) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, readOnlyText);
    field->setPalette(palette);
}

QLineEdit* AddField(QWidget* frame, TwipsRect rect, const QString& name, bool readOnly,
                    Qt::Alignment alignment = Qt::AlignLeft) {
    auto* field = new QLineEdit(frame);
    field->setGeometry(ToPixels(rect));
    field->setObjectName(name);
    field->setReadOnly(readOnly);
    field->setAlignment(alignment | Qt::AlignVCenter);
    return field;
}

QLineEdit* AddGreyField(QWidget* frame, TwipsRect rect, const QString& name,
                        Qt::Alignment alignment = Qt::AlignLeft) {
    QLineEdit* field = AddField(frame, rect, name, true, alignment);
    MakeGrey(field);
    return field;
}

// ToCheckValue is the exact inverse. That matters when show sets a check box: the state change is
// converted back and must give the value the sheet already holds. The return after the switch
// serves only values outside the enumerators.
Qt::CheckState ToCheckState(CheckValue value) {
    switch (value) {
    case CheckValue::Unchecked:
        return Qt::Unchecked;
    case CheckValue::Checked:
        return Qt::Checked;
    case CheckValue::Greyed:
        return Qt::PartiallyChecked;
    }
    return Qt::Unchecked;
}

CheckValue ToCheckValue(Qt::CheckState state) {
    switch (state) {
    case Qt::Unchecked:
        return CheckValue::Unchecked;
    case Qt::Checked:
        return CheckValue::Checked;
    case Qt::PartiallyChecked:
        return CheckValue::Greyed;
    }
    return CheckValue::Unchecked;
}

// In the order of MainLayout::Checks: check box i reads and writes the option at place i, so
// reordering one list alone would tie a caption to another option.
constexpr std::array<CheckValue ReportOptions::*, 3> optionFields{
    &ReportOptions::configuration, &ReportOptions::assembled, &ReportOptions::quantity};

Qt::Alignment HeaderAlignment(HeaderField field) {
    switch (field) {
    case HeaderField::RateCaption:
    case HeaderField::Rate:
        return Qt::AlignHCenter;
    case HeaderField::TotalUe:
    case HeaderField::TotalTenge:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// Meant only for the fields IsCaption accepts; any other would get the total's caption from the
// default branch.
const QString& HeaderCaption(HeaderField field) {
    switch (field) {
    case HeaderField::CustomerCaption:
        return Caption::Customer;
    case HeaderField::DateCaption:
        return Caption::Date;
    case HeaderField::RateCaption:
        return Caption::Rate;
    default:
        return Caption::Total;
    }
}

bool IsCaption(HeaderField field) {
    return field == HeaderField::CustomerCaption || field == HeaderField::DateCaption ||
           field == HeaderField::RateCaption || field == HeaderField::TotalCaption;
}

// Press and release of one physical key share it; the Qt key may differ
// between them (Shift let go first).
quint32 KeyIdentity(const QKeyEvent& key) {
    // The high bit keeps the fallback apart from scan codes: key A without a scan code gives
    // 0x80000041, not 0x41, which may be the scan code of another key.
    return key.nativeScanCode() != 0 ? key.nativeScanCode() : quint32(key.key()) | 0x80000000u;
}

} // namespace

SheetView::SheetView(SheetController& controller, QObject* parent)
    : QObject(parent), controller_(controller) {
    // Only connects; the widgets do not exist yet, so the controller must not emit changed until
    // they are built.
    connect(&controller_, &SheetController::changed, this, &SheetView::show);
}

void SheetView::buildSheet(QWidget* frame) {
    buildHeader(frame);
    // Column by column, because Qt's default Tab order follows creation: Tab goes down a column
    // before it enters the next.
    for (int column = 0; column < ColumnCount; ++column) {
        for (int row = 0; row < RowCount; ++row) {
            const SheetCell cell{static_cast<Column>(column), row};
            QWidget* widget = buildCell(cell, frame);
            widget->setGeometry(ToPixels(MainLayout::CellRect(cell)));
            widget->setObjectName(CellName(cell));
            widget->installEventFilter(this);
            rows_[row].cells[column] = widget;
        }
    }
}

void SheetView::buildHeader(QWidget* frame) {
    for (int i = 0; i < MainLayout::HeaderFieldCount; ++i) {
        const auto field = static_cast<HeaderField>(i);
        const bool editable = field == HeaderField::Customer || field == HeaderField::Date ||
                              field == HeaderField::Rate;
        QLineEdit* edit =
            AddField(frame, MainLayout::HeaderRect(field), QLatin1StringView(headerNames[i]),
                     !editable, HeaderAlignment(field));
        if (!editable)
            MakeGrey(edit);
        if (IsCaption(field))
            edit->setText(HeaderCaption(field));
        // cellOf finds no cell for a header field, so its released keys edit nothing; the filter
        // is here so that the window's undo and redo win over the field's own.
        edit->installEventFilter(this);
        header_[i] = edit;
    }
    // textEdited fires for the operator's typing but not for setText, so what show writes into a
    // field does not come back to the controller as an edit.
    const auto bind = [this](HeaderField field, void (SheetController::*set)(const QString&)) {
        connect(header_[static_cast<std::size_t>(field)], &QLineEdit::textEdited, &controller_,
                set);
    };
    bind(HeaderField::Customer, &SheetController::setCustomer);
    bind(HeaderField::Date, &SheetController::setDate);
    bind(HeaderField::Rate, &SheetController::setRate);
}

QWidget* SheetView::buildCell(SheetCell cell, QWidget* frame) {
    const int row = cell.row;
    // No text signal is connected for a price cell; from here its input reaches the controller
    // through keyReleased.
    if (IsPriceColumn(cell.column))
        return new PriceCell(frame);
    if (cell.column == Column::Model) {
        auto* field = new QLineEdit(frame);
        connect(field, &QLineEdit::textEdited, this,
                [this, row](const QString& text) { controller_.setModel(row, text); });
        return field;
    }
    switch (CategoryEditingOf(row)) {
    case CategoryEditing::Choice: {
        auto* list = new QComboBox(frame);
        // "Матричный принтер" is 8 pixels wider than the field beside the
        // arrow; a slightly tighter spacing shows every choice whole.
        QFont font = UiFont();
        font.setLetterSpacing(QFont::AbsoluteSpacing, -0.6);
        list->setFont(font);
        for (const QString& choice : ListChoices(row))
            list->addItem(choice);
        // activated fires only for a choice by the operator, not for the setCurrentIndex in
        // showRow.
        connect(list, &QComboBox::activated, this,
                [this, row](int position) { controller_.chooseCategory(row, position); });
        return list;
    }
    case CategoryEditing::Free: {
        auto* field = new QLineEdit(frame);
        connect(field, &QLineEdit::textEdited, this,
                [this, row](const QString& text) { controller_.setCategory(row, text); });
        return field;
    }
    case CategoryEditing::Fixed:
        // Fixed rows share the grey read-only field below.
        break;
    }
    auto* field = new QLineEdit(frame);
    field->setReadOnly(true);
    MakeGrey(field);
    return field;
}

void SheetView::buildSide(QWidget* saveFrame, QWidget* computerFrame, QWidget* quantityFrame,
                          QWidget* sumFrame) {
    for (std::size_t i = 0; i < MainLayout::Checks.size(); ++i) {
        const MainLayout::CheckRow& row = MainLayout::Checks[i];
        auto* check = new ReportOption(QString::fromUtf16(row.caption), saveFrame);
        check->setGeometry(ToPixels(row.rect));
        check->setObjectName(QLatin1StringView(row.name));
        // Starts from the sheet's current options so that the other two keep their values.
        // stateChanged also fires when show sets the box; the value written back is then the one
        // just read from the sheet, so the options passed on equal the current ones.
        connect(check, &QCheckBox::stateChanged, this, [this, i](int state) {
            ReportOptions options = controller_.sheet().reportOptions;
            options.*optionFields[i] = ToCheckValue(static_cast<Qt::CheckState>(state));
            controller_.setReportOptions(options);
        });
        options_[i] = check;
    }
    // The items' captions, у.е. and тенге figures column by column, then the
    // total's line.
    for (const SummaryColumn column :
         {SummaryColumn::Caption, SummaryColumn::Ue, SummaryColumn::Tenge}) {
        for (int line = 0; line < SummaryItemCount; ++line)
            addSummaryField(computerFrame, line, column);
    }
    for (const SummaryColumn column :
         {SummaryColumn::Caption, SummaryColumn::Ue, SummaryColumn::Tenge})
        addSummaryField(computerFrame, MainLayout::SummaryTotalLine, column);

    // Read-only, but in black: the number of computers is the frame's one figure.
    quantity_ =
        AddField(quantityFrame, MainLayout::Quantity, u"quantity"_s, true, Qt::AlignHCenter);
    quantity_->setFont(UiFont(12, true));
    // The upper arrow lowers a scroll bar's value; the quantity is its
    // negative so that the upper arrow raises it.
    quantityScroll_ = new QScrollBar(Qt::Vertical, quantityFrame);
    quantityScroll_->setGeometry(ToPixels(MainLayout::QuantityScroll));
    quantityScroll_->setObjectName(u"quantityScroll"_s);
    // Set before the signal is connected: a new bar stands at 0, and a range without 0 moves it at
    // once, which would otherwise reach setQuantity during the build.
    quantityScroll_->setRange(-MaxQuantity, -MinQuantity);
    // Quantity 3 is value -3; the upper arrow makes it -4, and the minus sign here turns that into
    // 4.
    connect(quantityScroll_, &QScrollBar::valueChanged, this,
            [this](int value) { controller_.setQuantity(-value); });

    quantityTotal_ = {
        AddGreyField(sumFrame, MainLayout::QuantityTotalUe, u"quantityTotalUe"_s, Qt::AlignRight),
        AddGreyField(sumFrame, MainLayout::QuantityTotalTenge, u"quantityTotalTenge"_s,
                     Qt::AlignRight)};
}

void SheetView::addSummaryField(QWidget* frame, int line, SummaryColumn column) {
    constexpr std::array<const char16_t*, 3> suffixes{u"Caption", u"Ue", u"Tenge"};
    const QString name = QLatin1StringView(summaryNames[line]) +
                         QString::fromUtf16(suffixes[static_cast<std::size_t>(column)]);
    QLineEdit* field = AddGreyField(frame, MainLayout::SummaryRect(line, column), name);
    switch (column) {
    case SummaryColumn::Caption:
        field->setText(line == MainLayout::SummaryTotalLine
                           ? Caption::Total
                           : SummaryCaption(static_cast<SummaryItem>(line)));
        break;
    case SummaryColumn::Ue:
        summary_[line].ue = field;
        break;
    case SummaryColumn::Tenge:
        summary_[line].tenge = field;
        break;
    }
}

// The action is kept so that show can tick it from the sheet. toggled fires for that too, but then
// carries the value the sheet already has.
void SheetView::bindInsertDate(QAction* action) {
    insertDate_ = action;
    connect(action, &QAction::toggled, &controller_, &SheetController::setInsertDate);
}

void SheetView::showAll() {
    // A flag added to SheetChange must be set here as well, or showAll would leave its fields as
    // they were.
    SheetChange all;
    all.rows.set();
    all.header = all.grandTotal = all.assembled = all.quantity = all.quantityTotal = all.options =
        true;
    show(all);
}

void SheetView::showRow(int row) {
    const ComponentRow& component = controller_.sheet().rows[row];
    const auto& cells = rows_[row].cells;
    // Only rows whose category is chosen from a list have a combo box; the cast gives null for the
    // others, which hold a line edit.
    if (auto* list = qobject_cast<QComboBox*>(cells[0])) {
        // A category missing from the list makes findText return -1, which leaves the box blank.
        if (list->currentText() != component.category)
            list->setCurrentIndex(list->findText(component.category, Qt::MatchExactly));
    } else {
        ShowText(static_cast<QLineEdit*>(cells[0]), component.category);
    }
    // The unchecked casts rely on buildCell putting a QLineEdit, or a class derived from it, in
    // these three columns.
    ShowText(static_cast<QLineEdit*>(cells[1]), component.model);
    ShowText(static_cast<QLineEdit*>(cells[2]), component.price.ue);
    ShowText(static_cast<QLineEdit*>(cells[3]), component.price.tenge);
}

// When typing caused the change, the field already holds the new text and ShowText leaves it
// alone. This keeps the cursor in place, as setText would move it to the end.
void SheetView::show(const SheetChange& change) {
    const PriceSheet& sheet = controller_.sheet();
    for (int row = 0; row < RowCount; ++row) {
        if (change.rows[row])
            showRow(row);
    }
    const auto showAmount = [](const AmountFields& fields, const Amount& amount) {
        ShowText(fields.ue, amount.ue);
        ShowText(fields.tenge, amount.tenge);
    };
    const auto headerField = [this](HeaderField field) {
        return header_[static_cast<std::size_t>(field)];
    };
    if (change.header) {
        ShowText(headerField(HeaderField::Customer), sheet.header.customer);
        ShowText(headerField(HeaderField::Date), sheet.header.date);
        ShowText(headerField(HeaderField::Rate), sheet.header.rate);
    }
    if (change.grandTotal) {
        showAmount({headerField(HeaderField::TotalUe), headerField(HeaderField::TotalTenge)},
                   sheet.grandTotal);
    }
    if (change.assembled) {
        for (int item = 0; item < SummaryItemCount; ++item)
            showAmount(summary_[item], sheet.assembled.items[item]);
        showAmount(summary_[MainLayout::SummaryTotalLine], sheet.assembled.total);
    }
    if (change.quantity) {
        ShowText(quantity_, QuantityText(sheet));
        if (quantityScroll_->value() != -sheet.quantity) {
            // Without the blocker, moving the bar to match the sheet would call setQuantity again
            // from inside the refresh.
            const QSignalBlocker quiet(quantityScroll_);
            quantityScroll_->setValue(-sheet.quantity);
        }
    }
    if (change.quantityTotal)
        showAmount(quantityTotal_, sheet.quantityTotal);
    if (change.options) {
        for (std::size_t i = 0; i < options_.size(); ++i) {
            // Like setText, setCheckState repaints even without a change.
            const Qt::CheckState state = ToCheckState(sheet.reportOptions.*optionFields[i]);
            if (options_[i]->checkState() != state)
                options_[i]->setCheckState(state);
        }
        if (insertDate_)
            insertDate_->setChecked(sheet.insertDate);
    }
}

std::optional<SheetCell> SheetView::cellOf(const QObject* widget) const {
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            if (rows_[row].cells[column] == widget)
                return SheetCell{static_cast<Column>(column), row};
        }
    }
    return std::nullopt;
}

// takenKeys_ holds the keys whose ShortcutOverride came but whose press did not. For a plain
// letter the override inserts it, the press removes it, and the release goes to keyReleased. For
// Ctrl+Z taken by undo no press arrives, so the release still finds the key in the set and edits
// nothing.
bool SheetView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The window's shortcuts (undo, redo) win over a field's own; a key
        // no shortcut takes still reaches the field as a press.
        takenKeys_.insert(KeyIdentity(*static_cast<QKeyEvent*>(event)));
        // Ignoring the event and stopping it here keeps the field from claiming the key, so Qt
        // goes on to look for a shortcut.
        event->ignore();
        return true;
    case QEvent::KeyPress:
        takenKeys_.remove(KeyIdentity(*static_cast<QKeyEvent*>(event)));
        break;
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key edits once, when it is let go; a key a shortcut took, never.
        if (takenKeys_.remove(KeyIdentity(*key)) || key->isAutoRepeat())
            break;
        if (const auto cell = cellOf(watched))
            keyReleased(*cell, *key);
        break;
    }
    default:
        break;
    }
    // The base returns false, so presses and releases still go on to the widget; a release reaches
    // it after the controller has handled it.
    return QObject::eventFilter(watched, event);
}

// A key without a meaning for the sheet is dropped here. For the others the controller does the
// work and may name a cell to move to; with no answer the focus stays where it is.
void SheetView::keyReleased(SheetCell cell, const QKeyEvent& key) {
    const std::optional<SheetKey> meaning = SheetKeyOf(key);
    if (!meaning)
        return;
    if (const auto focus = controller_.releaseKey(cell, *meaning))
        rows_[focus->row].cells[static_cast<std::size_t>(focus->column)]->setFocus(
            Qt::OtherFocusReason);
}
