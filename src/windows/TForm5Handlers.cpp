/*
 * Defines the highlighted-files handlers with empty bodies; LeadingHitCount returns 0 for any
 * text.
 */
#include "TForm5.h"

void TForm5::FormShow() {}
void TForm5::ListBox1DrawItem(int, const QRect&, bool, QPainter*) {}
void TForm5::ListBox1Click() {}
void TForm5::ListBox1DblClick() {}
void TForm5::Button1Click() {}
void TForm5::Button2Click() {}
void TForm5::Button3Click() {}
int LeadingHitCount(const QString&) { return 0; }
