/*
 * Checks a scroll area's vertical bar from inside a running test, in the area's own coordinates.
 */
#include "scroll_bar_place.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

void VerifyVerticalBarAtTheFrame(const QAbstractScrollArea* area) {
    const QScrollBar* bar = area->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible()); // once the area has laid out what it shows
    const QRect place(bar->mapTo(area, QPoint(0, 0)), bar->size());
    // QRect::right() is the last pixel inside, hence the - 1: width 200 and frame 1 give 198.
    QCOMPARE(place.right(), area->width() - 1 - area->frameWidth());
    QCOMPARE(place.left(), area->viewport()->geometry().right() + 1);
    QCOMPARE(bar->width(), area->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}
