#include "core/prizes/SitePrizePages.h"

#include "core/base/Errors.h"
#include "core/base/Games.h"
#include "core/base/TextUtils.h"
#include "core/prizes/PrizeLabels.h"

namespace {
constexpr QStringView kTableMarker = u"wygrane-multi duzy";
constexpr QStringView kEuroTableMarker = u"wygrane-multi duzy polska";
// Ekstra Pensja and Ekstra Premia share a page; the Premia part begins at the line whose 15th
// character starts this marker, wherever the line has other markers.
constexpr QStringView kPremiaMarker = u"wygrane-premia";
constexpr qsizetype kPremiaPosition = 14;
constexpr QStringView kCellBreak = u"</td><td>";
constexpr QStringView kCellEnd = u"</td>";
constexpr QStringView kPlacesOpen = u"<div class=\"wygrane-miasta\">";
constexpr QStringView kPlacesClose = u"</div>";
constexpr QStringView kPlaceBreak = u"<br/>";
constexpr QStringView kNbsp = u"&nbsp;";

// A table has 4 - offset rows; the Lotto games' row r is labelled LottoHitNames[r + offset], so
// Mini Lotto's three rows start at "piątka".
bool TableOffset(QStringView code, int& offset) noexcept
{
    const GameInfo* game = FindGame(code);
    if (!game || !game->sitePrizeOffset)
        return false;
    offset = *game->sitePrizeOffset;
    return true;
}

struct PrizeRow
{
    QString winners;
    QString prize;
    QString places;
    bool hasPlaces = false; // the winners cell had a tag after its count
};

// The winners and prize cells of one row line; false when the line has no cells.
bool ReadRowCells(QStringView line, PrizeRow& row)
{
    qsizetype u = FindMarker(line, kCellBreak);
    if (u < 0)
        return false;
    u += kCellBreak.size();
    QStringView winners = CopyUntil(line, u, kCellEnd);
    // Past the winners cell's "</td>" and the prize cell's "<td>".
    u += winners.size() + kCellBreak.size();
    const QStringView prize = CopyUntil(line, u, kCellEnd);
    const qsizetype v = winners.indexOf(u'<');
    if (v >= 0) {
        row.places = ExtractWinningPlaces(winners, v);
        row.hasPlaces = true;
        winners = winners.first(v);
    }
    row.winners = winners.toString();
    row.prize = prize.toString();
    return true;
}

// Reads `count` rows, row r from line tableLine + r, handing each row with cells to onRow(r, row).
// An empty line is deleted so that the following lines move up; the page ending first throws.
template <class F> void ReadRows(QStringList& pageLines, qsizetype tableLine, int count, F onRow)
{
    for (int r = 1; r <= count;) {
        const qsizetype index = tableLine + r;
        if (index >= pageLines.size())
            throw AppError(QStringLiteral("Indeks listy poza zakresem (%1)").arg(index));
        if (pageLines.at(index).isEmpty()) {
            pageLines.removeAt(index);
            continue;
        }
        PrizeRow row;
        if (ReadRowCells(pageLines.at(index), row))
            onRow(r, row);
        ++r;
    }
}

QString MemoLine(const QString& label, const QString& winners, const QString& prize)
{
    return label + u'\t' + winners + u'\t' + prize;
}
} // namespace

QStringView SitePrizePagePath(QStringView code) noexcept
{
    int offset = 0;
    if (!TableOffset(code, offset))
        return {};
    return FindGame(code)->prizePage;
}

void ReadSitePrizePage(QStringList& pageLines, QStringView code, SitePrizeText& out)
{
    int offset = 0;
    if (!TableOffset(code, offset))
        return;
    const GameInfo& game = *FindGame(code);
    const bool euro = game.tiers == GameTiers::EuroLabels;
    // Ekstra Premia's table follows Ekstra Pensja's on the same page, in its own section.
    const bool premia = code == kEkstraPremia;
    const bool pensjaLabels = game.tiers == GameTiers::PensjaLabels;
    bool premiaSeen = false;
    for (qsizetype n = 0; n < pageLines.size(); ++n) {
        const QStringView line = pageLines.at(n);
        if (MarkerAt(line, kPremiaPosition, kPremiaMarker))
            premiaSeen = true;
        if (euro) {
            const qsizetype k = FindMarker(line, kEuroTableMarker);
            if (k >= 0 && ReadEuroPrizeTable(pageLines, n, k, out))
                return;
            continue;
        }
        if (premia && !premiaSeen)
            continue;
        if (FindMarker(line, kTableMarker) < 0)
            continue;
        QString places;
        ReadRows(pageLines, n, 4 - offset, [&](int r, const PrizeRow& row) {
            places += row.places;
            const QString& label = pensjaLabels ? PensjaTierLabels[r - 1] : LottoHitNames[r + offset];
            out.memoLines.append(MemoLine(label, row.winners, row.prize));
        });
        out.places = places;
        return;
    }
}

bool ReadEuroPrizeTable(QStringList& pageLines, qsizetype lineIndex, qsizetype position, SitePrizeText& out)
{
    if (lineIndex < 0 || lineIndex >= pageLines.size() ||
        !MarkerAt(pageLines.at(lineIndex), position, kEuroTableMarker))
        return false;
    QString places;
    ReadRows(pageLines, lineIndex, 12, [&](int r, const PrizeRow& row) {
        if (row.hasPlaces) {
            places += row.places;
            places += QStringLiteral(", ");
        }
        out.memoLines.append(
            MemoLine(EuroTierLabels[r - 1], ReplaceNbsp(row.winners, false), ReplaceNbsp(row.prize, true)));
    });
    places.chop(2);
    out.places = places;
    return true;
}

QString ExtractWinningPlaces(QStringView text, qsizetype position)
{
    const QStringView rest = text.sliced(qBound(qsizetype(0), position, text.size()));
    QString out;
    out.reserve(rest.size());
    // One pass with the checks made in a fixed order at each position: the opening tag, then the
    // closing tag, then a line break; the character after a removed tag is kept as it stands.
    qsizetype i = 0;
    while (i < rest.size()) {
        if (TextAt(rest, i, kPlacesOpen))
            i += kPlacesOpen.size();
        if (TextAt(rest, i, kPlacesClose))
            i += kPlacesClose.size();
        if (TextAt(rest, i, kPlaceBreak)) {
            i += kPlaceBreak.size();
            out += QStringLiteral(", ");
            continue;
        }
        if (i < rest.size())
            out += rest[i++];
    }
    return out;
}

QString ReplaceNbsp(QStringView text, bool toSpace)
{
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(kNbsp); at >= 0; at = text.indexOf(kNbsp, from)) {
        out += text.sliced(from, at - from);
        if (toSpace)
            out += u' ';
        from = at + kNbsp.size();
    }
    out += text.sliced(from);
    return out;
}
