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
#include "core/draws/ArchiveRecorder.h"
#include "core/draws/DrawLists.h"
#include "core/draws/SiteDraws.h"
#include "core/prizes/BetPrizes.h"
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

class CommandLineCheck
{
public:
    explicit CommandLineCheck(const CheckOptions& options) : m_options(options), m_game(*options.game) {}

    int run();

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
    void checkBets();
    PrizeAmounts fetchPrizes();
    void fetchMultiTables(PrizeAmounts& amounts);
    void report(const PrizeAmounts& amounts);
    void countInvalid(const ScannedBet& bet)
    {
        if (m_invalid++ == 0) {
            m_firstInvalidLine = bet.line + 1;
            m_firstProblem = bet.problem;
        }
    }
    // Every bet with --all: the file is read again, so that its bets are written as they are scored.
    bool listsEveryBet() const { return m_options.all && !m_options.quiet; }
    void warn(const QString& text)
    {
        if (!m_options.quiet)
            Print(stderr, text + u'\n');
    }

    // The archive records; a lock held by the window's check is waited on for this long at the most.
    static constexpr int kArchiveWaitMs = 2000;

    const CheckOptions& m_options;
    const GameInfo& m_game;
    HttpClient m_http;
    ArchiveRecorder m_archive{ArchivePath(), kArchiveWaitMs};
    QString m_prizeHeading; // the first line of the prize reply, which may name its draw's date
    DrawFields m_draw;
    QString m_drawSource;
    QString m_file;
    int m_bets = 0;
    int m_winCount = 0; // valid winning bets: an invalid one is never a win
    int m_invalid = 0;
    int m_firstInvalidLine = 0;
    QString m_firstProblem;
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
        if (m_options.drawDate.isValid())
            m_archive.recordTyped(code, m_draw, m_options.drawDate);
        return;
    }
    try {
        if (m_options.useStatisticsSite) {
            m_drawSource = QStringLiteral("site");
            const SiteDrawList page = ReadSiteDrawList(SplitLines(getSite(QStringLiteral("/?ch=1"))), code);
            StoreSiteDraw(page.list, code, false, page.plus, m_draw);
            RequireFullDraw(page.list, m_game);
            m_archive.recordFetched(code, m_draw, m_drawSource, QStringView(), QDate::currentDate());
        } else {
            m_drawSource = QStringLiteral("operator");
            const QString reply = getOperator(QStringLiteral("/wyniki/?type=") + code);
            const QString list = OperatorReplyToDrawList(reply);
            StoreOperatorDraw(list, code, m_draw);
            RequireFullDraw(list, m_game);
            m_archive.recordFetched(code, m_draw, m_drawSource, FirstLine(reply), QDate::currentDate());
        }
    } catch (const AppError& e) {
        throw AppError(QStringLiteral("Nie udało się pobrać wyników losowania gry %1: %2")
                           .arg(m_game.displayName, e.message()));
    }
}

void CommandLineCheck::checkBets()
{
    m_file = m_options.file.isEmpty() ? DefaultBetsFile(m_game) : m_options.file;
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
    // Only the winning and the invalid bets are kept, and only when they are written: with --all the
    // report reads the file again.
    const bool keepListed = !m_options.quiet && !listsEveryBet();
    const ScannedBetFn count = [this, keepListed](const ScannedBet& bet) {
        ++m_bets;
        if (!bet.problem.isEmpty())
            countInvalid(bet);
        else if (bet.win)
            ++m_winCount;
        else
            return;
        if (keepListed)
            m_listed.push_back({bet.line, bet.text.toString(), bet.score, bet.win, bet.problem});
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

void CommandLineCheck::report(const PrizeAmounts& amounts)
{
    std::unique_ptr<ReportWriter> writer;
    if (!m_options.quiet) {
        switch (m_options.format) {
        case CheckOptions::Format::Text:
            writer = MakeTextWriter(stdout);
            break;
        case CheckOptions::Format::Csv:
            writer = MakeCsvWriter(stdout);
            break;
        case CheckOptions::Format::Json:
            writer = MakeJsonWriter(stdout);
            break;
        }
    }
    if (writer) {
        ReportDraw draw;
        draw.game = &m_game;
        const DrawBalls balls = BallsOf(m_game, m_draw);
        draw.numbers.assign(balls.numbers, balls.numbers + balls.count);
        for (int i = 0; i < m_game.extraCount; ++i)
            draw.extras.push_back(i == 0 ? balls.extra1 : balls.extra2);
        draw.source = m_drawSource;
        draw.file = m_file;
        writer->begin(draw);
    }

    PrizeTotal total;
    const auto write = [&](int line, QStringView text, const BetScore& score, bool ruleWin,
                           const QString& problem) {
        // An invalid bet is listed with its hits and its reason, never as a win.
        const bool win = ruleWin && problem.isEmpty();
        const BetPrize prize = win ? PrizeOfBet(m_game.code, score, amounts) : BetPrize();
        total.add(prize);
        if (!writer)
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
        if (win) {
            bet.tier = prize.tier;
            if (prize.kind == BetPrize::Known)
                bet.grosze = prize.grosze;
            bet.amount = prize.amountText();
        }
        bet.problem = problem;
        writer->bet(bet);
    };
    if (listsEveryBet()) {
        // The counts are those of the bets written, should the file have changed since it was checked.
        m_bets = 0;
        m_winCount = 0;
        m_invalid = 0;
        ScanCheck(m_file, m_game.code, m_draw, [&](const ScannedBet& bet) {
            ++m_bets;
            if (!bet.problem.isEmpty())
                countInvalid(bet);
            else if (bet.win)
                ++m_winCount;
            write(bet.line, bet.text, bet.score, bet.win, bet.problem);
        });
    } else {
        for (const ListedBet& bet : m_listed)
            write(bet.line, bet.text, bet.score, bet.win, bet.problem);
    }
    if (writer) {
        ReportSummary summary;
        summary.bets = m_bets;
        summary.wins = m_winCount;
        summary.invalid = m_invalid;
        summary.totalGrosze = total.grosze;
        summary.unknownAmounts = total.unknown;
        summary.otherAmounts = total.notPlain;
        summary.total = FormatGrosze(total.grosze);
        summary.text = PrizeSummaryText(total);
        if (m_invalid > 0)
            summary.text +=
                QStringLiteral(". ") + LeftOutBetsText(m_invalid, m_firstInvalidLine, m_firstProblem);
        writer->end(summary);
    }
}

int CommandLineCheck::run()
{
    // The whole check is one action: a service that keeps silent costs one wait, not one a request.
    Action action;
    takeDraw();
    checkBets();
    // Prizes are asked for only when there is something to pay.
    PrizeAmounts amounts;
    if (m_winCount > 0)
        amounts = fetchPrizes();
    report(amounts);
    std::fflush(stdout);
    // The archive never changes the check: its trouble is one line on standard error, after the report.
    if (const QString archive = m_archive.takeMessage(); !archive.isEmpty())
        warn(archive);
    return m_winCount > 0 ? 0 : 1;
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
        return CommandLineCheck(options).run();
    } catch (const UsageError& e) {
        Print(stderr, e.message() + QStringLiteral("\n\n") + CheckUsage());
    } catch (const AppError& e) {
        Print(stderr, e.message() + u'\n');
    } catch (const std::exception& e) {
        Print(stderr, QString::fromLocal8Bit(e.what()) + u'\n');
    }
    return 2;
}
