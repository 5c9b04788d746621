#include "refusal_tip.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

void TellRefusal(QWidget* field, const QString& why) {
    // Qt puts a tip a pointer's height below the point it is given: from the
    // field's middle, it stands just under the field.
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height() / 2)), why, field);
    QApplication::beep();
}

void HideRefusal() {
    QToolTip::hideText();
}
