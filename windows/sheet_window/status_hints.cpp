#include "status_hints.h"

#include "number_text.h"
#include "twips.h"
#include "zoomed_layout.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStatusBar>
#include <array>

namespace {
constexpr int BarHeight = 255;
constexpr ZoomedLayout::Face BarFace{8.25, true};
// The panels across the bar's 8265 twips: date and time 1440 each and the
// text the rest, 5325, with a two-pixel gap after each.
constexpr std::array<TwipsRect, 3> PanelRects{{
    {0, 0, 1440, BarHeight},
    {1470, 0, 1440, BarHeight},
    {2940, 0, 5325, BarHeight},
}};
constexpr int PanelIndent = 2; // pixels at the normal size
// The process wakes for the caption every 400 ms anyway; a look at the clock
// every second keeps the panels current through clock changes and suspends.
constexpr int ClockCheckMs = 1000;

// A panel of its own place, outside the bar's layout, which would put six
// pixels between panels.
QLabel* AddPanel(QStatusBar* bar, const QString& toolTip) {
    auto* panel = new QLabel(bar);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setToolTip(toolTip);
    return panel;
}

// Hours and minutes in the regional short form. Some forms, the C locale's
// among them, carry seconds: the panel leaves them out.
QString TimeText(QTime time) {
    const QLocale locale = QLocale::system();
    static const QRegularExpression seconds(QStringLiteral("[:.]ss?"));
    return locale.toString(time, locale.timeFormat(QLocale::ShortFormat).remove(seconds));
}

void SetTextIfChanged(QLabel* label, const QString& text) {
    // An unchanged text would still be repainted.
    if (label->text() != text)
        label->setText(text);
}
} // namespace

StatusHints::StatusHints(QStatusBar* bar, QObject* parent)
    : QObject(parent), bar_(bar), date_(AddPanel(bar, QStringLiteral("Текущая дата"))),
      time_(AddPanel(bar, QStringLiteral("Текущее время"))), text_(AddPanel(bar, {})) {
    date_->setAccessibleName(QStringLiteral("Текущая дата"));
    time_->setAccessibleName(QStringLiteral("Текущее время"));
    text_->setAccessibleName(QStringLiteral("Подсказка"));
    bar->setSizeGripEnabled(false);
    setZoom(NormalZoom);
    // A message (a menu item's status tip) stands in the bar instead of the
    // panels while it lasts, as the bar does with panels of its own layout.
    connect(bar, &QStatusBar::messageChanged, this, [this](const QString& message) {
        for (QLabel* panel : {date_, time_, text_})
            panel->setVisible(message.isEmpty());
    });

    connect(&clock_, &QTimer::timeout, this, [this] { refresh(QDateTime::currentDateTime()); });
    clock_.start(ClockCheckMs);
    refresh(QDateTime::currentDateTime());
}

void StatusHints::setZoom(int zoom) {
    bar_->setFont(ZoomedFont(BarFace, zoom));
    bar_->setFixedHeight(Pixels(BarHeight, zoom));
    const std::array<QLabel*, 3> panels{date_, time_, text_};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        panels[i]->setGeometry(ToPixels(PanelRects[i], zoom));
        panels[i]->setIndent(PanelIndent * zoom / NormalZoom);
    }
}

void StatusHints::addButton(QAbstractButton* button) {
    watch(button, Role::Hint);
}

void StatusHints::addClearingArea(QWidget* area) {
    watch(area, Role::Clear);
}

void StatusHints::refresh(const QDateTime& now) {
    SetTextIfChanged(date_, DateText(now.date()));
    SetTextIfChanged(time_, TimeText(now.time()));
}

void StatusHints::watch(QWidget* widget, Role role) {
    // Without tracking, moves with no mouse button held never arrive.
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    watched_.insert(widget, role);
    connect(widget, &QObject::destroyed, this, [this](QObject* gone) { watched_.remove(gone); });
}

bool StatusHints::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove || !watched_.contains(watched))
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (watched_.value(watched) == Role::Hint) {
        SetTextIfChanged(text_, widget->toolTip());
    } else {
        // Moves that a child ignores come up to its parent as well: only the
        // bare area clears.
        const auto* move = static_cast<QMouseEvent*>(event);
        if (!widget->childAt(move->position().toPoint()))
            SetTextIfChanged(text_, {});
    }
    return false;
}
