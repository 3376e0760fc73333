#pragma once

#include "core/base/Games.h"
#include "core/bets/CheckRun.h"
#include "core/prizes/BetPrizes.h"

#include <QDate>
#include <QStringList>

#include <QString>
#include <QStringView>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

// The facts a command-line check reports, the same in every format.
struct ReportDraw
{
    const GameInfo* game = nullptr;
    std::vector<int> numbers; // main numbers (Multi Multi: all twenty), in the stored order
    std::vector<int>
        extras;     // Ekstra: the extra number; Euro Jackpot: the two Euro numbers; Multi Multi: Plus
    QString source; // "operator", "site" or "argument"
    QString file;   // the bets file checked
    QDate date;     // the draw's date where its source or --draw-date gave it; null otherwise
};

// One bet of the file. `tier` is empty for a bet that did not win; `grosze` is set only for an amount
// that is a plain sum of money known for this draw. A bet that cannot be a bet of the game has its
// reason in `problem` and never wins, whatever its hits.
struct ReportBet
{
    int line = 0;     // line number in the file, from 1
    QStringView bet;  // the bet as written (what the result lists show)
    QStringView note; // empty when the line has none
    QString result;   // the result text as the lists show it
    BetScore score;
    bool win = false;
    QString tier;
    std::optional<qint64> grosze;
    QString amount;  // the amount as shown ("182,90 zł", "kwota nieznana"); empty for a bet that did not win
    QString problem; // BetProblem's reason ("liczba 36 dwa razy"); empty for a valid bet
    // The draw of the row: empty `drawList` for the report's own draw, else an archived draw the bet
    // covers (a bet that won on several draws has a row for each).
    QString drawList;
    QDate drawDate;   // null where the draw's date is not known
    QDate claimUntil; // a win on a dated draw only
    QString claim;    // ClaimText of claimUntil today ("odbierz do …", "termin odbioru minął …")
};

// The wins on one archived draw that the bets covered.
struct ReportDrawSummary
{
    QDate date;
    QString drawList;
    int bets = 0; // bets scored against it
    PrizeTotal total;
};

struct ReportSummary
{
    int bets = 0;
    int wins = 0;    // valid bets only
    int invalid = 0; // bets that cannot be bets of the game, left out of the wins and the total
    qint64 totalGrosze = 0;
    int unknownAmounts = 0; // winning bets whose amount is not known
    int otherAmounts = 0;   // winning bets paid otherwise than as a sum of money (left out of the total)
    QString total;          // the total as shown
    QString text;           // the summary line as shown
    // The report's own draw and every archived draw together ("in all"); equal to the above when no
    // archived draw was covered.
    PrizeTotal all;
    std::vector<ReportDrawSummary> archived; // the archived draws the bets covered, newest first
};

// What --check all adds after the games: the sum over them and the default files that were missing.
struct ReportGamesSummary
{
    PrizeTotal all;
    QStringList missing; // "Lotto: /home/…/lotto.txt"
};

// Writes one report as it is produced, so that a file of a million bets needs no second copy of them.
class ReportWriter
{
public:
    virtual ~ReportWriter() = default;
    virtual void begin(const ReportDraw& draw) = 0;
    virtual void bet(const ReportBet& bet) = 0;
    virtual void end(const ReportSummary& summary) = 0;
    // --check all: before the first game and after the last one.
    virtual void beginGames() {}
    virtual void endGames(const ReportGamesSummary&) {}
};

std::unique_ptr<ReportWriter> MakeTextWriter(FILE* out);
// RFC 4180: a header row, CR LF line ends, fields with a comma, quote or line break quoted.
std::unique_ptr<ReportWriter> MakeCsvWriter(FILE* out);
// One JSON object: game, draw, file, bets, summary.
std::unique_ptr<ReportWriter> MakeJsonWriter(FILE* out);

// A draw as one line of text: "3, 9, 17, 24, 36, 45", "5, 13, 22, 28, 34 + 3", "… 79, Plus: 33".
QString DrawText(const ReportDraw& draw);
// A text as a JSON string, quotes included.
QString JsonString(QStringView text);
// A field of a CSV row, quoted when it has to be.
QString CsvField(QStringView text);
