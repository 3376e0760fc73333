#pragma once

#include "core/prizes/BetPrizes.h"

#include <QString>
#include <QStringView>

struct GameInfo;

// What a screen reader says where the eye reads colours, balls and short signs. Polish, as the
// windows are; numbers in digits, so that a reader says them in the player's language.

// A bet's result as its row shows it, in words:
//   Lotto "4"             -> "4 trafienia"
//   Ekstra Pensja "3    1\1" -> "3 trafienia, liczba dodatkowa trafiona"
//   Euro Jackpot "2    1\2"  -> "2 trafienia, 1 z 2 liczb Euro"
//   Multi Multi "5\10 +"  -> "5 trafień z 10 liczb, z liczbą Plus"
// An unknown game (null) gets the hits alone.
QString SpokenResult(const GameInfo* game, const BetScore& score);

// The score a result text stands for (the reverse of FormatBetResult), for rows that keep only the
// text; parts that are not numbers count as 0.
BetScore ScoreOfResultText(const GameInfo* game, QStringView resultText);

// A bet's text with a space after each comma between digits: "3,9,17" is read "3, 9, 17", where a
// Polish reader would say "3,9" as a decimal fraction.
QString SpokenBetText(QStringView betText);

// A row of a result list as a reader says it: the bet, its result in words, and what it won: the
// prize as the row's tooltip says it, "wygrana" for a win without a prize tier, else "bez wygranej";
// an invalid bet its tooltip's "Zakład nieprawidłowy: …" instead; then the row's note, when it has one.
//   "3, 9, 17, 24, 36, 44; 4 trafienia; Wygrana: 4 – 170,50 zł; notatka: stałe od 2015"
QString SpokenRow(QStringView betText, const GameInfo* game, const BetScore& score, const BetPrize& prize,
                  QStringView note);

// The ball strip as a sentence: the main numbers in the order the balls show them, then the extra
// numbers as what they are. `count`, `extra1` and `extra2` as the strip takes them (20 numbers: a
// Multi Multi draw whose Plus number is `extra1`; 5 with one extra: the Ekstra games' extra number;
// two extras: the Euro numbers).
//   "Wylosowane liczby: 3, 9, 17, 24, 36, 44."
//   "Wylosowane liczby: 1, 2, 3, 4, 5; liczba dodatkowa: 2."
//   "Wylosowane liczby: 5, 12, 18, 31, 40; liczby Euro: 3 i 8."
//   "Wylosowane liczby: 1, 2, …, 20; liczba Plus: 7."
// No numbers: "Brak wylosowanych liczb."
QString SpokenDraw(const int* numbers, int count, int extra1, int extra2);
