/*
 * Defines TForm1's prize handlers with empty bodies; each does nothing, and FetchSiteMultiPrizes
 * returns an empty string.
 */
#include "app/TForm1.h"

void TForm1::Button12Click() {}
void TForm1::LoadPlusPrizes() {}
void TForm1::ShowMultiPrizes(const QString&) {}
void TForm1::LoadMultiPrizeGrid() {}
void TForm1::ShowGamePrizes(const QString&) {}
void TForm1::ParseMultiPrizeCells(const QString&, QString*) {}
QString TForm1::FetchSiteMultiPrizes(int) { return {}; }
void TForm1::FillBuiltInMultiGrid() {}
void TForm1::RunPrizeStage(const QString&) {}
