#pragma once

#include "core/base/Games.h"
#include "core/bets/BetLine.h"
#include "core/bets/BetsFileReader.h"
#include "core/draws/DrawFields.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

struct BetScore
{
    int hits = 0;
    int size = 0;
    int extraHits = 0;
};
// Scores parsed numbers against the stored draw of the game (extras taken off first). When too
// few numbers stand before the first empty slot for the game's extras, only those that exist are
// taken off. An unknown code has no draw: no hits.
BetScore ScoreBet(BetNumbers numbers, QStringView code, const DrawFields& draw) noexcept;
// Multi Multi: all chosen numbers hit or more than 6 hits; other games: more than 2 main hits.
bool IsWin(QStringView code, const BetScore& score) noexcept;
// "3", "5\10 +", "3    1\2", "4    0\1" by game; the hits alone for an unknown game (null).
QString FormatBetResult(const GameInfo* game, const BetScore& score);
QString FormatBetResult(QStringView code, const BetScore& score);

// The outcome of a check run: the bets list (every bet read) and the win list (rows that won),
// kept as views into the loaded file and small integers instead of parallel string lists.
struct ScoredBet
{
    qint32 line = 0;        // index into BetLines.lines
    qint32 shownLength = 0; // as BetNoteSplit
    qint32 noteStart = -1;
    qint16 hits = 0;
    qint8 size = 0;
    qint8 extraHits = 0;
    BetScore score() const { return {hits, size, extraHits}; }
};

struct CheckRunData
{
    QString GameCode;
    BetsFile BetLines;           // the last file loaded; kept when the next run's file is missing
    std::vector<ScoredBet> bets; // ListBox1 rows (BetHits, BetSizes, BetExtraHits, BetNotes)
    std::vector<qint32> wins;    // ListBox2 rows: index into bets (WinResults, WinHits, WinNotes)
    // The bets that cannot be bets of the game (BetProblem), ascending: listed and scored like every
    // bet, never priced. Kept apart so that a valid bet costs no memory for it.
    std::vector<qint32> invalid;
    int CheckedCount = 0;
    int LoadedCount = 0;
    int WinCount = 0;

    QStringView shownText(int bet) const;
    QStringView note(int bet) const; // empty when the line had none
    // The row of GameCode in the game table; null for an unknown code.
    const GameInfo* game() const noexcept { return FindGame(GameCode); }
    bool isMultiMulti() const noexcept
    {
        const GameInfo* g = game();
        return g && g->isMultiMulti();
    }
    QString resultText(int bet) const { return FormatBetResult(game(), bets[size_t(bet)].score()); }
    const ScoredBet& win(int row) const { return bets[size_t(wins[size_t(row)])]; }
    bool isInvalid(int bet) const noexcept;
    // Why bet `bet` is not a bet of the game (BetProblem's reason, its line read again); empty for a
    // valid bet.
    QString problem(int bet) const;
};

// The reading and scoring half of a check run: clears `run`, loads the file when it exists and
// scores every bet line into `run`. A bad line throws ConversionError naming the file, the line number and
// the text; `run` then holds every whole bet before it, and the counters count them. Returns false when the
// file does not exist (no error: the run has no bets). `progress`, when given, is told now and then how many
// of the file's lines were scored. `readBlock` is LoadBetsFile's.
bool RunCheck(const QString& path, QStringView code, const DrawFields& draw, CheckRunData& run,
              const CheckProgress& progress = {}, qsizetype readBlock = kBetsFileReadBlock);

// One bet line of a scan; the view lives only during the call. Its shown text and note are
// SplitBetNote's, left to the caller: most bets of a check are never written anywhere.
struct ScannedBet
{
    int line = 0;     // index of the line in the file, from 0
    QStringView text; // the whole line
    BetScore score;
    bool win = false;                    // by the win rule, whether or not the bet is valid
    QString problem;                     // BetProblem's reason; empty for a valid bet
    const BetNumbers* numbers = nullptr; // as parsed, for scoring the line against other draws
};
// The check of RunCheck for a reader that keeps nothing of the file (the command-line check): `bet`
// gets every bet line in order, scored, while only a block of the file is held. It throws the error
// RunCheck would throw (bad bytes anywhere in the file before a bad line), after handing over the
// bets read before it, never one after the first bad line. Returns false when the file does not
// exist. `progress`, when given, is told the bytes read of the file's size. `readBlock` is
// LoadBetsFile's.
using ScannedBetFn = std::function<void(const ScannedBet& bet)>;
bool ScanCheck(const QString& path, QStringView code, const DrawFields& draw, const ScannedBetFn& bet,
               const CheckProgress& progress = {}, qsizetype readBlock = kBetsFileReadBlock);
