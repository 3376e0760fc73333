/*
 * Text helpers for the program's readers: strict integer parsing, small formatting helpers, strict
 * UTF-8 and UTF-16 decoding that reports the first bad byte, searches for ASCII markers on page
 * lines, and decoding of reply bodies by their declared charset. A reader that takes a file in
 * blocks holds back the trailing bytes that OpenUtf8Tail or OpenUtf16Tail counts and passes them
 * at the head of the next block to AppendUtf8Strict or AppendUtf16Strict. On a bad byte those
 * functions leave in `out` only the text that comes before it. None of the functions keeps state
 * between calls.
 */
#include "core/base/TextUtils.h"

#include "core/base/Errors.h"
#include "core/base/Memory.h"

#include <QStringDecoder>

#include <cstdint>
#include <limits>

namespace {
QString NotANumberMessage(QStringView text)
{
    // Only the first 80 characters are quoted, so a long bad field keeps the message short.
    return QStringLiteral("„%1” nie jest poprawną liczbą całkowitą").arg(text.left(80));
}
} // namespace

// Digits are summed in 64 bits against a limit that depends on the sign, so "-2147483648" passes
// (limit 2147483648, not exceeded) while "2147483648" fails.
bool TryToInt(QStringView text, int& value) noexcept
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // An empty text, or a lone "+" or "-", has no digits and is rejected.
    if (i == text.size())
        return false;
    qint64 acc = 0;
    const qint64 limit =
        negative ? -qint64(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        acc = acc * 10 + (c - u'0');
        // Checking after every digit keeps acc below ten times the limit, so a long string of
        // digits can never overflow the 64-bit sum.
        if (acc > limit)
            return false;
    }
    value = int(negative ? -acc : acc);
    return true;
}

int ToInt(QStringView text)
{
    int value = 0;
    if (!TryToInt(text, value))
        throw ConversionError(NotANumberMessage(text));
    return value;
}

// Each pass carries the largest of the first count-i values to the end. The strict < leaves equal
// values where they stand, and a count of zero or less does nothing.
void SortAscending(int* values, int count)
{
    for (int i = 0; i < count; ++i)
        for (int j = 1; j < count - i; ++j)
            if (values[j] < values[j - 1])
                std::swap(values[j], values[j - 1]);
}

QString TwoDigitText(int n)
{
    if (n >= 0 && n <= 9)
        return QStringLiteral("0") + QString::number(n);
    if (n >= -9 && n <= -1)
        return QStringLiteral("-0") + QString::number(-n);
    return QString::number(n);
}

QString ReverseText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        out.append(text[i]);
    return out;
}

QString DropLeading(const QString& text, int n)
{
    if (n <= 0)
        return text;
    if (n >= text.size())
        return QString();
    return text.mid(n);
}

QStringList SplitLines(QStringView text)
{
    QStringList lines;
    // The callback gets offsets into the view, so each line is copied into a string of its own.
    ForEachLine(text, [&](qsizetype start, qsizetype length) {
        lines.append(text.sliced(start, length).toString());
    });
    return lines;
}

namespace {
// Returns the offset of the first byte that does not begin a valid UTF-8 sequence, or -1.
qsizetype FirstInvalidUtf8(QByteArrayView bytes) noexcept
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len = 0;
        // lo and hi bound the second byte. They start at the continuation range and are narrowed
        // for E0 and F0 (overlong forms), ED (surrogates) and F4 (beyond U+10FFFF), as UTF-8
        // requires.
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0)
                lo = 0xA0;
            else if (c == 0xED)
                hi = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0)
                lo = 0x90;
            else if (c == 0xF4)
                hi = 0x8F;
        } else {
            return i;
        }
        // A sequence cut off by the end of the bytes is reported at its lead byte.
        if (i + len > n)
            return i;
        if (s[i + 1] < lo || s[i + 1] > hi)
            return i;
        for (int k = 2; k < len; ++k)
            if (s[i + k] < 0x80 || s[i + k] > 0xBF)
                return i;
        i += len;
    }
    return -1;
}
} // namespace

bool DecodeUtf8Strict(QByteArrayView bytes, QString& out, qsizetype& badOffset)
{
    // A byte-order mark is left out of the decoding, yet badOffset still counts from the first
    // byte given. A mark followed by "a" and an invalid byte gives bad 1 and badOffset 4.
    const qsizetype bom = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    QString result;
    result.reserve(bytes.size() - bom);
    AdviseLargeBuffer(result.data(), size_t(result.capacity()) * sizeof(QChar));
    const qsizetype bad = AppendUtf8Strict(bytes.sliced(bom), result);
    if (bad >= 0) {
        badOffset = bom + bad;
        return false;
    }
    // On failure `out` is left as it was; only a whole decode replaces it.
    out = std::move(result);
    return true;
}

qsizetype AppendUtf8Strict(QByteArrayView bytes, QString& out)
{
    // One pass in the common case: the decoder says whether it met a bad byte, and only then is the
    // text walked again to find where. A bets file of a million lines is tens of megabytes.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    // start marks where this piece's text begins, so that a failure can cut `out` back to it.
    const qsizetype start = out.size();
    // UTF-8 never takes fewer bytes than UTF-16 takes code units.
    out.resize(start + bytes.size());
    // The decoder writes straight into the space grown above and returns the end of what it wrote.
    // Stateless makes each piece decode on its own, and ConvertInitialBom keeps a U+FEFF at the
    // start of a piece as a character.
    QChar* end = decoder.appendToBuffer(out.data() + start, bytes);
    if (!decoder.hasError()) {
        out.truncate(end - out.constData());
        return -1;
    }
    // Whatever the first pass wrote, replacement characters included, is dropped before the good
    // prefix is decoded again.
    out.truncate(start);
    // The text before the bad byte, as the pass above would have made it: a U+FEFF at the start of
    // a piece is text, which fromUtf8 would drop.
    const auto good = [&decoder, &out](QByteArrayView text) {
        // resetState clears the error the first pass left behind, so the prefix decodes cleanly.
        decoder.resetState();
        out.append(decoder.decode(text));
    };
    const qsizetype bad = FirstInvalidUtf8(bytes);
    if (bad >= 0) {
        good(bytes.first(bad));
        return bad;
    }
    good(bytes); // the two checks disagree: ours decides
    return -1;
}

// Only the last three bytes are examined. For bytes ending E2 82, back 1 sees a continuation byte,
// and back 2 finds a three-byte lead with only two of its bytes present, so 2 is returned. A
// complete sequence at the end, or a final ASCII byte, gives 0.
qsizetype OpenUtf8Tail(QByteArrayView bytes) noexcept
{
    const qsizetype n = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= n; ++back) {
        const auto c = static_cast<unsigned char>(bytes[n - back]);
        if (c < 0x80)
            return 0;
        if (c >= 0xC0) {
            // The length follows from the lead byte's high bits alone; a lead that is not valid is
            // left for the decoder to report.
            const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            return length > back ? back : 0;
        }
        // A continuation byte: its lead stands further back.
    }
    return 0;
}

qsizetype AppendUtf16Strict(QByteArrayView bytes, bool bigEndian, QString& out)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype units = bytes.size() / 2;
    const qsizetype start = out.size();
    // One QChar per whole code unit; a paired surrogate fills two of them, so the space is exact.
    out.resize(start + units);
    QChar* to = out.data() + start;
    const auto unit = [&](qsizetype i) -> char16_t {
        return bigEndian ? char16_t(s[2 * i] << 8 | s[2 * i + 1]) : char16_t(s[2 * i + 1] << 8 | s[2 * i]);
    };
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t c = unit(i);
        // A high surrogate needs a low one right after it; a low one never stands alone.
        const bool paired = QChar::isHighSurrogate(c) && i + 1 < units && QChar::isLowSurrogate(unit(i + 1));
        if (QChar::isSurrogate(c) && !paired) {
            out.truncate(start + i);
            // The offset is in bytes: a lone surrogate in the third unit gives 4.
            return 2 * i;
        }
        to[i] = QChar(c);
        if (paired) {
            ++i;
            to[i] = QChar(unit(i));
        }
    }
    // Every whole unit decoded, so a trailing odd byte is reported at its own offset.
    if (bytes.size() % 2 != 0) {
        out.truncate(start + units);
        return bytes.size() - 1;
    }
    return -1;
}

qsizetype OpenUtf16Tail(QByteArrayView bytes, bool bigEndian) noexcept
{
    const qsizetype odd = bytes.size() % 2;
    const qsizetype whole = bytes.size() - odd;
    if (whole < 2)
        return odd;
    // hi is the unit's high-order byte, which comes first in big-endian order and second in
    // little-endian. Masking with FC catches D8 to DB, the high surrogates, so the little-endian
    // bytes 3D D8 give 2.
    const auto hi = static_cast<unsigned char>(bytes[whole - (bigEndian ? 2 : 1)]);
    // The last whole unit is a high surrogate: its low half comes with the next piece.
    return (hi & 0xFC) == 0xD8 ? odd + 2 : odd;
}

bool MarkerAt(QStringView line, qsizetype pos, QStringView lowerMarker) noexcept
{
    const qsizetype m = lowerMarker.size();
    if (pos < 0 || pos + m > line.size())
        return false;
    const QChar* p = line.data() + pos;
    for (qsizetype i = 0; i < m; ++i) {
        // Only the line's characters are folded, so the marker must already be lower case.
        if (AsciiLower(p[i].unicode()) != lowerMarker[i].unicode())
            return false;
    }
    return true;
}

bool TextAt(QStringView line, qsizetype pos, QStringView text) noexcept
{
    if (pos < 0 || pos + text.size() > line.size())
        return false;
    return line.sliced(pos, text.size()) == text;
}

qsizetype FindMarker(QStringView line, QStringView lowerMarker, qsizetype from) noexcept
{
    if (lowerMarker.isEmpty())
        return -1;
    // A plain loop on the first character: pages are read line by line, and on lines of a hundred
    // characters a library search costs more to set up than this costs to run.
    const qsizetype last = line.size() - lowerMarker.size();
    const char16_t first = lowerMarker[0].unicode();
    for (qsizetype p = from < 0 ? 0 : from; p <= last; ++p) {
        if (AsciiLower(line[p].unicode()) == first && MarkerAt(line, p, lowerMarker))
            return p;
    }
    return -1;
}

QStringView CopyUntil(QStringView line, qsizetype from, QStringView terminator) noexcept
{
    if (from < 0 || from >= line.size())
        return {};
    // The search starts one character past from, so a terminator at from is copied. For "a;b;c"
    // with from 1 and ";" the result is ";b".
    qsizetype end = line.indexOf(terminator, from + 1);
    if (end < 0)
        end = line.size();
    return line.sliced(from, end - from);
}

QString DecodeWindows1250(QByteArrayView bytes)
{
    // Bytes from 0x80 upward are looked up here at c - 0x80; bytes below pass through unchanged,
    // so the output has exactly one character per byte.
    static const char16_t high[128] = {
        0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039,
        0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
        0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
        0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
        0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
        0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
        0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
        0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
        0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
        0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};
    QString out;
    out.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(c < 0x80 ? char16_t(c) : high[c - 0x80]);
    }
    return out;
}

QString DecodeReplyBody(const QByteArray& body, const QByteArray& contentType)
{
    QByteArray charset;
    // The lower-cased copy keeps the original's length, so the position found in it also holds in
    // contentType; 8 is the length of "charset=".
    const qsizetype at = contentType.toLower().indexOf("charset=");
    if (at >= 0) {
        charset = contentType.mid(at + 8).trimmed();
        const qsizetype end = charset.indexOf(';');
        if (end >= 0)
            charset = charset.left(end);
        charset = charset.trimmed();
        // The size check keeps a lone quote, which both starts and ends the value, from being cut
        // to nothing.
        if (charset.startsWith('"') && charset.endsWith('"') && charset.size() >= 2)
            charset = charset.mid(1, charset.size() - 2);
    }
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        // Decoding here is not strict: bad bytes become replacement characters rather than an
        // error.
        if (decoder.isValid())
            return decoder.decode(body);
        // A Windows code page that Qt's decoder may not know without ICU.
        if (charset.toLower() == "windows-1250" || charset.toLower() == "cp1250")
            return DecodeWindows1250(body);
    }
    // No charset, or one that neither Qt nor the table above can decode, falls back to UTF-8.
    return QString::fromUtf8(body);
}

QStringView PluralForm(qint64 n, QStringView one, QStringView few, QStringView many) noexcept
{
    if (n == 1)
        return one;
    const qint64 lastTwo = n % 100;
    const qint64 last = n % 10;
    // 0 and 13 take `many`: 0 has last digit 0, and 13 falls in the excluded 12 to 14.
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return few;
    return many;
}
