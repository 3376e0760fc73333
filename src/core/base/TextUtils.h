#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Small text helpers shared by every reader. Positions in the program's descriptions are 1-based;
// these take and return 0-based Qt positions unless the name says otherwise.

// Strict decimal conversion: an optional sign and ASCII digits only, within 32 bits. Anything else
// (empty, spaces, tabs, letters, other scripts' digits, overflow) throws ConversionError naming the text.
int ToInt(QStringView text);
// The same test without throwing: returns false and leaves value untouched on failure.
bool TryToInt(QStringView text, int& value) noexcept;

// The Polish form of a noun after the count n: 1 zakład, 2-4 zakłady (but 12-14 zakładów), else
// zakładów; so 22 zakłady, 25 zakładów, 101 zakładów, 112 zakładów.
QStringView PluralForm(qint64 n, QStringView one, QStringView few, QStringView many) noexcept;

// Bubble sort, ascending, in place; equal values are never swapped.
void SortAscending(int* values, int count);
// 7 -> "07", -3 -> "-03", anything else as is.
QString TwoDigitText(int n);
QString ReverseText(const QString& text);
// The text without its first n characters (empty when n >= length, unchanged when n <= 0).
QString DropLeading(const QString& text, int n);

namespace detail {
inline char16_t CodeUnit(QChar c) noexcept
{
    return c.unicode();
}
inline char16_t CodeUnit(char c) noexcept
{
    return char16_t(static_cast<unsigned char>(c));
}
} // namespace detail

// The one rule for lines, as a string list's text assignment splits them: a line ends at CR LF, LF
// or CR; a break at the very end adds no empty last line, and an empty text has no lines. Calls
// `line(start, length)` for each line, in order, and returns how many there were. `text` is a view
// of characters or of bytes.
template <class Text, class LineFn> qsizetype ForEachLine(Text text, LineFn&& line)
{
    const qsizetype n = text.size();
    qsizetype start = 0;
    qsizetype count = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = detail::CodeUnit(text[i]);
        if (c != u'\n' && c != u'\r')
            continue;
        line(start, i - start);
        ++count;
        if (c == u'\r' && i + 1 < n && detail::CodeUnit(text[i + 1]) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n) {
        line(start, n - start);
        ++count;
    }
    return count;
}

// The lines of a whole text as strings (ForEachLine's rule).
QStringList SplitLines(QStringView text);

// Decodes UTF-8 strictly: a leading byte-order mark is skipped, invalid bytes are an error (never
// replacement characters). On failure returns false and sets badOffset to the first bad byte.
bool DecodeUtf8Strict(QByteArrayView bytes, QString& out, qsizetype& badOffset);
// The same for text that arrives in pieces (a file read a block at a time): appends the text of
// `bytes` to `out` and returns -1, or the offset of the first bad byte, having appended the text
// before it. Reserve `out` beforehand: the text is decoded straight into its free capacity.
qsizetype AppendUtf8Strict(QByteArrayView bytes, QString& out);
// How many bytes at the end of `bytes` begin a sequence that only later bytes can finish (0 to 3):
// a piece ends before them, and they start the next.
qsizetype OpenUtf8Tail(QByteArrayView bytes) noexcept;

// UTF-16 for text that arrives in pieces, as AppendUtf8Strict: appends the text of `bytes` (no
// byte-order mark; little-endian unless `bigEndian`) to `out` and returns -1, or the offset of the
// first bad byte (a surrogate without its other half, an odd byte at the end), having appended the
// text before it.
qsizetype AppendUtf16Strict(QByteArrayView bytes, bool bigEndian, QString& out);
// How many bytes at the end of `bytes` only later bytes can finish (0 to 3): half a code unit, and a
// high surrogate whose low half has not come yet.
qsizetype OpenUtf16Tail(QByteArrayView bytes, bool bigEndian) noexcept;

// Windows-1250 (the Central European code page of Windows), byte by byte; every byte is a character.
QString DecodeWindows1250(QByteArrayView bytes);

// The lower case of an ASCII capital; every other character as it is. The page markers are ASCII,
// and the pages' other letters must not be folded onto them.
constexpr char16_t AsciiLower(char16_t c) noexcept
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// Whether `lowerMarker`, given in lower case, stands in `line` at 0-based position `pos`, with the
// line's ASCII capitals folded by AsciiLower. Never reads past the line.
bool MarkerAt(QStringView line, qsizetype pos, QStringView lowerMarker) noexcept;
// Case-sensitive variant.
bool TextAt(QStringView line, qsizetype pos, QStringView text) noexcept;
// First position >= from where MarkerAt holds, or -1.
qsizetype FindMarker(QStringView line, QStringView lowerMarker, qsizetype from = 0) noexcept;

// The copy that the page readers make after a marker: from 0-based `from`, at least one character,
// then up to (not including) the next `terminator`, compared exactly. The test is made after each
// character, so a terminator standing right at `from` is copied as text. When the terminator is
// missing the copy stops at the line's end; from at or past the end gives an empty view. The end
// of the copy is from + result.size().
QStringView CopyUntil(QStringView line, qsizetype from, QStringView terminator) noexcept;

// The text of a reply body in the charset its Content-Type header names ("text/html;
// charset=windows-1250"; quoted or not, any case); UTF-8 when it names none or one unknown here.
// Windows-1250, which Qt's decoder may not know without ICU, is decoded by a table of its own.
QString DecodeReplyBody(const QByteArray& body, const QByteArray& contentType);
