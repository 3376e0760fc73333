/*
 * Scores the bet lines of one game against archived draws. The constructor turns each draw of that
 * game into a bit set of its numbers, its extras, the period flag and its own prize amounts.
 * addBet then compares each bet's bit set with every draw the bet covers and adds any prize to
 * that draw's total and the overall total. Prizes are looked up per draw and per score through a
 * lazily filled table, so PrizeOfCheckedBet runs at most once for each distinct score of a draw.
 * CheckCoverage feeds a whole file through one scorer, throws on the first bet line that fails to
 * parse, and gathers the wins the scorer hands to its callback.
 */
#include "core/bets/DrawCoverage.h"

#include "core/base/Errors.h"
#include "core/base/GameRules.h"
#include "core/bets/BadLineMessages.h"
#include "core/bets/BetLine.h"
#include "core/prizes/ClaimDeadline.h"

#include <bit>
#include <cstdint>

namespace {
// A set of numbers 0..127, the range of every game's numbers (a bet out of it is never valid).
struct NumberSet
{
    // Bit n of low holds number n for 0..63; bit n-64 of high holds 64..127.
    quint64 low = 0;
    quint64 high = 0;

    void add(int n) noexcept
    {
        // A number outside 0..127 is dropped here, so it can never count as a hit.
        if (n >= 0 && n < 64)
            low |= quint64(1) << n;
        else if (n >= 64 && n < 128)
            high |= quint64(1) << (n - 64);
    }
    bool has(int n) const noexcept
    {
        if (n >= 0 && n < 64)
            return (low >> n) & 1;
        if (n >= 64 && n < 128)
            return (high >> (n - 64)) & 1;
        // An extra of -1 (the draw has none) lands here, so a PlusNumber score gets no extra hit
        // for it.
        return false;
    }
    int common(const NumberSet& other) const noexcept
    {
        // Counts the numbers both sets hold: for {3,9,70} and {9,70,71}, low gives 1 and high
        // gives 1, so 2.
        return std::popcount(low & other.low) + std::popcount(high & other.high);
    }
};

// The prize of a score is the same for every bet on one draw: it is asked once per score.
constexpr int kMostHits = 20, kMostSize = 20, kMostExtraHits = 2;
// 21 * 21 * 3 = 1323 keys, one for each hits/size/extraHits triple in range.
constexpr int kScoreKeys = (kMostHits + 1) * (kMostSize + 1) * (kMostExtraHits + 1);
int ScoreKey(const BetScore& s) noexcept
{
    if (s.hits < 0 || s.hits > kMostHits || s.size < 0 || s.size > kMostSize || s.extraHits < 0 ||
        s.extraHits > kMostExtraHits)
        return -1;
    // Mixed-radix packing, distinct for every triple in range: hits 3, size 6, extraHits 1 gives
    // (3*21+6)*3+1 = 208.
    return (s.hits * (kMostSize + 1) + s.size) * (kMostExtraHits + 1) + s.extraHits;
}

// One archived draw prepared for scoring; its index in Impl::sets equals its index in
// Impl::archived and in result.draws.
struct DrawSet
{
    NumberSet drawn;
    // -1 where the draw has no extra; at most the first two extras are copied in.
    int extra[2]{-1, -1};
    QDate date;
    // Computed once in the constructor from the period, so addBet does not ask the period again
    // for every bet.
    bool forUndated = false; // within the period
    PrizeAmounts amounts;
    // Per score key: -2 not asked yet, -1 no prize, else an index into `prizes`.
    std::vector<qint16> prizeOf = std::vector<qint16>(size_t(kScoreKeys), qint16(-2));
    // One entry per distinct winning score of this draw, in the order they were first asked.
    std::vector<BetPrize> prizes;
};
} // namespace

struct CoverageScorer::Impl
{
    const GameInfo* game = nullptr;
    QString code;
    int claimDays = 0;
    // Appended together with sets and result.draws, so the same index names the same draw in all
    // three.
    QList<ArchivedDraw> archived; // of the game only, in the order given
    std::vector<DrawSet> sets;
    CoverageResult result;

    // The price depends only on the game code, the score and this draw's amounts, all fixed per
    // set, so the first answer is cached. The pointer is into set.prizes and may move on the next
    // push_back; addBet copies from it before asking the same set again.
    const BetPrize* prize(DrawSet& set, const BetScore& score)
    {
        const int key = ScoreKey(score);
        if (key < 0) {
            // Beyond any tier; priced as it is, never kept.
            return nullptr;
        }
        qint16& slot = set.prizeOf[size_t(key)];
        if (slot == -2) {
            BetPrize p = PrizeOfCheckedBet(code, score, QString(), set.amounts);
            if (p.won()) {
                slot = qint16(set.prizes.size());
                set.prizes.push_back(std::move(p));
            } else {
                slot = -1;
            }
        }
        return slot < 0 ? nullptr : &set.prizes[size_t(slot)];
    }
};

// result.code is set even for an unknown game, so the result still names the game while listing no
// draws.
CoverageScorer::CoverageScorer(QStringView code, const QList<ArchivedDraw>& draws,
                               const CoveragePeriod& period, const DrawPrizesFn& prizes, int claimDays)
    : d(new Impl)
{
    d->game = FindGame(code);
    d->code = code.toString();
    d->claimDays = claimDays;
    d->result.code = d->code;
    // Unknown game: no draws are kept, and addBet then only counts bets.
    if (!d->game)
        return;
    for (const ArchivedDraw& draw : draws) {
        // Draws of other games and draws without a valid date are skipped entirely.
        if (draw.code != code || !draw.date.isValid())
            continue;
        d->archived.append(draw);
        DrawSet set;
        for (int n : draw.numbers)
            set.drawn.add(n);
        for (int k = 0; k < draw.extras.size() && k < 2; ++k)
            set.extra[k] = draw.extras[k];
        set.date = draw.date;
        set.forUndated = period.covers(draw.date);
        // prizes is called once per kept draw; an empty function counts as no archived amounts.
        std::optional<PrizeAmounts> amounts = prizes ? prizes(draw) : std::nullopt;
        // Amounts of another game are ignored and the draw is priced as having none.
        if (amounts && amounts->code == code) {
            set.amounts = std::move(*amounts);
            // Amounts archived with a draw are that draw's own: they were read.
            set.amounts.drawNotRead = false;
        } else {
            // None archived: a tier without an amount is "kwota nieznana".
            set.amounts.code = d->code;
        }
        d->sets.push_back(std::move(set));
        CoveredDraw covered;
        covered.draw = draw;
        d->result.draws.push_back(std::move(covered));
    }
}

// The copy operations are deleted, so exactly one scorer owns d.
CoverageScorer::~CoverageScorer()
{
    delete d;
}

bool CoverageScorer::hasDraws() const noexcept
{
    return !d->sets.empty();
}

const CoverageResult& CoverageScorer::result() const noexcept
{
    return d->result;
}

// Every bet is counted, and every invalid one too, before the game is checked, so the totals hold
// even for an unknown game.
void CoverageScorer::addBet(int line, QStringView text, const BetNumbers& numbers, bool valid,
                            const WinFn& win)
{
    CoverageResult& result = d->result;
    ++result.bets;
    if (!valid)
        ++result.invalid;
    if (!d->game)
        return;
    const BetDates dates = ReadBetDates(text);
    // A bet whose dates are bad is listed but never scored and not counted as dated.
    if (dates.kind == BetDates::Bad) {
        const BetNoteSplit split = SplitBetNote(text);
        result.badDates.push_back({line, text.first(split.shownLength).toString(), dates.reason});
        return;
    }
    const bool dated = dates.kind == BetDates::Range;
    if (dated)
        ++result.dated;

    // A valid bet has no 0 and no repeat: its main numbers are all but the game's extras at its end.
    const GameExtras extras = d->game->extras;
    const int betExtras = d->game->rules.betExtras;
    // With 7 numbers and 2 bet extras, mains is 5, extra1 is values[5] and extra2 is values[6].
    const int mains = numbers.size - betExtras;
    NumberSet bet;
    for (int k = 0; k < mains && k < 20; ++k)
        bet.add(numbers.values[k]);
    const int extra1 = betExtras >= 1 ? numbers.values[mains] : -1;
    const int extra2 = betExtras >= 2 ? numbers.values[mains + 1] : -1;

    for (size_t i = 0; i < d->sets.size(); ++i) {
        DrawSet& set = d->sets[i];
        // A dated bet covers the draws inside its own range; an undated one covers only those
        // inside the period.
        if (dated ? !dates.covers(set.date) : !set.forUndated)
            continue;
        // The per-draw count includes invalid bets, but only valid ones go on to be scored.
        ++result.draws[i].bets;
        if (!valid)
            continue;
        BetScore score;
        score.size = numbers.size;
        score.hits = bet.common(set.drawn);
        // ExtraNumber matches the bet's one extra with the draw's first; EuroNumbers counts each
        // bet extra found in either draw slot, regardless of order (0..2); PlusNumber asks whether
        // the draw's Plus is among the bet's main numbers; None keeps the score's default.
        switch (extras) {
        case GameExtras::ExtraNumber:
            score.extraHits = extra1 == set.extra[0] ? 1 : 0;
            break;
        case GameExtras::EuroNumbers:
            // Bet extras 3,9 against draw extras 9,4 give 0 + 1 = 1.
            score.extraHits = (extra1 == set.extra[0] || extra1 == set.extra[1] ? 1 : 0) +
                              (extra2 == set.extra[0] || extra2 == set.extra[1] ? 1 : 0);
            break;
        case GameExtras::PlusNumber:
            score.extraHits = bet.has(set.extra[0]) ? 1 : 0;
            break;
        case GameExtras::None:
            break;
        }
        // Null both for a score that pays nothing and for one outside the key range.
        const BetPrize* prize = d->prize(set, score);
        if (!prize)
            continue;
        result.draws[i].total.add(*prize);
        result.total.add(*prize);
        // Without a callback only the totals are kept.
        if (!win)
            continue;
        const ArchivedDraw& draw = d->archived[qsizetype(i)];
        const BetNoteSplit split = SplitBetNote(text);
        CoveredWin covered;
        covered.drawId = draw.id;
        covered.drawDate = draw.date;
        covered.drawTime = draw.time;
        covered.dateIsFetchDay = draw.dateIsFetchDay;
        covered.drawIndex = int(i);
        covered.line = line;
        covered.bet = text.first(split.shownLength).toString();
        if (split.noteStart >= 0)
            covered.note = text.sliced(split.noteStart).toString();
        covered.dated = dated;
        covered.score = score;
        covered.result = FormatBetResult(d->game, score);
        covered.prize = *prize;
        // The deadline counts from the draw's date, not from the day of the check.
        covered.claimUntil = ClaimUntil(draw.date, d->claimDays);
        win(covered);
    }
}

// Lines that are not bet lines are skipped and not counted. The first bet line that fails to parse
// throws with its 1-based number, and no partial result is returned.
CoverageResult CheckCoverage(const BetsFile& file, QStringView code, const QList<ArchivedDraw>& draws,
                             const CoveragePeriod& period, const DrawPrizesFn& prizes, int claimDays)
{
    CoverageScorer scorer(code, draws, period, prizes, claimDays);
    const GameInfo* game = FindGame(code);
    std::vector<CoveredWin> wins;
    const auto keep = [&](const CoveredWin& win) { wins.push_back(win); };
    for (int i = 0; i < file.count(); ++i) {
        const QStringView line = file.line(i);
        if (!IsBetLine(line))
            continue;
        const BetParse parsed = TryParseBetNumbers(line);
        if (parsed.error != BetParse::None)
            throw ConversionError(BadLineMessage(line, parsed, i + 1, file.path));
        // With an unknown game every bet is invalid, and the scorer then has no draws anyway.
        const bool valid = game && BetProblem(*game, NumbersOf(parsed.numbers)).isEmpty();
        scorer.addBet(i, line, parsed.numbers, valid, keep);
    }
    // A copy of the scorer's totals; the wins collected by keep are moved in, ordered by line,
    // then by draw.
    CoverageResult result = scorer.result();
    result.wins = std::move(wins);
    return result;
}
