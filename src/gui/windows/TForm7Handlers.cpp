/*
 * Paints the prize grids and swaps them. The draw handlers of both grids share one cell painter
 * that picks colours by row. DrawCellText fills the cell with the current brush and centres the
 * text in it.
 */
#include "gui/windows/TForm7.h"

#include "gui/widgets/GuiUtils.h"

#include <QPainter>
#include <QTableWidget>

namespace {
void DrawPrizeCell(QTableWidget* grid, int column, int row, const QRect& rect, QPainter* painter)
{
    QColor brush = TColor(0xFFFFFF);
    QColor font = TColor(0x000000);
    if (row != 0)
        font = TColor(0x000096);
    // Odd rows override both colours. Row 0 stays with the first font on the plain background.
    // Rows 2, 4, … keep the second font. Rows 1, 3, … get the second background and the first
    // font.
    if (row % 2 == 1) {
        brush = TColor(0xFAFAFA);
        font = TColor(0x000000);
    }
    painter->setBrush(brush);
    painter->setFont(TahomaFont(12, true));
    painter->setPen(font);
    DrawCellText(painter, TForm7::Cell(grid, column, row), rect);
}
} // namespace

void TForm7::Button1Click()
{
    // Asked of the window, not the screen: the window may be closed while the grids are switched.
    const bool firstShown = StringGrid1->isVisibleTo(this);
    // Both grids are set on every click, so after each click exactly one grid is visible within
    // the window.
    StringGrid1->setVisible(!firstShown);
    StringGrid2->setVisible(firstShown);
}

void TForm7::StringGrid1DrawCell(int column, int row, const QRect& rect, QPainter* painter)
{
    DrawPrizeCell(StringGrid1, column, row, rect, painter);
}

void TForm7::StringGrid2DrawCell(int column, int row, const QRect& rect, QPainter* painter)
{
    DrawPrizeCell(StringGrid2, column, row, rect, painter);
}

void DrawCellText(QPainter* painter, const QString& text, const QRect& rect)
{
    painter->fillRect(rect, painter->brush());
    const QFontMetrics metrics = painter->fontMetrics();
    // Centring example: for an 80 px cell at left 0 and text 30 px wide, x = 0 + (80 − 30) / 2 =
    // 25.
    const int x = rect.left() + (rect.width() - metrics.horizontalAdvance(text)) / 2;
    const int y = rect.top() + (rect.height() - metrics.height()) / 2;
    // drawText takes the baseline point, so the ascent is added to the top of the vertically
    // centred line box.
    painter->drawText(QPoint(x, y + metrics.ascent()), text);
}
