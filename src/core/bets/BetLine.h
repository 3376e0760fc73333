#pragma once

#include <QStringView>

// True when the first character of a line is an ASCII digit (an empty line is not a bet).
bool IsBetLine(QStringView line) noexcept;

// The numbers of one bet: 20 slots, 0 meaning empty; size = commas + 1 (numbers on the line).
struct BetNumbers
{
    int values[20]{}; // slots 0..19
    int size = 0;
};

// What stopped the parse of a number list, and the text to show the user for it.
struct BetParse
{
    enum Error
    {
        None,
        BadNumber,
        TooManyNumbers
    };
    BetNumbers numbers;
    Error error = None;
    QStringView badText; // the token that is not a number, or the whole list when it is too long
};
// Parses the number list at the start of a bet line (up to the first space) without throwing.
BetParse TryParseBetNumbers(QStringView line) noexcept;
// The same, throwing ConversionError for a token that is not an integer and for a line of more
// than 20 numbers (20 slots are all a bet has; a longer list is reported, never cut).
BetNumbers ParseBetNumbers(QStringView line);

// Where the shown text ends and the note begins: the first " ;" from the second character on.
struct BetNoteSplit
{
    qint32 shownLength = 0; // characters of the line shown in the lists
    qint32 noteStart = -1;  // first character of the note within the line, -1 when there is none
};
BetNoteSplit SplitBetNote(QStringView line) noexcept;
