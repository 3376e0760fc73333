/*
 * Helpers the fixed-pixel windows are built from. TColor turns the program's 0x00BBGGRR values
 * into QColor, and TahomaFont and LoadTahomaFonts supply the font the layouts are measured for.
 * MakeLabel and MakeDialogButton set parent, name and geometry through the Place template in the
 * header, and then add their own font or default-button rule. MakeBallPicture paints a ball on
 * white at a device pixel ratio, and BallWithNumber writes a number on a copy and cuts the white
 * away. PathLabel repaints its text line by line so that slashes use the regular face.
 */
#include "gui/widgets/GuiUtils.h"

#include "core/base/Platform.h"

#include <QBitmap>
#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QTextLayout>
#include <QWidget>

QColor TColor(unsigned value)
{
    // The low byte is red and the third byte is blue: TColor(0x0000FF) gives QColor(255, 0, 0),
    // and any bits above the third byte are dropped.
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
    // A function-local flag makes only the first call look for the files. A file that is not there
    // is skipped without a word, and Tahoma then resolves to whatever the font database
    // substitutes.
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    for (const char* path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        if (QFile::exists(QString::fromLatin1(path)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(path));
}

void SetCaption(QWidget* form, const QString& caption)
{
    form->setWindowTitle(caption.isEmpty() ? QStringLiteral(" ") : caption);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                  int height, QLabel* label)
{
    label->setText(caption);
    // Place sets the parent, the objectName and the geometry first, so the label's font and
    // alignment are applied to a widget already in place.
    auto* l = Place(parent, label, name, left, top, width, height);
    l->setFont(TahomaFont(8, true));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QPushButton* MakeDialogButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                              int width, int height)
{
    auto* b = Place(parent, new QPushButton(caption), name, left, top, width, height);
    b->setAutoDefault(false);
    return b;
}

void SetFontColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

void MakeDialogFrame(QDialog* dialog, const char* name, const QString& caption)
{
    dialog->setObjectName(QString::fromLatin1(name));
    SetCaption(dialog, caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFont(TahomaFont(8));
    dialog->setModal(true);
}

void PaintFormColour(QWidget* form)
{
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, TColor(0xEBD7C3));
    form->setPalette(pal);
    // Without auto-fill, the palette's Window colour would not be painted behind the form's
    // children.
    form->setAutoFillBackground(true);
}

bool OnFreeArea(const QWidget* form, const QPoint& pos)
{
    // childAt finds the topmost child at any depth, so only a point with no widget of any kind
    // under it counts as free.
    return form->childAt(pos) == nullptr;
}

void CenterOnScreen(QWidget* form)
{
    const QSize screen = Platform::instance().screenSize();
    // Both halves are rounded down separately. For a screen 1366 wide and a form 501 wide: 683 -
    // 250 = 433.
    form->move(screen.width() / 2 - form->width() / 2, screen.height() / 2 - form->height() / 2);
}

QPixmap MakeBallPicture(bool blue, qreal ratio)
{
    // Drawn in the picture's own 40 x 40 units at `ratio` device pixels each, so the ball is as sharp
    // as text at any scale; at ratio 1 it is the plain 40 x 40 picture.
    const int side = qRound(40 * ratio);
    QImage image(side, side, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // The background must be pure white, because BallWithNumber turns exactly that colour
    // transparent.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The centre (14, 12) lies up and to the left of the ball's centre (20, 20), so the lightest
    // stop sits there and the edge furthest from it gets the darkest stop.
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
    // Inset by one unit on each side, so the anti-aliased rim stays inside the 40 x 40 picture.
    p.drawEllipse(QRectF(1, 1, 38, 38));
    p.end();
    return QPixmap::fromImage(image);
}

QPixmap BallWithNumber(const QPixmap& ball, const QString& text, const QColor& colour)
{
    // The number is drawn on a copy, so one ball picture can serve every number.
    QPixmap picture = ball.copy();
    QPainter p(&picture);
    p.setFont(TahomaFont(12, true));
    p.setPen(colour);
    p.setBrush(Qt::NoBrush);
    // deviceIndependentSize is 40 x 40 at any ratio, so the text rectangle is given in the same
    // units the ball was drawn in.
    const QSizeF size = picture.deviceIndependentSize();
    p.drawText(QRectF(10, 10, size.width(), size.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               text);
    p.end();
    // Only pixels exactly equal to white become transparent. Anti-aliased rim pixels and the text
    // keep their colour.
    picture.setMask(picture.createMaskFromColor(Qt::white));
    return picture;
}

// Each line of the text is laid out as one unwrapped QTextLayout line at the left of the contents
// rectangle. Lines step down by the font's line height. A format range of length 1 on every '/'
// swaps in the non-bold copy of the font; every other character keeps the label's own font.
void PathLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    QFont slashFont = font();
    slashFont.setBold(false);
    QTextCharFormat slash;
    slash.setFont(slashFont);
    const QRect area = contentsRect();
    const int lineHeight = fontMetrics().height();
    int top = area.top();
    for (const QString& line : text().split(u'\n')) {
        QTextLayout layout(line, font(), this);
        QList<QTextLayout::FormatRange> formats;
        for (qsizetype i = line.indexOf(u'/'); i >= 0; i = line.indexOf(u'/', i + 1))
            formats.append({int(i), 1, slash});
        layout.setFormats(formats);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        layout.draw(&painter, QPointF(area.left(), top));
        top += lineHeight;
    }
}
