#include "core/bets/CheckRun.h"

#include "core/base/Errors.h"
#include "core/base/GameRules.h"
#include "core/base/Games.h"
#include "core/base/Memory.h"
#include "core/base/TextUtils.h"
#include "core/draws/DrawLists.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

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

bool IsAsciiDigit(QChar c) noexcept
{
    return c >= u'0' && c <= u'9';
}

// The position of the first character at or after `from` that is neither a space nor a tab.
qsizetype SkipBlanks(QStringView line, qsizetype from) noexcept
{
    while (from < line.size() && (line[from] == u' ' || line[from] == u'\t'))
        ++from;
    return from;
}

// A fix is offered only when it gives a line that reads.
QString WithFix(const QString& reason, const QString& fixedLine)
{
    if (TryParseBetNumbers(fixedLine).error != BetParse::None)
        return reason;
    return reason + QStringLiteral(" Popraw na: ") + Quoted(fixedLine) + u'.';
}

// What is wrong with a bet line that does not parse, and how to put it right, as sentences; where
// the fix is plain, the line as it should stand. The numbers are read up to the first space, so a
// space or a tab among them, or a note without its space, is what most bad lines come to.
QString BadLineReason(QStringView line, const BetParse& parsed)
{
    if (parsed.error == BetParse::TooManyNumbers)
        return QStringLiteral(
            "Zakład ma najwyżej 20 liczb: rozdziel je na kilka wierszy, po jednym zakładzie "
            "w wierszu.");
    const qsizetype space = line.indexOf(u' ');
    const qsizetype listEnd = space < 0 ? line.size() : space;
    const QStringView token = parsed.badText;
    const qsizetype at = token.data() - line.data();
    if (token.isEmpty()) {
        if (at < listEnd)
            return QStringLiteral(
                "Dwa przecinki obok siebie: między nimi brakuje liczby. Usuń jeden przecinek "
                "albo wpisz brakującą liczbę.");
        // The list ends with its comma: before a space that a player put after each comma, or at its end.
        const qsizetype next = space < 0 ? line.size() : SkipBlanks(line, space);
        if (next < line.size() && IsAsciiDigit(line[next])) {
            // Blanks after a comma go, up to the note: a note may hold anything.
            const qsizetype shown = SplitBetNote(line).shownLength;
            QString fixedLine;
            for (qsizetype i = 0; i < line.size(); ++i) {
                fixedLine += line[i];
                if (line[i] == u',' && i < shown)
                    i = SkipBlanks(line, i + 1) - 1;
            }
            return WithFix(
                QStringLiteral("Po przecinku stoi spacja, a spacja kończy listę liczb: oddziel liczby "
                               "samymi przecinkami, bez spacji."),
                fixedLine);
        }
        return WithFix(QStringLiteral("Przecinek na końcu listy liczb: usuń go albo dopisz po nim brakującą "
                                      "liczbę."),
                       line.first(listEnd - 1).toString() + line.sliced(listEnd).toString());
    }
    // The first character of the token that an integer cannot hold tells the mistake.
    qsizetype i = token[0] == u'+' || token[0] == u'-' ? 1 : 0;
    while (i < token.size() && IsAsciiDigit(token[i]))
        ++i;
    if (i == token.size()) {
        if (i == 1)
            return QStringLiteral("Sam znak %1 bez liczby: wpisz po nim liczbę albo go usuń.")
                .arg(Quoted(token));
        return QStringLiteral("Za długa liczba: liczba w zakładzie ma jedną lub dwie cyfry (może brakuje "
                              "przecinka).");
    }
    const qsizetype p = at + i;
    const QChar c = line[p];
    if (c == u'\t') {
        const qsizetype next = SkipBlanks(line, p);
        const QString before = line.first(p).toString();
        if (next < line.size() && line[next] == u';')
            return WithFix(QStringLiteral("Przed średnikiem notatki musi stać spacja, a stoi tabulator."),
                           before + u' ' + line.sliced(next).toString());
        if (next < line.size() && IsAsciiDigit(line[next])) {
            QString list = line.first(listEnd).toString();
            list.replace(u'\t', u',');
            while (list.contains(QStringLiteral(",,")))
                list.replace(QStringLiteral(",,"), QStringLiteral(","));
            return WithFix(
                QStringLiteral("Liczby oddzielono tabulatorami: oddziel je samymi przecinkami, bez "
                               "spacji i tabulatorów."),
                list + line.sliced(listEnd).toString());
        }
        return WithFix(QStringLiteral("Tabulator w liście liczb: tekst za liczbami oddziel spacją, a notatkę "
                                      "spacją i średnikiem („ ;”)."),
                       before + u' ' + line.sliced(p + 1).toString());
    }
    if (c == u';')
        return WithFix(QStringLiteral("Przed średnikiem notatki musi stać spacja."),
                       line.first(p).toString() + u' ' + line.sliced(p).toString());
    if (c.isLetter())
        return QStringLiteral("Litera w liście liczb: zakład to liczby zapisane cyframi i oddzielone "
                              "przecinkami; notatkę dopisz za nimi po spacji i średniku („ ;notatka”).");
    if (c.isDigit())
        return QStringLiteral("Znak %1 nie jest cyfrą 0–9: wpisz liczby zwykłymi cyframi.")
            .arg(Quoted(QStringView(&c, 1)));
    return QStringLiteral(
               "Znak %1 w liście liczb: zakład to same cyfry i przecinki; tekst dopisz za liczbami "
               "po spacji.")
        .arg(Quoted(QStringView(&c, 1)));
}

QString BadLineMessage(QStringView line, const BetParse& parsed, int lineNumber, const QString& path)
{
    const QString where = QString::number(lineNumber);
    QString first;
    if (parsed.error == BetParse::TooManyNumbers)
        first = QStringLiteral("Więcej niż 20 liczb w zestawie %1 w wierszu %2 pliku %3")
                    .arg(Quoted(parsed.badText), where, path);
    else if (parsed.badText.isEmpty())
        first =
            QStringLiteral("Brak liczby między przecinkami lub po ostatnim przecinku w wierszu %1 pliku %2")
                .arg(where, path);
    else
        first =
            QStringLiteral("Błędna liczba %1 w wierszu %2 pliku %3").arg(Quoted(parsed.badText), where, path);
    return first + QStringLiteral("\nWiersz %1: %2\n").arg(where, Quoted(line)) + BadLineReason(line, parsed);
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

// How to make a file readable again, after the error that names what is wrong with its bytes.
const char16_t kSaveAsUtf8[] =
    u"Otwórz go w edytorze tekstu, wybierz „Zapisz jako”, ustaw kodowanie UTF-8 i zapisz.";

// A line with bytes that are not UTF-8, while its quote is gathered.
struct BadLine
{
    qsizetype line = 0;
    QString quote;
};

// Decodes a bets file a piece at a time onto the end of a text. The first bytes decide how: a UTF-16
// byte-order mark (what Windows calls "Unicode"; no UTF-8 text starts with FF FE or FE FF) makes the
// file UTF-16 of that byte order, anything else is UTF-8, a UTF-8 mark skipped. Decoding is strict:
// bad bytes throw, naming the line, never become replacement characters.
class BetsDecoder
{
public:
    explicit BetsDecoder(QString path) : m_path(std::move(path)) {}

    // Appends the text of `bytes` but for a sequence open at their end, whose length it returns;
    // `last` says that nothing follows, so such a sequence is bad. `linesBefore` lines of the file
    // stand before `text`, which starts a line.
    qsizetype append(QByteArrayView bytes, bool last, QString& text, int linesBefore)
    {
        if (m_bad)
            return GatherBadLine(bytes, last);
        if (m_encoding == Encoding::Undecided) {
            // A read shorter than a mark may have cut it: wait for the rest before deciding.
            const auto cut = [&](QByteArrayView mark) {
                return bytes.size() < mark.size() && mark.startsWith(bytes);
            };
            if (!last && (cut("\xEF\xBB\xBF") || cut("\xFF\xFE") || cut("\xFE\xFF")))
                return bytes.size();
            m_encoding = Encoding::Utf8;
            if (bytes.startsWith("\xEF\xBB\xBF")) {
                bytes = bytes.sliced(3);
            } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
                m_encoding = bytes[0] == '\xFF' ? Encoding::Utf16LE : Encoding::Utf16BE;
                bytes = bytes.sliced(2);
            }
        }
        if (m_encoding != Encoding::Utf8) {
            const bool bigEndian = m_encoding == Encoding::Utf16BE;
            const qsizetype open = last ? 0 : OpenUtf16Tail(bytes, bigEndian);
            bytes.chop(open);
            if (AppendUtf16Strict(bytes, bigEndian, text) >= 0)
                throw ConversionError(
                    QStringLiteral("Plik %1 zapisany w UTF-16 jest uszkodzony (błędne bajty w wierszu %2)\n")
                        .arg(m_path, QString::number(linesBefore + LineAfter(text))) +
                    QString::fromUtf16(kSaveAsUtf8));
            return open;
        }
        const qsizetype open = last ? 0 : OpenUtf8Tail(bytes);
        bytes.chop(open);
        const qsizetype bad = AppendUtf8Strict(bytes, text);
        if (bad < 0)
            return open;
        // The line is quoted in the message: its text before the bad bytes as decoded, the rest as
        // the code page such a file most likely has, up to the line's end, which may come with later
        // pieces.
        const QStringView decoded(text);
        qsizetype lineStart = decoded.size();
        while (lineStart > 0 && decoded[lineStart - 1] != u'\n' && decoded[lineStart - 1] != u'\r')
            --lineStart;
        m_bad.emplace();
        m_bad->line = linesBefore + LineAfter(text);
        m_bad->quote =
            decoded.sliced(lineStart).first(std::min(decoded.size() - lineStart, kQuoteEnough)).toString();
        GatherBadLine(bytes.sliced(bad), last);
        return open;
    }

private:
    enum class Encoding
    {
        Undecided,
        Utf8,
        Utf16LE,
        Utf16BE
    };
    // A quote longer than this is cut in the message anyway.
    static constexpr qsizetype kQuoteEnough = 81;

    // Adds the bytes up to the bad line's end to its quote, and throws once the quote is whole.
    qsizetype GatherBadLine(QByteArrayView bytes, bool last)
    {
        qsizetype end = 0;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const qsizetype wanted = std::max<qsizetype>(0, kQuoteEnough - m_bad->quote.size());
        m_bad->quote += DecodeWindows1250(bytes.first(std::min(end, wanted)));
        if (last || end < bytes.size() || m_bad->quote.size() >= kQuoteEnough) {
            const QString line = QString::number(m_bad->line);
            throw ConversionError(
                QStringLiteral("Plik %1 nie jest zapisany poprawnie w UTF-8 (błędne bajty w wierszu %2)\n"
                               "Wiersz %2: %3\n"
                               "Plik jest pewnie zapisany w kodowaniu Windows-1250. ")
                    .arg(m_path, line, Quoted(m_bad->quote)) +
                QString::fromUtf16(kSaveAsUtf8));
        }
        return 0;
    }

    QString m_path;
    Encoding m_encoding = Encoding::Undecided;
    std::optional<BadLine> m_bad;
};

// Reads a bets file a block at a time, never mapped: another program may shorten the file while it
// is read (an editor saving in place, a sync tool), and touching a mapped page past the new end kills
// the process, where a read just ends sooner. What was read is then checked like any file.
// The sink is told the file's size (`begin`), then gets the bytes of each block after any that the
// last call left (`add`), and returns how many at their end it leaves for the next (a character the
// block cut); `last` marks the end. Each read asks for `readBlock` bytes (at least 1).
template <class Sink> void ReadBetsFileBlocks(const QString& path, Sink& sink, qsizetype readBlock)
{
    const qsizetype kBlock = std::max(readBlock, qsizetype(1));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw ConversionError(QStringLiteral("Nie można otworzyć pliku z zestawami %1").arg(path));
    const qint64 size = file.size();
    if (size > kMostBetsFileBytes)
        throw ConversionError(TooLargeMessage(path));
    sink.begin(size);
    QByteArray block(kBlock + 3, Qt::Uninitialized);
    qint64 total = 0;
    qsizetype held = 0; // the start of a character cut by the last block
    for (;;) {
        const qint64 got = file.read(block.data() + held, kBlock);
        if (got < 0)
            throw ConversionError(QStringLiteral("Nie można odczytać pliku z zestawami %1").arg(path));
        // The file may grow while it is read.
        total += got;
        if (total > kMostBetsFileBytes)
            throw ConversionError(TooLargeMessage(path));
        const qsizetype filled = held + qsizetype(got);
        const qsizetype open = sink.add(QByteArrayView(block.constData(), filled), got == 0);
        if (got == 0)
            return;
        std::memmove(block.data(), block.constData() + filled - open, size_t(open));
        held = open;
    }
}

// Makes a bets file of the bytes as they are read, a piece at a time: each piece is decoded into the
// one text while it is still in the cache. The buffers of `recycled` (the last file a check read) are
// used again when they are large enough but not twice as large as needed: a fresh page is zeroed by
// the kernel on first touch, which for a file of ten million lines is 0.7 GB a check.
class BetsFileBuilder
{
public:
    explicit BetsFileBuilder(const QString& path, BetsFile recycled = {})
        : m_file(std::move(recycled)), m_decoder(path)
    {
        m_file.path = path;
        m_file.lines.clear();
    }

    void begin(qint64 expectedBytes)
    {
        if (m_file.text.capacity() > 2 * expectedBytes)
            m_file.text = QString();
        m_file.text.resize(0);
        m_file.text.reserve(qsizetype(expectedBytes));
        AdviseLargeBuffer(m_file.text.data(), size_t(m_file.text.capacity()) * sizeof(QChar));
    }

    qsizetype add(QByteArrayView bytes, bool last)
    {
        // Every line ends at a CR or an LF (or the end), so their count bounds the number of lines.
        m_lineEnds +=
            std::count_if(bytes.begin(), bytes.end(), [](char c) { return c == '\n' || c == '\r'; });
        const qsizetype open = m_decoder.append(bytes, last, m_file.text, 0);
        // Lines are kept as 32-bit offsets.
        if (m_file.text.size() > std::numeric_limits<qint32>::max())
            throw ConversionError(TooLargeMessage(m_file.path));
        return open;
    }

    BetsFile finish()
    {
        BetsFile& result = m_file;
        // One allocation instead of repeated growth.
        const size_t lines = size_t(m_lineEnds) + 1;
        if (result.lines.capacity() > 2 * lines)
            result.lines = {};
        result.lines.reserve(lines);
        AdviseLargeBuffer(result.lines.data(), result.lines.capacity() * sizeof(BetsFile::Line));
        ForEachLine(QStringView(result.text), [&](qsizetype start, qsizetype length) {
            result.lines.push_back({qint32(start), qint32(length)});
        });
        return std::move(result);
    }

private:
    BetsFile m_file;
    qsizetype m_lineEnds = 0;
    BetsDecoder m_decoder;
};

// Hands each line of the bytes on as soon as a piece ends it, keeping only the line still open: the
// text of one block and one line, however long the file. `line(index, text)` as ScanBetsFileLines's.
template <class LineFn> class BetsLineStream
{
public:
    BetsLineStream(const QString& path, LineFn& line, const CheckProgress& progress = {})
        : m_path(path), m_line(line), m_progress(progress), m_decoder(path)
    {
    }

    void begin(qint64 size) { m_size = int(size); }

    qsizetype add(QByteArrayView bytes, bool last)
    {
        const qsizetype needed = m_text.size() + bytes.size();
        if (m_text.capacity() < needed)
            m_text.reserve(std::max(needed, 2 * m_text.capacity()));
        const qsizetype open = m_decoder.append(bytes, last, m_text, m_lines);
        // The rule of ForEachLine, but a line runs on into the next piece unless a break ends it, and
        // a CR at the very end waits for the LF that may follow.
        const QChar* text = m_text.constData();
        const qsizetype n = m_text.size();
        qsizetype start = 0;
        for (qsizetype i = m_scanFrom; i < n; ++i) {
            const char16_t c = text[i].unicode();
            if (c != u'\n' && c != u'\r')
                continue;
            if (c == u'\r' && i + 1 == n && !last)
                break;
            m_line(m_lines++, QStringView(text + start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
        if (last && start < n) {
            m_line(m_lines++, QStringView(text + start, n - start));
            start = n;
        }
        // The open line moves to the front; the buffer keeps its size for the next piece.
        const qsizetype openLine = n - start;
        if (start > 0) {
            std::memmove(m_text.data(), m_text.constData() + start, size_t(openLine) * sizeof(QChar));
            m_text.resize(openLine);
        }
        // The open line holds no break but a CR at its end: the next piece is scanned from there.
        m_scanFrom = m_text.endsWith(u'\r') ? m_text.size() - 1 : m_text.size();
        // The bytes left open come again with the next piece.
        m_read += int(bytes.size() - m_open);
        m_open = open;
        // A file that grows while it is read ends at its size, as far as the progress goes.
        if (m_progress)
            m_progress(std::min(m_read, m_size), m_size);
        return open;
    }

private:
    const QString& m_path;
    LineFn& m_line;
    const CheckProgress m_progress;
    QString m_text; // the open line, then the piece being split
    qsizetype m_scanFrom = 0;
    int m_lines = 0;
    int m_size = 0;
    int m_read = 0;
    qsizetype m_open = 0;
    BetsDecoder m_decoder;
};
} // namespace

namespace {
// Reads the file into the buffers of `last` (the file a check read before) where they fit.
BetsFile ReloadBetsFile(const QString& path, BetsFile&& last, qsizetype readBlock)
{
    BetsFileBuilder builder(path, std::move(last));
    ReadBetsFileBlocks(path, builder, readBlock);
    return builder.finish();
}
} // namespace

BetsFile LoadBetsFile(const QString& path, qsizetype readBlock)
{
    return ReloadBetsFile(path, {}, readBlock);
}

BetsFile ReadBetsFile(const QString& path, QByteArrayView bytes)
{
    BetsFileBuilder builder(path);
    builder.begin(bytes.size());
    builder.add(bytes, true);
    return builder.finish();
}

void ScanBetsFileLines(const QString& path, const BetsFileLineFn& line)
{
    BetsLineStream<const BetsFileLineFn> stream(path, line);
    ReadBetsFileBlocks(path, stream, kBetsFileReadBlock);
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

namespace {
// The numbers as they stand on the line, for BetProblem: the extras at its end, a 0 kept.
std::span<const int> NumbersOf(const BetNumbers& numbers) noexcept
{
    return {numbers.values, size_t(numbers.size)};
}

// BetProblem's reason for a bet line. A bet typed with spaces between its numbers ("3 9 17 24 36
// 45") reads as its first number alone and the rest as text, so a count too small says why.
QString LineProblem(const GameInfo& game, QStringView line, const BetNumbers& numbers)
{
    QString problem = BetProblem(game, NumbersOf(numbers));
    const qsizetype space = line.indexOf(u' ');
    const bool digitAfterSpace =
        space >= 0 && space + 1 < line.size() && line[space + 1] >= u'0' && line[space + 1] <= u'9';
    if (digitAfterSpace && numbers.size < game.rules.leastMains + game.rules.betExtras)
        problem += QStringLiteral(" (liczby oddzielono spacjami zamiast przecinków)");
    return problem;
}
} // namespace

bool CheckRunData::isInvalid(int bet) const noexcept
{
    return std::binary_search(invalid.begin(), invalid.end(), qint32(bet));
}

QString CheckRunData::problem(int bet) const
{
    const GameInfo* info = game();
    if (!info || !isInvalid(bet))
        return {};
    const QStringView line = BetLines.line(bets[size_t(bet)].line);
    return LineProblem(*info, line, TryParseBetNumbers(line).numbers);
}

bool RunCheck(const QString& path, QStringView code, const DrawFields& draw, CheckRunData& run,
              const CheckProgress& progress, qsizetype readBlock)
{
    run.bets.clear();
    run.wins.clear();
    run.invalid.clear();
    run.GameCode = code.toString();
    run.LoadedCount = 0;
    run.WinCount = 0;
    run.CheckedCount = 0;
    if (!QFileInfo(path).isFile())
        return false;
    // The last file is never held beside the next one: its buffers are read into again, or freed.
    run.BetLines = ReloadBetsFile(path, std::move(run.BetLines), readBlock);

    const GameInfo* info = FindGame(code);
    const GameRule game = ResolveGame(info, draw);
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
            throw ConversionError(BadLineMessage(line, parsed, i + 1, path));
        const BetScore score = Score(parsed.numbers, game);
        const BetNoteSplit split = SplitBetNote(line);
        run.bets.push_back({i, split.shownLength, split.noteStart, qint16(score.hits), qint8(score.size),
                            qint8(score.extraHits)});
        if (info && !BetProblem(*info, NumbersOf(parsed.numbers)).isEmpty())
            run.invalid.push_back(run.CheckedCount);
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

bool ScanCheck(const QString& path, QStringView code, const DrawFields& draw, const ScannedBetFn& bet,
               const CheckProgress& progress, qsizetype readBlock)
{
    if (!QFileInfo(path).isFile())
        return false;
    const GameInfo* info = FindGame(code);
    const GameRule game = ResolveGame(info, draw);
    const bool multi = game.extras == GameExtras::PlusNumber;
    // RunCheck decodes the whole file before it scores a line, so bad bytes anywhere come before a
    // bad line: the first bad line is kept until the end, and nothing after it is scored.
    std::optional<QString> badLine;
    const auto line = [&](int index, QStringView text) {
        if (badLine || !IsBetLine(text))
            return;
        const BetParse parsed = TryParseBetNumbers(text);
        if (parsed.error != BetParse::None) {
            badLine = BadLineMessage(text, parsed, index + 1, path);
            return;
        }
        ScannedBet scanned;
        scanned.line = index;
        scanned.text = text;
        scanned.score = Score(parsed.numbers, game);
        scanned.win = Wins(multi, scanned.score);
        if (info)
            scanned.problem = LineProblem(*info, text, parsed.numbers);
        bet(scanned);
    };
    BetsLineStream<const decltype(line)> stream(path, line, progress);
    ReadBetsFileBlocks(path, stream, readBlock);
    if (badLine)
        throw ConversionError(*badLine);
    return true;
}
