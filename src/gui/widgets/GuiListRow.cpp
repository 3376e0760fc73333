#include "gui/widgets/GuiListRow.h"

#include "gui/widgets/GuiUtils.h"

#include <QFontMetrics>
#include <QPainter>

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
} // namespace

void PaintListRow(QPainter* painter, const QRect& rect, bool selected, const ListRowPaint& row)
{
    static const QFont rowFont = TahomaFont(9, true);
    static const QFont resultFont = TahomaFont(10, true);
    static const int rowAscent = QFontMetrics(rowFont).ascent();
    static const int resultAscent = QFontMetrics(resultFont).ascent();

    if (selected)
        painter->fillRect(rect, SelectedRowColour());
    // A Qt rectangle's right() is its last pixel; the windows measured from the edge after it.
    const int rightEdge = rect.x() + rect.width();
    DrawTextAt(painter, rect.left() + 10, rect.top() + 8, rowFont, rowAscent, row.textColour, row.rowText);
    DrawTextAt(painter, rightEdge - row.resultFromRight, rect.top() + 7, resultFont, resultAscent,
               row.resultColour, row.resultText);
}

QString LabelNote(QStringView note)
{
    constexpr qsizetype kMostShown = 1000;
    if (note.size() <= kMostShown)
        return note.toString();
    return FirstCharacters(note, kMostShown).toString() + u'…';
}
