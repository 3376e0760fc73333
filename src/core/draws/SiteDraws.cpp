/*
 * Reads one game's latest draw from the statistics site's home page lines. ReadSiteDrawList looks
 * up the game's marker, FindDrawBlock picks the first line carrying it, and CollectBalls walks
 * that line from one "<" to the next, appending each ball's two characters and a comma. For Multi
 * Multi it also converts the class balls, keeping the last one as the Plus number. An unknown code
 * or a missing block gives an empty result.
 */
#include "core/draws/SiteDraws.h"

#include "core/base/Games.h"
#include "core/base/TextUtils.h"

namespace {
constexpr QStringView kBall = u"<li>";
constexpr QStringView kClassBall = u"<li class=";
// Where the number starts after the "<" of each ball, and how far the whole ball reaches.
constexpr qsizetype kBallNumber = 4;
// 4 + 2 + 5: the tag, the two number characters and the five-character closing tag;
// kClassBallLength below is likewise 17 + 2 + 5.
constexpr qsizetype kBallLength = 11;
constexpr qsizetype kClassBallNumber = 17;
constexpr qsizetype kClassBallLength = 24;
} // namespace

qsizetype FindDrawBlock(const QStringList& pageLines, QStringView lowerMarker) noexcept
{
    for (qsizetype i = 0; i < pageLines.size(); ++i)
        if (FindMarker(pageLines[i], lowerMarker) >= 0)
            return i;
    return -1;
}

SiteDrawList CollectBalls(QStringView line, bool readPlus)
{
    SiteDrawList out;
    // Both ball tags begin with "<", so the scan can jump from one "<" to the next.
    qsizetype q = line.indexOf(u'<');
    while (q >= 0) {
        if (MarkerAt(line, q, kBall)) {
            out.list += line.mid(q + kBallNumber, 2);
            out.list += u',';
            q += kBallLength;
        } else if (MarkerAt(line, q, kClassBall)) {
            const QStringView number = line.mid(q + kClassBallNumber, 2);
            out.list += number;
            out.list += u',';
            if (readPlus)
                out.plus = ToInt(number);
            q += kClassBallLength;
        } else {
            ++q;
        }
        // A jump that lands past the line's last character ends the scan.
        q = q < line.size() ? line.indexOf(u'<', q) : -1;
    }
    // Drops the trailing comma; a line without balls leaves the list empty.
    out.list.chop(1);
    return out;
}

SiteDrawList ReadSiteDrawList(const QStringList& pageLines, QStringView code)
{
    const GameInfo* game = FindGame(code);
    if (!game)
        return {};
    const qsizetype block = FindDrawBlock(pageLines, game->homeMarker);
    if (block < 0)
        return {};
    return CollectBalls(pageLines[block], game->isMultiMulti());
}
