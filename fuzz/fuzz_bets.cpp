#include "FuzzInput.h"

#include "core/base/GameRules.h"
#include "core/base/Games.h"
#include "core/bets/CheckRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

// A bets file is the player's own text: any bytes must end as bets, or as an error that names them.
// The first byte of an input picks the game and how many bytes each read of the file asks for (1 to
// 16), so that reads end inside characters, lines and the byte-order mark; the rest is the file,
// checked as a click checks it: read in blocks, every bet scored, a bad line reported; and checked
// again as the command line checks it, scanned without keeping the file, which must agree. Every bet
// line that parses is also judged for each game, and the judgement must agree with the rules said
// again plainly here.
namespace {
DrawFields Draw()
{
    // Small numbers, so that short bets win and the win list fills.
    DrawFields draw;
    for (int i = 0; i < 5; ++i)
        draw.MiniNumbers[i] = draw.EuroNumbers[i] = draw.PensjaNumbers[i] = draw.PremiaNumbers[i] = i + 1;
    for (int i = 0; i < 6; ++i)
        draw.LottoNumbers[i] = draw.LottoPlusNumbers[i] = i + 1;
    for (int i = 0; i < 20; ++i)
        draw.MultiNumbers[i] = i + 1;
    draw.PensjaExtra = 1;
    draw.PremiaExtra = 2;
    draw.EuroExtra[0] = 1;
    draw.EuroExtra[1] = 2;
    draw.MultiPlus = 3;
    return draw;
}

// Whether the numbers of a bet line can be a bet of the game, straight from the game table: the
// main numbers first, then the extra or Euro numbers, each within its range and none twice among
// its kind; as many main numbers as the game allows; at most 20 numbers in all.
bool PlainlyValid(const GameInfo& game, const int* numbers, int count)
{
    const GameRules& r = game.rules;
    const int mains = count - r.betExtras;
    if (count > 20 || mains < r.leastMains || mains > r.mostMains)
        return false;
    const auto allDifferentWithin = [](const int* first, int n, int highest) {
        std::vector<bool> seen(size_t(std::max(highest, 0)) + 1);
        for (int i = 0; i < n; ++i) {
            if (first[i] < 1 || first[i] > highest || seen[first[i]])
                return false;
            seen[first[i]] = true;
        }
        return true;
    };
    return allDifferentWithin(numbers, mains, r.highest) &&
           allDifferentWithin(numbers + mains, r.betExtras, r.extraHighest);
}

bool SameLines(const BetsFile& a, const BetsFile& b)
{
    if (a.text != b.text || a.lines.size() != b.lines.size())
        return false;
    for (size_t i = 0; i < a.lines.size(); ++i)
        if (a.lines[i].start != b.lines[i].start || a.lines[i].length != b.lines[i].length)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static QTemporaryDir folder;
    static const QString path = QDir(folder.path()).filePath(QStringLiteral("zestawy.txt"));
    static const DrawFields draw = Draw();
    const qsizetype readBlock = 1 + (data[0] & 15);
    const GameInfo& game = Games()[size_t(data[0] >> 4) % Games().size()];
    const QByteArrayView bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes.data(), bytes.size()) != bytes.size())
            __builtin_trap();
    }

    // The bytes read at once are the reference: reading them in blocks must give the same text and
    // lines, or the same error.
    std::optional<BetsFile> whole;
    QString wholeError;
    try {
        whole = ReadBetsFile(path, bytes);
    } catch (const ConversionError& e) {
        wholeError = e.message();
    }

    CheckRunData run;
    int lastDone = -1;
    const auto progress = [&](int done, int lines) {
        if (done < lastDone || done > lines)
            __builtin_trap();
        lastDone = done;
    };
    QString runError;
    try {
        if (!RunCheck(path, game.code, draw, run, progress, readBlock))
            __builtin_trap();
    } catch (const ConversionError& e) {
        runError = e.message();
    }
    // The scan hands over the same bets, in order, and ends with the same error; bets before bad
    // bytes may come before it, as the scan meets the bytes only when it reads them.
    std::vector<ScannedBet> scanned;
    QString scanError;
    try {
        if (!ScanCheck(
                path, game.code, draw,
                [&](const ScannedBet& b) {
                    scanned.push_back(b);
                    scanned.back().text = {};
                },
                {}, readBlock))
            __builtin_trap();
    } catch (const ConversionError& e) {
        scanError = e.message();
    }
    if (scanError != runError)
        __builtin_trap();
    if (!whole) {
        // Undecodable: the run stops at the reading, with the same message, before any bet.
        if (runError != wholeError || !run.bets.empty())
            __builtin_trap();
        return 0;
    }
    if (scanned.size() != run.bets.size())
        __builtin_trap();
    for (size_t i = 0, nextWin = 0; i < scanned.size(); ++i) {
        const ScoredBet& bet = run.bets[i];
        const bool win = nextWin < run.wins.size() && size_t(run.wins[nextWin]) == i;
        nextWin += win ? 1 : 0;
        const BetScore& score = scanned[i].score;
        if (scanned[i].line != bet.line || score.hits != bet.hits || score.size != bet.size ||
            score.extraHits != bet.extraHits || scanned[i].win != win)
            __builtin_trap();
    }
    if (!SameLines(run.BetLines, *whole))
        __builtin_trap();
    // The throwing parser refuses exactly the lines the run's parser reports.
    for (int i = 0; i < run.BetLines.count(); ++i) {
        const QStringView line = run.BetLines.line(i);
        if (!IsBetLine(line))
            continue;
        bool threw = false;
        try {
            (void)ParseBetNumbers(line);
        } catch (const ConversionError&) {
            threw = true;
        }
        const BetParse parsed = TryParseBetNumbers(line);
        if (threw != (parsed.error != BetParse::None))
            __builtin_trap();
        if (parsed.error != BetParse::None)
            continue;
        const BetNumbers& n = parsed.numbers;
        for (const GameInfo& each : Games()) {
            QString problem;
            try {
                problem = BetProblem(each, std::span<const int>(n.values, size_t(n.size)));
            } catch (...) {
                __builtin_trap();
            }
            if (problem.isEmpty() != PlainlyValid(each, n.values, n.size))
                __builtin_trap();
        }
    }
    // A bad line stops the run: the bets before it stay.
    if (!runError.isEmpty() && !runError.contains(QStringLiteral(" w wierszu ")))
        __builtin_trap();
    if (run.CheckedCount != int(run.bets.size()) || run.LoadedCount != run.CheckedCount ||
        run.WinCount != int(run.wins.size()))
        __builtin_trap();

    int previousLine = -1;
    size_t nextWin = 0;
    for (int i = 0; i < run.CheckedCount; ++i) {
        const ScoredBet& bet = run.bets[size_t(i)];
        if (bet.line <= previousLine || bet.line >= run.BetLines.count())
            __builtin_trap();
        previousLine = bet.line;
        const QStringView line = run.BetLines.line(bet.line);
        if (!IsBetLine(line) || bet.shownLength > line.size() || bet.noteStart > line.size())
            __builtin_trap();
        (void)run.shownText(i);
        (void)run.note(i);
        if (run.resultText(i) != FormatBetResult(game.code, bet.score()))
            __builtin_trap();
        // The run scores as the single-bet functions do, and every bet that wins is in the win list.
        const BetScore score = ScoreBet(ParseBetNumbers(line), game.code, draw);
        if (score.hits != bet.hits || score.size != bet.size || score.extraHits != bet.extraHits)
            __builtin_trap();
        if (score.size < 1 || score.size > 20 || score.extraHits > 20 || score.hits > 400)
            __builtin_trap();
        const bool listed = nextWin < run.wins.size() && run.wins[nextWin] == i;
        if (listed != IsWin(game.code, score))
            __builtin_trap();
        if (listed) {
            (void)run.win(int(nextWin));
            ++nextWin;
        }
    }
    return 0;
}
