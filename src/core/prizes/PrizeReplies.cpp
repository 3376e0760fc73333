/*
 * Turns the operator's prize replies into memo lines or prize-grid cells, all starting from
 * PrizeReplyLines. For Multi Multi the Plus reply is read first by ReadPlusPrizeLines, and
 * ReadMultiPrizeMemo then pairs its entries with the base reply's prize lines by index. Index 0 of
 * every line list is the heading, so the prize loops start at 1.
 */
#include "core/prizes/PrizeReplies.h"

#include "core/base/Errors.h"
#include "core/base/Games.h"
#include "core/base/TextUtils.h"
#include "core/prizes/PrizeLabels.h"

#include <algorithm>
#include <iterator>

namespace {
// Prize lines of a Multi Multi reply, and fields of a line, that the 11 x 11 grid can hold.
constexpr int kMultiPrizeLines = 10;

// The amount a Multi Multi prize line gives for all its numbers hit: its last field.
QStringView LastField(QStringView line, qsizetype lineIndex)
{
    // The last comma, not the first: prize line m has m fields, so "10 000,70 000" gives "70 000".
    const qsizetype comma = line.lastIndexOf(u',');
    if (comma < 0)
        throw AppError(QStringLiteral("Brak przecinka w wierszu %1 tabeli wygranych").arg(lineIndex));
    return line.sliced(comma + 1);
}

qsizetype MultiLineCount(const QStringList& lines)
{
    // Heading plus ten prize lines is 11. A shorter reply keeps its own count, and an empty one
    // gives 0, so no loop runs.
    return std::min<qsizetype>(lines.size(), kMultiPrizeLines + 1);
}
} // namespace

QString PlusPrizeType(QTime time)
{
    const int hour = time.hour();
    // Hours 14 to 21 are inclusive, so 21:59 is afternoon, while 22:00 and every hour before 14:00
    // take mm22plus.
    return hour >= 14 && hour <= 21 ? QStringLiteral("mm14plus") : QStringLiteral("mm22plus");
}

QStringList PrizeReplyLines(QStringView reply, bool crlf)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype end = reply.indexOf(u'\n'); end >= 0; end = reply.indexOf(u'\n', start)) {
        QStringView line = reply.sliced(start, end - start);
        // CR is stripped only for site text; in an operator reply (crlf false) a trailing CR stays
        // in the line.
        if (crlf && line.endsWith(u'\r'))
            line.chop(1);
        lines.append(line.toString());
        start = end + 1;
    }
    return lines;
}

void ReadPlusPrizeLines(QStringView reply, bool crlf, QStringList& out)
{
    QStringList lines = PrizeReplyLines(reply, crlf);
    const qsizetype count = MultiLineCount(lines);
    for (qsizetype m = 1; m < count; ++m) {
        QString& line = lines[m];
        // Spaces go before the field is taken, so "2 500 000" becomes "2500000" in the entry.
        line.remove(u' ');
        const QStringView amount = m == 1 ? QStringView(line) : LastField(line, m);
        out.append(QStringLiteral("\t(") + amount.toString() + QStringLiteral(" +)"));
    }
}

void ReadMultiPrizeMemo(QStringView reply, bool crlf, const QStringList& plusLines, QStringList& out)
{
    const QStringList lines = PrizeReplyLines(reply, crlf);
    if (lines.isEmpty())
        return;
    out.append(lines.first());
    out.append(QString());
    const qsizetype count = MultiLineCount(lines);
    for (qsizetype m = 1; m < count; ++m) {
        // The amount is taken before the Plus check, so a line with no comma throws LastField's
        // error first. For example, m = 1 gives "10/10:\t250 000\t(2500000 +)".
        const QStringView amount = m == 1 ? QStringView(lines[m]) : LastField(lines[m], m);
        if (m - 1 >= plusLines.size())
            throw AppError(QStringLiteral("Brak wygranej Plus dla wiersza %1 tabeli wygranych").arg(m));
        const QString hits = TwoDigitText(int(11 - m));
        out.append(hits + u'/' + hits + QStringLiteral(":\t") + amount.toString() + plusLines[m - 1]);
    }
}

void ReadGamePrizeMemo(QStringView reply, QStringView code, QStringList& out)
{
    const QStringList lines = PrizeReplyLines(reply, false);
    if (lines.isEmpty())
        return;
    out.append(lines.first());
    out.append(QString());
    // An unknown code is named by hits from six down, like Lotto.
    const GameInfo* game = FindGame(code);
    const std::span<const QString> labels = game ? TierLabelsOf(*game) : std::span<const QString>();
    // A known game that has no labels and is not ByHits also counts down from 6; a ByHits game
    // with mainCount 5 yields labels 5, 4, 3 and so on.
    const int topTier = game && game->tiers == GameTiers::ByHits ? game->mainCount : 6;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        // With labels, lines past the last label are dropped: Euro Jackpot's 13th prize line is
        // ignored.
        if (!labels.empty() && n > qsizetype(labels.size()))
            break;
        const QString label = !labels.empty() ? labels[size_t(n - 1)] : QString::number(topTier - (n - 1));
        out.append(label + QStringLiteral(":\t") + lines[n] + QStringLiteral(" zł"));
    }
}

void ReadMultiPrizeCells(QStringView reply, bool crlf, std::span<QString, 121> cells)
{
    const QStringList lines = PrizeReplyLines(reply, crlf);
    const qsizetype count = MultiLineCount(lines);
    if (count > 1)
        cells[1 * 11 + 1] = lines[1];
    for (qsizetype m = 2; m < count; ++m) {
        const QList<QStringView> fields = QStringView(lines[m]).split(u',');
        const qsizetype fieldCount = std::min<qsizetype>(fields.size(), kMultiPrizeLines);
        for (qsizetype k = 1; k <= fieldCount; ++k)
            cells[size_t(k * 11 + m)] = fields[k - 1].toString();
    }
}
