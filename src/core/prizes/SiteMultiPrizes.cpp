/*
 * Turns the site's Multi Multi prize page into text shaped like the operator's reply, in three
 * calls made in order. ReadSiteMultiRows takes one table's cells line by line. TidySiteMultiRows
 * drops empty rows and aligns the base table's last rows. SiteMultiPrizeText then joins the rows
 * with CR LF.
 */
#include "core/prizes/SiteMultiPrizes.h"

#include "core/base/TextUtils.h"

namespace {
constexpr QStringView kTableMarker = u"LICZB</span></td>";
constexpr QStringView kTableEnd = u"</tbody>";
constexpr QStringView kEmptyCellLine = u"<td>&nbsp;</td>";
constexpr QLatin1String kNbsp("&nbsp;");
constexpr QStringView kCellOpen = u"<td>";
constexpr QStringView kCellClose = u"</td>";
// The Plus table's merged cell: its amount stands after the mark and the "</td><td>" that follows.
constexpr QStringView kMergedMark = u"<h6>1</h6>";
// 19 is the length of "<h6>1</h6>" (10) plus "</td><td>" (9).
constexpr qsizetype kMergedAmountOffset = 19;

// The Plus table spreads the rows of 3, 2 and 1 hits over several lines; a row is complete at the
// last of them.
bool EndsRow(int table, int lineCount)
{
    if (table != 2)
        return true;
    return (lineCount >= 1 && lineCount <= 7) || lineCount == 10 || lineCount == 16 || lineCount == 24;
}
} // namespace

QStringList ReadSiteMultiRows(const QStringList& pageLines, int table)
{
    QStringList rows;
    int markers = 0;
    int lineCount = 0;
    QString cells;
    QString prefix;
    bool prefixFound = false;
    bool prefixActive = false;
    for (const QString& raw : pageLines) {
        if (markers < table) {
            if (raw.endsWith(kTableMarker))
                ++markers;
            continue;
        }
        QString line = raw;
        line.remove(u' ');
        line.remove(u'\t');
        // Empty-cell lines are dropped before counting, so they do not shift the line numbers
        // EndsRow relies on.
        if (line.isEmpty() || line == kEmptyCellLine)
            continue;
        line.remove(kNbsp);
        ++lineCount;

        qsizetype pos = 0;
        while (pos < line.size()) {
            if (table == 2 && TextAt(line, pos, kMergedMark)) {
                prefix += CopyUntil(line, pos + kMergedAmountOffset, kCellClose);
                prefixFound = true;
                break;
            }
            // A "<td></td>" left after "&nbsp;" is removed adds no field.
            if (TextAt(line, pos, kCellOpen) && !TextAt(line, pos + kCellOpen.size(), kCellClose)) {
                const QStringView cell = CopyUntil(line, pos + kCellOpen.size(), kCellClose);
                cells += cell;
                cells += u',';
                // pos stops at the cell's "</td>"; the loop then steps over it one character at a
                // time.
                pos += kCellOpen.size() + cell.size();
                continue;
            }
            ++pos;
        }

        if (EndsRow(table, lineCount)) {
            // Drops the trailing comma. A row with no cells stays empty, and TidySiteMultiRows
            // removes it.
            cells.chop(1);
            rows.append(prefixActive ? prefix + u',' + cells : cells);
            cells.clear();
        }
        // The merged amount belongs to the rows after the line that carried it.
        if (prefixFound)
            prefixActive = true;
        // The closing line's cells are still taken before the scan stops.
        if (line.endsWith(kTableEnd))
            break;
    }
    return rows;
}

void TidySiteMultiRows(QStringList& rows, int table)
{
    rows.removeIf([](const QString& row) { return row.isEmpty(); });
    if (table != 1)
        return;
    static constexpr QStringView leads[] = {u",,,", u",,,,,,", u",,,,,,,,,"};
    // Rows 8, 9 and 10 get three, six and nine empty fields. For example, ",,," puts the first
    // amount of the 3-hit row in field 4, the column for 7 numbers chosen. A shorter list leaves
    // the missing rows alone.
    for (qsizetype i = 0; i < 3; ++i)
        if (7 + i < rows.size())
            rows[7 + i].prepend(leads[i]);
}

QString SiteMultiPrizeText(const QStringList& rows)
{
    QString text;
    for (const QString& row : rows) {
        text += row;
        // Every row, the last included, ends with CR LF, so PrizeReplyLines counts the last row as
        // complete.
        text += QStringLiteral("\r\n");
    }
    return text;
}
