#pragma once

#include <QString>

// The bar a long command-line check shows on a terminal while it reads the bets file.

// How much of the file is read, in whole percent, rounded down: 0 to 100 for any size a file may
// have (the bytes times 100 would pass 2^31 for a file over 21 MB). An empty file is read at once.
int ProgressPercent(int done, int total);
// The bar's line at `percent`, drawn over the one before it: "\rSprawdzanie zakładów: [###   ]  10%".
QString ProgressBarLine(int percent);
