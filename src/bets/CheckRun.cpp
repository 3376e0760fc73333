/*
 * Gives a scored bet's shown part and its trailing note as views into the run's stored lines;
 * FormatBetResult here always returns an empty string.
 */
#include "CheckRun.h"

QStringView CheckRunData::shownText(int bet) const
{
    const ScoredBet& b = bets[size_t(bet)];
    return BetLines.line(b.line).first(b.shownLength);
}

QStringView CheckRunData::note(int bet) const
{
    const ScoredBet& b = bets[size_t(bet)];
    // A negative noteStart means the bet has no note.
    if (b.noteStart < 0)
        return {};
    return BetLines.line(b.line).sliced(b.noteStart);
}

QString FormatBetResult(QStringView, const BetScore&) { return {}; }
