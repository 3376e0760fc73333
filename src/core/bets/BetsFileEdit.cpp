#include "core/bets/BetsFileEdit.h"

#include "core/base/Errors.h"
#include "core/bets/CheckRun.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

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
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ConversionError(
            QStringLiteral("Nie można odczytać pliku z zestawami %1: %2").arg(path, file.errorString()));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        throw ConversionError(QStringLiteral("Plik %1 jest zapisany w UTF-16: zakłady można w nim zmieniać "
                                             "po zapisaniu go w UTF-8 w edytorze tekstu")
                                  .arg(path));
    return FromBytes(path, std::move(bytes), true);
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

void BetsFileEdit::replaceLine(int line, QStringView text)
{
    const Line& l = m_lines[size_t(line)];
    m_bytes.replace(l.start, l.length, LineBytes(text));
    index();
}

void BetsFileEdit::removeLine(int line)
{
    const Line& l = m_lines[size_t(line)];
    m_bytes.remove(l.start, l.length + l.endLength);
    index();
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
    if (lastLacksEnd)
        m_bytes += end;
    m_bytes += LineBytes(text);
    if (!lastLacksEnd)
        m_bytes += end;
    index();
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
    if (current.exists()) {
        if (!m_existed)
            return {SaveResult::ChangedOnDisk, {}};
        if (!current.open(QIODevice::ReadOnly))
            return {SaveResult::Failed, CannotSave(m_path, current.errorString())};
        if (current.size() != m_original.size() || current.readAll() != m_original)
            return {SaveResult::ChangedOnDisk, {}};
        current.close();
    } else if (m_existed) {
        if (!QFileInfo(QFileInfo(target).path()).isDir())
            return {SaveResult::Failed, CannotSave(m_path, QStringLiteral("folder pliku już nie istnieje"))};
        return {SaveResult::ChangedOnDisk, {}};
    }

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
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
