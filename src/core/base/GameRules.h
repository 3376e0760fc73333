#pragma once

#include "core/base/Games.h"

#include <QString>
#include <QStringView>
#include <span>

// Whether what a player wrote or typed can be a bet or a draw of a game (the game table's rules),
// and if not, why, in words the player acts on. An empty text means valid.
//
// The bet, as the numbers stand on its line (main numbers, then the extra or Euro numbers), e.g. for
// Lotto: {3,9,17,24,36,36} -> "liczba 36 dwa razy"; {3,9,17,24,50,1} -> "50 spoza zakresu 1–49";
// {1,2,3,4,5} -> "5 liczb, a zakład Lotto ma 6"; Ekstra Pensja {5,13,22,28,34} -> "brak liczby
// dodatkowej (1–4)". The first problem found is told: the count, then the main numbers' range and
// repeats, then the extra numbers'. A 0 is out of range, so a line with one is never a bet; so is a
// line of more than 20 numbers.
QString BetProblem(const GameInfo& game, std::span<const int> numbers);
// The same for a bet whose main and extra numbers are told apart (a coupon's two grids): the main
// numbers' count is judged alone, then the extras' count, then ranges and repeats as above. Euro
// Jackpot {7,15,23,38} and {3,9} -> "4 liczby, a zakład Euro Jackpot ma 5 i 2 liczby Euro (1–12)",
// where the line 7,15,23,38,3,9 lacks its second Euro number.
QString BetProblem(const GameInfo& game, std::span<const int> mains, std::span<const int> extras);

// The text typed into the draw entry field, taken as a whole draw of the game: numbers separated by
// single commas without spaces, as many as the game draws (the Ekstra games 5 and the extra number,
// Euro Jackpot 5 and the two Euro numbers, Multi Multi 20 of which the last is the Plus number), in
// range and none twice. Empty when it is one; otherwise the reason with what to type and an example:
// "Wpisano 5 liczb, a losowanie Lotto ma 6: wpisz 6 liczb od 1 do 49 oddzielone przecinkami, np.
// 3,9,17,24,36,45."
QString TypedDrawProblem(const GameInfo& game, QStringView typed);

// What a bet of the game holds, for a hint beside a coupon: "Wybierz 6 liczb z 49", "Wybierz od 1 do
// 10 liczb z 80".
QString BetInstruction(const GameInfo& game);
