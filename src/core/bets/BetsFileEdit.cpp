#include "core/bets/BetsFileEdit.h"

#include "core/base/Errors.h"
#include "core/base/TextUtils.h"
#include "core/bets/BetsFileReader.h"
#include "core/bets/CheckRun.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

QString OneLine(QStringView text)
{
    QString clean = text.toString();
    clean.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    clean.replace(u'\r', u' ');
    clean.replace(u'\n', u' ');
    return clean;
}

// The Windows-1250 byte of a character, or 0 when the code page has none (NUL is never in a line).
char Windows1250Byte(QChar c)
{
    if (c.unicode() < 0x80)
        return char(c.unicode());
    static const QString high = [] {
        QByteArray bytes;
        for (int b = 0x80; b <= 0xFF; ++b)
            bytes.append(char(b));
        return DecodeWindows1250(bytes);
    }();
    const qsizetype at = high.indexOf(c);
    // The five bytes the code page leaves undefined decode to themselves, as control characters
    // (U+0081 …); no defined byte below 0xA0 does.
    if (at < 0 || (c.unicode() < 0xA0 && c.unicode() == 0x80 + at))
        return 0;
    return char(0x80 + at);
}

// What the system says of a file that changes with every write to it or rename over it: its identity,
// size and times to the nanosecond. Zero when it cannot be read.
BetsFileEdit::Stamp StampOf(const QString& path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {quint64(st.st_dev),        quint64(st.st_ino),         qint64(st.st_size),
            qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec), qint64(st.st_ctim.tv_sec),
            qint64(st.st_ctim.tv_nsec)};
}

QString CannotSave(const QString& path, const QString& reason)
{
    return QStringLiteral("Nie można zapisać pliku %1: %2").arg(path, reason);
}
} // namespace

BetsFileEdit BetsFileEdit::Read(const QString& path)
{
    QFile file(path);
    if (!file.exists() && !QFileInfo(path).isSymLink())
        return FromBytes(path, {}, false);
    if (!file.open(QIODevice::ReadOnly))
        throw ConversionError(
            QStringLiteral("Nie można odczytać pliku z zestawami %1: %2").arg(path, file.errorString()));
    const qint64 size = file.size();
    if (size > kMostBetsFileBytes)
        throw ConversionError(
            QStringLiteral("Plik z zestawami %1 jest za duży: ma 2 GB lub więcej").arg(path));
    const Stamp before = StampOf(path);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ConversionError(
            QStringLiteral("Nie można odczytać pliku z zestawami %1: %2").arg(path, file.errorString()));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        throw ConversionError(QStringLiteral("Plik %1 jest zapisany w UTF-16: zakłady można w nim zmieniać "
                                             "po zapisaniu go w UTF-8 w edytorze tekstu")
                                  .arg(path));
    BetsFileEdit edit = FromBytes(path, std::move(bytes), true);
    // A file written while it was read has no stamp to trust: its bytes are compared at the save.
    if (before.inode != 0 && before == StampOf(path))
        edit.m_stamp = before;
    return edit;
}

BetsFileEdit BetsFileEdit::FromBytes(const QString& path, QByteArray bytes, bool existed)
{
    BetsFileEdit edit;
    edit.m_path = path;
    edit.m_read = std::move(bytes);
    edit.m_existed = existed;
    edit.m_windows1250 = BetsTextIsWindows1250(edit.m_read);
    if (!edit.m_read.isEmpty())
        edit.m_onDisk.push_back({false, 0, edit.m_read.size()});
    edit.index();
    return edit;
}

void BetsFileEdit::index()
{
    m_lines.clear();
    // One allocation: every line but the last ends at a CR or an LF.
    m_lines.reserve(
        size_t(std::count_if(m_read.cbegin(), m_read.cend(), [](char c) { return c == '\n' || c == '\r'; })) +
        1);
    m_bomLength = m_read.startsWith(kUtf8Bom) ? 3 : 0;
    const char* b = m_read.constData();
    const qsizetype n = m_read.size();
    qsizetype start = m_bomLength;
    for (qsizetype i = start; i < n; ++i) {
        if (b[i] != '\n' && b[i] != '\r')
            continue;
        const qsizetype end = b[i] == '\r' && i + 1 < n && b[i + 1] == '\n' ? 2 : 1;
        m_lines.push_back({start, i - start, end, false});
        i += end - 1;
        start = i + 1;
    }
    if (start < n)
        m_lines.push_back({start, n - start, 0, false});
}

QString BetsFileEdit::lineText(int line) const
{
    const Line& l = m_lines[size_t(line)];
    if (m_windows1250)
        return DecodeWindows1250(QByteArrayView(data(l.edited) + l.start, l.length));
    return QString::fromUtf8(data(l.edited) + l.start, l.length);
}

QString BetsFileEdit::unwritable(QStringView text) const
{
    if (!m_windows1250)
        return {};
    for (const QChar c : text) {
        if (c != u'\r' && c != u'\n' && Windows1250Byte(c) == 0)
            return QStringLiteral(
                       "Plik %1 jest zapisany w kodowaniu Windows-1250, w którym nie ma znaku „%2”. "
                       "Usuń ten znak albo zapisz plik w UTF-8 w edytorze tekstu.")
                .arg(m_path, c.isSurrogate() ? QStringLiteral("?") : QString(c));
    }
    return {};
}

QByteArray BetsFileEdit::lineBytes(QStringView text) const
{
    const QString clean = OneLine(text);
    if (!m_windows1250)
        return clean.toUtf8();
    QByteArray bytes;
    bytes.reserve(clean.size());
    for (const QChar c : clean) {
        const char b = Windows1250Byte(c);
        bytes.append(b == 0 ? '?' : b);
    }
    return bytes;
}

std::vector<BetsFileEdit::Run> BetsFileEdit::runs() const
{
    std::vector<Run> runs;
    const auto add = [&runs](bool edited, qsizetype start, qsizetype length) {
        if (length == 0)
            return;
        if (!runs.empty() && runs.back().edited == edited && runs.back().start + runs.back().length == start)
            runs.back().length += length;
        else
            runs.push_back({edited, start, length});
    };
    add(false, 0, m_bomLength);
    for (const Line& l : m_lines)
        add(l.edited, l.start, l.length + l.endLength);
    return runs;
}

QByteArray BetsFileEdit::bytes() const
{
    QByteArray bytes;
    for (const Run& r : runs())
        bytes.append(data(r.edited) + r.start, r.length);
    return bytes;
}

void BetsFileEdit::replaceLine(int line, QStringView text)
{
    Line& l = m_lines[size_t(line)];
    // The line end is copied first: it may stand in m_edits, which the append can move.
    const QByteArray end(data(l.edited) + l.start + l.length, l.endLength);
    const qsizetype start = m_edits.size();
    m_edits += lineBytes(text);
    const qsizetype length = m_edits.size() - start;
    m_edits += end;
    l = {start, length, end.size(), true};
}

void BetsFileEdit::removeLine(int line)
{
    m_lines.erase(m_lines.begin() + line);
}

QByteArray BetsFileEdit::lineEndStyle() const
{
    for (const Line& l : m_lines)
        if (l.endLength > 0)
            return QByteArray(data(l.edited) + l.start + l.length, l.endLength);
    return QByteArrayLiteral("\n");
}

void BetsFileEdit::appendLine(QStringView text)
{
    const QByteArray end = lineEndStyle();
    const bool lastLacksEnd = !m_lines.empty() && m_lines.back().endLength == 0;
    if (lastLacksEnd) {
        // The last line moves to m_edits to be followed by its new line end.
        Line& last = m_lines.back();
        const QByteArray lastText(data(last.edited) + last.start, last.length);
        const qsizetype start = m_edits.size();
        m_edits += lastText;
        m_edits += end;
        last = {start, lastText.size(), end.size(), true};
    }
    const qsizetype start = m_edits.size();
    m_edits += lineBytes(text);
    const qsizetype length = m_edits.size() - start;
    if (!lastLacksEnd)
        m_edits += end;
    m_lines.push_back({start, length, lastLacksEnd ? 0 : end.size(), true});
}

BetsFileEdit::Match BetsFileEdit::matchesOnDisk(QFile& current) const
{
    qsizetype expected = 0;
    for (const Run& r : m_onDisk)
        expected += r.length;
    if (current.size() != expected)
        return Match::Differs;
    // Compared a block at a time against the runs: the file is never held twice.
    QByteArray block(qsizetype(1) << 20, Qt::Uninitialized);
    size_t run = 0;
    qsizetype inRun = 0, at = 0;
    for (;;) {
        const qint64 got = current.read(block.data(), block.size());
        if (got < 0)
            return Match::Unreadable;
        if (got == 0)
            break;
        if (at + got > expected)
            return Match::Differs;
        qsizetype done = 0;
        while (done < got) {
            const Run& r = m_onDisk[run];
            const qsizetype n = std::min(qsizetype(got) - done, r.length - inRun);
            if (std::memcmp(block.constData() + done, data(r.edited) + r.start + inRun, size_t(n)) != 0)
                return Match::Differs;
            done += n;
            inRun += n;
            if (inRun == r.length) {
                ++run;
                inRun = 0;
            }
        }
        at += qsizetype(got);
    }
    return at == expected ? Match::Same : Match::Differs;
}

BetsFileEdit::SaveResult BetsFileEdit::save()
{
    // A link keeps pointing where it did: the file it names gets the bytes.
    const QFileInfo info(m_path);
    QString target = m_path;
    if (info.isSymLink()) {
        target = info.canonicalFilePath();
        if (target.isEmpty())
            return {SaveResult::Failed, CannotSave(m_path, QStringLiteral("nie istnieje plik, na który "
                                                                          "wskazuje dowiązanie"))};
    }

    // What stands on disk now must be what was read: another program's edit is never overwritten.
    QFile current(target);
    const bool exists = current.exists();
    if (exists != m_existed) {
        if (!exists && !QFileInfo(QFileInfo(target).path()).isDir())
            return {SaveResult::Failed, CannotSave(m_path, QStringLiteral("folder pliku już nie istnieje"))};
        return {SaveResult::ChangedOnDisk, {}};
    }
    // Every write and every rename over the file changes its stamp: an unchanged stamp spares reading
    // the whole file again. A changed one (a file only touched, say) has its bytes compared.
    if (exists && (m_stamp.inode == 0 || StampOf(target) != m_stamp)) {
        if (!current.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return {SaveResult::Failed, CannotSave(m_path, current.errorString())};
        const Match match = matchesOnDisk(current);
        if (match == Match::Unreadable)
            return {SaveResult::Failed, CannotSave(m_path, current.errorString())};
        if (match == Match::Differs)
            return {SaveResult::ChangedOnDisk, {}};
        current.close();
    }

    return writeTo(target);
}

BetsFileEdit::SaveResult BetsFileEdit::saveAs(const QString& path)
{
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.canonicalFilePath() : path;
    if (target.isEmpty())
        return {SaveResult::Failed,
                CannotSave(path, QStringLiteral("nie istnieje plik, na który wskazuje dowiązanie"))};
    const QString oldPath = m_path;
    m_path = path;
    SaveResult saved = writeTo(target);
    if (saved.status != SaveResult::Saved)
        m_path = oldPath;
    return saved;
}

BetsFileEdit::SaveResult BetsFileEdit::writeTo(const QString& target)
{
    // The unchanged stretches and the new lines go straight to the new file, which the commit
    // flushes to the disk before the rename: a power cut leaves the old file or the new one whole.
    std::vector<Run> written = runs();
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // The new file is made beside the old one: a folder that allows no new file refuses the save
        // even where the file itself may be written.
        const QString folder = QFileInfo(target).absolutePath();
        if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0) {
            const int error = errno;
            return {SaveResult::Failed,
                    QStringLiteral("Folder %1 nie pozwala zapisywać: %2. Zmieniony plik %3 powstaje najpierw "
                                   "obok starego, a w tym folderze nie można tworzyć plików.")
                        .arg(folder, qt_error_string(error), m_path),
                    true};
        }
        return {SaveResult::Failed, CannotSave(m_path, file.errorString())};
    }
    bool ok = true;
    for (const Run& r : written)
        ok = ok && file.write(data(r.edited) + r.start, r.length) == r.length;
    if (!ok || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {SaveResult::Failed, CannotSave(m_path, reason)};
    }
    // The new file's identity, size and time of writing, to know the file after the rename as ours.
    struct stat ours
    {
    };
    const bool known = ::fstat(file.handle(), &ours) == 0;
    if (!file.commit())
        return {SaveResult::Failed, CannotSave(m_path, file.errorString())};
    m_onDisk = std::move(written);
    m_existed = true;
    // The rename moves the change time, so the stamp is taken after it; it is trusted only when the
    // file there is still the one written, unwritten since. Otherwise the next save compares bytes.
    const Stamp after = StampOf(target);
    const bool unchanged = known && after.device == quint64(ours.st_dev) &&
                           after.inode == quint64(ours.st_ino) && after.size == qint64(ours.st_size) &&
                           after.modified == qint64(ours.st_mtim.tv_sec) &&
                           after.modifiedNs == qint64(ours.st_mtim.tv_nsec);
    m_stamp = unchanged ? after : Stamp{};
    return {};
}

QString FormatBetLine(const GameInfo& game, std::span<const int> mains, std::span<const int> extras,
                      QStringView note, QStringView between)
{
    std::vector<int> sortedMains(mains.begin(), mains.end());
    std::sort(sortedMains.begin(), sortedMains.end());
    std::vector<int> sortedExtras(extras.begin(), extras.end());
    if (game.extras == GameExtras::EuroNumbers)
        std::sort(sortedExtras.begin(), sortedExtras.end());
    QString line;
    for (const int n : sortedMains)
        line += QString::number(n) + u',';
    for (const int n : sortedExtras)
        line += QString::number(n) + u',';
    line.chop(1);
    line += between;
    if (!note.isEmpty())
        line += QStringLiteral(" ;") + note.toString();
    return line;
}

bool ParseCouponBet(const GameInfo& game, QStringView line, CouponBet& bet)
{
    const BetParse parsed = TryParseBetNumbers(line);
    if (!IsBetLine(line) || parsed.error != BetParse::None)
        return false;
    const int size = parsed.numbers.size;
    const int extras = size > game.rules.betExtras ? game.rules.betExtras : 0;
    bet.mains.assign(parsed.numbers.values, parsed.numbers.values + size - extras);
    bet.extras.assign(parsed.numbers.values + size - extras, parsed.numbers.values + size);
    qsizetype numbersEnd = line.indexOf(u' ');
    if (numbersEnd < 0)
        numbersEnd = line.size();
    const BetNoteSplit split = SplitBetNote(line);
    const qsizetype betweenEnd = split.noteStart < 0 ? line.size() : split.shownLength;
    bet.between = line.sliced(numbersEnd, std::max(betweenEnd - numbersEnd, qsizetype(0))).toString();
    bet.note = split.noteStart < 0 ? QString() : line.sliced(split.noteStart).toString();
    return true;
}
