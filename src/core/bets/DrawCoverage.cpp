#include "core/bets/DrawCoverage.h"

#include "core/base/Errors.h"
#include "core/base/GameRules.h"
#include "core/bets/BadLineMessages.h"
#include "core/bets/BetLine.h"
#include "core/prizes/ClaimDeadline.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {
// A set of numbers 0..127, the range of every game's numbers (a bet out of it is never valid).
struct NumberSet
{
    quint64 low = 0;
    quint64 high = 0;

    void add(int n) noexcept
    {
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
        return false;
    }
    int common(const NumberSet& other) const noexcept
    {
        return std::popcount(low & other.low) + std::popcount(high & other.high);
    }
};

// The prize of a score is the same for every bet on one draw: it is asked once per score.
constexpr int kMostHits = 20, kMostSize = 20, kMostExtraHits = 2;
constexpr int kScoreKeys = (kMostHits + 1) * (kMostSize + 1) * (kMostExtraHits + 1);
BetScore ScoreOfKey(int key) noexcept
{
    return {key / ((kMostSize + 1) * (kMostExtraHits + 1)), key / (kMostExtraHits + 1) % (kMostSize + 1),
            key % (kMostExtraHits + 1)};
}

int ScoreKey(const BetScore& s) noexcept
{
    if (s.hits < 0 || s.hits > kMostHits || s.size < 0 || s.size > kMostSize || s.extraHits < 0 ||
        s.extraHits > kMostExtraHits)
        return -1;
    return (s.hits * (kMostSize + 1) + s.size) * (kMostExtraHits + 1) + s.extraHits;
}

// What the loop over the draws reads for each draw, kept together and in the order of the loop.
struct HotDraw
{
    NumberSet drawn;
    int extra[2]{-1, -1};
};

// The score key of a valid bet against each draw of a stretch: its hits (the bits both sets hold),
// its size and its extra hits. Built twice, the copy with the processor's bit-count instruction
// chosen at start-up where there is one: it is most of the cost of a check against many draws.
[[gnu::target_clones("popcnt", "default")]] void ScoreKeys(const HotDraw* draws, size_t count,
                                                           const NumberSet& bet, int sizeKey, int extra1,
                                                           int extra2, GameExtras extras, qint16* keys)
{
    for (size_t k = 0; k < count; ++k) {
        const HotDraw& draw = draws[k];
        const int hits = bet.common(draw.drawn);
        int extraHits = 0;
        if (extras == GameExtras::ExtraNumber)
            extraHits = extra1 == draw.extra[0] ? 1 : 0;
        else if (extras == GameExtras::EuroNumbers)
            extraHits = (extra1 == draw.extra[0] || extra1 == draw.extra[1] ? 1 : 0) +
                        (extra2 == draw.extra[0] || extra2 == draw.extra[1] ? 1 : 0);
        else if (extras == GameExtras::PlusNumber)
            extraHits = bet.has(draw.extra[0]) ? 1 : 0;
        keys[k] = qint16(hits * (kMostSize + 1) * (kMostExtraHits + 1) + sizeKey + extraHits);
    }
}
} // namespace

TierMemo::TierMemo(QStringView code, PrizeAmounts amounts)
    : m_code(code.toString()), m_amounts(std::move(amounts)), m_slot(size_t(kScoreKeys), qint16(-2))
{
}

const BetPrize* TierMemo::prize(const BetScore& score)
{
    const int key = ScoreKey(score);
    if (key < 0)
        return nullptr;
    qint16& slot = m_slot[size_t(key)];
    if (slot == -2) {
        BetPrize p = PrizeOfCheckedBet(m_code, score, QString(), m_amounts);
        if (p.won()) {
            slot = qint16(m_prizes.size());
            m_prizes.push_back(std::move(p));
        } else {
            slot = -1;
        }
    }
    return slot < 0 ? nullptr : &m_prizes[size_t(slot)];
}

struct CoverageScorer::Impl
{
    const GameInfo* game = nullptr;
    QString code;
    int claimDays = 0;
    DrawPrizesFn prizes;
    QList<ArchivedDraw> archived; // of the game only, in the order given
    // By position: the draws newest first (by date, then as given), so that a range of dates is one
    // stretch of positions. `index` gives a position's draw in `archived`.
    std::vector<HotDraw> hot;
    std::vector<QDate> dates;
    std::vector<int> index;
    // Bets counted against each position's draw: +1 where a bet's stretch starts, -1 past its end.
    std::vector<int> betsFrom;
    std::vector<qint16> keys; // the score keys of the stretch being scored
    // Per score and position (score * draws + position, so that one bet's draws of the same score lie
    // together): -2 not priced yet, -1 no prize, 1 a prize; and how many bets had that score.
    std::vector<qint16> priced;
    std::vector<int> scored;
    std::vector<std::optional<TierMemo>> tiers; // per position, made when its draw is first priced
    std::pair<size_t, size_t> undated{0, 0};    // the stretch of the period
    CoverageResult result;

    qint16 price(size_t k, int key, const BetScore& score)
    {
        std::optional<TierMemo>& memo = tiers[k];
        if (!memo) {
            const ArchivedDraw& draw = archived[index[k]];
            std::optional<PrizeAmounts> amounts = prizes ? prizes(draw) : std::nullopt;
            PrizeAmounts own;
            if (amounts && amounts->code == code) {
                own = std::move(*amounts);
                // Amounts archived with a draw are that draw's own: they were read.
                own.drawNotRead = false;
            } else {
                // None archived: a tier without an amount is "kwota nieznana".
                own.code = code;
            }
            memo.emplace(code, std::move(own));
        }
        qint16& slot = priced[size_t(key) * hot.size() + k];
        slot = memo->prize(score) ? 1 : -1;
        return slot;
    }

    // The stretch of positions within [from, until] (until null: no end).
    std::pair<size_t, size_t> stretch(QDate from, QDate until) const
    {
        // Newest first: the stretch starts at the first draw not after `until`.
        const auto begin = until.isNull() ? dates.begin()
                                          : std::partition_point(dates.begin(), dates.end(),
                                                                 [&](QDate d) { return d > until; });
        const auto end = std::partition_point(begin, dates.end(), [&](QDate d) { return d >= from; });
        return {size_t(begin - dates.begin()), size_t(end - dates.begin())};
    }

    void report(size_t k, int line, QStringView text, bool dated, const BetScore& score, const WinFn& win)
    {
        const ArchivedDraw& draw = archived[index[k]];
        const BetNoteSplit split = SplitBetNote(text);
        CoveredWin covered;
        covered.drawId = draw.id;
        covered.drawDate = draw.date;
        covered.drawTime = draw.time;
        covered.dateIsFetchDay = draw.dateIsFetchDay;
        covered.drawIndex = index[k];
        covered.line = line;
        covered.bet = text.first(split.shownLength).toString();
        if (split.noteStart >= 0)
            covered.note = text.sliced(split.noteStart).toString();
        covered.dated = dated;
        covered.score = score;
        covered.result = FormatBetResult(game, score);
        covered.prize = *tiers[k]->prize(score);
        covered.claimUntil = ClaimUntil(draw.date, claimDays);
        win(covered);
    }

    // The draws of a stretch against one valid bet (of at most 20 numbers).
    void score(std::pair<size_t, size_t> stretch, const NumberSet& bet, int size, int extra1, int extra2,
               int line, QStringView text, bool dated, const WinFn& win)
    {
        const size_t count = stretch.second - stretch.first;
        keys.resize(count);
        ScoreKeys(hot.data() + stretch.first, count, bet, size * (kMostExtraHits + 1), extra1, extra2,
                  game->extras, keys.data());
        // Every score is counted and priced once a draw in sum(): no branch on a prize here.
        const size_t draws = hot.size();
        for (size_t i = 0; i < count; ++i)
            ++scored[size_t(keys[i]) * draws + stretch.first + i];
        if (!win)
            return;
        for (size_t i = 0; i < count; ++i) {
            const size_t k = stretch.first + i;
            const size_t at = size_t(keys[i]) * draws + k;
            const qint16 slot = priced[at] == -2 ? price(k, keys[i], ScoreOfKey(keys[i])) : priced[at];
            if (slot >= 0)
                report(k, line, text, dated, ScoreOfKey(keys[i]), win);
        }
    }

    // The sums of the draws and of all of them, from the wins counted per score.
    void sum()
    {
        result.total = {};
        int running = 0;
        for (size_t k = 0; k < hot.size(); ++k) {
            CoveredDraw& draw = result.draws[size_t(index[k])];
            running += betsFrom[k];
            draw.bets = running;
            draw.total = {};
            for (int key = 0; key < kScoreKeys; ++key) {
                const int count = scored[size_t(key) * hot.size() + k];
                if (count == 0)
                    continue;
                if (price(k, key, ScoreOfKey(key)) < 0)
                    continue;
                // One prize as the total counts it, `count` times over.
                PrizeTotal one;
                one.add(*tiers[k]->prize(ScoreOfKey(key)));
                for (PrizeTotal* total : {&draw.total, &result.total}) {
                    total->won += one.won * count;
                    total->unknown += one.unknown * count;
                    total->notPlain += one.notPlain * count;
                    total->grosze += one.grosze * count;
                }
            }
        }
    }
};

CoverageScorer::CoverageScorer(QStringView code, const QList<ArchivedDraw>& draws,
                               const CoveragePeriod& period, const DrawPrizesFn& prizes, int claimDays)
    : d(new Impl)
{
    d->game = FindGame(code);
    d->code = code.toString();
    d->claimDays = claimDays;
    d->prizes = prizes;
    d->result.code = d->code;
    if (!d->game)
        return;
    for (const ArchivedDraw& draw : draws) {
        if (draw.code != code || !draw.date.isValid())
            continue;
        d->archived.append(draw);
        CoveredDraw covered;
        covered.draw = draw;
        d->result.draws.push_back(std::move(covered));
    }
    const size_t n = size_t(d->archived.size());
    d->index.resize(n);
    for (size_t i = 0; i < n; ++i)
        d->index[i] = int(i);
    std::stable_sort(d->index.begin(), d->index.end(),
                     [&](int a, int b) { return d->archived[a].date > d->archived[b].date; });
    d->hot.resize(n);
    d->dates.resize(n);
    d->betsFrom.assign(n + 1, 0);
    d->priced.assign(n * kScoreKeys, qint16(-2));
    d->scored.assign(n * kScoreKeys, 0);
    d->tiers.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const ArchivedDraw& draw = d->archived[d->index[k]];
        for (int number : draw.numbers)
            d->hot[k].drawn.add(number);
        for (int e = 0; e < draw.extras.size() && e < 2; ++e)
            d->hot[k].extra[e] = draw.extras[e];
        d->dates[k] = draw.date;
    }
    if (period.since.isValid())
        d->undated = d->stretch(period.since, period.until);
}

CoverageScorer::~CoverageScorer()
{
    delete d;
}

bool CoverageScorer::hasDraws() const noexcept
{
    return !d->hot.empty();
}

const CoverageResult& CoverageScorer::result() const
{
    d->sum();
    return d->result;
}

void CoverageScorer::addBet(int line, QStringView text, const BetNumbers& numbers, bool valid,
                            const WinFn& win)
{
    CoverageResult& result = d->result;
    ++result.bets;
    if (!valid)
        ++result.invalid;
    if (!d->game || d->hot.empty())
        return;
    // Most lines have nothing after their numbers but a note: no dates to read.
    const BetDates dates = ReadBetDates(text);
    if (dates.kind == BetDates::Bad) {
        const BetNoteSplit split = SplitBetNote(text);
        result.badDates.push_back({line, text.first(split.shownLength).toString(), dates.reason});
        return;
    }
    const bool dated = dates.kind == BetDates::Range;
    if (dated)
        ++result.dated;
    const std::pair<size_t, size_t> stretch = dated ? d->stretch(dates.from, dates.until) : d->undated;
    ++d->betsFrom[stretch.first];
    --d->betsFrom[stretch.second];
    // Counted against its draws, never scored: it is not a bet of the game.
    if (!valid || numbers.size > kMostSize)
        return;
    // A valid bet has no 0 and no repeat: its main numbers are all but the game's extras at its end.
    const int betExtras = d->game->rules.betExtras;
    const int mains = numbers.size - betExtras;
    NumberSet bet;
    for (int k = 0; k < mains && k < 20; ++k)
        bet.add(numbers.values[k]);
    const int extra1 = betExtras >= 1 ? numbers.values[mains] : -1;
    const int extra2 = betExtras >= 2 ? numbers.values[mains + 1] : -1;
    d->score(stretch, bet, numbers.size, extra1, extra2, line, text, dated, win);
}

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
        const bool valid = game && BetProblem(*game, NumbersOf(parsed.numbers)).isEmpty();
        scorer.addBet(i, line, parsed.numbers, valid, keep);
    }
    CoverageResult result = scorer.result();
    result.wins = std::move(wins);
    return result;
}
