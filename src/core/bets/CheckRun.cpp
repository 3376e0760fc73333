#include "core/bets/CheckRun.h"

#include "core/base/Errors.h"
#include "core/base/Games.h"
#include "core/base/Memory.h"
#include "core/base/TextUtils.h"
#include "core/draws/DrawLists.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <limits>

namespace {
// Long lines are cut in messages so that a box stays readable; control characters (a tab, a NUL
// from a binary file) would not show in the box, so they are shown by their symbols.
QString Quoted(QStringView text)
{
    constexpr qsizetype kShown = 80;
    QString shown = text.first(std::min(text.size(), kShown)).toString();
    for (QChar& c : shown) {
        if (c.unicode() < 0x20)
            c = QChar(char16_t(0x2400 + c.unicode()));
        else if (c.unicode() == 0x7F)
            c = QChar(char16_t(0x2421));
    }
    return text.size() <= kShown ? QStringLiteral("„%1”").arg(shown) : QStringLiteral("„%1…”").arg(shown);
}

QString BadLineMessage(const BetParse& parsed, int lineNumber, const QString& path)
{
    const QString where = QString::number(lineNumber);
    if (parsed.error == BetParse::TooManyNumbers)
        return QStringLiteral("Więcej niż 20 liczb w zestawie %1 w wierszu %2 pliku %3")
            .arg(Quoted(parsed.badText), where, path);
    if (parsed.badText.isEmpty())
        return QStringLiteral(
                   "Brak liczby między przecinkami lub po ostatnim przecinku w wierszu %1 pliku %2")
            .arg(where, path);
    return QStringLiteral("Błędna liczba %1 w wierszu %2 pliku %3").arg(Quoted(parsed.badText), where, path);
}

// The game's rules resolved once per run, so that scoring a bet compares no texts.
struct GameRule
{
    GameExtras extras = GameExtras::None;
    const int* drawn = nullptr;
    int drawnCount = 0;
    int extra[2]{};
    // How often each small number was drawn: a bet's hits are then one look-up a number instead of a
    // pass over the draw. Numbers outside the table (never drawn in a real game) take the slow way.
    static constexpr int kTableSize = 128;
    quint8 timesDrawn[kTableSize]{};

    int HitsOf(int value) const noexcept
    {
        if (value >= 0 && value < kTableSize)
            return timesDrawn[value];
        int hits = 0;
        for (int d = 0; d < drawnCount; ++d)
            hits += drawn[d] == value ? 1 : 0;
        return hits;
    }
};

// The draw fields of the game are the ones its ball strip shows; only the way its extra numbers
// count differs.
GameRule ResolveGame(const GameInfo* game, const DrawFields& draw) noexcept
{
    if (!game)
        return {};
    const DrawBalls balls = BallsOf(*game, draw);
    GameRule rule;
    rule.extras = game->extras;
    rule.drawn = balls.numbers;
    rule.drawnCount = balls.count;
    rule.extra[0] = balls.extra1;
    rule.extra[1] = balls.extra2;
    for (int d = 0; d < balls.count; ++d)
        if (balls.numbers[d] >= 0 && balls.numbers[d] < GameRule::kTableSize)
            ++rule.timesDrawn[balls.numbers[d]];
    return rule;
}

BetScore Score(BetNumbers numbers, const GameRule& game) noexcept
{
    int* values = numbers.values;
    int firstEmpty = 0;
    while (firstEmpty < 20 && values[firstEmpty] != 0)
        ++firstEmpty;

    BetScore score;
    score.size = numbers.size;
    // With every slot filled there is no end to take extras off: all 20 are main numbers.
    if (firstEmpty < 20) {
        switch (game.extras) {
        case GameExtras::ExtraNumber:
            if (firstEmpty >= 1) {
                score.extraHits = values[firstEmpty - 1] == game.extra[0] ? 1 : 0;
                values[firstEmpty - 1] = 0;
            }
            break;
        case GameExtras::EuroNumbers:
            for (int k = firstEmpty - 1; k >= 0 && k >= firstEmpty - 2; --k) {
                if (values[k] == game.extra[0] || values[k] == game.extra[1])
                    ++score.extraHits;
                values[k] = 0;
            }
            break;
        default:
            break;
        }
    }
    if (game.extras == GameExtras::PlusNumber)
        for (int k = 0; k < firstEmpty; ++k)
            if (values[k] == game.extra[0])
                ++score.extraHits;

    for (int k = 0; k < 20 && values[k] != 0; ++k)
        score.hits += game.HitsOf(values[k]);
    return score;
}

bool Wins(bool multi, const BetScore& score) noexcept
{
    if (multi)
        return score.hits == score.size || score.hits > 6;
    return score.hits > 2;
}

QString TooLargeMessage(const QString& path)
{
    return QStringLiteral("Plik z zestawami %1 jest za duży: ma 2 GB lub więcej").arg(path);
}

// The line number (from 1) of the character that would follow `text`, by the loader's rule.
qsizetype LineAfter(QStringView text)
{
    const qsizetype lines = ForEachLine(text, [](qsizetype, qsizetype) {});
    return text.isEmpty() || text.back() == u'\n' || text.back() == u'\r' ? lines + 1 : lines;
}

// Makes a bets file of the bytes as they are read, a piece at a time: each piece is decoded into the
// one text while it is still in the cache, and a character cut between two pieces is left for the next.
class BetsFileBuilder
{
public:
    BetsFileBuilder(const QString& path, qsizetype expectedBytes)
    {
        m_file.path = path;
        m_file.text.reserve(expectedBytes);
        AdviseLargeBuffer(m_file.text.data(), size_t(m_file.text.capacity()) * sizeof(QChar));
    }

    // Decodes `bytes` but for a sequence open at their end, whose length it returns; `last` says that
    // nothing follows, so such a sequence is bad.
    qsizetype add(QByteArrayView bytes, bool last)
    {
        if (m_first) {
            // A read shorter than the mark may have cut it: wait for the rest before deciding.
            if (!last && bytes.size() < 3 && QByteArrayView("\xEF\xBB\xBF").startsWith(bytes))
                return bytes.size();
            m_first = false;
            if (bytes.startsWith("\xEF\xBB\xBF"))
                bytes = bytes.sliced(3);
        }
        const qsizetype open = last ? 0 : OpenUtf8Tail(bytes);
        bytes.chop(open);
        // Every line ends at a CR or an LF (or the end), so their count bounds the number of lines.
        m_lineEnds +=
            std::count_if(bytes.begin(), bytes.end(), [](char c) { return c == '\n' || c == '\r'; });
        if (AppendUtf8Strict(bytes, m_file.text) >= 0)
            throw ConversionError(
                QStringLiteral("Plik %1 nie jest zapisany poprawnie w UTF-8 (błędne bajty w wierszu %2)")
                    .arg(m_file.path, QString::number(LineAfter(m_file.text))));
        // Lines are kept as 32-bit offsets.
        if (m_file.text.size() > std::numeric_limits<qint32>::max())
            throw ConversionError(TooLargeMessage(m_file.path));
        return open;
    }

    BetsFile finish()
    {
        BetsFile& result = m_file;
        // One allocation instead of repeated growth.
        result.lines.reserve(size_t(m_lineEnds) + 1);
        AdviseLargeBuffer(result.lines.data(), result.lines.capacity() * sizeof(BetsFile::Line));
        ForEachLine(QStringView(result.text), [&](qsizetype start, qsizetype length) {
            result.lines.push_back({qint32(start), qint32(length)});
        });
        return std::move(result);
    }

private:
    BetsFile m_file;
    qsizetype m_lineEnds = 0;
    bool m_first = true;
};
} // namespace

BetsFile LoadBetsFile(const QString& path, qsizetype readBlock)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw ConversionError(QStringLiteral("Nie można otworzyć pliku z zestawami %1").arg(path));
    const qint64 size = file.size();
    if (size > kMostBetsFileBytes)
        throw ConversionError(TooLargeMessage(path));
    // Read, never mapped: another program may shorten the file while it is read (an editor saving in
    // place, a sync tool), and touching a mapped page past the new end kills the process, where a
    // read just ends sooner. What was read is then checked like any file.
    BetsFileBuilder builder(path, qsizetype(size));
    readBlock = std::max(readBlock, qsizetype(1));
    QByteArray block(readBlock + 3, Qt::Uninitialized);
    qint64 total = 0;
    qsizetype held = 0; // the start of a character cut by the last block
    for (;;) {
        const qint64 got = file.read(block.data() + held, readBlock);
        if (got < 0)
            throw ConversionError(QStringLiteral("Nie można odczytać pliku z zestawami %1").arg(path));
        // The file may grow while it is read.
        total += got;
        if (total > kMostBetsFileBytes)
            throw ConversionError(TooLargeMessage(path));
        const qsizetype filled = held + qsizetype(got);
        const qsizetype open = builder.add(QByteArrayView(block.constData(), filled), got == 0);
        if (got == 0)
            return builder.finish();
        std::memmove(block.data(), block.constData() + filled - open, size_t(open));
        held = open;
    }
}

BetsFile ReadBetsFile(const QString& path, QByteArrayView bytes)
{
    BetsFileBuilder builder(path, bytes.size());
    builder.add(bytes, true);
    return builder.finish();
}

bool IsBetLine(QStringView line) noexcept
{
    return !line.isEmpty() && line[0] >= u'0' && line[0] <= u'9';
}

BetParse TryParseBetNumbers(QStringView line) noexcept
{
    BetParse result;
    qsizetype end = line.indexOf(u' ');
    if (end < 0)
        end = line.size();
    int slot = 0;
    qsizetype tokenStart = 0;
    for (qsizetype i = 0;; ++i) {
        if (i < end && line[i] != u',')
            continue;
        const QStringView token = line.sliced(tokenStart, i - tokenStart);
        int value = 0;
        if (!TryToInt(token, value)) {
            result.error = BetParse::BadNumber;
            result.badText = token;
            return result;
        }
        if (slot == 20) {
            result.error = BetParse::TooManyNumbers;
            result.badText = line.first(end);
            return result;
        }
        result.numbers.values[slot++] = value;
        if (i == end)
            break;
        tokenStart = i + 1;
    }
    // One more number than commas: every number on the line, extras and numbers after a 0 included.
    result.numbers.size = slot;
    return result;
}

BetNumbers ParseBetNumbers(QStringView line)
{
    const BetParse parsed = TryParseBetNumbers(line);
    if (parsed.error == BetParse::TooManyNumbers)
        throw ConversionError(
            QStringLiteral("Więcej niż 20 liczb w zestawie %1").arg(Quoted(parsed.badText)));
    if (parsed.error == BetParse::BadNumber)
        throw ConversionError(QStringLiteral("Błędna liczba %1").arg(Quoted(parsed.badText)));
    return parsed.numbers;
}

BetNoteSplit SplitBetNote(QStringView line) noexcept
{
    // From the second character on: a bet line starts with a digit, so a note never starts at once.
    const qsizetype p = line.size() > 1 ? line.indexOf(u" ;", 1) : -1;
    if (p < 0)
        return {qint32(line.size()), -1};
    return {qint32(p), qint32(p + 2)};
}

BetScore ScoreBet(BetNumbers numbers, QStringView code, const DrawFields& draw) noexcept
{
    return Score(numbers, ResolveGame(FindGame(code), draw));
}

bool IsWin(QStringView code, const BetScore& score) noexcept
{
    const GameInfo* game = FindGame(code);
    return Wins(game && game->isMultiMulti(), score);
}

QString FormatBetResult(const GameInfo* game, const BetScore& score)
{
    QString text = QString::number(score.hits);
    if (!game)
        return text;
    if (game->isMultiMulti()) {
        text += u'\\' + QString::number(score.size);
        if (score.extraHits == 1)
            text += QStringLiteral(" +");
    } else if (!game->extrasSuffix.isEmpty()) {
        text += QStringLiteral("    ") + QString::number(score.extraHits);
        text += game->extrasSuffix;
    }
    return text;
}

QString FormatBetResult(QStringView code, const BetScore& score)
{
    return FormatBetResult(FindGame(code), score);
}

QStringView CheckRunData::shownText(int bet) const
{
    const ScoredBet& b = bets[size_t(bet)];
    return BetLines.line(b.line).first(b.shownLength);
}

QStringView CheckRunData::note(int bet) const
{
    const ScoredBet& b = bets[size_t(bet)];
    if (b.noteStart < 0)
        return {};
    return BetLines.line(b.line).sliced(b.noteStart);
}

bool RunCheck(const QString& path, QStringView code, const DrawFields& draw, CheckRunData& run,
              const CheckProgress& progress, qsizetype readBlock)
{
    run.bets.clear();
    run.wins.clear();
    run.GameCode = code.toString();
    run.LoadedCount = 0;
    run.WinCount = 0;
    run.CheckedCount = 0;
    if (!QFileInfo(path).isFile())
        return false;
    run.BetLines = LoadBetsFile(path, readBlock);

    const GameRule game = ResolveGame(FindGame(code), draw);
    const BetsFile& file = run.BetLines;
    // At most one bet a line: one allocation instead of repeated growth on a long file.
    run.bets.reserve(size_t(file.count()));
    AdviseLargeBuffer(run.bets.data(), run.bets.capacity() * sizeof(ScoredBet));
    constexpr int kProgressStep = 1 << 16;
    for (int i = 0; i < file.count(); ++i) {
        if (progress && i % kProgressStep == 0)
            progress(i, file.count());
        const QStringView line = file.line(i);
        if (!IsBetLine(line))
            continue;
        const BetParse parsed = TryParseBetNumbers(line);
        if (parsed.error != BetParse::None)
            throw ConversionError(BadLineMessage(parsed, i + 1, path));
        const BetScore score = Score(parsed.numbers, game);
        const BetNoteSplit split = SplitBetNote(line);
        run.bets.push_back({i, split.shownLength, split.noteStart, qint16(score.hits), qint8(score.size),
                            qint8(score.extraHits)});
        if (Wins(game.extras == GameExtras::PlusNumber, score)) {
            run.wins.push_back(run.CheckedCount);
            ++run.WinCount;
        }
        ++run.CheckedCount;
        ++run.LoadedCount;
    }
    if (progress)
        progress(file.count(), file.count());
    return true;
}
