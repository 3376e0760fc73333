#pragma once

#include <QString>
#include <QStringList>

// The statistics site's Multi Multi prize page, read as lines (never parsed as HTML). It holds two
// tables, the base game's and the Plus variant's; table t (1 or 2) is what follows the t-th line
// ending with "LICZB</span></td>", up to a line ending with "</tbody>". Each cell is a "<td>" on a
// table line; spaces, tabs and "&nbsp;" are dropped before the cells are taken:
//   <tr><td>10 000</td><td>70 000</td></tr>     ->  row "10000,70000"
// In the base table every line is one row. In the Plus table lines 1-7 are one row each and lines
// 8-10, 11-16 and 17-24 each make one row; a "<h6>1</h6>" cell there carries the amount (in the cell
// after it) that opens every later row.

// The rows of table `table` of a downloaded page: each line's cells joined by ",".
QStringList ReadSiteMultiRows(const QStringList& pageLines, int table);

// Removes empty rows; in the base table gives the rows of 3, 2 and 1 hits (rows 8, 9, 10) the empty
// leading fields of the numbers-chosen columns where those hits win nothing, so that their first
// amount stands under 7, 4 and 1 numbers chosen.
void TidySiteMultiRows(QStringList& rows, int table);

// The rows in the shape of the operator's prize reply lines: each followed by CR LF.
QString SiteMultiPrizeText(const QStringList& rows);
