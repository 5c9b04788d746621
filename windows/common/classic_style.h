#pragma once

#include <QProxyStyle>

// Qt's classic "Windows" style with one-pixel field frames, which leave the
// narrow number fields room for their digits, and a focused field marked by
// its frame and ground in the highlight colour, also where it is read-only.
// Check boxes grow with their window's zoom, and the arrow buttons of the
// quantity's short scroll bar share its height and keep arrows large enough
// to see.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle();

    // The zoom a window's check boxes are drawn at, in percent.
    static void setZoom(QWidget* window, int zoom);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    void drawZoomedCheck(const QStyleOption* option, QPainter* painter,
                         const QWidget* widget) const;
};
