/*
 * Empty bodies for the main window's list drawing, colour dimming, combo box, click and analyser
 * handlers; nothing is painted, and the colours passed by reference to the dimming methods are
 * left as they were.
 */
#include "TForm1.h"

void TForm1::ListBox1DrawItem(int, const QRect&, bool, QPainter*) {}
void TForm1::ListBox2DrawItem(int, const QRect&, bool, QPainter*) {}
void TForm1::DimOtherSizes(int, QColor&) {}
void TForm1::DimOtherHits(int, QColor&) {}
void TForm1::ComboBox1Change() {}
void TForm1::ComboBox2Change() {}
void TForm1::ListBox1Click() {}
void TForm1::ListBox2Click() {}
void TForm1::ListBox1DblClick() {}
void TForm1::ListBox2DblClick() {}
void TForm1::Button9Click() {}
void TForm1::Label3DblClick() {}
void TForm1::ShowAnalyser(int) {}
void TForm1::DrawResultRow(OwnerDrawList*, int, const QRect&, bool, QPainter*, const QColor&, const QString&, int) {}
