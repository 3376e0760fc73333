/*
 * Drawing helpers for the windows: colours unpacked from numbers, the Tahoma font and its optional
 * loading from Wine's font files, centring a window on the screen the platform reports, and
 * painted lottery balls that numbers are then written on.
 */
#include "GuiUtils.h"

#include "base/Platform.h"

#include <QBitmap>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QRadialGradient>
#include <QWidget>

// The low byte is red, the next green and the third blue, so 0x0000FF gives pure red and 0xFF0000
// pure blue; bits above the 24th are ignored.
QColor TColor(unsigned value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QFont TahomaFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

void LoadTahomaFonts()
{
    // The flag is set before the files are checked, so the loading is tried at most once per
    // process, even when neither file exists.
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    for (const char* path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        if (QFile::exists(QString::fromLatin1(path)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(path));
}

void CenterOnScreen(QWidget* form)
{
    const QSize screen = Platform::instance().screenSize();
    form->move(screen.width() / 2 - form->width() / 2, screen.height() / 2 - form->height() / 2);
}

QPixmap MakeBallPicture(bool blue)
{
    // The white background is made transparent later by BallWithNumber's mask; the gradient's
    // light spot at (14,12) sits up and left of the ball's centre at (20,20).
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient gradient(QPointF(14, 12), 26);
    if (blue) {
        gradient.setColorAt(0, QColor(150, 200, 255));
        gradient.setColorAt(0.5, QColor(30, 110, 220));
        gradient.setColorAt(1, QColor(10, 50, 140));
    } else {
        gradient.setColorAt(0, QColor(255, 225, 150));
        gradient.setColorAt(0.5, QColor(250, 150, 30));
        gradient.setColorAt(1, QColor(200, 90, 0));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(QRectF(1, 1, 38, 38));
    p.end();
    return QPixmap::fromImage(image);
}

QPixmap BallWithNumber(const QPixmap& ball, const QString& text, const QColor& colour)
{
    QPixmap picture = ball.copy();
    QPainter p(&picture);
    p.setFont(TahomaFont(12, true));
    p.setPen(colour);
    p.setBrush(Qt::NoBrush);
    // The text box starts 10 pixels in but keeps the full picture size, so long text is clipped at
    // the right and bottom edges.
    p.drawText(QRect(10, 10, picture.width(), picture.height()),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    p.end();
    // Every pure white pixel becomes transparent, the ball's white surround and any white text
    // alike.
    picture.setMask(picture.createMaskFromColor(Qt::white));
    return picture;
}
