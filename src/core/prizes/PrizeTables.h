#pragma once

#include "core/prizes/PrizeLabels.h"

#include <QString>

// The Multi Multi prize table in złoty, an image of the whole prize grid with its labels, stored row
// after row (element = row * 11 + column). Row 0 is the heading (numbers chosen, "10" down to "1");
// rows 1, 3, ..., 19 hold the prizes for 10 down to 1 hits and rows 2, 4, ..., 20 the Plus prizes
// for the hits of the row above. "-" marks a combination that wins nothing; an empty cell one where
// the hits exceed the numbers chosen. Constant for the whole run.
inline constexpr int kMultiPrizeTableRows = 21;
inline constexpr int kMultiPrizeTableColumns = 11;
extern const QString MultiPrizeTable[kMultiPrizeTableRows * kMultiPrizeTableColumns];
