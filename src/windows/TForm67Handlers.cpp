#include "TForm6.h"
#include "TForm7.h"

void TForm6::Button1Click() {}
void TForm6::Button2Click() {}
void TForm6::FormDblClick() {}
void TForm7::Button1Click() {}
void TForm7::StringGrid1DrawCell(int, int, const QRect&, QPainter*) {}
void TForm7::StringGrid2DrawCell(int, int, const QRect&, QPainter*) {}
void DrawCellText(QPainter*, const QString&, const QRect&) {}
