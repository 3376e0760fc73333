#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The statistics site's prize pages, read as lines with fixed markers (never parsed as HTML).
//
// A page holds the table marker on one line, and each following non-empty line is one prize tier:
//   <tr><td>6</td><td>2<div class="wygrane-miasta">Kraków<br/>Gdańsk</div></td><td>1 000 000 zł</td></tr>
// The first "</td><td>" ends the tier cell; the winners cell runs to the next "</td>"; after that
// "</td><td>" the prize cell runs to the next "</td>". The winners cell may carry, after its count,
// the list of places where the prize was won.

// What a prize page gives the winnings window: one line per tier ("label\twinners\tprize") and the
// places of all tiers that had any.
struct SitePrizeText
{
    QStringList memoLines;
    QString places;
};

// The page of a game's prizes on the statistics site; empty for Multi Multi and unknown codes.
QStringView SitePrizePagePath(QStringView code) noexcept;

// Reads the prize table of game `code` ("el", "dl", "lp", "ep", "epep", "ej") from a downloaded page.
// Ekstra Premia shares the Ekstra Pensja page: its table is the first one met on or after a line
// carrying "wygrane-premia" at its 15th character. Empty lines inside the table are removed from
// `pageLines` and skipped; any other line counts as a row even when it holds no cells.
// `out` grows row by row, so when the page ends inside the table (AppError) it keeps the rows read
// so far; `out.places` is only set once the table is complete. A page without the table leaves `out`
// as it was.
void ReadSitePrizePage(QStringList& pageLines, QStringView code, SitePrizeText& out);

// The Euro Jackpot table, which has its own marker ("wygrane-multi duzy polska") and writes its
// counts and amounts with "&nbsp;": when the marker stands at 0-based `position` of line
// `lineIndex`, reads the twelve rows after it into `out` (the places of the rows joined by ", ")
// and returns true; otherwise changes nothing and returns false.
bool ReadEuroPrizeTable(QStringList& pageLines, qsizetype lineIndex, qsizetype position, SitePrizeText& out);

// The places list of a winners cell as plain text: `text` from its 0-based `position` on (the
// cell's first "<"), with the places list's opening <div class="wygrane-miasta"> and "</div>"
// removed and each "<br/>" turned into ", ". Every other tag stays; tags are matched exactly.
QString ExtractWinningPlaces(QStringView text, qsizetype position);

// `text` with every "&nbsp;" turned into one space (toSpace) or removed.
QString ReplaceNbsp(QStringView text, bool toSpace);
