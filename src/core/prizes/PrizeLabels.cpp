/*
 * Defines the constant label tables declared in the header and picks a game's table from its
 * GameTiers kind.
 */
#include "core/prizes/PrizeLabels.h"

#include "core/base/Games.h"

const QString PensjaTierLabels[8] = {
    QStringLiteral("5 + 1"), QStringLiteral("5 + 0"), QStringLiteral("4 + 1"), QStringLiteral("4 + 0"),
    QStringLiteral("3 + 1"), QStringLiteral("3 + 0"), QStringLiteral("2 + 1"), QStringLiteral("2 + 0"),
};

const QString EuroTierLabels[12] = {
    QStringLiteral("5 + 2"), QStringLiteral("5 + 1"), QStringLiteral("5 + 0"), QStringLiteral("4 + 2"),
    QStringLiteral("4 + 1"), QStringLiteral("3 + 2"), QStringLiteral("4 + 0"), QStringLiteral("2 + 2"),
    QStringLiteral("3 + 1"), QStringLiteral("3 + 0"), QStringLiteral("1 + 2"), QStringLiteral("2 + 1"),
};

const QString LottoHitNames[5] = {
    QString(),
    QStringLiteral("szóstka"),
    QStringLiteral("piątka"),
    QStringLiteral("czwórka"),
    QStringLiteral("trójka"),
};

std::span<const QString> TierLabelsOf(const GameInfo& game) noexcept
{
    // The switch has no default and lists each GameTiers kind. ByHits and PrizeGrid fall through
    // to the empty span, which ReadGamePrizeMemo takes as "name tiers by hits". The arrays convert
    // to spans of 8 and 12 entries.
    switch (game.tiers) {
    case GameTiers::PensjaLabels:
        return PensjaTierLabels;
    case GameTiers::EuroLabels:
        return EuroTierLabels;
    case GameTiers::ByHits:
    case GameTiers::PrizeGrid:
        break;
    }
    return {};
}
