#pragma once

#include <QString>
#include <span>

struct GameInfo;

// The tier labels of the winnings window's prize lines, whichever service the amounts came from.
// Constant for the whole run; read by index only.

// Ekstra Pensja and Ekstra Premia, from the first tier down.
extern const QString PensjaTierLabels[8];
// Euro Jackpot in the order of its prize tiers, which is not a sorted order ("3 + 2" before "4 + 0").
extern const QString EuroTierLabels[12];
// Lotto hit counts: entry 0 is empty, then six, five, four and three hits.
extern const QString LottoHitNames[5];

// The tier labels of a game whose tiers have labels (the Ekstra games, Euro Jackpot), from its first
// tier on; empty for a game whose tiers are named by their hits.
std::span<const QString> TierLabelsOf(const GameInfo& game) noexcept;
