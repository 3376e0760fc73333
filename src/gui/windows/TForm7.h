#pragma once

#include <QDialog>

class QPainter;
class QPushButton;
class QTableWidget;

// The Multi Multi prize grid window: the amounts of the last check and the built-in table in PLN.
class TForm7 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);

    QTableWidget* StringGrid1;
    QPushButton* Button1;
    QTableWidget* StringGrid2;

    void Button1Click();
    void StringGrid1DrawCell(int column, int row, const QRect& rect, QPainter* painter);
    void StringGrid2DrawCell(int column, int row, const QRect& rect, QPainter* painter);
    // Cell text access in the grid's own terms: (column, row).
    static QString Cell(QTableWidget* grid, int column, int row);
    static void SetCell(QTableWidget* grid, int column, int row, const QString& text);
};

// Fills the rectangle with the current brush and draws the text centred in it.
void DrawCellText(QPainter* painter, const QString& text, const QRect& rect);

extern TForm7* Form7;
