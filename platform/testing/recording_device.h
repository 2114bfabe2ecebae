// A paint device that records lines and texts instead of drawing them, so tests can check
// where things land (shared by the tests of the card pages and of the quote sheet).
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QLine>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextItem>
#include <QTransform>
#include <cmath>
#include <vector>

namespace varokin::testing_support {

class RecordingEngine : public QPaintEngine {
public:
    struct Line {
        QLine line;
        QPen pen;
    };
    struct Text {
        QPointF baseline;
        QString text;
        QFont font;
        QColor color;
    };

    bool begin(QPaintDevice* device) override {
        m_device = device;
        return true;
    }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen();
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i)
            lines_.push_back({m_transform.map(lines[i]), m_pen});
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i)
            lines_.push_back({m_transform.map(lines[i]).toLine(), m_pen});
    }
    // Qt hands a text over in runs of one script ("网址:" and "www.example.com"); runs that
    // continue the previous text on its baseline are joined back into one text.
    void drawTextItem(const QPointF& untransformed, const QTextItem& item) override {
        const QPointF p = m_transform.map(untransformed);
        if (!texts_.empty()) {
            Text& last = texts_.back();
            const double lastEnd =
                last.baseline.x() + QFontMetricsF(last.font, m_device).horizontalAdvance(last.text);
            if (last.baseline.y() == p.y() && std::abs(p.x() - lastEnd) < 1.5 &&
                last.font == item.font() && last.color == m_pen.color()) {
                last.text += item.text();
                return;
            }
        }
        texts_.push_back({p, item.text(), item.font(), m_pen.color()});
    }

    std::vector<Line> lines_;
    std::vector<Text> texts_;

private:
    QPen m_pen;
    QTransform m_transform;
    QPaintDevice* m_device = nullptr;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(int width = 5000, int height = 7000, int dpi = 96)
        : m_width(width), m_height(height), m_dpi(dpi) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return m_width;
        case PdmHeight:
            return m_height;
        case PdmWidthMM:
            return m_width * 254 / (10 * m_dpi);
        case PdmHeightMM:
            return m_height * 254 / (10 * m_dpi);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

    // Texts drawn with the given text, in drawing order.
    std::vector<RecordingEngine::Text> TextsEqual(const QString& text) const {
        std::vector<RecordingEngine::Text> found;
        for (const auto& t : engine.texts_)
            if (t.text == text)
                found.push_back(t);
        return found;
    }
    // The horizontal extent of a recorded text on this device.
    double Right(const RecordingEngine::Text& t) const {
        return t.baseline.x() + QFontMetricsF(t.font, this).horizontalAdvance(t.text);
    }

    mutable RecordingEngine engine;

private:
    int m_width;
    int m_height;
    int m_dpi;
};

} // namespace varokin::testing_support
