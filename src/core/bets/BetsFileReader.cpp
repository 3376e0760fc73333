#include "core/bets/BetsFileReader.h"

#include "core/base/Errors.h"
#include "core/base/Memory.h"
#include "core/base/TextUtils.h"
#include "core/bets/BadLineMessages.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

namespace {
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

// Whether bytes that arrive in pieces are UTF-8 and whether they are Windows-1250, which leaves five
// bytes undefined; the text is decoded only to be checked.
class EncodingCheck
{
public:
    void add(QByteArrayView bytes, bool last)
    {
        for (const char c : bytes)
            if (IsUndefinedInWindows1250(c))
                m_windows1250 = false;
        if (!m_utf8)
            return;
        QByteArray joined = m_open;
        joined.append(bytes);
        const qsizetype open = last ? 0 : OpenUtf8Tail(joined);
        m_scratch.resize(0);
        if (AppendUtf8Strict(QByteArrayView(joined).first(joined.size() - open), m_scratch) >= 0)
            m_utf8 = false;
        m_open = joined.last(open);
    }
    // Nothing that follows can change the answer.
    bool settled() const { return !m_utf8 && !m_windows1250; }
    bool utf8() const { return m_utf8; }
    bool windows1250() const { return m_windows1250; }

private:
    static bool IsUndefinedInWindows1250(char c)
    {
        const auto b = static_cast<unsigned char>(c);
        return b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98;
    }
    QByteArray m_open;
    QString m_scratch;
    bool m_utf8 = true;
    bool m_windows1250 = true;
};

// Decodes a bets file a piece at a time onto the end of a text. The first bytes decide how: a UTF-16
// byte-order mark (what Windows calls "Unicode"; no UTF-8 text starts with FF FE or FE FF) makes the
// file UTF-16 of that byte order, anything else is UTF-8, a UTF-8 mark skipped. A file without a mark
// that is not UTF-8 but whose every byte is a Windows-1250 character is Windows-1250 (the code page of
// Polish Windows editors). Decoding is strict: bad bytes throw, naming the line, never become
// replacement characters.
class BetsDecoder
{
public:
    // Feeds the rest of the file, after the bytes of the piece in hand, to the check.
    using RestReader = std::function<void(EncodingCheck& check)>;

    explicit BetsDecoder(QString path) : m_path(std::move(path)) {}

    // How the decoder reads the bytes after the piece it is given when it must decide between UTF-8
    // and Windows-1250; without it, nothing follows the pieces.
    void setRestReader(RestReader rest) { m_rest = std::move(rest); }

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
                // A mark says UTF-8: such a file is never read as another code page.
                m_textDecided = true;
                bytes = bytes.sliced(3);
            } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
                m_encoding = bytes[0] == '\xFF' ? Encoding::Utf16LE : Encoding::Utf16BE;
                bytes = bytes.sliced(2);
            }
        }
        if (m_encoding == Encoding::Utf16LE || m_encoding == Encoding::Utf16BE) {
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
        if (!m_textDecided)
            decideText(bytes, last);
        if (m_encoding == Encoding::Windows1250) {
            text += DecodeWindows1250(bytes);
            return 0;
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
        Utf16BE,
        Windows1250
    };

    // Up to a file's first byte above 0x7F its text is ASCII, the same in UTF-8 and in Windows-1250;
    // from there the whole rest is looked at once, so that a bad byte late in the file never meets
    // lines already read the other way. A file that is neither stays UTF-8, and its first bad bytes
    // throw when they are reached.
    void decideText(QByteArrayView bytes, bool last)
    {
        const auto high = std::find_if(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; });
        if (high == bytes.end())
            return;
        m_textDecided = true;
        EncodingCheck check;
        check.add(bytes.sliced(high - bytes.begin()), last);
        if (!last && !check.settled() && m_rest)
            m_rest(check);
        else if (!last)
            check.add({}, true);
        if (!check.utf8() && check.windows1250())
            m_encoding = Encoding::Windows1250;
    }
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
                    .arg(m_path, line, QuotedText(m_bad->quote)) +
                QString::fromUtf16(kSaveAsUtf8));
        }
        return 0;
    }

    QString m_path;
    Encoding m_encoding = Encoding::Undecided;
    bool m_textDecided = false; // between UTF-8 and Windows-1250
    RestReader m_rest;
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
    // Deciding between UTF-8 and Windows-1250 reads on to the end, then comes back.
    sink.decoder().setRestReader([&file, &path, kBlock](EncodingCheck& check) {
        const qint64 at = file.pos();
        QByteArray rest(kBlock, Qt::Uninitialized);
        qint64 got = 0;
        while (!check.settled() && (got = file.read(rest.data(), kBlock)) > 0)
            check.add(QByteArrayView(rest.constData(), qsizetype(got)), false);
        check.add({}, true);
        if (!file.seek(at))
            throw ConversionError(QStringLiteral("Nie można odczytać pliku z zestawami %1").arg(path));
    });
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

    BetsDecoder& decoder() { return m_decoder; }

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

// Hands the lines of the bytes on as soon as a piece ends them, keeping only the line still open: the
// text of one block and one line, however long the file. The lines a piece ends go on together, so
// that a reader pays one indirect call a piece rather than one a line.
class BetsLineStream
{
public:
    BetsLineStream(const QString& path, const BetsFileLinesFn& lines, const CheckProgress& progress = {})
        : m_path(path), m_lines(lines), m_progress(progress), m_decoder(path)
    {
    }

    void begin(qint64 size) { m_size = int(size); }
    BetsDecoder& decoder() { return m_decoder; }

    qsizetype add(QByteArrayView bytes, bool last)
    {
        const qsizetype needed = m_text.size() + bytes.size();
        if (m_text.capacity() < needed)
            m_text.reserve(std::max(needed, 2 * m_text.capacity()));
        const qsizetype open = m_decoder.append(bytes, last, m_text, m_lineCount);
        // The rule of ForEachLine, but a line runs on into the next piece unless a break ends it, and
        // a CR at the very end waits for the LF that may follow.
        const QChar* text = m_text.constData();
        const qsizetype n = m_text.size();
        qsizetype start = 0;
        m_batch.clear();
        for (qsizetype i = m_scanFrom; i < n; ++i) {
            const char16_t c = text[i].unicode();
            if (c != u'\n' && c != u'\r')
                continue;
            if (c == u'\r' && i + 1 == n && !last)
                break;
            m_batch.emplace_back(text + start, i - start);
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
        if (last && start < n) {
            m_batch.emplace_back(text + start, n - start);
            start = n;
        }
        if (!m_batch.empty()) {
            m_lines(m_lineCount, std::span<const QStringView>(m_batch));
            m_lineCount += int(m_batch.size());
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
    const BetsFileLinesFn& m_lines;
    const CheckProgress m_progress;
    QString m_text;                   // the open line, then the piece being split
    std::vector<QStringView> m_batch; // the lines the piece ends, views into m_text
    qsizetype m_scanFrom = 0;
    int m_lineCount = 0;
    int m_size = 0;
    int m_read = 0;
    qsizetype m_open = 0;
    BetsDecoder m_decoder;
};
} // namespace

BetsFile ReloadBetsFile(const QString& path, BetsFile&& last, qsizetype readBlock)
{
    BetsFileBuilder builder(path, std::move(last));
    ReadBetsFileBlocks(path, builder, readBlock);
    return builder.finish();
}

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

void ScanBetsFileLineBatches(const QString& path, const BetsFileLinesFn& lines, const CheckProgress& progress,
                             qsizetype readBlock)
{
    BetsLineStream stream(path, lines, progress);
    ReadBetsFileBlocks(path, stream, readBlock);
}

void ScanBetsFileLines(const QString& path, const BetsFileLineFn& line, const CheckProgress& progress,
                       qsizetype readBlock)
{
    ScanBetsFileLinesWith(path, line, progress, readBlock);
}

bool BetsTextIsWindows1250(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;
    EncodingCheck check;
    check.add(bytes, true);
    return !check.utf8() && check.windows1250();
}
