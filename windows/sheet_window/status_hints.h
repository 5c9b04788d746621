#pragma once

#include <QHash>
#include <QObject>
#include <QTimer>

class QAbstractButton;
class QDateTime;
class QLabel;
class QStatusBar;
class QWidget;

// The status bar's three panels: today's date, the current time and the hint
// for the command button under the pointer.
class StatusHints : public QObject {
    Q_OBJECT

public:
    explicit StatusHints(QStatusBar* bar, QObject* parent = nullptr);

    // Every mouse move over the button shows its current tool tip as the hint.
    void addButton(QAbstractButton* button);
    // A mouse move over the widget itself, where none of its children lies,
    // clears the hint.
    void addClearingArea(QWidget* area);

    // The bar's height, face and panels at the window's zoom.
    void setZoom(int zoom);

    // Shows the date and time of the given moment; the clock calls it every
    // second.
    void refresh(const QDateTime& now);

    QLabel* datePanel() const { return date_; }
    QLabel* timePanel() const { return time_; }
    QLabel* textPanel() const { return text_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Role { Hint, Clear };

    void watch(QWidget* widget, Role role);

    QStatusBar* bar_;
    QLabel* date_;
    QLabel* time_;
    QLabel* text_;
    QTimer clock_;
    QHash<const QObject*, Role> watched_;
};
