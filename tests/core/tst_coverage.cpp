/*
 * Tests the reading of bet date ranges, the prize-claim deadline and its setting, and the coverage
 * check that scores a bets file against archived draws. ReadBetsFile turns bytes into a BetsFile.
 * CheckCoverage then takes that file, a game code, draws newest first, an optional period, a
 * prize-amount lookup and the claim days, and returns per-win rows, per-draw totals, counts and
 * bad-date reports. The fixture helpers build a small archive with its amounts, and WinRows
 * flattens wins into strings so whole results compare at once. The last test checks, for every
 * game, that the coverage check agrees with the single-bet check path.
 */
#include "core/base/Errors.h"
#include "core/base/GameRules.h"
#include "core/base/Settings.h"
#include "core/bets/BadLineMessages.h"
#include "core/bets/BetDates.h"
#include "core/bets/DrawCoverage.h"
#include "core/prizes/ClaimDeadline.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

namespace {
// Builds an archived draw from its parts; extras default to empty for games that draw none.
ArchivedDraw Draw(qint64 id, QStringView code, QDate date, QList<int> numbers, QList<int> extras = {})
{
    ArchivedDraw draw;
    draw.id = id;
    draw.code = code.toString();
    draw.date = date;
    draw.numbers = std::move(numbers);
    draw.extras = std::move(extras);
    return draw;
}

// Amounts are tagged with code "dl" and tiers named by hit count, 6 down to 3; the texts are the
// bare numbers, and amountText adds " zł" in the rows.
PrizeAmounts LottoAmounts(const QString& six, const QString& five, const QString& four, const QString& three)
{
    PrizeAmounts amounts;
    amounts.code = QStringLiteral("dl");
    amounts.tiers = {{QStringLiteral("6"), six},
                     {QStringLiteral("5"), five},
                     {QStringLiteral("4"), four},
                     {QStringLiteral("3"), three}};
    return amounts;
}

// A month of a small archive: three Lotto draws, newest first as the archive gives them; the 12th
// has no amounts archived.
QList<ArchivedDraw> FixtureDraws()
{
    return {Draw(3, u"dl", QDate(2026, 12, 19), {3, 9, 17, 40, 41, 42}),
            Draw(1, u"dl", QDate(2026, 12, 15), {3, 9, 17, 24, 36, 45}),
            Draw(2, u"dl", QDate(2026, 12, 12), {1, 2, 3, 4, 5, 6})};
}

// Prize lookup keyed on draw id, not position: the 15th is id 1 and the 19th is id 3. The 12th (id
// 2) gets nullopt, so its wins show "kwota nieznana".
std::optional<PrizeAmounts> FixturePrizes(const ArchivedDraw& draw)
{
    if (draw.id == 1)
        return LottoAmounts(QStringLiteral("2 000 000,00"), QStringLiteral("5 000,00"),
                            QStringLiteral("180,00"), QStringLiteral("24,00"));
    if (draw.id == 3)
        return LottoAmounts(QStringLiteral("3 000 000,00"), QStringLiteral("6 000,00"),
                            QStringLiteral("210,00"), QStringLiteral("26,00"));
    return std::nullopt;
}

const char kFixtureBets[] = "3,9,17,24,1,2 od 15.12.2026 do 19.12.2026 ;dom\n"
                            "1,2,3,4,44,43 12.12.2026\n"
                            "3,9,17,24,36,36 od 12.12.2026\n"
                            "# komentarz\n"
                            "3,9,17,30,31,32\n"
                            "3,9,17,24,36,45 31.02.2026\n"
                            "3,9,17,24,36,45 od 20.12.2026 do 15.12.2026 ;kupon\n";

// Each row is "line date tier amount claim note". win.line is zero-based, so +1 gives the file
// line; an empty note leaves a trailing space.
QStringList WinRows(const CoverageResult& result)
{
    QStringList rows;
    for (const CoveredWin& win : result.wins)
        rows.append(QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(win.line + 1)
                        .arg(win.drawDate.toString(Qt::ISODate), win.prize.tier, win.prize.amountText(),
                             win.claimUntil.toString(Qt::ISODate), win.note));
    return rows;
}
} // namespace

// QtTest runs each private slot as a test, and a slot named X_data supplies the data rows for X.
class TestCoverage : public QObject
{
    Q_OBJECT

private slots:
    void betDates_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("until");
        QTest::addColumn<QString>("reason");
        // A null date marks an absent bound; a null "from" means the line is undated.
        const QDate none;
        const QDate d15(2026, 12, 15), d24(2026, 12, 24);
        // clang-format off
        QTest::newRow("no dates") << "3,9,17,24,36,45" << none << none << "";
        QTest::newRow("words, no date") << "3,9,17,24,36,45 kupon z kiosku ;dom" << none << none << "";
        QTest::newRow("od do") << "3,9,17,24,36,45 od 15.12.2026 do 24.12.2026 ;dom" << d15 << d24 << "";
        QTest::newRow("iso, capital Od") << "3,9,17,24,36,45 Od 2026-12-15 DO 2026-12-24" << d15 << d24 << "";
        QTest::newRow("do before od") << "3,9,17,24,36,45 do 24.12.2026 od 15.12.2026" << d15 << d24 << "";
        QTest::newRow("od only") << "3,9,17,24,36,45 od 15.12.2026" << d15 << none << "";
        QTest::newRow("lone date") << "3,9,17,24,36,45 15.12.2026" << d15 << d15 << "";
        QTest::newRow("one-digit day") << "3,9,17,24,36,45 od 5.1.2027" << QDate(2027, 1, 5) << none << "";
        QTest::newRow("same day") << "3,9,17,24,36,45 od 15.12.2026 do 15.12.2026" << d15 << d15 << "";
        QTest::newRow("text around") << "3,9,17,24,36,45 kupon od 15.12.2026 do 24.12.2026 z kiosku" << d15 << d24 << "";
        // Text after ';' is the note, so a date there is never read.
        QTest::newRow("date in the note") << "3,9,17,24,36,45 ;od 15.12.2026" << none << none << "";
        QTest::newRow("29 Feb leap") << "3,9,17,24,36,45 2028-02-29" << QDate(2028, 2, 29) << QDate(2028, 2, 29) << "";
        // A two-digit year and a day.month pair are not dates but plain words: the line stays
        // undated with no error.
        QTest::newRow("not a date") << "3,9,17,24,36,45 15.12.26 1.2" << none << none << "";
        QTest::newRow("31 Feb") << "3,9,17,24,36,45 31.02.2026" << none << none << "data 31.02.2026 nie istnieje";
        QTest::newRow("29 Feb not leap") << "3,9,17,24,36,45 od 2027-02-29" << none << none << "data 2027-02-29 nie istnieje";
        QTest::newRow("month 13") << "3,9,17,24,36,45 od 1.12.2026 do 1.13.2026" << none << none << "data 1.13.2026 nie istnieje";
        QTest::newRow("od after do") << "3,9,17,24,36,45 od 24.12.2026 do 15.12.2026 ;x" << none << none << "data „od” 24.12.2026 jest po dacie „do” 15.12.2026";
        QTest::newRow("do alone") << "3,9,17,24,36,45 do 24.12.2026" << none << none << "„do 24.12.2026” bez daty „od”";
        // A line may hold only one range; two lone dates, or a lone date beside od/do, make it
        // Bad.
        QTest::newRow("two lone dates") << "3,9,17,24,36,45 15.12.2026 17.12.2026" << none << none << "więcej niż jeden zakres dat";
        QTest::newRow("lone and range") << "3,9,17,24,36,45 od 15.12.2026 do 24.12.2026 26.12.2026" << none << none << "więcej niż jeden zakres dat";
        // clang-format on
    }
    void betDates()
    {
        QFETCH(QString, line);
        QFETCH(QDate, from);
        QFETCH(QDate, until);
        QFETCH(QString, reason);
        const BetDates dates = ReadBetDates(line);
        // The expected kind follows the row: a reason means Bad, else a null "from" means Undated,
        // else Range. For example, "od only" has "from" 15.12.2026 and no reason, so it is a Range
        // with an open end.
        const BetDates::Kind kind = !reason.isEmpty() ? BetDates::Bad
                                    : from.isNull()   ? BetDates::Undated
                                                      : BetDates::Range;
        QCOMPARE(dates.kind, kind);
        QCOMPARE(dates.reason, reason);
        QCOMPARE(dates.from, from);
        QCOMPARE(dates.until, until);
        if (kind == BetDates::Range) {
            // What the coupon writes reads back as the same range.
            const QString written = QStringLiteral("1,2,3,4,5,6 ") + FormatBetDates(from, until);
            const BetDates again = ReadBetDates(written);
            QCOMPARE(again.from, from);
            QCOMPARE(again.until, until);
            // covers is inclusive at "from" and false the day before. 400 days on, for example
            // 2028-01-19 for "od 15.12.2026", is covered only when "until" is null.
            QVERIFY(dates.covers(from));
            QVERIFY(!dates.covers(from.addDays(-1)));
            QCOMPARE(dates.covers(from.addDays(400)), until.isNull());
        }
        // The described reading of the line does not change: the numbers and the note.
        const BetParse parsed = TryParseBetNumbers(line);
        // Lines with bad dates also parse as six numbers, so the date words never leak into the
        // numbers.
        QCOMPARE(parsed.error, BetParse::None);
        QCOMPARE(parsed.numbers.size, 6);
    }

    void formatBetDates()
    {
        QCOMPARE(FormatBetDates(QDate(2026, 12, 15), QDate(2026, 12, 24)),
                 QStringLiteral("od 15.12.2026 do 24.12.2026"));
        // An open end writes only the "od" part.
        QCOMPARE(FormatBetDates(QDate(2026, 12, 15), QDate()), QStringLiteral("od 15.12.2026"));
        // A one-day range collapses to a single zero-padded date, which reads back as a lone date.
        QCOMPARE(FormatBetDates(QDate(2026, 1, 5), QDate(2026, 1, 5)), QStringLiteral("05.01.2026"));
        // Two null bounds write nothing, which leaves a line undated.
        QCOMPARE(FormatBetDates(QDate(), QDate()), QString());
        // The problem text prefixes "wiersz" and the given line number to the reason.
        QCOMPARE(BetDatesProblemText(12, u"data 31.02.2026 nie istnieje"),
                 QStringLiteral("wiersz 12: data 31.02.2026 nie istnieje"));
    }

    void claimDeadline_data()
    {
        QTest::addColumn<QDate>("draw");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("until");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("soon");
        // clang-format off
        QTest::newRow("58 left") << QDate(2026, 12, 15) << 60 << QDate(2026, 12, 17) << QDate(2027, 2, 13) << "odbierz do 13.02.2027 (zostało 58 dni)" << false;
        // 31.01.2027 + 60 crosses a 28-day February to 01.04.2027. The rows show the plural forms:
        // 1 gives "został", 2–4 and 22 give "zostały", 7, 8, 12 and 58 give "zostało", and 0 gives
        // "dziś ostatni dzień".
        QTest::newRow("month end") << QDate(2027, 1, 31) << 60 << QDate(2027, 3, 30) << QDate(2027, 4, 1) << "odbierz do 01.04.2027 (zostały 2 dni)" << true;
        QTest::newRow("year end") << QDate(2026, 11, 5) << 60 << QDate(2026, 12, 31) << QDate(2027, 1, 4) << "odbierz do 04.01.2027 (zostały 4 dni)" << true;
        // 31.12.2027 + 60 lands on 29.02.2028 because 2028 is a leap year.
        QTest::newRow("to 29 Feb") << QDate(2027, 12, 31) << 60 << QDate(2028, 2, 29) << QDate(2028, 2, 29) << "odbierz do 29.02.2028 (dziś ostatni dzień)" << true;
        QTest::newRow("from 29 Feb") << QDate(2028, 2, 29) << 60 << QDate(2028, 4, 28) << QDate(2028, 4, 29) << "odbierz do 29.04.2028 (został 1 dzień)" << true;
        // The day after the deadline the text says it passed, and soon is false.
        QTest::newRow("past") << QDate(2027, 12, 31) << 60 << QDate(2028, 3, 1) << QDate(2028, 2, 29) << "termin odbioru minął 29.02.2028" << false;
        // Together with the next row, this sets the soon threshold: 7 days left is soon, 8 is not.
        QTest::newRow("7 left") << QDate(2026, 12, 15) << 60 << QDate(2027, 2, 6) << QDate(2027, 2, 13) << "odbierz do 13.02.2027 (zostało 7 dni)" << true;
        QTest::newRow("8 left") << QDate(2026, 12, 15) << 60 << QDate(2027, 2, 5) << QDate(2027, 2, 13) << "odbierz do 13.02.2027 (zostało 8 dni)" << false;
        QTest::newRow("12 left") << QDate(2026, 12, 15) << 60 << QDate(2027, 2, 1) << QDate(2027, 2, 13) << "odbierz do 13.02.2027 (zostało 12 dni)" << false;
        QTest::newRow("22 left") << QDate(2026, 12, 15) << 30 << QDate(2026, 12, 23) << QDate(2027, 1, 14) << "odbierz do 14.01.2027 (zostały 22 dni)" << false;
        // clang-format on
    }
    void claimDeadline()
    {
        QFETCH(QDate, draw);
        QFETCH(int, days);
        QFETCH(QDate, today);
        QFETCH(QDate, until);
        QFETCH(QString, text);
        QFETCH(bool, soon);
        QCOMPARE(ClaimUntil(draw, days), until);
        QCOMPARE(ClaimText(until, today), text);
        QCOMPARE(ClaimEndsSoon(until, today), soon);
    }

    void claimDaysSetting()
    {
        // The environment variable overrides the claim-days setting.
        qputenv("SPRAWDZ_WYNIKI_CLAIM_DAYS", "30");
        QCOMPARE(ClaimDays(), 30);
        qputenv("SPRAWDZ_WYNIKI_CLAIM_DAYS", "0");
        // Zero and non-numeric values throw SettingsError rather than fall back to a default.
        QVERIFY_THROWS_EXCEPTION(SettingsError, ClaimDays());
        qputenv("SPRAWDZ_WYNIKI_CLAIM_DAYS", "sześćdziesiąt");
        QVERIFY_THROWS_EXCEPTION(SettingsError, ClaimDays());
        // With the variable unset and the XDG config locations pointed at a missing directory, the
        // value falls back to 60.
        qunsetenv("SPRAWDZ_WYNIKI_CLAIM_DAYS");
        qputenv("XDG_CONFIG_HOME", "/nonexistent-config");
        qputenv("XDG_CONFIG_DIRS", "/nonexistent-config");
        QCOMPARE(ClaimDays(), 60);
    }

    void coverage_data()
    {
        QTest::addColumn<QDate>("since");
        QTest::addColumn<QDate>("until");
        QTest::addColumn<QStringList>("wins");
        const QStringList dated = {
            "1 2026-12-19 3 26,00 zł 2027-02-17 dom",
            "1 2026-12-15 4 180,00 zł 2027-02-13 dom",
            "2 2026-12-12 4 kwota nieznana 2027-02-10 ",
        };
        QTest::newRow("no period") << QDate() << QDate() << dated;
        QTest::newRow("period with no end") << QDate(2026, 12, 14) << QDate()
                                            << dated + QStringList{"5 2026-12-19 3 26,00 zł 2027-02-17 ",
                                                                   "5 2026-12-15 3 24,00 zł 2027-02-13 "};
        QTest::newRow("period 14-16") << QDate(2026, 12, 14) << QDate(2026, 12, 16)
                                      << dated + QStringList{"5 2026-12-15 3 24,00 zł 2027-02-13 "};
        // A period holding no archived draw adds no undated wins.
        QTest::newRow("period before the archive") << QDate(2026, 11, 1) << QDate(2026, 11, 30) << dated;
    }
    void coverage()
    {
        QFETCH(QDate, since);
        QFETCH(QDate, until);
        QFETCH(QStringList, wins);
        const BetsFile file = ReadBetsFile(QStringLiteral("kupony.txt"), kFixtureBets);
        const CoverageResult result =
            CheckCoverage(file, u"dl", FixtureDraws(), {since, until}, FixturePrizes, 60);
        // Line 1 is dated and wins on both of its draws with each draw's amount; line 3 has 5 hits
        // on the 15th but is not a bet (36 twice): never a win.
        QCOMPARE(WinRows(result), wins);
        QCOMPARE(result.bets, 6);
        QCOMPARE(result.invalid, 1);
        QCOMPARE(result.dated, 3);
        QCOMPARE(int(result.badDates.size()), 2);
        QCOMPARE(result.badDates[0].text(), QStringLiteral("wiersz 6: data 31.02.2026 nie istnieje"));
        QCOMPARE(result.badDates[0].bet, QStringLiteral("3,9,17,24,36,45 31.02.2026"));
        QCOMPARE(result.badDates[1].text(),
                 QStringLiteral("wiersz 7: data „od” 20.12.2026 jest po dacie „do” 15.12.2026"));
        // The overall total counts every win row.
        QCOMPARE(result.total.won, int(wins.size()));
        // Per draw: the draws in the order given, each with its own wins.
        QCOMPARE(int(result.draws.size()), 3);
        // Each draw's own sum: its wins among the rows, no other draw's.
        for (const CoveredDraw& draw : result.draws) {
            const QString date = draw.draw.date.toString(Qt::ISODate);
            // Padding the date with spaces matches the draw-date column. The claim dates here
            // never equal a draw date, so no row is counted twice.
            QCOMPARE(draw.total.won,
                     int(wins.filter(QStringLiteral(" ") + date + QStringLiteral(" ")).size()));
        }
        // The bet text keeps its dates but not the ";dom" note, and the result is the hit count on
        // the 19th.
        QCOMPARE(result.wins.front().bet, QStringLiteral("3,9,17,24,1,2 od 15.12.2026 do 19.12.2026"));
        QCOMPARE(result.wins.front().result, QStringLiteral("3"));
    }

    void coverageSkipsOtherGamesAndBadLines()
    {
        const BetsFile file = ReadBetsFile(QStringLiteral("kupony.txt"), "3,9,17,24,36,45 15.12.2026\n");
        QList<ArchivedDraw> draws = FixtureDraws();
        // An "lp" draw on the same date with all six numbers must be ignored for a "dl" check.
        draws.append(Draw(9, u"lp", QDate(2026, 12, 15), {3, 9, 17, 24, 36, 45}));
        const CoverageResult result = CheckCoverage(file, u"dl", draws, {}, FixturePrizes, 60);
        // Only the "dl" draw on the 15th matches the lone date, with 6 hits at its tier-6 amount.
        QCOMPARE(WinRows(result), QStringList{"1 2026-12-15 6 2 000 000,00 zł 2027-02-13 "});
        QCOMPARE(int(result.draws.size()), 3);

        const BetsFile bad = ReadBetsFile(QStringLiteral("kupony.txt"), "3,9,17,24,36,45\n3,9,x\n");
        // A non-numeric word throws ConversionError for the whole check, whereas a repeated number
        // only counts as invalid.
        QVERIFY_THROWS_EXCEPTION(ConversionError, CheckCoverage(bad, u"dl", draws, {}, FixturePrizes, 60));
    }

    // The bit sets score exactly as the described check scores against the same draw, and a win is
    // exactly a valid bet whose tier pays, for every game.
    void coverageScoresAsTheCheck_data()
    {
        QTest::addColumn<QString>("code");
        // One data row per game known to Games().
        for (const GameInfo& game : Games())
            QTest::newRow(qPrintable(game.code.toString())) << game.code.toString();
    }
    void coverageScoresAsTheCheck()
    {
        QFETCH(QString, code);
        const GameInfo& game = *FindGame(code);
        // The fixed seed makes the draw and the 3000 bets the same on every run.
        QRandomGenerator random(35);
        // Draws count distinct numbers from 1..highest, in the order they come.
        const auto pick = [&](int count, int highest) {
            QList<int> numbers;
            while (numbers.size() < count) {
                const int n = int(random.bounded(highest)) + 1;
                if (!numbers.contains(n))
                    numbers.append(n);
            }
            return numbers;
        };
        // Draws carry 2 extras for EuroNumbers games, 0 for games without extras and 1 otherwise.
        const int drawExtras = game.extras == GameExtras::None          ? 0
                               : game.extras == GameExtras::EuroNumbers ? 2
                                                                        : 1;
        QList<int> mains = pick(game.mainCount, game.rules.highest);
        QList<int> extras;
        // For games where isMultiMulti() holds, the extra is one of the first 20 drawn main
        // numbers, not a separate pick.
        if (game.isMultiMulti())
            extras = {mains[int(random.bounded(20))]};
        else if (drawExtras)
            extras = pick(drawExtras, game.rules.extraHighest);
        ArchivedDraw draw = Draw(1, code, QDate(2026, 12, 15), mains, extras);
        DrawFields fields;
        // The slots write into fields, which ScoreBet then reads as the draw.
        const DrawSlots places = game.drawSlots(fields);
        for (int k = 0; k < mains.size(); ++k)
            places.main[k] = mains[k];
        for (int k = 0; k < extras.size(); ++k)
            places.extras[k] = extras[k];

        // Bets drawn near the draw so that every tier comes up, a few invalid ones among them.
        QString text;
        QStringList expected;
        for (int i = 0; i < 3000; ++i) {
            // isMultiMulti() games take 1–10 numbers; others take from leastMains to mostMains.
            const int size = game.isMultiMulti()
                                 ? int(random.bounded(10)) + 1
                                 : int(random.bounded(game.rules.mostMains - game.rules.leastMains + 1)) +
                                       game.rules.leastMains;
            QList<int> bet;
            while (bet.size() < size) {
                // Two picks in three come from the drawn mains, which biases bets toward hits.
                const int n = random.bounded(3) ? mains[int(random.bounded(qsizetype(mains.size())))]
                                                : int(random.bounded(game.rules.highest)) + 1;
                if (!bet.contains(n))
                    bet.append(n);
            }
            // Each bet extra copies the drawn extra at that position half the time, when one
            // exists.
            for (int k = 0; k < game.rules.betExtras; ++k)
                bet.append(random.bounded(2) && k < extras.size()
                               ? extras[k]
                               : int(random.bounded(game.rules.extraHighest)) + 1);
            // A number twice: an invalid bet (a bet of one number cannot have one).
            if (i % 50 == 0 && size > 1)
                bet[0] = bet[1];
            QStringList words;
            for (int n : bet)
                words.append(QString::number(n));
            const QString line = words.join(u',');
            text += line + u'\n';
            // The expected result comes from the single-bet path: parse, score, problem check,
            // then prize with no amounts. The text has no comments or blank lines, so i is the
            // zero-based line of the bet.
            const BetNumbers numbers = ParseBetNumbers(line);
            const BetScore score = ScoreBet(numbers, code, fields);
            const QString problem = BetProblem(game, NumbersOf(numbers));
            const BetPrize prize = PrizeOfCheckedBet(code, score, problem, PrizeAmounts{});
            if (prize.won())
                expected.append(
                    QStringLiteral("%1 %2 %3").arg(i).arg(FormatBetResult(&game, score), prize.tier));
        }
        const BetsFile file = ReadBetsFile(QStringLiteral("zestawy.txt"), text.toUtf8());
        const CoverageResult result =
            CheckCoverage(file, code, {draw}, {QDate(2026, 12, 1), QDate()}, {}, 60);
        QStringList got;
        for (const CoveredWin& win : result.wins)
            got.append(QStringLiteral("%1 %2 %3").arg(win.line).arg(win.result, win.prize.tier));
        // This guards against passing with too few wins to compare.
        QVERIFY(expected.size() > 20);
        QCOMPARE(got, expected);
    }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestCoverage)
#include "tst_coverage.moc"
