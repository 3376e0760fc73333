/*
 * Gives TForm1's draw-fetching, ball-showing and window double-click methods bodies that return at
 * once and change no state.
 */
#include "app/TForm1.h"

void TForm1::FetchDraw(const QString&) {}
void TForm1::FetchLottoDraw(const QString&) {}
void TForm1::FetchMultiDraw() {}
void TForm1::FetchSiteDraw(const QString&) {}
void TForm1::FetchSiteLottoDraw(const QString&) {}
void TForm1::FetchSiteMultiDraw() {}
void TForm1::ShowDrawBalls(const int*, int, int, int) {}
void TForm1::ShowExtraBall(int, int) {}
void TForm1::FormDblClick() {}
