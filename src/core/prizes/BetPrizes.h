#pragma once

#include "core/base/TextUtils.h"
#include "core/bets/CheckRun.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// What a scored bet won: its prize tier and the amount that the last prize stage gave for it.
//
// How to call it (window-free; the same for a window and a command line):
//   PrizeAmounts amounts;                         // what the prize stage of this check produced
//   amounts.code = u"dl"; amounts.siteLabels = false;
//   amounts.tiers = GamePrizeTiers(reply, u"dl"); // operator's reply; or SitePrizeTiers(memoLines)
//   // Multi Multi: SetFetchedMultiTable(amounts, MultiPrizeCells, MultiPlusPrizeCells) once both
//   // tables were read; without it the built-in table is used.
//   PrizeTotal total;
//   for (const ScoredBet& bet : run.bets) {
//       const BetPrize prize = PrizeOfBet(run.GameCode, bet.score(), amounts);
//       total.add(prize);                          // no-op for a bet without a prize
//   }
//   const QString line = PrizeSummaryText(total); // "Twoje wygrane: 3 zakłady, razem ..."
//
// Amounts are whole grosze (1 zł = 100 grosze) so that sums are exact.

// One prize tier as the winnings window labels it, with the amount text its source wrote
// ("4 125 309,60", "2&nbsp;917&nbsp;406,80 zł" after the site's entities became spaces).
struct PrizeTier
{
    QString label;
    QString amount;
};

// The prize amounts that the last prize stage produced, beside the winnings window's texts.
struct PrizeAmounts
{
    QString code;            // the game the amounts belong to; a bet of another game finds none
    bool siteLabels = false; // Lotto tiers named as the statistics site names them ("szóstka", not "6")
    QList<PrizeTier> tiers;  // every game but Multi Multi; a tier missing here has no known amount
    // Multi Multi: the tables read by the prize stage (index = column * 11 + row, column k for
    // 11 - k numbers chosen, row m for 11 - m hits); without them the built-in table holds.
    bool multiFetched = false;
    std::array<QString, 121> multiCells;
    std::array<QString, 121> multiPlusCells;
    // The check's own draw was not read (its download failed, or the typed draw is not a whole draw
    // of the game): the bets were scored against numbers kept from before, so no amount is promised.
    bool drawNotRead = false;
};

struct BetPrize
{
    enum Kind
    {
        None,     // no prize tier for these hits
        Known,    // a plain złoty amount, in `grosze`
        Unknown,  // a tier, but its amount is not known: "kwota nieznana"
        NotPlain, // a tier paid otherwise than one sum (monthly, say): `amount` as the tier says
        Invalid,  // not a bet of the game (`problem` says why): never priced, whatever its hits
    };
    Kind kind = None;
    QString tier;             // "szóstka", "6", "5 + 1", "4 + 2", "07/10", "07/10 +", "system 7 liczb: ..."
    qint64 grosze = 0;        // Known only
    QString amount;           // NotPlain only
    bool builtIn = false;     // Multi Multi amount from the built-in table (per base stake)
    bool drawNotRead = false; // Unknown because the check's draw was not read
    QString problem;          // Invalid only: BetProblem's reason

    bool won() const { return kind != None && kind != Invalid; }
    // "18 233,40 zł", "kwota nieznana", "kwota nieznana (nie wczytano losowania)", or the tier's own text.
    QString amountText() const;
    // The tooltip of a winning row: "Wygrana: 4 + 2 – 18 233,40 zł"; of an invalid bet:
    // "Zakład nieprawidłowy: liczba 36 dwa razy".
    QString toolTip() const;
};

// The prize of a bet of game `code` scored `score`. Tiers: Lotto, Lotto Plus and Mini Lotto by main
// hits (3 up to 6, or 5 for Mini Lotto); Ekstra Pensja, Ekstra Premia and Euro Jackpot by
// "hits + extra hits" among their tier labels; Multi Multi by hits of numbers chosen (up to 10),
// with Plus when exactly one chosen number is the Plus number, wherever the table has a prize.
// A line of more main numbers than one bet holds (7 for Lotto, say) is a system bet: its tier reads
// "system 8 liczb: 3 × 5, 15 × 4, 10 × 3" and its amount is the sum of all those prizes.
BetPrize PrizeOfBet(QStringView code, const BetScore& score, const PrizeAmounts& amounts);
// The prize of a checked bet: `problem` is BetProblem's reason for it, and a bet with one is Invalid,
// never priced.
BetPrize PrizeOfCheckedBet(QStringView code, const BetScore& score, const QString& problem,
                           const PrizeAmounts& amounts);

// Sums the prizes of a check; a bet without a prize adds nothing.
struct PrizeTotal
{
    int won = 0;
    int unknown = 0;
    int notPlain = 0;
    qint64 grosze = 0; // of the Known prizes
    void add(const BetPrize& prize);
};

// "Twoje wygrane: 3 zakłady, razem 6 654,95 zł; 1 bez znanej kwoty", plus a note for the prizes
// left out of the sum because they are not one złoty amount.
QString PrizeSummaryText(const PrizeTotal& total);
// The line on the bets left out of the total because they are not bets of the game: "Pominięto 3
// nieprawidłowe zakłady (pierwszy w wierszu 12: liczba 36 dwa razy)", "Pominięto 1 nieprawidłowy
// zakład (w wierszu 4: 50 spoza zakresu 1–49)"; empty when there are none.
QString LeftOutBetsText(qint64 count, int firstLine, QStringView firstProblem);
// The line of a check whose draw was not read.
QString DrawNotReadText();

// The tiers of an operator's prize reply of game `code` (every game but Multi Multi), labelled as
// its winnings memo labels them.
QList<PrizeTier> GamePrizeTiers(QStringView reply, QStringView code);
// The tiers of a statistics-site prize table, from its memo lines "label\twinners\tprize".
QList<PrizeTier> SitePrizeTiers(const QStringList& memoLines);
// Takes the Multi Multi tables read by the prize stage; a table with no cell at all is not taken.
void SetFetchedMultiTable(PrizeAmounts& amounts, const QString* cells, const QString* plusCells);

// "4 125 309,60 zł", "2 500 000", "24,00", "0,5" -> grosze. Spaces (also no-break ones) may group
// the digits; "zł" may follow. Anything else, a sum beyond 10^15 zł included, is not a plain amount.
std::optional<qint64> ParseGrosze(QStringView text) noexcept;
// 665495 -> "6 654,95 zł"
QString FormatGrosze(qint64 grosze);
