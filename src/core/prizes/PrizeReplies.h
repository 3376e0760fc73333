#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTime>
#include <span>

// The operator's prize replies, text in and lines or cells out. A reply is a heading line followed
// by prize lines, each ended by LF. A Multi Multi reply ("ml", "mm14plus", "mm22plus") has ten
// prize lines for 10 down to 1 hits; prize line m holds m amounts separated by ",", field k
// standing for 11 - k numbers chosen, so its last field is the prize for all numbers hit:
//   Multi Multi 2024-05-01 14:00
//   250 000
//   10 000,70 000
//   ...
// Under option "p" the same layout comes from the statistics site (a LF, then rows ended by CR LF):
// `crlf` says so. Multi Multi replies are read up to their tenth prize line and tenth field, the
// size of the prize grid; anything beyond is ignored.

// The Plus reply that belongs to the local time: draws from 14:00 to 21:59 are the afternoon ones.
QString PlusPrizeType(QTime time);

// The complete lines of a reply without their line ends; a last piece with no LF after it is not a
// line (the reply was cut off).
QStringList PrizeReplyLines(QStringView reply, bool crlf);

// Appends one entry per Plus prize line, "\t(" amount " +)", with every space removed: the amount
// is the whole of prize line 1 and the last field of the others. Throws AppError at a prize line
// past the first with no ","; the entries before it stay in `out`.
void ReadPlusPrizeLines(QStringView reply, bool crlf, QStringList& out);

// Appends the winnings memo of a Multi Multi reply: the heading, an empty line, then per prize line
// "10/10:\t", "09/09:\t", ... with the line's last field (spaces kept) and the Plus entry of the same
// line. Throws AppError at a prize line past the first with no "," or with no Plus entry; the lines
// before it stay in `out`.
void ReadMultiPrizeMemo(QStringView reply, bool crlf, const QStringList& plusLines, QStringList& out);

// Appends the winnings memo of game `code` ("el", "dl", "lp", "ep", "epep", "ej"): the heading, an
// empty line, then "label:\t" amount " zł" per prize line. Lotto games count their labels down from
// the top tier (6 or 5 hits); Ekstra Pensja, Ekstra Premia and Euro Jackpot take their tier labels,
// and prize lines beyond those labels are ignored.
void ReadGamePrizeMemo(QStringView reply, QStringView code, QStringList& out);

// Writes the amounts of a Multi Multi reply into an 11 x 11 cell array (index = column * 11 + row,
// column k for 11 - k numbers chosen, row m for 11 - m hits): prize line 1 whole into column 1, the
// fields of prize line m into row m. Cells the reply does not reach are left as they are.
void ReadMultiPrizeCells(QStringView reply, bool crlf, std::span<QString, 121> cells);
