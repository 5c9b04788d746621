/*
 * One timer drives both the caption and the icon; the caption's only state is the window's own
 * title, so a newly set title scrolls from the next tick.
 */
#include "title_animation.h"

#include <QPixmap>
#include <QWidget>

namespace {
constexpr int TickMs = 400;
constexpr quint8 TicksPerPicture = 3;
} // namespace

TitleAnimation::TitleAnimation(QWidget* window) : QObject(window), window_(window) {
    // Decoded once here, so that a tick only swaps icons.
    for (std::size_t i = 0; i < ImageList1.size(); ++i)
        ImageList1[i] = QIcon(QPixmap(QStringLiteral(":/frames/frame%1.xpm").arg(i + 1)));
    connect(&Timer1, &QTimer::timeout, this, &TitleAnimation::tick);
    Timer1.start(TickMs);
}

void TitleAnimation::tick() {
    if (++tickCount_ == TicksPerPicture) {
        tickCount_ = 0;
        // Numbers run from 1, so 8 wraps to 1 and the index stays within 0 to 6.
        if (++frameNumber_ > ImageList1.size())
            frameNumber_ = 1;
        window_->setWindowIcon(ImageList1[frameNumber_ - 1]);
    }
    const QString caption = window_->windowTitle();
    // front() needs a non-empty string; "ABC" becomes "BCA".
    if (!caption.isEmpty())
        window_->setWindowTitle(caption.mid(1) + caption.front());
}
