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

// Bubble sort, ascending, in place; equal values are never swapped.
void SortAscending(int* values, int count);
// 7 -> "07", -3 -> "-03", anything else as is.
QString TwoDigitText(int n);
QString ReverseText(const QString& text);
// The text without its first n characters (empty when n >= length, unchanged when n <= 0).
QString DropLeading(const QString& text, int n);

// Splits a whole text into lines at CR LF, LF or CR, as a string list's text assignment does:
// a line break at the very end does not add an empty last line, and an empty text gives no lines.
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

// A hint that a buffer of many megabytes, not yet touched, should be backed by huge pages.
void AdviseLargeBuffer(void* data, size_t bytes) noexcept;

// Case-insensitive (ASCII letters only: the markers are ASCII, and the pages' other letters must
// not be folded onto them) test whether `marker`,
// given in lower case, stands in `line` at 0-based position `pos`. Never reads past the line.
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
