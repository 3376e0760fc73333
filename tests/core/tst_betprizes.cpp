/*
 * Tests the bet-prize logic: which prize tier a bet's hits reach in each game, what that tier
 * pays, how amounts are parsed into grosze and summed, and the Polish texts built from them. Each
 * test builds a PrizeAmounts value by hand or reads it from saved operator replies and site pages
 * through the same parsers the prize stage uses. It then passes that value with a BetScore to
 * PrizeOfBet or PrizeOfCheckedBet. The resulting BetPrize values are compared directly, or added
 * to a PrizeTotal whose counters and grosze sum feed the total and summary checks. Every test slot
 * is data-driven, and its _data twin supplies one row per case.
 */
#include "TestConfig.h"
#include "core/base/TextUtils.h"
#include "core/prizes/BetPrizes.h"
#include "core/prizes/PrizeReplies.h"
#include "core/prizes/SitePrizePages.h"

#include <QFile>
#include <QTest>

namespace {
// Reads a saved example as UTF-8 text. SW_EXAMPLES_DIR must expand to a string literal, since it
// is joined to the folder name by literal concatenation. A missing file aborts the whole run
// through qFatal instead of failing one row, so a bad path cannot pass as an empty reply.
QString Example(const QString& relative)
{
    QFile file(QStringLiteral(SW_EXAMPLES_DIR "/standin/") + relative);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing example %s", qPrintable(relative));
    return QString::fromUtf8(file.readAll());
}

// Maps a game or table code to its saved operator reply, e.g. "dl" gives
// operator/wygrane/index@type=dl.txt.
QString OperatorReply(const QString& type)
{
    return Example(QStringLiteral("operator/wygrane/index@type=") + type + QStringLiteral(".txt"));
}

// The amounts the prize stage of a check of `code` leaves, read from the stand-in's replies: the
// operator's reply, or under the statistics site ("site") the game's prize page.
PrizeAmounts StageAmounts(const QString& code, bool site)
{
    PrizeAmounts amounts;
    amounts.code = code;
    // The site rows below expect the page's tier names, such as "szóstka", where operator rows
    // expect the hit digits.
    amounts.siteLabels = site;
    // Multi Multi uses no tier list. Its prizes come from two cell tables, the plain one and the
    // "mm22plus" one, and both are read from operator replies even when site is set.
    if (code == u"ml") {
        // The same 121-cell grid that FillCells writes by hand, addressed as column * 11 + row.
        QString cells[121];
        QString plusCells[121];
        ReadMultiPrizeCells(OperatorReply(code), false, cells);
        ReadMultiPrizeCells(OperatorReply(QStringLiteral("mm22plus")), false, plusCells);
        SetFetchedMultiTable(amounts, cells, plusCells);
    } else if (site) {
        // The site page path from SitePrizePagePath gets the "site" prefix and index.html suffix,
        // and the page is split into lines before parsing.
        QStringList page = SplitLines(Example(QStringLiteral("site") + SitePrizePagePath(code).toString() +
                                              QStringLiteral("index.html")));
        SitePrizeText text;
        ReadSitePrizePage(page, code, text);
        // Only the memo lines read from the page become tiers here.
        amounts.tiers = SitePrizeTiers(text.memoLines);
    } else {
        // Other games parse the operator reply for this code into tier and amount pairs.
        amounts.tiers = GamePrizeTiers(OperatorReply(code), code);
    }
    return amounts;
}

// Aggregate-initialises a BetScore in the order hits, size, extras. The rows pass extras as the
// count after the "+" in a tier, or as Plus matches for Multi Multi.
BetScore Score(int hits, int size, int extras)
{
    return {hits, size, extras};
}

// A Multi Multi table of one prize line per hit count, every cell holding `amount`.
void FillCells(QString* cells, const QString& amount)
{
    // Only cells with row >= column are set, 10 + 9 + ... + 1 = 55 of the 121. For example, column
    // 4, row 7 lands at index 51, while its mirror, column 7, row 4 (index 81), stays empty.
    for (int column = 1; column <= 10; ++column)
        for (int row = column; row <= 10; ++row)
            cells[column * 11 + row] = amount;
}
} // namespace

// Each private slot is a test function, and each _data slot fills the table that QFETCH reads in
// its twin.
class TestBetPrizes : public QObject
{
    Q_OBJECT
private slots:
    // Every game against the stand-in's replies: which tier the hits reach and what it pays.
    // clang-format off
    void prizeOfBet_data()
    {
        // Columns are the game code, whether amounts come from the site page, hits, numbers on the
        // line and extras, then the expected tier text and amount text. Both expected texts are
        // empty when nothing is won.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("site");
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("extras");
        QTest::addColumn<QString>("tier");
        QTest::addColumn<QString>("amount");

        QTest::newRow("Lotto 6") << "dl" << false << 6 << 6 << 0 << "6" << "4 125 309,60 zł";
        QTest::newRow("Lotto 3") << "dl" << false << 3 << 6 << 0 << "3" << "24,00 zł";
        // System bets: every six of the line's numbers is a bet.
        QTest::newRow("Lotto system 8, 3 hits") << "dl" << false << 3 << 8 << 0 << "system 8 liczb: 10 × 3" << "240,00 zł";
        // System 8 of Lotto makes C(8,6) = 28 six-number bets. With 5 hits and 3 misses, 3 bets
        // hold all five hits plus one miss, C(5,4) × C(3,2) = 15 hold four, and C(5,3) = 10 hold
        // three. The 3-hit row above works the same way: C(5,3) = 10 bets hold all three hits, and
        // 10 × 24,00 = 240,00 zł.
        QTest::newRow("Lotto system 8, 5 hits") << "dl" << false << 5 << 8 << 0 << "system 8 liczb: 3 × 5, 15 × 4, 10 × 3"
            << "22 400,55 zł";
        // With 2 hits, no six-number subset reaches three, so the system line wins nothing.
        QTest::newRow("Lotto system 8, 2 hits") << "dl" << false << 2 << 8 << 0 << "" << "";
        // One unknown tier amount makes the whole system amount unknown. 1 × 6 sits at 0,00 in the
        // reply, so the 6 × 5 part is not shown as a partial sum.
        QTest::newRow("Lotto Plus system at 0,00") << "lp" << false << 6 << 7 << 0 << "system 7 liczb: 1 × 6, 6 × 5"
            << "kwota nieznana";
        // Size 8 here is six main numbers plus two extra. The six make C(6,5) = 6 bets: three hold
        // all 3 hits with two of the 3 misses, and three hold 2 hits with all the misses. Each bet
        // keeps the 1 extra hit.
        QTest::newRow("Euro system 6 + 2") << "ej" << false << 3 << 8 << 1 << "system 6 liczb: 3 × 3 + 1, 3 × 2 + 1"
            << "298,80 zł";
        // Six main numbers make C(6,5) = 6 bets. With 2 hits and 4 misses, C(4,3) = 4 of them keep
        // both hits.
        QTest::newRow("Pensja system 6 + 1") << "ep" << false << 2 << 7 << 1 << "system 6 liczb: 4 × 2 + 1" << "40,00 zł";
        QTest::newRow("Lotto 2") << "dl" << false << 2 << 6 << 0 << "" << "";
        // Site rows name tiers by the page's words, while the amount matches the operator row for
        // the same hits.
        QTest::newRow("Lotto site szóstka") << "dl" << true << 6 << 6 << 0 << "szóstka" << "4 125 309,60 zł";
        QTest::newRow("Lotto site trójka") << "dl" << true << 3 << 6 << 0 << "trójka" << "24,00 zł";
        QTest::newRow("Lotto Plus 4") << "lp" << false << 4 << 6 << 0 << "4" << "102,30 zł";
        // Nobody won the top tier in the reply (0,00): the bet's real amount is not known.
        QTest::newRow("Lotto Plus 6 at 0,00") << "lp" << false << 6 << 6 << 0 << "6" << "kwota nieznana";
        QTest::newRow("Mini Lotto 5") << "el" << false << 5 << 5 << 0 << "5" << "218 407,30 zł";
        QTest::newRow("Mini Lotto site czwórka") << "el" << true << 4 << 5 << 0 << "czwórka" << "185,40 zł";
        // Mini Lotto system 7 makes C(7,5) = 21 bets. With 6 hits and 1 miss, the C(6,5) = 6 bets
        // without the miss hold five hits, and the C(6,4) = 15 with it hold four, 6 + 15 = 21.
        QTest::newRow("Mini Lotto system 7") << "el" << false << 6 << 7 << 0 << "system 7 liczb: 6 × 5, 15 × 4"
            << "1 313 224,80 zł";
        QTest::newRow("Pensja 5 + 1") << "ep" << false << 5 << 6 << 1 << "5 + 1" << "1 200 000,00 zł";
        QTest::newRow("Pensja 2 + 0") << "ep" << false << 2 << 6 << 0 << "2 + 0" << "4,00 zł";
        QTest::newRow("Pensja site 3 + 1") << "ep" << true << 3 << 6 << 1 << "3 + 1" << "100,00 zł";
        // 1 + 1 reaches no Pensja tier, so both expected texts are empty.
        QTest::newRow("Pensja 1 + 1") << "ep" << false << 1 << 6 << 1 << "" << "";
        QTest::newRow("Premia 4 + 0") << "epep" << false << 4 << 6 << 0 << "4 + 0" << "300,00 zł";
        // The Premia table stands second on the shared page.
        QTest::newRow("Premia site 5 + 1") << "epep" << true << 5 << 6 << 1 << "5 + 1" << "100 000,00 zł";
        QTest::newRow("Euro 4 + 2") << "ej" << false << 4 << 7 << 2 << "4 + 2" << "18 233,40 zł";
        QTest::newRow("Euro 3 + 2 before 4 + 0") << "ej" << false << 3 << 7 << 2 << "3 + 2" << "391,20 zł";
        QTest::newRow("Euro 1 + 2") << "ej" << false << 1 << 7 << 2 << "1 + 2" << "38,20 zł";
        QTest::newRow("Euro 2 + 0") << "ej" << false << 2 << 7 << 0 << "" << "";
        QTest::newRow("Euro site 5 + 1 (&nbsp;)") << "ej" << true << 5 << 7 << 1 << "5 + 1" << "2 917 406,80 zł";
        QTest::newRow("Euro 5 + 2 at 0,00") << "ej" << false << 5 << 7 << 2 << "5 + 2" << "kwota nieznana";
        // Multi Multi tiers read as two-digit hits/size, with " +" added when the Plus number is
        // among the hits.
        QTest::newRow("Multi 4/4") << "ml" << false << 4 << 4 << 0 << "04/04" << "84,00 zł";
        QTest::newRow("Multi 4/4 Plus") << "ml" << false << 4 << 4 << 1 << "04/04 +" << "384,00 zł";
        QTest::newRow("Multi 10/10 Plus") << "ml" << false << 10 << 10 << 1 << "10/10 +" << "2 500 000,00 zł";
        QTest::newRow("Multi 7/10") << "ml" << false << 7 << 10 << 0 << "07/10" << "140,00 zł";
        // 3 of 10 wins nothing plain yet pays with Plus, so the Plus table can hold a prize where
        // the plain one has none.
        QTest::newRow("Multi 3/10 wins nothing") << "ml" << false << 3 << 10 << 0 << "" << "";
        QTest::newRow("Multi 3/10 Plus") << "ml" << false << 3 << 10 << 1 << "03/10 +" << "4,00 zł";
        QTest::newRow("Multi 1/1") << "ml" << false << 1 << 1 << 0 << "01/01" << "4,00 zł";
        // 0 hits gives no tier.
        QTest::newRow("Multi 0/5") << "ml" << false << 0 << 5 << 0 << "" << "";
        // A 12-number line gets no tier at all, even with 8 hits.
        QTest::newRow("Multi of 12 numbers") << "ml" << false << 8 << 12 << 0 << "" << "";
        // Two chosen numbers equal to the Plus number: no "+" in the result text, no Plus prize.
        QTest::newRow("Multi Plus twice") << "ml" << false << 2 << 2 << 2 << "02/02" << "16,00 zł";
    }
    // clang-format on
    void prizeOfBet()
    {
        QFETCH(QString, code);
        QFETCH(bool, site);
        QFETCH(int, hits);
        QFETCH(int, size);
        QFETCH(int, extras);
        QFETCH(QString, tier);
        QFETCH(QString, amount);
        // StageAmounts reloads and reparses the example files for every row.
        const BetPrize prize = PrizeOfBet(code, Score(hits, size, extras), StageAmounts(code, site));
        // won() must agree with a non-empty tier, so a tier without an amount (the 0,00 rows)
        // still counts as won.
        QCOMPARE(prize.won(), !tier.isEmpty());
        QCOMPARE(prize.tier, tier);
        QCOMPARE(prize.amountText(), amount);
        // All these rows use fetched amounts, so none may fall back to the built-in Multi Multi
        // table.
        QVERIFY(!prize.builtIn);
    }

    // Where the stage gave no amount for the tier, the prize is never a guess and never 0.
    // clang-format off
    void unknownAndOtherAmounts_data()
    {
        QTest::addColumn<QString>("amountCode"); // game of the amounts; "" = the stage got none
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");

        const QString lotto = QStringLiteral("dl");
        // With no game code and no tiers, the prize still names tier 3 (checked below) but has no
        // amount.
        QTest::newRow("stage failed") << "" << "" << int(BetPrize::Unknown) << "kwota nieznana";
        // Amounts belonging to Lotto Plus must not price a Lotto bet, even though this reply has
        // four amount lines.
        QTest::newRow("amounts of another game") << "lp" << "L\n1,00\n2,00\n3,00\n4,00\n"
                                                 << int(BetPrize::Unknown) << "kwota nieznana";
        // A reply with a single amount line leaves tier 3 without an amount.
        QTest::newRow("tier missing from reply") << lotto << "Lotto\n1 000 000,00\n"
                                                 << int(BetPrize::Unknown) << "kwota nieznana";
        // These rows put tier 3's amount on the fifth line. Here that line lacks its final newline
        // and is treated as unknown, not as 24,00.
        QTest::newRow("last line cut off")
            << lotto << "Lotto\n1,00\n2,00\n3,00\n24,00" << int(BetPrize::Unknown) << "kwota nieznana";
        QTest::newRow("not an amount") << lotto << "Lotto\n1,00\n2,00\n3,00\nbrak danych\n"
                                       << int(BetPrize::Unknown) << "kwota nieznana";
        QTest::newRow("dash") << lotto << "Lotto\n1,00\n2,00\n3,00\n-\n" << int(BetPrize::Unknown) << "kwota nieznana";
        QTest::newRow("empty") << lotto << "Lotto\n1,00\n2,00\n3,00\n\n" << int(BetPrize::Unknown) << "kwota nieznana";
        // Surrounding spaces are trimmed from the shown text, but a payout with words stays
        // NotPlain and is shown as written.
        QTest::newRow("paid monthly") << lotto << "Lotto\n1,00\n2,00\n3,00\n 5 000 zł/mies. przez 20 lat \n"
                                      << int(BetPrize::NotPlain) << "5 000 zł/mies. przez 20 lat";
        // Three decimals are not whole grosze, so the text is kept as written instead of being
        // rounded.
        QTest::newRow("three decimals") << lotto << "Lotto\n1,00\n2,00\n3,00\n24,005\n" << int(BetPrize::NotPlain) << "24,005";
        // A bare "24" is read as whole złoty, 2400 grosze, and shown formatted as "24,00 zł".
        QTest::newRow("plain") << lotto << "Lotto\n1,00\n2,00\n3,00\n24\n" << int(BetPrize::Known) << "24,00 zł";
    }
    // clang-format on
    void unknownAndOtherAmounts()
    {
        QFETCH(QString, amountCode);
        QFETCH(QString, reply);
        QFETCH(int, kind);
        QFETCH(QString, shown);
        // Only the code is set here. Tiers are filled only when a reply is parsed, so the "stage
        // failed" row keeps none.
        PrizeAmounts amounts;
        amounts.code = amountCode;
        if (!amountCode.isEmpty())
            amounts.tiers = GamePrizeTiers(reply, amountCode);
        // The bet is always a plain Lotto six with 3 hits, so only the amounts vary between rows.
        const BetPrize prize = PrizeOfBet(u"dl", Score(3, 6, 0), amounts);
        QCOMPARE(int(prize.kind), kind);
        QCOMPARE(prize.tier, QStringLiteral("3"));
        QCOMPARE(prize.amountText(), shown);
        // Only Known prizes carry grosze. Unknown and NotPlain hold 0, so they add nothing to a
        // sum.
        QCOMPARE(prize.grosze, kind == BetPrize::Known ? 2400 : 0);

        PrizeTotal total;
        total.add(prize);
        // Every kind here is a won bet, so the total counts it once, and its grosze equal the
        // prize's own (0 unless Known).
        QCOMPARE(total.won, 1);
        QCOMPARE(total.grosze, prize.grosze);
    }

    // A bet that cannot be one is never priced; a check whose draw was not read names the tier the
    // hits reach, but no amount, the built-in Multi Multi table's included.
    // clang-format off
    void unpaidPrizes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<bool>("drawNotRead");
        QTest::addColumn<bool>("fetched"); // the stage read the amounts (Multi Multi: its tables)
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<int>("counted"); // bets the total counts as won

        const QString twice = QStringLiteral("liczba 36 dwa razy");
        // A valid bet with fetched amounts gets the tool tip "Wygrana: tier – amount", and the
        // total counts one win.
        QTest::newRow("valid, draw read") << "dl" << 6 << 6 << "" << false << true << "Wygrana: 6 – 4 125 309,60 zł" << 1;
        // Six hits would win, but a problem text makes the bet Invalid: the tool tip shows the
        // problem and nothing is counted.
        QTest::newRow("invalid six") << "dl" << 6 << 6 << twice << false << true << "Zakład nieprawidłowy: liczba 36 dwa razy" << 0;
        QTest::newRow("invalid, no tier") << "dl" << 1 << 5 << "5 liczb, a zakład Lotto ma 6" << false << true
                                          << "Zakład nieprawidłowy: 5 liczb, a zakład Lotto ma 6" << 0;
        // The problem text takes precedence over drawNotRead as well.
        QTest::newRow("invalid, draw not read") << "ep" << 4 << 5 << "brak liczby dodatkowej (1–4)" << true << true
                                                << "Zakład nieprawidłowy: brak liczby dodatkowej (1–4)" << 0;
        // Without the draw, the tier is still named, but the amount reads "kwota nieznana (nie
        // wczytano losowania)" even though amounts were fetched.
        QTest::newRow("draw not read") << "dl" << 6 << 6 << "" << true << true << "Wygrana: 6 – kwota nieznana (nie wczytano losowania)" << 1;
        QTest::newRow("draw not read, system") << "dl" << 5 << 8 << "" << true << true
            << "Wygrana: system 8 liczb: 3 × 5, 15 × 4, 10 × 3 – kwota nieznana (nie wczytano losowania)" << 1;
        // With no fetched tables and the draw not read, the built-in Multi Multi table still
        // yields the tier but not its amount, and the tool tip carries no built-in suffix.
        QTest::newRow("draw not read, built-in table") << "ml" << 7 << 10 << "" << true << false
                                                       << "Wygrana: 07/10 – kwota nieznana (nie wczytano losowania)" << 1;
        // When no tier is reached, the tool tip is empty and nothing is counted, whether or not
        // the draw was read.
        QTest::newRow("draw not read, no tier") << "dl" << 2 << 6 << "" << true << true << "" << 0;
    }
    // clang-format on
    void unpaidPrizes()
    {
        QFETCH(QString, code);
        QFETCH(int, hits);
        QFETCH(int, size);
        QFETCH(QString, problem);
        QFETCH(bool, drawNotRead);
        QFETCH(bool, fetched);
        QFETCH(QString, toolTip);
        QFETCH(int, counted);
        // Unfetched amounts start empty. The code is set afterwards in both cases, so
        // PrizeOfCheckedBet sees the game either way.
        PrizeAmounts amounts = fetched ? StageAmounts(code, false) : PrizeAmounts{};
        amounts.code = code;
        // Set after loading, so it overrides whatever StageAmounts left in the flag.
        amounts.drawNotRead = drawNotRead;
        const BetPrize prize = PrizeOfCheckedBet(code, Score(hits, size, 0), problem, amounts);
        QCOMPARE(prize.toolTip(), toolTip);
        // The Invalid kind is set exactly when a problem text is given.
        QCOMPARE(prize.kind == BetPrize::Invalid, !problem.isEmpty());
        PrizeTotal total;
        total.add(prize);
        QCOMPARE(total.won, counted);
        // Grosze are summed only for counted wins whose draw was read. Draw-not-read wins count as
        // won and as unknown instead.
        QCOMPARE(total.grosze, drawNotRead || counted == 0 ? 0 : prize.grosze);
        if (drawNotRead)
            QCOMPARE(total.unknown, counted);
    }

    void leftOutBets_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        // A zero count yields an empty string, not a sentence about zero bets.
        QTest::newRow("none") << 0 << "";
        QTest::newRow("one") << 1 << "Pominięto 1 nieprawidłowy zakład (w wierszu 12: liczba 36 dwa razy)";
        QTest::newRow("three")
            << 3 << "Pominięto 3 nieprawidłowe zakłady (pierwszy w wierszu 12: liczba 36 dwa razy)";
        QTest::newRow("five")
            << 5 << "Pominięto 5 nieprawidłowych zakładów (pierwszy w wierszu 12: liczba 36 dwa razy)";
    }
    void leftOutBets()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        // The arguments are how many bets were skipped, the row of the first one, and its problem.
        // The word form follows the plural rules tested in pluralForms.
        QCOMPARE(LeftOutBetsText(count, 12, u"liczba 36 dwa razy"), text);
    }

    // Multi Multi: the fetched table when the stage got one, else the built-in table (per base stake).
    // clang-format off
    void multiTables_data()
    {
        QTest::addColumn<QString>("table"); // "none", "fetched", "fetched with gaps", "empty fetched"
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("extras");
        QTest::addColumn<QString>("tier");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("builtIn");

        // With no fetched table, the built-in one gives the amount per base stake and sets
        // builtIn.
        QTest::newRow("built-in 7/10") << "none" << 7 << 10 << 0 << "07/10" << "140,00 zł" << true;
        QTest::newRow("built-in 7/10 Plus") << "none" << 7 << 10 << 1 << "07/10 +" << "380,00 zł" << true;
        QTest::newRow("built-in 9/9") << "none" << 9 << 9 << 0 << "09/09" << "70 000,00 zł" << true;
        // A bet that wins nothing is not marked built-in, even when only the built-in table
        // exists.
        QTest::newRow("built-in 2/5 wins nothing") << "none" << 2 << 5 << 0 << "" << "" << false;
        QTest::newRow("built-in 2/5 Plus") << "none" << 2 << 5 << 1 << "02/05 +" << "10,00 zł" << true;
        // Every fetched cell holds 1,50 (Plus 2,50), so these amounts show which table answered.
        QTest::newRow("fetched 7/10") << "fetched" << 7 << 10 << 0 << "07/10" << "1,50 zł" << false;
        QTest::newRow("fetched 7/10 Plus") << "fetched" << 7 << 10 << 1 << "07/10 +" << "2,50 zł" << false;
        // A fetched cell decides even where the built-in table has no prize.
        QTest::newRow("fetched 2/5") << "fetched" << 2 << 5 << 0 << "02/05" << "1,50 zł" << false;
        // An empty fetched cell does not fall back to the built-in amount: the tier is named, its
        // amount is unknown, and builtIn stays false. Whether a tier exists there still matches
        // the built-in table, so 2/5 gets none.
        QTest::newRow("gap where a prize is") << "fetched with gaps" << 7 << 10 << 0 << "07/10" << "kwota nieznana" << false;
        QTest::newRow("gap where no prize is") << "fetched with gaps" << 2 << 5 << 0 << "" << "" << false;
        QTest::newRow("fetched dash") << "fetched with gaps" << 5 << 5 << 0 << "" << "" << false;
        // A fetched table whose cells are all empty counts as no table, so the built-in one prices
        // the bet.
        QTest::newRow("empty fetched table") << "empty fetched" << 4 << 4 << 1 << "04/04 +" << "384,00 zł" << true;
    }
    // clang-format on
    void multiTables()
    {
        QFETCH(QString, table);
        QFETCH(int, hits);
        QFETCH(int, size);
        QFETCH(int, extras);
        QFETCH(QString, tier);
        QFETCH(QString, amount);
        QFETCH(bool, builtIn);

        // Only the code is set. Tiers stay empty because Multi Multi is priced from its cell
        // tables.
        PrizeAmounts amounts;
        amounts.code = QStringLiteral("ml");
        QString cells[121];
        QString plusCells[121];
        if (table == u"fetched") {
            FillCells(cells, QStringLiteral("1,50"));
            FillCells(plusCells, QStringLiteral("2,50"));
        } else if (table == u"fetched with gaps") {
            // Only these two cells are set in the gappy table, and every other cell stays an empty
            // QString.
            cells[1 * 11 + 1] = QStringLiteral("250 000");
            cells[6 * 11 + 6] = QStringLiteral("-");
        }
        // "none" leaves the amounts without any table, so PrizeOfBet has only the built-in one to
        // use.
        if (table != u"none")
            SetFetchedMultiTable(amounts, cells, plusCells);
        const BetPrize prize = PrizeOfBet(u"ml", Score(hits, size, extras), amounts);
        QCOMPARE(prize.tier, tier);
        QCOMPARE(prize.amountText(), amount);
        QCOMPARE(prize.builtIn, builtIn);
        // The tool tip marks built-in prices with a fixed suffix, exactly when builtIn is set.
        QCOMPARE(prize.toolTip().endsWith(QStringLiteral(" (tabela wbudowana)")), builtIn);
    }

    // clang-format off
    void parseGrosze_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("grosze"); // -1: not a plain amount

        // The result is złoty × 100 plus the decimals, e.g. 4 125 309,60 gives 412 530 960 grosze.
        QTest::newRow("operator") << "4 125 309,60" << qint64(412530960);
        QTest::newRow("with zł") << "4 125 309,60 zł" << qint64(412530960);
        // U+00A0 no-break spaces are accepted as group separators like plain spaces, and the
        // trailing zł is dropped.
        QTest::newRow("no-break spaces") << QStringLiteral("2\u00a0917\u00a0406,80\u00a0zł") << qint64(291740680);
        QTest::newRow("whole złoty") << "2 500 000" << qint64(250000000);
        QTest::newRow("no separator") << "2000" << qint64(200000);
        // One decimal counts as tenths, so 0,5 gives 50 grosze.
        QTest::newRow("one decimal") << "0,5" << qint64(50);
        // A dot is accepted as the decimal separator as well as a comma.
        QTest::newRow("dot") << "17.20" << qint64(1720);
        QTest::newRow("zero") << "0,00" << qint64(0);
        // The accepted range tops out at 999 999 999 999 999,99 zł, well inside qint64. The
        // sixteen-digit złoty part in the next row is rejected.
        QTest::newRow("largest") << "999 999 999 999 999,99" << qint64(99999999999999999);
        QTest::newRow("too large") << "1 000 000 000 000 000" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("dash") << "-" << qint64(-1);
        // A leading minus is rejected, so "-" and "-5,00" both mean no plain amount.
        QTest::newRow("negative") << "-5,00" << qint64(-1);
        QTest::newRow("comma only") << "5," << qint64(-1);
        QTest::newRow("three decimals") << "5,005" << qint64(-1);
        QTest::newRow("words after") << "5 000 zł/mies." << qint64(-1);
        // Groups must be separated by single spaces.
        QTest::newRow("double space") << "1  000" << qint64(-1);
        // Only ASCII digits count, and Arabic-Indic digits are rejected.
        QTest::newRow("other digits") << QStringLiteral("\u0661\u0662") << qint64(-1);
    }
    // clang-format on
    void parseGrosze()
    {
        QFETCH(QString, text);
        QFETCH(qint64, grosze);
        const std::optional<qint64> parsed = ParseGrosze(text);
        // nullopt is mapped to -1, so one column covers both outcomes.
        QCOMPARE(parsed.value_or(-1), grosze);
    }

    // Sums a floating-point total would get wrong: ten prizes of 0,10 make 0,999... in binary, cut
    // to 0,99 zł; and beyond 2^53 grosze a double cannot hold every grosz.
    // clang-format off
    void totalsAreExact_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("total");

        // Ten 10-grosz prizes sum as integers to exactly 100 grosze, shown as 1,00 zł.
        QTest::newRow("ten times 0,10") << QStringList(10, QStringLiteral("0,10")) << "1,00 zł";
        QTest::newRow("0,10 + 0,20") << QStringList{"0,10", "0,20"} << "0,30 zł";
        // 9 007 199 254 740 992 grosze is exactly 2^53. Adding three single grosze must reach
        // ...995, which a double would not hold exactly.
        QTest::newRow("past 2^53 grosze")
            << QStringList{"90 071 992 547 409,92", "0,01", "0,01", "0,01"} << "90 071 992 547 409,95 zł";
        // Dash amounts are unknown: they add 0 grosze, yet each bet still counts as won. 6 472,35
        // + 182,90 gives 6 655,25.
        QTest::newRow("issue example") << QStringList{"6 472,35", "182,90", "-", "-"} << "6 655,25 zł";
    }
    // clang-format on
    void totalsAreExact()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QString, total);
        PrizeTotal sum;
        for (const QString& amount : amounts) {
            PrizeAmounts stage;
            stage.code = QStringLiteral("dl");
            // Each amount becomes a one-tier Lotto stage for tier "3", so every bet hits that
            // tier.
            stage.tiers = {{QStringLiteral("3"), amount}};
            sum.add(PrizeOfBet(u"dl", Score(3, 6, 0), stage));
        }
        // FormatGrosze turns the integer sum back into the "1 234,56 zł" form.
        QCOMPARE(FormatGrosze(sum.grosze), total);
        // Every bet counts as won, whatever kind its amount has.
        QCOMPARE(sum.won, int(amounts.size()));
    }

    // clang-format off
    void pluralForms_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("form");

        // These rows follow the Polish plural rule. 1 takes the singular; numbers ending in 2–4,
        // except those ending in 12–14, take "zakłady"; the rest, including 0, 11 to 14, 21 and
        // 101, take "zakładów". addRow names each row by its number.
        for (const auto& [n, form] : std::initializer_list<std::pair<qint64, const char*>>{{0, "zakładów"},
                                                                                           {1, "zakład"},
                                                                                           {2, "zakłady"},
                                                                                           {4, "zakłady"},
                                                                                           {5, "zakładów"},
                                                                                           {11, "zakładów"},
                                                                                           {12, "zakładów"},
                                                                                           {14, "zakładów"},
                                                                                           {21, "zakładów"},
                                                                                           {22, "zakłady"},
                                                                                           {25, "zakładów"},
                                                                                           {101, "zakładów"},
                                                                                           {104, "zakłady"},
                                                                                           {112, "zakładów"},
                                                                                           {1002, "zakłady"}})
            QTest::addRow("%lld", static_cast<long long>(n)) << n << QString::fromUtf8(form);
    }
    // clang-format on
    void pluralForms()
    {
        QFETCH(qint64, n);
        QFETCH(QString, form);
        // The three forms are passed as singular, the 2–4 form and the form for the rest.
        QCOMPARE(PluralForm(n, u"zakład", u"zakłady", u"zakładów").toString(), form);
    }

    // clang-format off
    void summaryText_data()
    {
        QTest::addColumn<int>("known");
        QTest::addColumn<int>("unknown");
        QTest::addColumn<int>("notPlain");
        QTest::addColumn<QString>("text");

        QTest::newRow("no wins") << 0 << 0 << 0 << "Twoje wygrane: 0 zakładów";
        QTest::newRow("one") << 1 << 0 << 0 << "Twoje wygrane: 1 zakład, razem 24,00 zł";
        QTest::newRow("issue example") << 2 << 1 << 0 << "Twoje wygrane: 3 zakłady, razem 48,00 zł; 1 bez znanej kwoty";
        QTest::newRow("none known") << 0 << 2 << 0 << "Twoje wygrane: 2 zakłady; 2 bez znanej kwoty";
        // No plain złoty amount at all: no sum, not even 0,00 zł.
        QTest::newRow("only monthly") << 0 << 0 << 2 << "Twoje wygrane: 2 zakłady; 2 poza sumą (wypłata inna niż kwota w zł)";
        QTest::newRow("unknown and monthly") << 0 << 1 << 1 << "Twoje wygrane: 2 zakłady; 1 bez znanej kwoty; 1 poza sumą "
                                                "(wypłata inna niż kwota w zł)";
        QTest::newRow("monthly left out") << 4 << 0 << 1 << "Twoje wygrane: 5 zakładów, razem 96,00 zł; 1 poza sumą "
                                             "(wypłata inna niż kwota w zł)";
    }
    // clang-format on
    void summaryText()
    {
        QFETCH(int, known);
        QFETCH(int, unknown);
        QFETCH(int, notPlain);
        QFETCH(QString, text);
        PrizeAmounts stage;
        stage.code = QStringLiteral("ej");
        // Tier "3 + 0" pays a plain 24,00 and "3 + 1" a monthly payout, and no other tier has an
        // amount. The three loops below therefore make known, unknown and NotPlain prizes.
        stage.tiers = {{QStringLiteral("3 + 0"), QStringLiteral("24,00")},
                       {QStringLiteral("3 + 1"), QStringLiteral("1 000 zł/mies.")}};
        PrizeTotal total;
        // Score(3, 7, 0) reaches "3 + 0", and each adds 24,00 zł, so two give 48,00 zł.
        for (int i = 0; i < known; ++i)
            total.add(PrizeOfBet(u"ej", Score(3, 7, 0), stage));
        // Score(4, 7, 0) reaches tier "4 + 0", which the stage lacks, so it counts as won without
        // a known amount.
        for (int i = 0; i < unknown; ++i)
            total.add(PrizeOfBet(u"ej", Score(4, 7, 0), stage));
        // Score(3, 7, 1) reaches "3 + 1", whose monthly text is NotPlain and left out of the sum.
        for (int i = 0; i < notPlain; ++i)
            total.add(PrizeOfBet(u"ej", Score(3, 7, 1), stage));
        total.add(PrizeOfBet(u"ej", Score(2, 7, 0), stage)); // no tier: not counted
        QCOMPARE(PrizeSummaryText(total), text);
    }
};

// QTEST_APPLESS_MAIN builds main() without creating a QApplication, so the tested code runs with
// no Qt application object.
QTEST_APPLESS_MAIN(TestBetPrizes)
#include "tst_betprizes.moc"
