#include "gui/widgets/GuiListRow.h"

#include "gui/widgets/GuiUtils.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

QColor SelectedRowColour()
{
    return TColor(0xF6EEDC);
}

QColor RowTextColour()
{
    return TColor(0x000000);
}

QColor SmallWinColour()
{
    return TColor(0x00DC00);
}

QColor LargeWinColour()
{
    return TColor(0x0000FA);
}

QColor DimmedRowColour()
{
    return TColor(0xDCDCDC);
}

namespace {
// The first `most` characters of a text, one fewer when the cut would split a surrogate pair.
QStringView FirstCharacters(QStringView text, qsizetype most)
{
    if (text.size() <= most)
        return text;
    return text.first(text[most - 1].isHighSurrogate() ? most - 1 : most);
}

// Text drawn with its top-left corner at (x, top); fonts and their metrics are made once, since a
// list repaints many rows per frame.
void DrawTextAt(QPainter* painter, int x, int top, const QFont& font, int ascent, const QColor& colour,
                QStringView text)
{
    // A row is a few hundred pixels wide; the rest of a long line (a bets file may hold one of
    // megabytes) would only be laid out, at tens of bytes a character, to be clipped away.
    text = FirstCharacters(text, 512);
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(QPoint(x, top + ascent), text.toString());
}

// A warning sign, a yellow triangle with "!", in a square of `side` pixels at (x, top).
void PaintWarningSign(QPainter* painter, int x, int top, int side)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QPolygonF triangle{QPointF(x + side / 2.0, top + 0.5), QPointF(x + side - 0.5, top + side - 0.5),
                             QPointF(x + 0.5, top + side - 0.5)};
    painter->setPen(QPen(QColor(0x7A, 0x4E, 0x00), 1));
    painter->setBrush(QColor(0xFF, 0xC1, 0x07));
    painter->drawPolygon(triangle);
    painter->setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
    const qreal middle = x + side / 2.0;
    painter->drawLine(QPointF(middle, top + side * 0.35), QPointF(middle, top + side * 0.68));
    painter->drawLine(QPointF(middle, top + side * 0.76), QPointF(middle, top + side * 0.88));
    painter->restore();
}
} // namespace

void PaintListRow(QPainter* painter, const QRect& rect, bool selected, const ListRowPaint& row)
{
    static const QFont rowFont = TahomaFont(9, true);
    static const QFont struckFont = [] {
        QFont f = TahomaFont(9, true);
        f.setStrikeOut(true);
        return f;
    }();
    static const QFont resultFont = TahomaFont(10, true);
    static const int rowAscent = QFontMetrics(rowFont).ascent();
    static const int resultAscent = QFontMetrics(resultFont).ascent();

    if (selected)
        painter->fillRect(rect, SelectedRowColour());
    // A Qt rectangle's right() is its last pixel; the windows measured from the edge after it.
    const int rightEdge = rect.x() + rect.width();
    const int textLeft = rect.left() + 10;
    DrawTextAt(painter, textLeft, rect.top() + 8, row.invalid ? struckFont : rowFont, rowAscent,
               row.textColour, row.rowText);
    const int resultLeft = rightEdge - row.resultFromRight;
    DrawTextAt(painter, resultLeft, rect.top() + 7, resultFont, resultAscent, row.resultColour,
               row.resultText);
    if (!row.invalid)
        return;
    // The sign stands after the bet's text, in the row's free space, and never over the result.
    static const QFontMetrics rowMetrics(rowFont);
    const int side = std::min(16, rect.height() - 4);
    const int textEnd = textLeft + rowMetrics.horizontalAdvance(FirstCharacters(row.rowText, 512).toString());
    const int x = std::max(textLeft, std::min(textEnd + 8, resultLeft - side - 6));
    PaintWarningSign(painter, x, rect.top() + (rect.height() - side) / 2, side);
}

QString LabelNote(QStringView note)
{
    constexpr qsizetype kMostShown = 1000;
    if (note.size() <= kMostShown)
        return note.toString();
    return FirstCharacters(note, kMostShown).toString() + u'…';
}
