/*
 * Defines TForm1's jackpot fetches with empty bodies; both jackpot counts return 0.
 */
#include "app/TForm1.h"

void TForm1::FetchSitePrizes(const QString&) {}
int TForm1::FetchOperatorJackpots() { return 0; }
int TForm1::FetchSiteJackpots() { return 0; }
