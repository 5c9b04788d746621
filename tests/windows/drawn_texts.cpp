/*
 * Poses as an A4 page to a QPainter and collects the texts painted on it. The painter reads size
 * and resolution from metric() and draws through the engine, which drops pixmaps, paths and
 * polygons. Nothing clears the list between paintings, and texts() refers into the engine, so it
 * must not outlive the recorder.
 */
#include "drawn_texts.h"

#include <QPaintEngine>
#include <QTextItem>

namespace {
constexpr qreal A4WidthMm = 210;
constexpr qreal A4HeightMm = 297;
constexpr qreal MmPerInch = 25.4;
} // namespace

// Every feature, so that the painter hands texts over as texts instead of
// turning them into paths for want of one.
class TextRecorder::Engine : public QPaintEngine {
public:
    Engine() : QPaintEngine(AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override {
        // Other state changes leave the last transform in force for the texts that follow.
        if (state.state() & DirtyTransform)
            transform_ = state.transform();
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        // The point is on the baseline: at y 100 with ascent 12 and descent 3, the box runs from
        // 88 to 103 before the transform.
        const QRectF box(at.x(), at.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        texts_.push_back({item.text(), item.font(), transform_.mapRect(box)});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

    std::vector<DrawnText> texts_;

private:
    QTransform transform_;
};

TextRecorder::TextRecorder(int dpi, Kind kind)
    : dpi_(dpi), kind_(kind), engine_(std::make_unique<Engine>()) {}

// Defined here, where Engine is complete, as unique_ptr needs to delete it.
TextRecorder::~TextRecorder() = default;

const std::vector<DrawnText>& TextRecorder::texts() const {
    return engine_->texts_;
}

QPaintEngine* TextRecorder::paintEngine() const {
    return engine_.get();
}

int TextRecorder::devType() const {
    return kind_ == Kind::Printer ? QInternal::Printer : QInternal::CustomRaster;
}

int TextRecorder::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        // At 600 dpi, 210 mm gives 4960.6, rounded to 4961 pixels.
        return qRound(A4WidthMm / MmPerInch * dpi_);
    case PdmHeight:
        return qRound(A4HeightMm / MmPerInch * dpi_);
    case PdmWidthMM:
        return qRound(A4WidthMm);
    case PdmHeightMM:
        return qRound(A4HeightMm);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi_;
    case PdmNumColors:
        // 32 bits of colour exceed what an int can count.
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return qRound(devicePixelRatioFScale());
    }
    return 0;
}
