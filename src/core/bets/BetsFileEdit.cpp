#include "core/bets/BetsFileEdit.h"

#include "core/base/Errors.h"
#include "core/bets/CheckRun.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace {
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

QByteArray LineBytes(QStringView text)
{
    QString clean = text.toString();
    clean.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    clean.replace(u'\r', u' ');
    clean.replace(u'\n', u' ');
    return clean.toUtf8();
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
    edit.m_original = bytes;
    edit.m_bytes = std::move(bytes);
    edit.m_existed = existed;
    edit.index();
    return edit;
}

void BetsFileEdit::index()
{
    m_lines.clear();
    // One allocation: every line but the last ends at a CR or an LF.
    m_lines.reserve(size_t(std::count_if(m_bytes.cbegin(), m_bytes.cend(),
                                         [](char c) { return c == '\n' || c == '\r'; })) +
                    1);
    m_bomLength = m_bytes.startsWith(kUtf8Bom) ? 3 : 0;
    const char* b = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    qsizetype start = m_bomLength;
    for (qsizetype i = start; i < n; ++i) {
        if (b[i] != '\n' && b[i] != '\r')
            continue;
        const qsizetype end = b[i] == '\r' && i + 1 < n && b[i + 1] == '\n' ? 2 : 1;
        m_lines.push_back({start, i - start, end});
        i += end - 1;
        start = i + 1;
    }
    if (start < n)
        m_lines.push_back({start, n - start, 0});
}

QString BetsFileEdit::lineText(int line) const
{
    const Line& l = m_lines[size_t(line)];
    return QString::fromUtf8(m_bytes.constData() + l.start, l.length);
}

void BetsFileEdit::shiftAfter(int line, qsizetype delta)
{
    // The lines after an edit keep their shape and only move: a million-line file is not split again.
    for (size_t i = size_t(line) + 1; i < m_lines.size(); ++i)
        m_lines[i].start += delta;
}

void BetsFileEdit::replaceLine(int line, QStringView text)
{
    Line& l = m_lines[size_t(line)];
    const QByteArray bytes = LineBytes(text);
    // Built in one pass: a replace in place would first copy the bytes shared with m_original.
    QByteArray next(m_bytes.size() - l.length + bytes.size(), Qt::Uninitialized);
    char* out = next.data();
    std::memcpy(out, m_bytes.constData(), size_t(l.start));
    std::memcpy(out + l.start, bytes.constData(), size_t(bytes.size()));
    std::memcpy(out + l.start + bytes.size(), m_bytes.constData() + l.start + l.length,
                size_t(m_bytes.size() - l.start - l.length));
    m_bytes = std::move(next);
    const qsizetype delta = bytes.size() - l.length;
    l.length = bytes.size();
    shiftAfter(line, delta);
}

void BetsFileEdit::removeLine(int line)
{
    const Line& l = m_lines[size_t(line)];
    const qsizetype removed = l.length + l.endLength;
    m_bytes.remove(l.start, removed);
    shiftAfter(line, -removed);
    m_lines.erase(m_lines.begin() + line);
}

QByteArray BetsFileEdit::lineEndStyle() const
{
    for (const Line& l : m_lines)
        if (l.endLength > 0)
            return m_bytes.mid(l.start + l.length, l.endLength);
    return QByteArrayLiteral("\n");
}

void BetsFileEdit::appendLine(QStringView text)
{
    const QByteArray end = lineEndStyle();
    const bool lastLacksEnd = !m_lines.empty() && m_lines.back().endLength == 0;
    if (lastLacksEnd) {
        m_bytes += end;
        m_lines.back().endLength = end.size();
    }
    const QByteArray bytes = LineBytes(text);
    const qsizetype start = m_bytes.size();
    m_bytes += bytes;
    if (!lastLacksEnd)
        m_bytes += end;
    m_lines.push_back({start, bytes.size(), lastLacksEnd ? 0 : end.size()});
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
        if (current.size() != m_original.size())
            return {SaveResult::ChangedOnDisk, {}};
        // Compared a block at a time: the file is never held twice.
        QByteArray block(qsizetype(1) << 20, Qt::Uninitialized);
        qsizetype at = 0;
        for (;;) {
            const qint64 got = current.read(block.data(), block.size());
            if (got < 0)
                return {SaveResult::Failed, CannotSave(m_path, current.errorString())};
            if (got == 0)
                break;
            if (at + got > m_original.size() ||
                std::memcmp(block.constData(), m_original.constData() + at, size_t(got)) != 0)
                return {SaveResult::ChangedOnDisk, {}};
            at += qsizetype(got);
        }
        if (at != m_original.size())
            return {SaveResult::ChangedOnDisk, {}};
        current.close();
    }

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {SaveResult::Failed, CannotSave(m_path, file.errorString())};
    if (file.write(m_bytes) != m_bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {SaveResult::Failed, CannotSave(m_path, reason)};
    }
    if (!file.commit())
        return {SaveResult::Failed, CannotSave(m_path, file.errorString())};
    m_original = m_bytes;
    m_existed = true;
    m_stamp = StampOf(target);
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
