/*
 * Draws line edits, zoomed check boxes and scroll bar arrows itself and passes the rest to Qt's
 * "Windows" style. setZoom stores a percentage as a property of the window, and pixelMetric and
 * drawPrimitive both read it through the widget, so the room given to a check box and its drawing
 * agree. Storing the zoom asks for no new layout or repaint; that is left to the caller.
 */
#include "classic_style.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <qdrawutil.h>

namespace {
constexpr int FieldFrameWidth = 1;
constexpr char ZoomProperty[] = "zelvanZoom";
constexpr int NormalZoom = 100;
// How much of the highlight colour tints a focused field's ground.
constexpr qreal FocusTint = 0.18;

// Moves each channel 18 % of the way from the ground to the highlight: a red of 1.0 against a
// highlight red of 0 gives 0.82.
QColor Tinted(const QColor& ground, const QColor& highlight) {
    return QColor::fromRgbF(ground.redF() + (highlight.redF() - ground.redF()) * FocusTint,
                            ground.greenF() + (highlight.greenF() - ground.greenF()) * FocusTint,
                            ground.blueF() + (highlight.blueF() - ground.blueF()) * FocusTint);
}
// Without a widget, or in a window that was given no zoom, the answer is 100.
int ZoomOf(const QWidget* widget) {
    const QVariant zoom = widget ? widget->window()->property(ZoomProperty) : QVariant();
    return zoom.isValid() ? zoom.toInt() : NormalZoom;
}

// Stops at the nearest scroll area above the bar and asks whether the bar is one of its own two. A
// bar that merely stands in an area's contents gets false.
bool IsScrollAreaBar(const QScrollBar* bar) {
    for (const QWidget* above = bar->parentWidget(); above; above = above->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(above))
            return area->verticalScrollBar() == bar || area->horizontalScrollBar() == bar;
    }
    return false;
}

bool IsCheckIndicator(QStyle::PixelMetric metric) {
    return metric == QStyle::PM_IndicatorWidth || metric == QStyle::PM_IndicatorHeight;
}
// The style's own arrow vanishes in buttons below about 12 pixels: this one
// keeps a solid triangle of at least 5 pixels' base, centred.
void DrawScrollArrow(bool up, const QStyleOption* option, QPainter* painter) {
    const QRect& rect = option->rect;
    // Half the shorter side, at least 5, made odd by "| 1" so that the tip stands over a middle
    // pixel. A 16 by 16 button gives 8, then 9; a 16 by 9 one gives 4, raised to 5.
    const int base = std::max(5, std::min(rect.width(), rect.height()) / 2) | 1;
    // For a base of 9 the height is 5, so each side moves one pixel across for each pixel down and
    // looks even.
    const int height = (base + 1) / 2;
    const QPoint centre = rect.center();
    const int top = centre.y() - height / 2;
    // y grows downwards, so the tip of an up arrow has the smaller y.
    const int tip = up ? top : top + height - 1;
    const int foot = up ? top + height - 1 : top;
    const QPolygon triangle{QPoint(centre.x(), tip), QPoint(centre.x() - base / 2, foot),
                            QPoint(centre.x() + base / 2, foot)};
    const QColor colour = option->palette.color(
        option->state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled,
        QPalette::ButtonText);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(colour);
    painter->setBrush(colour);
    painter->drawPolygon(triangle);
    painter->restore();
}
} // namespace

void ClassicStyle::setZoom(QWidget* window, int zoom) {
    window->setProperty(ZoomProperty, zoom);
}

// The proxy style takes ownership of the style created here.
ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

// Layout and drawing both ask here for sizes. A free-standing vertical scroll bar 22 pixels high
// answers 11, so its two arrow buttons share the height exactly.
int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    if (metric == PM_DefaultFrameWidth && qobject_cast<const QLineEdit*>(widget))
        return FieldFrameWidth;
    // A short scroll bar's arrow buttons share its height, at every zoom,
    // instead of overlapping at their fixed size. A scroll area's bar keeps the
    // style's width: the area gives its bars the room this metric asks.
    if (const auto* bar = qobject_cast<const QScrollBar*>(widget);
        metric == PM_ScrollBarExtent && bar && bar->orientation() == Qt::Vertical &&
        !IsScrollAreaBar(bar))
        return bar->height() / 2;
    const int pixels = QProxyStyle::pixelMetric(metric, option, widget);
    // Multiplies before dividing, since these are whole numbers: 13 pixels at 150 percent are 1950
    // / 100 = 19, where 150 / 100 first would give 1 and lose the zoom.
    return IsCheckIndicator(metric) ? pixels * ZoomOf(widget) / NormalZoom : pixels;
}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (element == PE_IndicatorCheckBox && ZoomOf(widget) != NormalZoom) {
        drawZoomedCheck(option, painter, widget);
        return;
    }
    if ((element == PE_IndicatorArrowUp || element == PE_IndicatorArrowDown) &&
        qobject_cast<const QScrollBar*>(widget)) {
        DrawScrollArrow(element == PE_IndicatorArrowUp, option, painter);
        return;
    }
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // Both the option and the widget must belong to a line edit: without the frame option there is
    // no line width to read below. Check boxes at normal zoom also leave through here.
    if (!frame || !qobject_cast<const QLineEdit*>(widget) ||
        (element != PE_PanelLineEdit && element != PE_FrameLineEdit)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const bool focused = frame->state & State_HasFocus;
    const QPalette& palette = frame->palette;
    // The panel is ground and frame together, so it goes on to the line below; the frame element
    // alone must not paint over the ground.
    if (element == PE_PanelLineEdit) {
        const QColor ground = palette.color(QPalette::Base);
        painter->fillRect(frame->rect,
                          focused ? Tinted(ground, palette.color(QPalette::Highlight)) : ground);
        // A line edit with its frame switched off reports a width of 0 and gets only the ground.
        if (frame->lineWidth <= 0)
            return;
    }
    const QPalette::ColorRole line = focused ? QPalette::Highlight : QPalette::Dark;
    qDrawPlainRect(painter, frame->rect, palette.color(line), FieldFrameWidth);
}

// The classic check mark has a fixed size: drawn at the normal size and
// scaled, it keeps its proportions and its sharp edges.
void ClassicStyle::drawZoomedCheck(const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    const qreal scale = qreal(ZoomOf(widget)) / NormalZoom;
    QStyleOption normal(*option);
    // Divided by the scale that is applied below: 19 pixels at 150 percent become 12.67, rounded
    // to 13.
    normal.rect = QRect(QPoint(0, 0), option->rect.size() / scale);
    painter->save();
    // Moves before scaling, so that the box's position is not multiplied by the zoom.
    painter->translate(option->rect.topLeft());
    painter->scale(scale, scale);
    // Calls the base class directly; this class's own drawPrimitive would lead straight back here.
    QProxyStyle::drawPrimitive(PE_IndicatorCheckBox, &normal, painter, widget);
    painter->restore();
}
