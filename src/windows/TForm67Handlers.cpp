/*
 * Handlers for both prize windows. The winnings window gets its layout toggles and its button that
 * opens the prize grid. The prize grid gets its swap button and its cell painting, which uses one
 * colour scheme by row and centred text.
 */
#include "TForm6.h"
#include "TForm7.h"

#include "app/GuiUtils.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

namespace {
// The exact sizes the layouts switch between; the handlers compare against them with ==, so any
// other size counts as the other state.
constexpr int kNarrowWidth = 377;
constexpr int kWideWidth = 670;
constexpr int kStripHiddenHeight = 339;
constexpr int kStripShownHeight = 370;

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

void TForm6::Button1Click()
{
    CenterOnScreen(Form7);
    Form7->exec();
}

void TForm6::Button2Click()
{
    if (width() == kNarrowWidth) {
        SetClientSize(kWideWidth, height());
        // Keeps the arrow 8 px from the right edge at both widths: 642 + 20 = 670 − 8 and 349 + 20
        // = 377 − 8.
        Button2->move(642, Button2->y());
    } else {
        SetClientSize(kNarrowWidth, height());
        Button2->move(349, Button2->y());
    }
}

void TForm6::FormDblClick()
{
    // The Multi Multi layout has no strip to show.
    if (Button1->isVisibleTo(this))
        return;
    // Showing the strip keeps the width. Hiding it also returns the window to the narrow width and
    // puts the arrow back, since the arrow at y 339 lies in the strip.
    if (height() == kStripHiddenHeight) {
        SetClientSize(width(), kStripShownHeight);
    } else {
        SetClientSize(kNarrowWidth, kStripHiddenHeight);
        Button2->move(349, Button2->y());
    }
}

void TForm7::Button1Click()
{
    // Asked of the window, not the screen: the window may be closed while the grids are switched.
    const bool firstShown = StringGrid1->isVisibleTo(this);
    // Example: with grid 1 shown, grid 1 hides and grid 2 shows; a second click restores the first
    // state.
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
    // The fill uses whatever brush the caller set, so DrawPrizeCell sets the brush before this
    // call.
    painter->fillRect(rect, painter->brush());
    const QFontMetrics metrics = painter->fontMetrics();
    const int x = rect.left() + (rect.width() - metrics.horizontalAdvance(text)) / 2;
    const int y = rect.top() + (rect.height() - metrics.height()) / 2;
    // drawText takes the baseline point, so the ascent is added to the top of the vertically
    // centred line box.
    painter->drawText(QPoint(x, y + metrics.ascent()), text);
}
