/*
 * Replaces Qt's accessible interfaces for certain line edits and group boxes. Install registers a
 * factory, which answers with a BuiltField or a RowByRowFrame, or with null to leave the widget to
 * Qt. The choice rests on the widget's state when Qt asks, so a frame has to be marked by
 * ReadRowByRow first, and interfaces made too early are dropped by Renew. Both classes read the
 * live widget at each call and keep no copy of its text or children.
 */
#include "sheet_accessibility.h"

#include "cell_widgets.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace {

constexpr char RowByRowProperty[] = "zelvanReadRowByRow";
// QLineEdit keeps this many pixels free on either side of its text.
constexpr int LineEditTextMargin = 2;

// The operator changes these by keys, though Qt's editing of them is off.
bool IsKeyEdited(QLineEdit* field) {
    return dynamic_cast<PriceCell*>(field) || qobject_cast<QuantityField*>(field);
}

// Where a field's text starts, as QLineEdit places a text that fits: inside
// its frame and margins, a pixel kept for the caret.
int TextLeft(const QLineEdit& field, int textWidth) {
    const int frame =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field)
                         : 0;
    const QMargins margins = field.textMargins();
    const int left = frame + margins.left() + LineEditTextMargin;
    // For a field 100 wide with a frame of 2 and no margins, left is 4 and room is 92. A text 40
    // wide uses 41 and so starts at 54 when aligned right and at 29 when centred.
    const int room = field.width() - left - frame - margins.right() - LineEditTextMargin;
    const int used = textWidth + 1;
    // visualAlignment settles left and right for the layout direction; the absolute flag is masked
    // off so that the cases match the plain values.
    switch (QStyle::visualAlignment(field.layoutDirection(), field.alignment()) &
            Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute) {
    case Qt::AlignRight:
        return left + room - used - 1;
    case Qt::AlignHCenter:
        return left - (used - room) / 2;
    default:
        return left;
    }
}

// A line edit whose text the program builds: its text is read as Qt reads a
// line edit's, its state says whether the operator changes it, and it offers
// no editing of its text but the keys'.
class BuiltField : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    BuiltField(QLineEdit* field, bool keyEdited)
        : QAccessibleWidget(field, QAccessible::EditableText), keyEdited_(keyEdited) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? field()->text() : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = keyEdited_;
        state.readOnly = !keyEdited_;
        state.selectableText = true;
        return state;
    }

    // Requests other than the one for the text interface go to the base class, so no editable text
    // interface is offered here.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // A line edit has at most one selection, so an index other than 0 gets the empty range 0 to 0.
    void selection(int index, int* start, int* end) const override {
        const bool selected = index == 0 && field()->hasSelectedText();
        *start = selected ? field()->selectionStart() : 0;
        *end = selected ? field()->selectionEnd() : 0;
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int /*index*/) override { field()->deselect(); }
    void setSelection(int /*index*/, int start, int end) override {
        // QLineEdit takes a length, not an end: 3 to 7 becomes start 3, length 4.
        field()->setSelection(start, end - start);
    }

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    QString text(int start, int end) const override {
        return field()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(field()->text().size()); }

    // Where the character stands when the field's text fits it, as it mostly
    // does: laid out as the field lays it out.
    QRect characterRect(int offset) const override {
        const QString text = field()->text();
        // The position just past the last character has no character to measure and gets an empty
        // rectangle too.
        if (offset < 0 || offset >= text.size())
            return {};
        QTextLayout layout(text, field()->font());
        QTextOption option;
        // Without this flag the natural width leaves trailing spaces out, and right-aligned or
        // centred text that ends in spaces would be placed wrongly.
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        const int start = TextLeft(*field(), qRound(line.naturalTextWidth()));
        const int left = start + qRound(line.cursorToX(offset));
        const int right = start + qRound(line.cursorToX(offset + 1));
        const int height = qRound(line.height());
        // Screen coordinates are expected, hence mapToGlobal; the line is centred vertically in
        // the field.
        return {field()->mapToGlobal(QPoint(left, (field()->height() - height) / 2)),
                QSize(right - left, height)};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int /*end*/) override { field()->setCursorPosition(start); }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }

    bool keyEdited_;
};

// A frame that lists its fields row by row, left to right.
class RowByRowFrame : public QAccessibleWidget {
public:
    explicit RowByRowFrame(QGroupBox* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

    QString text(QAccessible::Text kind) const override {
        // A name set on the widget wins; the title stands in only for a missing name, without its
        // mnemonic mark.
        const QString text = QAccessibleWidget::text(kind);
        if (!text.isEmpty() || kind != QAccessible::Name)
            return text;
        return static_cast<QGroupBox*>(widget())->title().remove(u'&');
    }

    int childCount() const override { return int(fields().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAccessibleInterface*> all = fields();
        return index >= 0 && index < all.size() ? all[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return int(fields().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

private:
    // Qt's own list of the children, in the order of their places.
    QList<QAccessibleInterface*> fields() const {
        // Collected afresh at each call, because raising a focused child changes the order Qt
        // lists.
        std::vector<std::pair<QPoint, QAccessibleInterface*>> placed;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            placed.emplace_back(static_cast<QWidget*>(child->object())->pos(), child);
        }
        // Children at (90,10), (10,40) and (10,10) come out as (10,10), (90,10), (10,40). A row is
        // made of equal y values, so cells of one row must share their top exactly.
        std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
            return a.first.y() != b.first.y() ? a.first.y() < b.first.y()
                                              : a.first.x() < b.first.x();
        });
        QList<QAccessibleInterface*> fields;
        for (const auto& [place, child] : placed)
            fields << child;
        return fields;
    }
};

// Qt calls this with the object's class name and then with those of its base classes until one
// gives an interface, so classes derived from QLineEdit get here as well.
QAccessibleInterface* Interface(const QString& className, QObject* object) {
    if (className == u"QLineEdit") {
        auto* field = static_cast<QLineEdit*>(object);
        // Tested before isReadOnly, which would otherwise have a key-edited field told as
        // read-only.
        if (IsKeyEdited(field))
            return new BuiltField(field, true);
        if (field->isReadOnly())
            return new BuiltField(field, false);
    }
    if (className == u"QGroupBox" && object->property(RowByRowProperty).toBool())
        return new RowByRowFrame(static_cast<QGroupBox*>(object));
    return nullptr;
}

} // namespace

namespace SheetAccessibility {

void Install() {
    QAccessible::installFactory(Interface);
}

void ReadRowByRow(QWidget* frame) {
    frame->setProperty(RowByRowProperty, true);
}

void Renew(QWidget* root) {
    // findChildren returns descendants only, so root itself keeps its interface.
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QGroupBox*>(widget)) {
            // The query makes an interface where there is none yet; deleting it empties Qt's
            // cache, and the next query goes through the factory again.
            QAccessible::deleteAccessibleInterface(
                QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)));
        }
    }
}

} // namespace SheetAccessibility
