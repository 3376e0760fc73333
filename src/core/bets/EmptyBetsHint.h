#pragma once

#include "core/base/Games.h"

#include <QString>

// What the empty bets list says after a check that read no bet, and what to do about it: the first
// thing a new player sees, before any bets file exists. Lines end with "\n"; the list wraps them.

// Where a game button looked for its default file, in that order: beside the program, then the
// player's bets folder (empty when there is none).
struct BetsFileSearch
{
    QString programFolder;
    QString betsFolder;
    bool betsFolderExists = false;
};

// `path` does not exist. When it is the game's default file beside the program, the hint names the
// places looked in and the file to write, in the bets folder when there is one:
// "Brak pliku lotto.txt.\nProgram szukał go:\n1. obok programu: /opt/…/lotto.txt\n2. w folderze z
// zakładami: /home/…/Lotto/lotto.txt\n\nZapisz swoje zakłady w pliku …".
QString MissingBetsFileHint(const GameInfo& game, const QString& path, const BetsFileSearch& search);

// `path` holds no bet line: "W pliku … nie ma zakładów: zakładem jest wiersz, który zaczyna się
// cyfrą, np. 3,9,17,24,36,45."
QString NoBetsHint(const GameInfo& game, const QString& path);

// A valid bet of the game as a line of a bets file: Lotto "3,9,17,24,36,45", Euro Jackpot
// "7,15,23,38,44,3,9", Multi Multi ten numbers.
QString ExampleBet(const GameInfo& game);
