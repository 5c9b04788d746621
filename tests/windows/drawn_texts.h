#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

// A text as a painter handed it to the device: what it reads, its font, and
// the box its advance and height take, in the device's pixels.
struct DrawnText {
    QString text;
    QFont font;
    QRectF box;
};

// A page of A4 at a resolution that draws nothing and keeps every text drawn
// on it. As a printer it takes the printers' way through a recorded picture;
// otherwise the way of a PDF writer or an image, painted at once.
class TextRecorder : public QPaintDevice {
public:
    enum class Kind { Writer, Printer };

    TextRecorder(int dpi, Kind kind);
    ~TextRecorder() override;

    const std::vector<DrawnText>& texts() const;

    QPaintEngine* paintEngine() const override;
    int devType() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;

    int dpi_;
    Kind kind_;
    std::unique_ptr<Engine> engine_;
};
