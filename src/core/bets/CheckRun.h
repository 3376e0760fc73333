#pragma once

#include "core/base/Games.h"
#include "core/draws/DrawFields.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

// A bets file read once: its whole decoded text and where each line lies in it, so that lines,
// shown texts and notes are views into one buffer rather than a string per line.
struct BetsFile
{
    struct Line
    {
        qint32 start = 0;
        qint32 length = 0;
    };
    QString path;
    QString text;
    std::vector<Line> lines;

    int count() const { return int(lines.size()); }
    QStringView line(int i) const
    {
        const Line& l = lines[size_t(i)];
        return QStringView(text).sliced(l.start, l.length);
    }
};

// The largest bets file read: a line is kept as 32-bit offsets into the file's text.
constexpr qint64 kMostBetsFileBytes = std::numeric_limits<qint32>::max();
// A bets file is read this many bytes at a time.
constexpr qsizetype kBetsFileReadBlock = qsizetype(1) << 18;

// Reads a bets file as UTF-8 (BOM skipped, CR LF / LF / CR end a line). Throws ConversionError with a
// Polish message naming the file (and, for bad bytes, the line) when it cannot be read or decoded, or
// is larger than kMostBetsFileBytes. A file changed while it is read gives what the reads returned.
// `readBlock` (at least 1) is what each read asks for: kBetsFileReadBlock, but for tests and the fuzz
// target, which make it small so that reads end inside characters, lines and the byte-order mark.
BetsFile LoadBetsFile(const QString& path, qsizetype readBlock = kBetsFileReadBlock);
// The same for bytes already read; `path` only names the file in messages.
BetsFile ReadBetsFile(const QString& path, QByteArrayView bytes);

// True when the first character of a line is an ASCII digit (an empty line is not a bet).
bool IsBetLine(QStringView line) noexcept;

// The numbers of one bet: 20 slots, 0 meaning empty; size = commas + 1 (numbers on the line).
struct BetNumbers
{
    int values[20]{}; // slots 0..19
    int size = 0;
};

// What stopped the parse of a number list, and the text to show the user for it.
struct BetParse
{
    enum Error
    {
        None,
        BadNumber,
        TooManyNumbers
    };
    BetNumbers numbers;
    Error error = None;
    QStringView badText; // the token that is not a number, or the whole list when it is too long
};
// Parses the number list at the start of a bet line (up to the first space) without throwing.
BetParse TryParseBetNumbers(QStringView line) noexcept;
// The same, throwing ConversionError for a token that is not an integer and for a line of more
// than 20 numbers (20 slots are all a bet has; a longer list is reported, never cut).
BetNumbers ParseBetNumbers(QStringView line);

// Where the shown text ends and the note begins: the first " ;" from the second character on.
struct BetNoteSplit
{
    qint32 shownLength = 0; // characters of the line shown in the lists
    qint32 noteStart = -1;  // first character of the note within the line, -1 when there is none
};
BetNoteSplit SplitBetNote(QStringView line) noexcept;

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
using CheckProgress = std::function<void(int linesDone, int lines)>;
bool RunCheck(const QString& path, QStringView code, const DrawFields& draw, CheckRunData& run,
              const CheckProgress& progress = {}, qsizetype readBlock = kBetsFileReadBlock);

// Reads a bets file by LoadBetsFile's rules without keeping it: `line(index, text)` gets each line
// (index from 0) as soon as the block that ends it is decoded; the view lives only during the call.
// Throws as LoadBetsFile does, once the lines before the bad bytes have been handed over.
using BetsFileLineFn = std::function<void(int index, QStringView line)>;
void ScanBetsFileLines(const QString& path, const BetsFileLineFn& line);

// One bet line of a scan; the view lives only during the call. Its shown text and note are
// SplitBetNote's, left to the caller: most bets of a check are never written anywhere.
struct ScannedBet
{
    int line = 0;     // index of the line in the file, from 0
    QStringView text; // the whole line
    BetScore score;
    bool win = false; // by the win rule, whether or not the bet is valid
    QString problem;  // BetProblem's reason; empty for a valid bet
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
