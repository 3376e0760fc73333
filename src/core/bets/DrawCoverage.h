#pragma once

#include "core/bets/BetDates.h"
#include "core/bets/BetsFileReader.h"
#include "core/bets/CheckRun.h"
#include "core/draws/DrawArchive.h"
#include "core/prizes/BetPrizes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// A bets file checked against the archived draws each bet covers: a dated bet (BetDates) every
// archived draw of the game within its range, an undated bet those of the period the caller picks.
// A win is a valid bet in a tier that pays (PrizeOfCheckedBet(...).won()), priced with the amounts of
// its own draw only: a draw without archived amounts gives "kwota nieznana", never another draw's.
// Each line is parsed once; each draw scores it with bit sets of its numbers.

// The draws undated bets cover: archived draws dated from `since` to `until`, both included; a null
// `until` has no end; a null `since` makes undated bets cover nothing.
struct CoveragePeriod
{
    QDate since;
    QDate until;
    bool covers(QDate day) const noexcept
    {
        return !since.isNull() && day >= since && (until.isNull() || day <= until);
    }
};

// The amounts archived with a draw; nullopt when there are none.
using DrawPrizesFn = std::function<std::optional<PrizeAmounts>(const ArchivedDraw& draw)>;

struct CoveredWin
{
    qint64 drawId = 0;
    QDate drawDate;
    QTime drawTime;              // Multi Multi's hour where archived
    bool dateIsFetchDay = false; // the draw's source gave no date: `drawDate` is when it was fetched
    int drawIndex = 0;           // into the draws given
    int line = 0;                // index of the line in the file, from 0
    QString bet;                 // the shown text (numbers and whatever follows them, dates included)
    QString note;                // empty when the line has none
    bool dated = false;          // covered by its own dates, not by the period
    BetScore score;
    QString result; // FormatBetResult's text
    BetPrize prize; // won(): tier, amountText() ("kwota nieznana" where none archived)
    QDate claimUntil;
};

// A line whose dates make no range: listed, never scored against archived draws.
struct BetDatesLine
{
    int line = 0; // from 0
    QString bet;
    QString reason;
    // "wiersz 12: data 31.02.2026 nie istnieje"
    QString text() const { return BetDatesProblemText(line + 1, reason); }
};

struct CoveredDraw
{
    ArchivedDraw draw;
    int bets = 0;     // bets scored against it
    PrizeTotal total; // its wins
};

struct CoverageResult
{
    QString code;
    int bets = 0;                 // bet lines read
    int invalid = 0;              // bets that are not bets of the game: never wins
    int dated = 0;                // bets with a range
    std::vector<CoveredWin> wins; // by line, then by the order of the draws given
    std::vector<BetDatesLine> badDates;
    std::vector<CoveredDraw> draws; // every draw given, in its order
    PrizeTotal total;
};

// Scores bet lines against archived draws, one line at a time, for a reader that keeps the file
// (CheckCoverage) or one that streams it (the command line).
class CoverageScorer
{
public:
    // `draws` are archived draws of `code` (other games' are skipped); `prizes` is asked once a draw.
    CoverageScorer(QStringView code, const QList<ArchivedDraw>& draws, const CoveragePeriod& period,
                   const DrawPrizesFn& prizes, int claimDays);
    ~CoverageScorer();
    CoverageScorer(const CoverageScorer&) = delete;
    CoverageScorer& operator=(const CoverageScorer&) = delete;

    // Whether any draw can be covered at all (no draw of the game: nothing to score).
    bool hasDraws() const noexcept;
    // One bet line already parsed (IsBetLine, no parse error); `valid` says BetProblem found nothing.
    // Its wins go to `win` (the views in it live only during the call).
    using WinFn = std::function<void(const CoveredWin& win)>;
    void addBet(int line, QStringView text, const BetNumbers& numbers, bool valid, const WinFn& win);
    // Totals so far; `wins` stays empty (they went to the callback).
    const CoverageResult& result() const noexcept;

private:
    struct Impl;
    Impl* d;
};

// The whole check of a loaded file. A line that does not parse throws ConversionError as RunCheck does.
CoverageResult CheckCoverage(const BetsFile& file, QStringView code, const QList<ArchivedDraw>& draws,
                             const CoveragePeriod& period, const DrawPrizesFn& prizes, int claimDays);
