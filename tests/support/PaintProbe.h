#pragma once

// Reads painted rows back: text is anti-aliased, so its colour is taken from the pixel that stands
// farthest from the background (the full-coverage middle of a stroke), not from any one pixel.
#include <QImage>
#include <QPaintEngine>
#include <QRect>
#include <QWidget>

inline int ColourDistance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

// The text colour inside `area`, or an invalid colour when nothing but background is there.
inline QColor InkColour(const QImage& image, const QRect& area, const QColor& background)
{
    const QRgb bg = background.rgb();
    QRgb ink = bg;
    int farthest = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int d = ColourDistance(p, bg);
            if (d > farthest) {
                farthest = d;
                ink = p;
            }
        }
    return farthest == 0 ? QColor() : QColor(ink);
}

// A thin stroke may never reach full coverage: a colour within a few units of the expected one is
// that colour (the colours told apart here differ by far more); any other comes back unchanged.
inline QColor Snapped(const QColor& ink, const QColor& expected)
{
    return ink.isValid() && ColourDistance(ink.rgb(), expected.rgb()) <= 8 ? expected : ink;
}

// The first column of `area` holding anything but background, or -1.
inline int FirstInkColumn(const QImage& image, const QRect& area, const QColor& background)
{
    const QRect r = area.intersected(image.rect());
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (ColourDistance(image.pixel(x, y), background.rgb()) > 60)
                return x;
    return -1;
}

// What a widget shows now, at one device pixel per logical pixel.
inline QImage Grab(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A paint device that keeps the texts painted onto it, in order, and draws nothing: what a row
// really draws, where pixels cannot tell (past the clipped edge of a row, say).
class TextRecorder : public QPaintDevice
{
public:
    explicit TextRecorder(QSize size) : m_size(size) {}
    // Every text item painted, joined: one drawText may become several items (a fallback font).
    QString texts() const { return m_engine.texts; }
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return 0;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default: // the DPI figures
            return 96;
        }
    }

private:
    struct Engine : QPaintEngine
    {
        QString texts;
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts += item.text(); }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}
    };
    mutable Engine m_engine;
    QSize m_size;
};
