#pragma once

// Reads painted rows back: text is anti-aliased, so its colour is taken from the pixel that stands
// farthest from the background (the full-coverage middle of a stroke), not from any one pixel.
#include <QImage>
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
