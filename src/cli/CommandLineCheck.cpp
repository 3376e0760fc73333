#include "cli/CommandLineCheck.h"

#include "cli/CheckArguments.h"
#include "cli/CheckReport.h"
#include "cli/ProgressBar.h"
#include "core/base/Errors.h"
#include "core/base/GameRules.h"
#include "core/base/Games.h"
#include "core/base/Settings.h"
#include "core/base/TextUtils.h"
#include "core/bets/CheckRun.h"
#include "core/bets/DrawCoverage.h"
#include "core/draws/ArchiveRecorder.h"
#include "core/draws/DrawLists.h"
#include "core/draws/SiteDraws.h"
#include "core/prizes/BetPrizes.h"
#include "core/prizes/ClaimDeadline.h"
#include "core/prizes/PrizeReplies.h"
#include "core/prizes/SiteMultiPrizes.h"
#include "core/prizes/SitePrizePages.h"
#include "services/Action.h"
#include "services/HttpClient.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTime>
#include <cstdio>
#include <unistd.h>

namespace {
void Print(FILE* out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
}

// Where the game's button looks for its default bets file: beside the program, then in the bets folder.
QString DefaultBetsFile(const GameInfo& game)
{
    return FindDefaultBetsFile(game.defaultFile.toString());
}

// A full draw has this many values: the main numbers, then the extra ones (Multi Multi's Plus
// number is one of its twenty).
int DrawListLength(const GameInfo& game)
{
    return game.isMultiMulti() ? game.mainCount : game.mainCount + game.extraCount;
}

// The window keeps the numbers of an earlier draw where a short list does not reach; a check from
// the command line has none, so it takes a full draw only rather than score against zeros.
void RequireFullDraw(QStringView list, const GameInfo& game)
{
    const qsizetype values = list.count(u',') + 1;
    if (values != DrawListLength(game))
        throw ConversionError(QStringLiteral("Losowanie gry %1 wymaga %2 liczb, a podano %3: „%4”")
                                  .arg(game.displayName)
                                  .arg(DrawListLength(game))
                                  .arg(values)
                                  .arg(list));
}

// What a check of one game adds to the run's totals.
struct GameOutcome
{
    bool won = false; // a valid bet in a tier that pays, on any draw checked (a new one under --new-wins)
    PrizeTotal all;
};

// The score of a valid bet as an index of a small table: hits, numbers and extra hits.
constexpr int kScoreSlots = 21 * 21 * 3;
int ScoreSlot(const BetScore& s) noexcept
{
    if (s.hits < 0 || s.hits > 20 || s.size < 0 || s.size > 20 || s.extraHits < 0 || s.extraHits > 2)
        return -1;
    return (s.hits * 21 + s.size) * 3 + s.extraHits;
}

class CommandLineCheck
{
public:
    // `writer` is null under --quiet; `file` the bets file (empty: the game's default one).
    CommandLineCheck(const CheckOptions& options, const GameInfo& game, ReportWriter* writer, QString file)
        : m_options(options), m_game(game), m_writer(writer), m_file(std::move(file))
    {
    }

    GameOutcome run();

private:
    QString getOperator(const QString& path) { return get(OperatorServiceUrl(), path); }
    QString getSite(const QString& path) { return get(StatisticsSiteUrl(), path); }
    QString get(const Setting& service, const QString& path)
    {
        return m_http.Get(ServiceAddress(service, path), service.value);
    }

    // A bet the report lists without --all (a winning or an invalid one): the file itself is not kept.
    struct ListedBet
    {
        int line = 0;
        QString text;
        BetScore score;
        bool win = false;
        QString problem;
    };

    void takeDraw();
    void takeArchivedDraws();
    void checkBets();
    PrizeAmounts fetchPrizes();
    void fetchMultiTables(PrizeAmounts& amounts);
    GameOutcome report(const PrizeAmounts& amounts);
    void countInvalid(const ScannedBet& bet)
    {
        if (m_invalid++ == 0) {
            m_firstInvalidLine = bet.line + 1;
            m_firstProblem = bet.problem;
        }
    }
    // Every bet with --all: the file is read again, so that its bets are written as they are scored.
    bool listsEveryBet() const { return m_options.all && m_writer; }
    void warn(const QString& text)
    {
        if (!m_options.quiet)
            Print(stderr, text + u'\n');
    }
    // Under --new-wins, whether a win is reported now: the archive remembers the wins it reported,
    // and without a working archive every win is new, as it was before the archive.
    bool isNew(const QString& drawKey, QStringView bet);

    // The archive records; a lock held by the window's check is waited on for this long at the most.
    static constexpr int kArchiveWaitMs = 2000;

    const CheckOptions& m_options;
    const GameInfo& m_game;
    ReportWriter* m_writer;
    HttpClient m_http;
    ArchiveRecorder m_archive{ArchivePath(), kArchiveWaitMs};
    QString m_prizeHeading; // the first line of the prize reply, which may name its draw's date
    DrawFields m_draw;
    QString m_drawSource;
    QDate m_drawDate;                     // the latest draw's date where its source or --draw-date gave it
    std::optional<ArchivedDraw> m_latest; // the latest draw as the archive recorded it
    QList<ArchivedDraw> m_archived;       // the archive's other draws of the game
    std::unique_ptr<CoverageScorer> m_coverage;
    std::vector<CoveredWin> m_coveredWins; // kept unless nothing is written
    QString m_file;
    int m_bets = 0;
    int m_invalid = 0;
    int m_firstInvalidLine = 0;
    QString m_firstProblem;
    // Valid bets per score: whether any pays is known only once the prizes are read.
    std::vector<int> m_scores = std::vector<int>(size_t(kScoreSlots), 0);
    std::optional<TierMemo> m_builtIn; // the tiers as they stand before the prizes are read
    bool m_mayPay = false;
    std::vector<ListedBet> m_listed; // kept unless every bet is listed
};

// The draw as the game's button takes it: from the operator's service, or under "p"/"p2" off the
// statistics site's home page; a draw given on the command line stands in for both, as the draw
// field does, and nothing is fetched for it.
void CommandLineCheck::takeDraw()
{
    const QString code = m_game.code.toString();
    if (m_options.draw) {
        m_drawSource = QStringLiteral("argument");
        try {
            StoreOperatorDraw(*m_options.draw, code, m_draw);
            RequireFullDraw(*m_options.draw, m_game);
            // A draw that cannot have been drawn (a number twice, out of range) would price bets.
            const QString problem = TypedDrawProblem(m_game, *m_options.draw);
            if (!problem.isEmpty())
                throw ConversionError(problem);
        } catch (const AppError& e) {
            throw UsageError(QStringLiteral("Błędne losowanie w --draw: ") + e.message());
        }
        // A typed draw may be a slip: only one given with its date is kept.
        m_drawDate = m_options.drawDate;
        if (m_options.drawDate.isValid())
            m_latest = m_archive.recordTyped(code, m_draw, m_options.drawDate);
        return;
    }
    try {
        if (m_options.useStatisticsSite) {
            m_drawSource = QStringLiteral("site");
            const SiteDrawList page = ReadSiteDrawList(SplitLines(getSite(QStringLiteral("/?ch=1"))), code);
            StoreSiteDraw(page.list, code, false, page.plus, m_draw);
            RequireFullDraw(page.list, m_game);
            m_latest =
                m_archive.recordFetched(code, m_draw, m_drawSource, QStringView(), QDate::currentDate());
        } else {
            m_drawSource = QStringLiteral("operator");
            const QString reply = getOperator(QStringLiteral("/wyniki/?type=") + code);
            const QString list = OperatorReplyToDrawList(reply);
            StoreOperatorDraw(list, code, m_draw);
            RequireFullDraw(list, m_game);
            m_drawDate = ParseDrawDate(FirstLine(reply)).value_or(QDate());
            m_latest =
                m_archive.recordFetched(code, m_draw, m_drawSource, FirstLine(reply), QDate::currentDate());
        }
    } catch (const AppError& e) {
        throw AppError(QStringLiteral("Nie udało się pobrać wyników losowania gry %1: %2")
                           .arg(m_game.displayName, e.message()));
    }
}

// The archived draws the bets may cover: every draw of the game but the latest one, which the check
// scores as the described check does. An archive that is off or broken leaves none.
void CommandLineCheck::takeArchivedDraws()
{
    DrawArchive* archive = m_archive.archive();
    if (!archive || !archive->isOpen())
        return;
    const std::optional<ArchivedDraw> latest = ArchivedDrawOf(m_game.code, m_draw);
    for (const ArchivedDraw& draw : archive->draws(m_game.code)) {
        if (m_latest && draw.id == m_latest->id)
            continue;
        // A typed draw without a date is still the archived draw of the same numbers.
        if (!m_latest && latest && draw.numbers == latest->numbers && draw.extras == latest->extras)
            continue;
        m_archived.append(draw);
    }
    if (m_archived.isEmpty())
        return;
    m_coverage = std::make_unique<CoverageScorer>(
        m_game.code, m_archived, CoveragePeriod{m_options.since, m_options.until},
        [archive](const ArchivedDraw& draw) { return archive->prizes(draw.id); }, ClaimDays());
}

void CommandLineCheck::checkBets()
{
    if (m_file.isEmpty())
        m_file = DefaultBetsFile(m_game);
    m_file = QFileInfo(m_file).absoluteFilePath();
    // The window shows an empty check for a missing default file; here nothing would tell a script
    // that its file is gone, so it is an error.
    if (!QFileInfo(m_file).isFile())
        throw AppError(QStringLiteral("Nie ma pliku z zestawami %1").arg(m_file));

    // A bar on a terminal only, and only where the wait is long enough to see it.
    constexpr qint64 kLargeFile = 8 * 1024 * 1024;
    const bool bar = !m_options.quiet && isatty(STDERR_FILENO) && QFileInfo(m_file).size() >= kLargeFile;
    int shown = -1;
    const CheckProgress progress = [&shown](int done, int total) {
        const int percent = ProgressPercent(done, total);
        if (percent == shown)
            return;
        shown = percent;
        Print(stderr, ProgressBarLine(percent));
        std::fflush(stderr);
    };
    // Only the bets that may win and the invalid ones are kept, and only when they are written (or,
    // under --new-wins, remembered): with --all the report reads the file again.
    const bool keepListed = (m_writer || m_options.newWins) && !listsEveryBet();
    PrizeAmounts builtIn;
    builtIn.code = m_game.code.toString();
    m_builtIn.emplace(m_game.code, builtIn);
    const CoverageScorer::WinFn keepCovered = [this](const CoveredWin& win) { m_coveredWins.push_back(win); };
    const bool keepWins = m_writer || m_options.newWins;
    const ScannedBetFn count = [&](const ScannedBet& bet) {
        ++m_bets;
        const bool valid = bet.problem.isEmpty();
        if (m_coverage && bet.numbers)
            m_coverage->addBet(bet.line, bet.text, *bet.numbers, valid, keepWins ? keepCovered : nullptr);
        bool listed = !valid;
        if (!valid) {
            countInvalid(bet);
        } else {
            const int slot = ScoreSlot(bet.score);
            if (slot >= 0)
                ++m_scores[size_t(slot)];
            listed = m_builtIn->prize(bet.score) != nullptr;
            // Multi Multi's read tables may pay where the built-in one does not: its prizes are read
            // whenever a bet hit at all.
            m_mayPay = m_mayPay || listed || (m_game.isMultiMulti() && bet.score.hits > 0);
        }
        if (listed && keepListed)
            m_listed.push_back({bet.line, bet.text.toString(), bet.score, valid, bet.problem});
    };
    try {
        ScanCheck(m_file, m_game.code, m_draw, count, bar ? progress : CheckProgress());
    } catch (...) {
        if (bar)
            Print(stderr, QStringLiteral("\n"));
        throw;
    }
    if (bar)
        Print(stderr, QStringLiteral("\r\x1b[K"));
}

void CommandLineCheck::fetchMultiTables(PrizeAmounts& amounts)
{
    QString cells[121];
    QString plusCells[121];
    const bool site = m_options.noOperatorService;
    QString base;
    QString plus;
    if (site) {
        // Both tables stand on one page: it is read once.
        const QStringList page = SplitLines(getSite(m_game.prizePage.toString()));
        for (int table = 1; table <= 2; ++table) {
            QStringList rows = ReadSiteMultiRows(page, table);
            TidySiteMultiRows(rows, table);
            (table == 1 ? base : plus) = u'\n' + SiteMultiPrizeText(rows);
        }
    } else {
        base = getOperator(QStringLiteral("/wygrane/?type=ml"));
        m_prizeHeading = FirstLine(base).toString();
        plus = getOperator(QStringLiteral("/wygrane/?type=") + PlusPrizeType(QTime::currentTime()));
    }
    ReadMultiPrizeCells(base, site, std::span<QString, 121>(cells, 121));
    ReadMultiPrizeCells(plus, site, std::span<QString, 121>(plusCells, 121));
    SetFetchedMultiTable(amounts, cells, plusCells);
}

// The amounts of the draw from the source the prize stage of the window uses for the game. A
// failure leaves the amounts unknown (the built-in table for Multi Multi), as the window does.
PrizeAmounts CommandLineCheck::fetchPrizes()
{
    PrizeAmounts amounts;
    amounts.code = m_game.code.toString();
    try {
        if (m_game.isMultiMulti()) {
            fetchMultiTables(amounts);
        } else if (m_options.useStatisticsSite) {
            amounts.siteLabels = true;
            QStringList page = SplitLines(getSite(SitePrizePagePath(m_game.code).toString()));
            SitePrizeText prizes;
            ReadSitePrizePage(page, m_game.code, prizes);
            amounts.tiers = SitePrizeTiers(prizes.memoLines);
        } else {
            const QString reply = getOperator(QStringLiteral("/wygrane/?type=") + amounts.code);
            m_prizeHeading = FirstLine(reply).toString();
            amounts.tiers = GamePrizeTiers(reply, m_game.code);
        }
        m_archive.recordPrizes(amounts, m_prizeHeading);
    } catch (const AppError& e) {
        warn(
            QStringLiteral("Nie udało się pobrać wygranych gry %1: %2").arg(m_game.displayName, e.message()));
    }
    return amounts;
}

void AddTotal(PrizeTotal& into, const PrizeTotal& total)
{
    into.won += total.won;
    into.unknown += total.unknown;
    into.notPlain += total.notPlain;
    into.grosze += total.grosze;
}

BetScore ScoreOfSlot(int slot)
{
    return {slot / 63, slot / 3 % 21, slot % 3};
}

// A draw as the notifications remember it: the game, its date and hour where known, its numbers.
QString DrawKey(QStringView code, QDate date, QTime time, const QString& list)
{
    return code.toString() + u'|' + (date.isValid() ? date.toString(Qt::ISODate) : QStringLiteral("-")) +
           u'|' + (time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString()) + u'|' + list;
}

bool CommandLineCheck::isNew(const QString& drawKey, QStringView bet)
{
    DrawArchive* archive = m_archive.archive();
    if (!archive || !archive->isOpen() || archive->isReadOnly())
        return true;
    return archive->markNotified(drawKey + u'|' + bet.toString());
}

GameOutcome CommandLineCheck::report(const PrizeAmounts& amounts)
{
    TierMemo paid(m_game.code, amounts);
    const QDate today = QDate::currentDate();
    const int claimDays = ClaimDays();
    const QDate latestClaim = m_drawDate.isValid() ? ClaimUntil(m_drawDate, claimDays) : QDate();
    const std::optional<ArchivedDraw> latestDraw = ArchivedDrawOf(m_game.code, m_draw);
    const QString latestKey = DrawKey(m_game.code, m_drawDate, m_latest ? m_latest->time : QTime(),
                                      latestDraw ? DrawListOf(*latestDraw) : QString());
    if (m_writer) {
        ReportDraw draw;
        draw.game = &m_game;
        const DrawBalls balls = BallsOf(m_game, m_draw);
        draw.numbers.assign(balls.numbers, balls.numbers + balls.count);
        for (int i = 0; i < m_game.extraCount; ++i)
            draw.extras.push_back(i == 0 ? balls.extra1 : balls.extra2);
        draw.source = m_drawSource;
        draw.file = m_file;
        draw.date = m_drawDate;
        m_writer->begin(draw);
    }

    // The latest draw: every valid bet counted by its score; a row for each bet listed.
    PrizeTotal total;
    bool rescan = listsEveryBet();
    for (int slot = 0; slot < kScoreSlots; ++slot) {
        const int count = m_scores[size_t(slot)];
        const BetPrize* prize = count > 0 ? paid.prize(ScoreOfSlot(slot)) : nullptr;
        if (!prize)
            continue;
        if (!m_options.newWins)
            for (int i = 0; i < count; ++i)
                total.add(*prize);
        // Tiers that the read tables pay and the built-in ones do not were not kept: read again.
        if (!m_builtIn->prize(ScoreOfSlot(slot)) && (m_writer || m_options.newWins))
            rescan = true;
    }
    const auto write = [&](int line, QStringView text, const BetScore& score, const QString& problem) {
        const BetPrize* prize = problem.isEmpty() ? paid.prize(score) : nullptr;
        bool win = prize != nullptr;
        if (m_options.newWins) {
            // Only the wins not reported before are reported, and only they count.
            win = win && isNew(latestKey, text.first(SplitBetNote(text).shownLength));
            if (!win)
                return;
            total.add(*prize);
        }
        if (!m_writer || (!win && problem.isEmpty() && !m_options.all))
            return;
        const BetNoteSplit split = SplitBetNote(text);
        ReportBet bet;
        bet.line = line + 1;
        bet.bet = text.first(split.shownLength);
        if (split.noteStart >= 0)
            bet.note = text.sliced(split.noteStart);
        bet.result = FormatBetResult(&m_game, score);
        bet.score = score;
        bet.win = win;
        bet.drawDate = m_drawDate;
        if (win) {
            bet.tier = prize->tier;
            if (prize->kind == BetPrize::Known)
                bet.grosze = prize->grosze;
            bet.amount = prize->amountText();
            bet.claimUntil = latestClaim;
            if (latestClaim.isValid())
                bet.claim = ClaimText(latestClaim, today);
        }
        bet.problem = problem;
        m_writer->bet(bet);
    };
    if (rescan) {
        // The counts are those of the bets written, should the file have changed since it was checked.
        m_bets = 0;
        m_invalid = 0;
        ScanCheck(m_file, m_game.code, m_draw, [&](const ScannedBet& bet) {
            ++m_bets;
            if (!bet.problem.isEmpty())
                countInvalid(bet);
            write(bet.line, bet.text, bet.score, bet.problem);
        });
    } else {
        for (const ListedBet& bet : m_listed)
            write(bet.line, bet.text, bet.score, bet.problem);
    }

    // The archived draws the bets covered: a row for each win, newest draw first.
    GameOutcome outcome;
    outcome.won = total.won > 0;
    outcome.all = total;
    ReportSummary summary;
    if (m_coverage) {
        const CoverageResult& covered = m_coverage->result();
        std::vector<PrizeTotal> perDraw(covered.draws.size());
        std::stable_sort(m_coveredWins.begin(), m_coveredWins.end(),
                         [](const CoveredWin& a, const CoveredWin& b) { return a.drawIndex < b.drawIndex; });
        for (const CoveredWin& win : m_coveredWins) {
            const ArchivedDraw& draw = m_archived[win.drawIndex];
            const QString list = DrawListOf(draw);
            if (m_options.newWins && !isNew(DrawKey(m_game.code, draw.date, draw.time, list), win.bet))
                continue;
            perDraw[size_t(win.drawIndex)].add(win.prize);
            if (!m_writer)
                continue;
            ReportBet bet;
            bet.line = win.line + 1;
            bet.bet = win.bet;
            bet.note = win.note;
            bet.result = win.result;
            bet.score = win.score;
            bet.win = true;
            bet.tier = win.prize.tier;
            if (win.prize.kind == BetPrize::Known)
                bet.grosze = win.prize.grosze;
            bet.amount = win.prize.amountText();
            bet.drawList = list;
            bet.drawDate = win.drawDate;
            // A draw dated only by the day it was fetched has no deadline to promise.
            if (!win.dateIsFetchDay) {
                bet.claimUntil = win.claimUntil;
                bet.claim = ClaimText(win.claimUntil, today);
            }
            m_writer->bet(bet);
        }
        for (size_t i = 0; i < covered.draws.size(); ++i) {
            if (covered.draws[i].bets == 0)
                continue;
            // Without rows kept (--quiet) the scorer's own sums stand.
            const PrizeTotal& drawTotal = m_writer || m_options.newWins ? perDraw[i] : covered.draws[i].total;
            summary.archived.push_back({covered.draws[i].draw.date, DrawListOf(covered.draws[i].draw),
                                        covered.draws[i].bets, drawTotal});
            AddTotal(outcome.all, drawTotal);
            outcome.won = outcome.won || drawTotal.won > 0;
        }
    }
    if (m_writer) {
        summary.bets = m_bets;
        summary.wins = total.won;
        summary.invalid = m_invalid;
        summary.totalGrosze = total.grosze;
        summary.unknownAmounts = total.unknown;
        summary.otherAmounts = total.notPlain;
        summary.total = FormatGrosze(total.grosze);
        summary.text = PrizeSummaryText(total);
        if (m_invalid > 0)
            summary.text +=
                QStringLiteral(". ") + LeftOutBetsText(m_invalid, m_firstInvalidLine, m_firstProblem);
        summary.all = outcome.all;
        m_writer->end(summary);
    }
    return outcome;
}

GameOutcome CommandLineCheck::run()
{
    takeDraw();
    takeArchivedDraws();
    checkBets();
    // Prizes are asked for only when there is something to pay.
    PrizeAmounts amounts;
    if (m_mayPay)
        amounts = fetchPrizes();
    const GameOutcome outcome = report(amounts);
    std::fflush(stdout);
    // The archive never changes the check: its trouble is one line on standard error, after the report.
    if (const QString archive = m_archive.takeMessage(); !archive.isEmpty())
        warn(archive);
    return outcome;
}

std::unique_ptr<ReportWriter> MakeWriter(const CheckOptions& options)
{
    if (options.quiet)
        return nullptr;
    switch (options.format) {
    case CheckOptions::Format::Text:
        return MakeTextWriter(stdout);
    case CheckOptions::Format::Csv:
        return MakeCsvWriter(stdout);
    case CheckOptions::Format::Json:
        return MakeJsonWriter(stdout);
    }
    return nullptr;
}

// --check all: each game's default file, as its button finds it. A missing file is named, not an
// error, unless every one is missing; a game that fails (its draw not fetched, a bad file) is told on
// standard error and the others are still checked, but the run ends with status 2, so that a script
// never takes "no win" for a game it did not check.
int CheckAllGames(const CheckOptions& options, ReportWriter* writer)
{
    ReportGamesSummary games;
    std::vector<std::pair<const GameInfo*, QString>> present;
    for (const GameInfo& game : Games()) {
        const QString file = QFileInfo(DefaultBetsFile(game)).absoluteFilePath();
        if (QFileInfo(file).isFile())
            present.emplace_back(&game, file);
        else
            games.missing.append(game.displayName.toString() + QStringLiteral(": ") + file);
    }
    if (present.empty())
        throw AppError(QStringLiteral("Nie ma domyślnego pliku z zestawami żadnej gry:\n") +
                       games.missing.join(u'\n'));
    if (!options.quiet)
        for (const QString& missing : games.missing)
            Print(stderr, QStringLiteral("Brak pliku z zestawami: ") + missing + u'\n');
    if (writer)
        writer->beginGames();
    bool won = false;
    bool failed = false;
    for (const auto& [game, file] : present) {
        try {
            const GameOutcome outcome = CommandLineCheck(options, *game, writer, file).run();
            won = won || outcome.won;
            AddTotal(games.all, outcome.all);
        } catch (const AppError& e) {
            failed = true;
            Print(stderr, e.message() + u'\n');
        }
    }
    if (writer)
        writer->endGames(games);
    std::fflush(stdout);
    return failed ? 2 : won ? 0 : 1;
}

} // namespace

std::optional<int> RunCommandLineCheck(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (!IsCommandLineCheck(arguments))
        return std::nullopt;

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sprawdz-wyniki"));
    CheckOptions options;
    try {
        options = ParseCheckArguments(arguments);
    } catch (const UsageError& e) {
        Print(stderr, e.message() + QStringLiteral("\n\n") + CheckUsage());
        return 2;
    }
    if (options.help) {
        Print(stdout, CheckUsage());
        return 0;
    }
    try {
        // The whole run is one action: a service that keeps silent costs one wait, not one a request.
        Action action;
        const std::unique_ptr<ReportWriter> writer = MakeWriter(options);
        if (options.allGames)
            return CheckAllGames(options, writer.get());
        return CommandLineCheck(options, *options.game, writer.get(), options.file).run().won ? 0 : 1;
    } catch (const UsageError& e) {
        Print(stderr, e.message() + QStringLiteral("\n\n") + CheckUsage());
    } catch (const AppError& e) {
        Print(stderr, e.message() + u'\n');
    } catch (const std::exception& e) {
        Print(stderr, QString::fromLocal8Bit(e.what()) + u'\n');
    }
    return 2;
}
