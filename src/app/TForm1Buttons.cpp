/*
 * Empty bodies for the main window's button handlers, its game menu handlers and bets-file
 * opening; each returns at once without touching any state, and the two file names passed to
 * OpenBetsFile are ignored.
 */
#include "TForm1.h"

void TForm1::Button1Click() {}
void TForm1::Button2Click() {}
void TForm1::Button3Click() {}
void TForm1::Button4Click() {}
void TForm1::Button5Click() {}
void TForm1::Button6Click() {}
void TForm1::Button7Click() {}
void TForm1::Button8Click() {}
void TForm1::MiniLotto1Click() {}
void TForm1::Lotto1Click() {}
void TForm1::LottoPlus1Click() {}
void TForm1::EkstraPensja1Click() {}
void TForm1::EkstraPremia1Click() {}
void TForm1::EuroJackpot1Click() {}
void TForm1::MultiMulti1Click() {}
void TForm1::OpenBetsFile(const QString&, const QString&) {}
void TForm1::Button10Click() {}
void TForm1::Button11Click() {}
