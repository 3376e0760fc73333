#pragma once

#include "core/base/Games.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <span>
#include <vector>

class QFile;

// A bets file held as the bytes it was read with, so that adding, changing or removing a bet touches
// only that bet's line: comments, blank lines, notes, the byte-order mark, CR LF or LF line ends and a
// last line without its end all stay byte for byte. Lines are numbered from 0 as the check numbers
// them (a line ends at CR LF, LF or CR; the UTF-8 byte-order mark belongs to no line), so a row of a
// check's lists names its line here.
class BetsFileEdit
{
public:
    // Reads the file's bytes. A file that does not exist is an empty file that a save creates. Throws
    // ConversionError with a Polish message naming the file when it cannot be read, or when it is
    // written in UTF-16: its lines cannot be changed without rewriting the whole file.
    static BetsFileEdit Read(const QString& path);
    // The same for bytes in hand; `existed` says whether the file was there when they were read.
    static BetsFileEdit FromBytes(const QString& path, QByteArray bytes, bool existed = true);

    const QString& path() const { return m_path; }
    // The bytes as a save will write them, put together on each call.
    QByteArray bytes() const;
    int lineCount() const { return int(m_lines.size()); }
    // A line's text without its line end.
    QString lineText(int line) const;
    // Lines are written in the file's own encoding: UTF-8, or Windows-1250 for a file read as such.
    bool isWindows1250() const { return m_windows1250; }
    // Why `text` cannot stand in this file, naming the character; empty when it can. A character that
    // Windows-1250 lacks would be written as "?".
    QString unwritable(QStringView text) const;

    // The line's text becomes `text` (a line end in it is taken out); its line end stays.
    void replaceLine(int line, QStringView text);
    // The line goes with its line end.
    void removeLine(int line);
    // A line at the end of the file. When the last line lacks a line end, one is added in the file's
    // own style (the first line end of the file; LF in a file without one), and the new line then
    // lacks one too; otherwise it ends like the file's lines do.
    void appendLine(QStringView text);

    struct SaveResult
    {
        enum Status
        {
            Saved,
            ChangedOnDisk, // someone else wrote the file since it was read: nothing was written
            Failed,        // the file stays as it was; `message` says why, naming the file
        };
        Status status = Saved;
        QString message;
        // Failed because the folder allows no new file: a save elsewhere may still succeed.
        bool folderNotWritable = false;
    };
    // Writes the bytes to a new file beside the old one, flushed to the disk, and renames it over, keeping
    // the file's permissions; a symbolic link stays a link and its target gets the bytes. Refused, with
    // nothing written, when the file on disk is no longer what was read. After a save the file as written is
    // what a later save compares against.
    SaveResult save();
    // Writes the whole file, with its edits, to `path` instead (another place, when the file's own
    // folder cannot be written), replacing what is there; the old file is not touched. After it the
    // edit is of that file. On failure nothing changes.
    SaveResult saveAs(const QString& path);

    // The file's identity, size and times as the system reports them (stat), to see a change without
    // reading the file.
    struct Stamp
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0, modifiedNs = 0, changed = 0, changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };

private:
    // A line's text and its line end stand together, either in the bytes as read or in the bytes
    // written by edits; an edit never changes bytes already placed, it only adds after them.
    struct Line
    {
        qsizetype start = 0;
        qsizetype length = 0; // without the line end
        qsizetype endLength = 0;
        bool edited = false; // in m_edits rather than m_read
    };
    // A stretch of bytes of the file, from one of the two buffers.
    struct Run
    {
        bool edited = false;
        qsizetype start = 0;
        qsizetype length = 0;
    };
    void index();
    const char* data(bool edited) const { return edited ? m_edits.constData() : m_read.constData(); }
    QByteArray lineEndStyle() const;
    QByteArray lineBytes(QStringView text) const;
    // The file as runs, neighbouring stretches of one buffer joined: an edit of one line in a large
    // file is the bytes before it, the new line and the bytes after it.
    std::vector<Run> runs() const;
    // Whether the opened file holds exactly the bytes of m_onDisk, read a block at a time.
    enum class Match
    {
        Same,
        Differs,
        Unreadable,
    };
    Match matchesOnDisk(QFile& current) const;
    // Writes the bytes to `target` beside, then renames over it.
    SaveResult writeTo(const QString& target);

    QString m_path;
    QByteArray m_read;         // as read; never changed after
    QByteArray m_edits;        // added and changed lines with their line ends, only ever added to
    std::vector<Run> m_onDisk; // what stands on disk, to tell whether someone else wrote the file
    bool m_existed = true;
    bool m_windows1250 = false;
    // Of m_onDisk; all zero when unknown (bytes in hand, a file written while it was read or between a
    // save's write and its rename).
    Stamp m_stamp;
    qsizetype m_bomLength = 0;
    std::vector<Line> m_lines;
};

// A bet line as a careful hand writes it: the main numbers ascending, then the extra numbers (the Euro
// numbers ascending), commas without spaces, then " ;" and the note when there is one (line ends in
// the note become spaces). Lotto {45,3,9,17,24,36}, {}, "dom" -> "3,9,17,24,36,45 ;dom".
// `between` is text that stood between the numbers and the note of a line being changed (" dom"
// of "1,2,3,4,5,6 dom ;x"), kept as it was.
QString FormatBetLine(const GameInfo& game, std::span<const int> mains, std::span<const int> extras,
                      QStringView note = {}, QStringView between = {});

// The numbers of a bet line as the coupon shows them: main numbers and extra numbers apart (the last
// `betExtras` numbers are the extras, when there are more than that), the note and what stood between
// them. False when the line holds no number list.
struct CouponBet
{
    std::vector<int> mains;
    std::vector<int> extras;
    QString between;
    QString note;
};
bool ParseCouponBet(const GameInfo& game, QStringView line, CouponBet& bet);
