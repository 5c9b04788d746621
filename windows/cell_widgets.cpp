/*
 * Draws a caret in a read-only price cell and limits what a click does to a report option. The
 * cell pulls its cursor back to the end of the text, paints a one-pixel line there while it has
 * the focus, and repaints when the focus comes or goes.
 */
#include "cell_widgets.h"

#include <QPainter>

PriceCell::PriceCell(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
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
    QLineEdit::paintEvent(event);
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

ReportOption::ReportOption(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    setTristate(true); // shows the greyed state of the settings file
}

// Replaces Qt's cycle through all three states, which setTristate would otherwise give to clicks.
void ReportOption::nextCheckState() {
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}
