#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringView>

class QPainter;

// The one way every owner-drawn bet row is painted (both result lists of the main window and the
// highlighted bets window): a bold 9 pt bet text at the left, a bold 10 pt result text at a given
// distance from the right edge. Positions are those of the text's top-left corner, as the windows
// were laid out, not Qt's baseline.
struct ListRowPaint
{
    QColor textColour;
    QColor resultColour;
    QStringView rowText;
    QStringView resultText;
    int resultFromRight = 40; // the result text starts this many pixels left of the row's right edge
    // A bet the game does not allow: its text struck through and a warning sign after it, so that the
    // row's colour (a "6" stays red) is not taken for a win. Nothing else of the row changes.
    bool invalid = false;
};

// The background of a selected row; an unselected row keeps what the list prepared.
QColor SelectedRowColour();
// Row texts: ordinary, smaller wins (green), larger wins (red), bets a filter does not single out.
QColor RowTextColour();
QColor SmallWinColour();
QColor LargeWinColour();
QColor DimmedRowColour();

void PaintListRow(QPainter* painter, const QRect& rect, bool selected, const ListRowPaint& row);

// A row's note as a label shows it: whole, unless it is longer than any real note (a bets file may
// hold a line of megabytes, which would take gigabytes to lay out); then its first 1000 characters
// and "…".
QString LabelNote(QStringView note);
