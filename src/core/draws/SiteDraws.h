#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// The latest draws on the statistics site's home page ("/?ch=1"), read as lines of text. Each game's
// block starts with a heading that begins with the game's marker (GameInfo::homeMarker, any case),
// and its balls stand on that same line, main numbers first and extra numbers last:
//   <h4>Ekstra Pensja</h4><ul><li>03</li><li>08</li><li>15</li><li>27</li><li>44</li><li
//   class="ext">02</li></ul>
// A ball is "<li>" or a 17-character tag beginning "<li class=", then exactly two characters of number,
// then a five-character closing tag; a one-digit number ("<li>7</li>") therefore reads as "7<" and
// fails in the conversion. Every ball of the heading's line is taken, in order, whichever block it
// belongs to.

// The numbers of the block as a draw list ("03,08,15,27,44,02"; empty when there is no block or it
// has no balls), and, for Multi Multi, the value of the last "<li class=" ball: the Plus number.
struct SiteDrawList
{
    QString list;
    std::optional<int> plus;
};

// Index of the first line carrying `lowerMarker` anywhere (letters compared without case), or -1.
// "<h4>lotto" also matches "<h4>lotto plus": the first of the two lines wins.
qsizetype FindDrawBlock(const QStringList& pageLines, QStringView lowerMarker) noexcept;

// Every ball of a line, from its first character. With readPlus each "<li class=" number is converted
// as soon as it is met (ConversionError when it is not a number) and the last one is the Plus number.
SiteDrawList CollectBalls(QStringView line, bool readPlus);

// The draw list of game `code` (Multi Multi reads the Plus number too).
SiteDrawList ReadSiteDrawList(const QStringList& pageLines, QStringView code);
