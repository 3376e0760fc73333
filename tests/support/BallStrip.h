#pragma once

// Reads the main window's ball strip back from its twenty pictures.
#include "gui/mainwindow/TForm1.h"

#include <QLabel>
#include <QPixmap>

// Which ball a picture shows, told by a pixel of the ball below its number: 'o' orange, 'b' blue,
// '.' no picture.
inline char BallColour(const QPixmap& picture)
{
    if (picture.isNull())
        return '.';
    const QColor c = picture.toImage().pixelColor(20, 33);
    return c.blue() > c.red() ? 'b' : 'o';
}

// The strip as twenty such letters, position 0 first.
inline QString BallColours(const TForm1& form)
{
    QString out;
    for (const QLabel* ball : form.img)
        out += QLatin1Char(BallColour(ball->pixmap()));
    return out;
}
