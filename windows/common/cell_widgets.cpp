/*
 * Gives the sheet's fields and buttons their fitted text, caret, keyboard steps and check states.
 * NumberField runs fit after a new text, size or set of faces; fit picks the face and the cut
 * text, and paintEvent draws the cut text when there is one. PriceCell paints its caret on top of
 * that. QuantityField only reports steps through its signal, so a receiver has to work out and
 * show the new number.
 */
#include "cell_widgets.h"

#include "text_fit.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>

namespace {
// QLineEdit keeps this many pixels free on either side of its text.
constexpr int LineEditTextMargin = 2;

Qt::CheckState ToCheckState(CheckValue value) {
    switch (value) {
    case CheckValue::Unchecked:
        return Qt::Unchecked;
    case CheckValue::Checked:
        return Qt::Checked;
    case CheckValue::Greyed:
        return Qt::PartiallyChecked;
    }
    // Reached only by a value that has no case above.
    return Qt::Unchecked;
}

// Qt tells the main Return key from the keypad's Enter.
bool IsReturn(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}
} // namespace

NumberField::NumberField(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    connect(this, &QLineEdit::textChanged, this, [this] { fit(); });
}

void NumberField::setTextFit(const TextFit* fit) {
    fit_ = fit;
    // Forgets the applied face: the same index in the new set can mean another font, and fit skips
    // setFont for an index it already has.
    face_ = -1;
    this->fit();
}

// The style's contents rectangle less the field's text margins and 2 pixels on either side:
// contents 60 pixels wide, without margins, leave 56 for the text.
QRect NumberField::textRect() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins();
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .adjusted(margins.left() + LineEditTextMargin, margins.top(),
                  -margins.right() - LineEditTextMargin, -margins.bottom());
}

qreal NumberField::textWidth() const {
    return textRect().width();
}

// The face changes only when the text needs another, since every setFont
// lays the field out again.
void NumberField::fit() {
    // A text set before setTextFit arrives here with no faces to choose from.
    if (!fit_)
        return;
    const QString shown = text();
    const qreal width = textWidth();
    const int face = fit_->faceFor(shown, width);
    if (face != face_) {
        face_ = face;
        setFont(fit_->font(face));
    }
    // An empty string means that nothing is cut; paintEvent and shownText then use the field's own
    // text.
    QString elided = fit_->fits(face, shown, width) ? QString() : fit_->elided(shown, width);
    if (elided != elided_) {
        elided_ = std::move(elided);
        setToolTip(elided_.isEmpty() ? QString() : shown);
        update();
    } else if (!elided_.isEmpty() && toolTip() != shown) {
        // Two long texts can be cut to the same start: the drawing stays as it is, but the tip
        // must show the new whole text.
        setToolTip(shown);
    }
}

void NumberField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    fit();
}

// A cut text is drawn here, since the field's own text stays whole.
void NumberField::paintEvent(QPaintEvent* event) {
    if (elided_.isEmpty()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    // Only the frame and ground come from the style; the base paintEvent would draw the whole text
    // as well.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(textRect(), int(alignment()), elided_);
}

PriceCell::PriceCell(QWidget* parent) : NumberField(parent) {
    // Keys append at the end, so the caret stays there wherever one clicks.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
        // Moving the cursor emits this signal again, now with the end position, and the test stops
        // it there.
        if (position != text().size()) {
            setCursorPosition(text().size());
        }
    });
}

void PriceCell::paintEvent(QPaintEvent* event) {
    // The text goes first, whole or cut, since its ground would cover a caret painted earlier.
    NumberField::paintEvent(event);
    if (hasFocus()) {
        const QRect caret = cursorRect();
        QPainter painter(this);
        painter.fillRect(caret.center().x(), caret.top(), 1, caret.height(),
                         palette().color(QPalette::Text));
    }
}

void PriceCell::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    update();
}

void PriceCell::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    update();
}

QuantityField::QuantityField(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
}

// Up and plus report 1, Down and minus -1, again at each auto-repeat while the key is held. These
// keys stay accepted and do not go on to the parent widget.
void QuantityField::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Plus:
        emit stepped(1);
        return;
    case Qt::Key_Down:
    case Qt::Key_Minus:
        emit stepped(-1);
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

ReportOption::ReportOption(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    setTristate(true); // shows the greyed state of the settings file
}

CheckValue ReportOption::value() const {
    switch (checkState()) {
    case Qt::Unchecked:
        return CheckValue::Unchecked;
    case Qt::Checked:
        return CheckValue::Checked;
    case Qt::PartiallyChecked:
        return CheckValue::Greyed;
    }
    return CheckValue::Unchecked;
}

void ReportOption::showValue(CheckValue value) {
    // ToCheckState and value are inverses, so value afterwards returns what was shown here.
    if (const Qt::CheckState state = ToCheckState(value); checkState() != state)
        setCheckState(state);
}

// Replaces Qt's cycle through three states: greyed is not Checked, so the first click checks it
// and the next one unchecks it.
void ReportOption::nextCheckState() {
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

CommandButton::CommandButton(QWidget* parent) : QToolButton(parent) {}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    // An auto-repeated Return goes to the base class instead, so holding the key down clicks only
    // once.
    if (IsReturn(*event) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}
