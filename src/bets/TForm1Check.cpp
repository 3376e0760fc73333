/*
 * Empty bodies for the main window's bet check and result text; the result text is always empty.
 */
#include "app/TForm1.h"

void TForm1::CheckBets(const QString&, const QString&) {}
QString TForm1::FormatBetResult(int) const { return {}; }
