#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <functional>
#include <limits>
#include <span>
#include <vector>

// A bets file read once: its whole decoded text and where each line lies in it, so that lines,
// shown texts and notes are views into one buffer rather than a string per line.
struct BetsFile
{
    struct Line
    {
        qint32 start = 0;
        qint32 length = 0;
    };
    QString path;
    QString text;
    std::vector<Line> lines;

    int count() const { return int(lines.size()); }
    QStringView line(int i) const
    {
        const Line& l = lines[size_t(i)];
        return QStringView(text).sliced(l.start, l.length);
    }
};

// The largest bets file read: a line is kept as 32-bit offsets into the file's text.
constexpr qint64 kMostBetsFileBytes = std::numeric_limits<qint32>::max();
// A bets file is read this many bytes at a time.
constexpr qsizetype kBetsFileReadBlock = qsizetype(1) << 18;

// Reads a bets file as UTF-8 (BOM skipped, CR LF / LF / CR end a line), or as UTF-16 after its
// byte-order mark, or as Windows-1250 when it is not UTF-8 and has no byte that Windows-1250 leaves
// undefined (see BetsTextIsWindows1250). Throws ConversionError with a
// Polish message naming the file (and, for bad bytes, the line) when it cannot be read or decoded, or
// is larger than kMostBetsFileBytes. A file changed while it is read gives what the reads returned.
// `readBlock` (at least 1) is what each read asks for: kBetsFileReadBlock, but for tests and the fuzz
// target, which make it small so that reads end inside characters, lines and the byte-order mark.
BetsFile LoadBetsFile(const QString& path, qsizetype readBlock = kBetsFileReadBlock);
// Whether bytes of a bets file are read as Windows-1250: no byte-order mark, not UTF-8, and none of
// the five bytes Windows-1250 leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98).
bool BetsTextIsWindows1250(QByteArrayView bytes);
// The same for bytes already read; `path` only names the file in messages.
BetsFile ReadBetsFile(const QString& path, QByteArrayView bytes);
// Reads the file into the buffers of `last` (the file read before) where they fit: the last file is
// then never held beside the next one.
BetsFile ReloadBetsFile(const QString& path, BetsFile&& last, qsizetype readBlock = kBetsFileReadBlock);

// Told now and then how far a read or a check has come: `done` of `total` (lines or bytes, as the
// caller says).
using CheckProgress = std::function<void(int done, int total)>;

// Reads a bets file by LoadBetsFile's rules without keeping it: `line(index, text)` gets each line
// (index from 0) as soon as the block that ends it is decoded; the view lives only during the call.
// Throws as LoadBetsFile does, once the lines before the bad bytes have been handed over.
using BetsFileLineFn = std::function<void(int index, QStringView line)>;
// `progress`, when given, is told the bytes read of the file's size; `readBlock` is LoadBetsFile's.
void ScanBetsFileLines(const QString& path, const BetsFileLineFn& line, const CheckProgress& progress = {},
                       qsizetype readBlock = kBetsFileReadBlock);

// The same, the lines that each read ends handed over together (`first` the index of the first):
// one indirect call a read instead of one a line, which on a file of a million short lines is a
// share of the check worth keeping.
using BetsFileLinesFn = std::function<void(int first, std::span<const QStringView> lines)>;
void ScanBetsFileLineBatches(const QString& path, const BetsFileLinesFn& lines,
                             const CheckProgress& progress = {}, qsizetype readBlock = kBetsFileReadBlock);
// ScanBetsFileLines for a caller whose `line(index, text)` is inlined into the loop over each batch.
template <class LineFn>
void ScanBetsFileLinesWith(const QString& path, LineFn&& line, const CheckProgress& progress = {},
                           qsizetype readBlock = kBetsFileReadBlock)
{
    ScanBetsFileLineBatches(
        path,
        [&line](int first, std::span<const QStringView> lines) {
            for (size_t i = 0; i < lines.size(); ++i)
                line(first + int(i), lines[i]);
        },
        progress, readBlock);
}
