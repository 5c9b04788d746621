#include "status_hints.h"

#include "number_text.h"
#include "twips.h"
#include "ui_font.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStatusBar>

namespace {
constexpr int BarHeight = 255;
constexpr int ClockPanelWidth = 1440;
constexpr int TextPanelMinWidth = 1440;
// The process wakes for the caption every 400 ms anyway; a look at the clock
// every second keeps the panels current through clock changes and suspends.
constexpr int ClockCheckMs = 1000;

QLabel* AddPanel(QStatusBar* bar, const QString& toolTip, int stretch) {
    auto* panel = new QLabel(bar);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setIndent(2);
    panel->setToolTip(toolTip);
    bar->addWidget(panel, stretch);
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
    : QObject(parent), date_(AddPanel(bar, QStringLiteral("Текущая дата"), 0)),
      time_(AddPanel(bar, QStringLiteral("Текущее время"), 0)), text_(AddPanel(bar, {}, 1)) {
    bar->setFont(UiFont(8.25, true));
    bar->setFixedHeight(Pixels(BarHeight));
    bar->setSizeGripEnabled(false);
    // The panels draw their own sunken border, whatever the style would add.
    bar->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
    date_->setFixedWidth(Pixels(ClockPanelWidth));
    time_->setFixedWidth(Pixels(ClockPanelWidth));
    text_->setMinimumWidth(Pixels(TextPanelMinWidth));

    connect(&clock_, &QTimer::timeout, this, [this] { refresh(QDateTime::currentDateTime()); });
    clock_.start(ClockCheckMs);
    refresh(QDateTime::currentDateTime());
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
