#pragma once

#include <QIcon>
#include <QObject>
#include <QTimer>
#include <array>

class QWidget;

// Scrolls the window caption by one character every tick and shows the next
// of seven pictures as the window icon every third tick.
class TitleAnimation : public QObject {
    Q_OBJECT

public:
    explicit TitleAnimation(QWidget* window);

    // One animation step; Timer1 calls it every 400 ms.
    void tick();

    // Ticks since the last change of picture: 0, 1 or 2 between ticks.
    quint8 tickCount() const { return tickCount_; }
    // The picture last shown, 1 to 7; 0 before the first.
    quint8 frameNumber() const { return frameNumber_; }

private:
    QWidget* window_;
    QTimer Timer1;
    std::array<QIcon, 7> ImageList1;
    quint8 tickCount_ = 0;
    quint8 frameNumber_ = 0;
};
