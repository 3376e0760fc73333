/*
 * Scores the bet lines of a file against one game's draw and records which bets win and which
 * break the game's rules. ResolveGame turns the draw into a GameRule once a run; Score then takes
 * a bet's trailing extras off and counts its hits through that rule, and Wins applies the game's
 * threshold. RunCheck keeps the whole file in CheckRunData, whose accessors slice shown texts and
 * notes back out of the stored lines. ScanCheck scores the same way line by line through the
 * streaming reader and hands each bet to a callback.
 */
#include "core/bets/CheckRun.h"

#include "core/base/Errors.h"
#include "core/base/GameRules.h"
#include "core/base/Games.h"
#include "core/base/Memory.h"
#include "core/bets/BadLineMessages.h"
#include "core/draws/DrawLists.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {
// The default value, with no extras and nothing drawn, scores every bet at zero hits: the table is
// all zero and the scan has no draw to pass over.
struct GameRule
{
    GameExtras extras = GameExtras::None;
    const int* drawn = nullptr;
    int drawnCount = 0;
    int extra[2]{};
    // How often each small number was drawn: a bet's hits are then one look-up a number instead of a
    // pass over the draw. Numbers outside the table (never drawn in a real game) take the slow way.
    static constexpr int kTableSize = 128;
    quint8 timesDrawn[kTableSize]{};

    // Counts occurrences, so a number drawn twice gives two hits; a value such as 200 falls
    // outside the table and is counted by scanning `drawn`.
    int HitsOf(int value) const noexcept
    {
        if (value >= 0 && value < kTableSize)
            return timesDrawn[value];
        int hits = 0;
        for (int d = 0; d < drawnCount; ++d)
            hits += drawn[d] == value ? 1 : 0;
        return hits;
    }
};

// The draw fields of the game are the ones its ball strip shows; only the way its extra numbers
// count differs.
GameRule ResolveGame(const GameInfo* game, const DrawFields& draw) noexcept
{
    if (!game)
        return {};
    const DrawBalls balls = BallsOf(*game, draw);
    GameRule rule;
    rule.extras = game->extras;
    rule.drawn = balls.numbers;
    rule.drawnCount = balls.count;
    rule.extra[0] = balls.extra1;
    rule.extra[1] = balls.extra2;
    // Only numbers from 0 to 127 enter the table; any other drawn number is found by HitsOf's
    // scan.
    for (int d = 0; d < balls.count; ++d)
        if (balls.numbers[d] >= 0 && balls.numbers[d] < GameRule::kTableSize)
            ++rule.timesDrawn[balls.numbers[d]];
    return rule;
}

// Extras are removed by zeroing their slots in `numbers.values`, so the main-hit loop stops before
// them. Example, ExtraNumber with 3, 7, 12, 0: firstEmpty is 3, 12 is compared with extra[0] and
// zeroed, and hits are counted on 3 and 7 only.
BetScore Score(BetNumbers numbers, const GameRule& game) noexcept
{
    int* values = numbers.values;
    int firstEmpty = 0;
    // The index of the first empty slot, or 20 when every slot is filled.
    while (firstEmpty < 20 && values[firstEmpty] != 0)
        ++firstEmpty;

    BetScore score;
    score.size = numbers.size;
    // With every slot filled there is no end to take extras off: all 20 are main numbers.
    if (firstEmpty < 20) {
        switch (game.extras) {
        case GameExtras::ExtraNumber:
            if (firstEmpty >= 1) {
                score.extraHits = values[firstEmpty - 1] == game.extra[0] ? 1 : 0;
                values[firstEmpty - 1] = 0;
            }
            break;
        case GameExtras::EuroNumbers:
            // The last two numbers at most, each counting once if it equals either extra; with
            // firstEmpty 1 only slot 0 is taken.
            for (int k = firstEmpty - 1; k >= 0 && k >= firstEmpty - 2; --k) {
                if (values[k] == game.extra[0] || values[k] == game.extra[1])
                    ++score.extraHits;
                values[k] = 0;
            }
            break;
        default:
            break;
        }
    }
    // Plus numbers are not taken off: a chosen number equal to extra[0] counts both as a main hit
    // and as an extra hit.
    if (game.extras == GameExtras::PlusNumber)
        for (int k = 0; k < firstEmpty; ++k)
            if (values[k] == game.extra[0])
                ++score.extraHits;

    // Stops at the first zero, which now stands where the extras were.
    for (int k = 0; k < 20 && values[k] != 0; ++k)
        score.hits += game.HitsOf(values[k]);
    return score;
}

bool Wins(bool multi, const BetScore& score) noexcept
{
    // `size` is how many numbers were chosen: 5 chosen with 5 hits wins, 5 with 4 does not.
    if (multi)
        return score.hits == score.size || score.hits > 6;
    return score.hits > 2;
}
} // namespace

BetScore ScoreBet(BetNumbers numbers, QStringView code, const DrawFields& draw) noexcept
{
    return Score(numbers, ResolveGame(FindGame(code), draw));
}

bool IsWin(QStringView code, const BetScore& score) noexcept
{
    const GameInfo* game = FindGame(code);
    return Wins(game && game->isMultiMulti(), score);
}

QString FormatBetResult(const GameInfo* game, const BetScore& score)
{
    QString text = QString::number(score.hits);
    if (!game)
        return text;
    if (game->isMultiMulti()) {
        // Hits, a backslash and the count chosen, then " +" only for exactly one extra hit.
        text += u'\\' + QString::number(score.size);
        if (score.extraHits == 1)
            text += QStringLiteral(" +");
    } else if (!game->extrasSuffix.isEmpty()) {
        // Four spaces, the extra hits, then the game's suffix.
        text += QStringLiteral("    ") + QString::number(score.extraHits);
        text += game->extrasSuffix;
    }
    return text;
}

QString FormatBetResult(QStringView code, const BetScore& score)
{
    return FormatBetResult(FindGame(code), score);
}

QStringView CheckRunData::shownText(int bet) const
{
    const ScoredBet& b = bets[size_t(bet)];
    return BetLines.line(b.line).first(b.shownLength);
}

QStringView CheckRunData::note(int bet) const
{
    const ScoredBet& b = bets[size_t(bet)];
    // -1 is the value kept when the line had no note.
    if (b.noteStart < 0)
        return {};
    return BetLines.line(b.line).sliced(b.noteStart);
}

bool CheckRunData::isInvalid(int bet) const noexcept
{
    // The search needs `invalid` ascending, which RunCheck keeps by pushing bet indices in the
    // order they are added.
    return std::binary_search(invalid.begin(), invalid.end(), qint32(bet));
}

QString CheckRunData::problem(int bet) const
{
    const GameInfo* info = game();
    if (!info || !isInvalid(bet))
        return {};
    const QStringView line = BetLines.line(bets[size_t(bet)].line);
    // The numbers are not stored per bet, so the line is parsed again here.
    return LineProblem(*info, line, TryParseBetNumbers(line).numbers);
}

bool RunCheck(const QString& path, QStringView code, const DrawFields& draw, CheckRunData& run,
              const CheckProgress& progress, qsizetype readBlock)
{
    // Clearing comes before the existence check: a missing file leaves no bets, while BetLines
    // still holds the last file.
    run.bets.clear();
    run.wins.clear();
    run.invalid.clear();
    run.GameCode = code.toString();
    run.LoadedCount = 0;
    run.WinCount = 0;
    run.CheckedCount = 0;
    if (!QFileInfo(path).isFile())
        return false;
    // The last file is never held beside the next one: its buffers are read into again, or freed.
    run.BetLines = ReloadBetsFile(path, std::move(run.BetLines), readBlock);

    const GameInfo* info = FindGame(code);
    const GameRule game = ResolveGame(info, draw);
    const BetsFile& file = run.BetLines;
    // At most one bet a line: one allocation instead of repeated growth on a long file.
    run.bets.reserve(size_t(file.count()));
    AdviseLargeBuffer(run.bets.data(), run.bets.capacity() * sizeof(ScoredBet));
    constexpr int kProgressStep = 1 << 16;
    for (int i = 0; i < file.count(); ++i) {
        if (progress && i % kProgressStep == 0)
            progress(i, file.count());
        const QStringView line = file.line(i);
        if (!IsBetLine(line))
            continue;
        const BetParse parsed = TryParseBetNumbers(line);
        if (parsed.error != BetParse::None)
            throw ConversionError(BadLineMessage(line, parsed, i + 1, path));
        const BetScore score = Score(parsed.numbers, game);
        const BetNoteSplit split = SplitBetNote(line);
        run.bets.push_back({i, split.shownLength, split.noteStart, qint16(score.hits), qint8(score.size),
                            qint8(score.extraHits)});
        if (info && !BetProblem(*info, NumbersOf(parsed.numbers)).isEmpty())
            run.invalid.push_back(run.CheckedCount);
        // A game whose extras are plus numbers is scored by the all-chosen-or-more-than-six rule.
        if (Wins(game.extras == GameExtras::PlusNumber, score)) {
            run.wins.push_back(run.CheckedCount);
            ++run.WinCount;
        }
        ++run.CheckedCount;
        ++run.LoadedCount;
    }
    if (progress)
        progress(file.count(), file.count());
    return true;
}

bool ScanCheck(const QString& path, QStringView code, const DrawFields& draw, const ScannedBetFn& bet,
               const CheckProgress& progress, qsizetype readBlock)
{
    if (!QFileInfo(path).isFile())
        return false;
    const GameInfo* info = FindGame(code);
    const GameRule game = ResolveGame(info, draw);
    const bool multi = game.extras == GameExtras::PlusNumber;
    // RunCheck decodes the whole file before it scores a line, so bad bytes anywhere come before a
    // bad line: the first bad line is kept until the end, and nothing after it is scored.
    std::optional<QString> badLine;
    const auto line = [&](int index, QStringView text) {
        if (badLine || !IsBetLine(text))
            return;
        const BetParse parsed = TryParseBetNumbers(text);
        if (parsed.error != BetParse::None) {
            badLine = BadLineMessage(text, parsed, index + 1, path);
            return;
        }
        ScannedBet scanned;
        scanned.line = index;
        scanned.text = text;
        scanned.score = Score(parsed.numbers, game);
        // Points at the local parse result, valid only while `bet` runs.
        scanned.numbers = &parsed.numbers;
        scanned.win = Wins(multi, scanned.score);
        if (info)
            scanned.problem = LineProblem(*info, text, parsed.numbers);
        bet(scanned);
    };
    ScanBetsFileLinesWith(path, line, progress, readBlock);
    // Decoding errors, thrown by the reader itself, therefore come before a bad line's error, as
    // in RunCheck.
    if (badLine)
        throw ConversionError(*badLine);
    return true;
}
