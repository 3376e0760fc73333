#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

struct DrawFields;

// How a game's extra numbers are drawn, stored and scored.
enum class GameExtras
{
    None,        // Mini Lotto, Lotto, Lotto Plus
    ExtraNumber, // the Ekstra games: one number of its own, the last value of a draw list or a bet
    EuroNumbers, // Euro Jackpot: two numbers of their own after the five main ones
    PlusNumber,  // Multi Multi: the Plus number, also one of the twenty; a bet wins by its own rule
};

// How the prize tiers of a game are named in the winnings window.
enum class GameTiers
{
    ByHits,       // Mini Lotto, Lotto, Lotto Plus: by main hits, from mainCount down
    PensjaLabels, // the Ekstra games: "5 + 1", "5 + 0", ... (main + extra hits)
    EuroLabels,   // Euro Jackpot: "5 + 2", ... in the order of its tiers
    PrizeGrid,    // Multi Multi: a grid of numbers chosen and hit, not a list of tiers
};

// Where a game's draw is kept in the stored draw: its main numbers and its extra numbers (as many as
// the game keeps; for Multi Multi the Plus number). `extras` is null for a game without them.
struct DrawSlots
{
    int* main = nullptr;
    int* extras = nullptr;
};

// What a bet or a draw of a game may hold. Numbers run from 1; a plain bet has as many main numbers
// as are drawn (Multi Multi: 1 to 10 chosen of the 20 drawn), a system bet more, up to `mostMains`
// (equal to `leastMains`, or to the drawn count, where the game has no systems). The Ekstra games add
// one extra number, Euro Jackpot two Euro numbers, at the end of a bet line; Multi Multi's Plus number
// belongs to a draw, never to a bet.
struct GameRules
{
    int highest;             // main numbers 1..highest
    int extraHighest;        // extra or Euro numbers 1..extraHighest; 0 when a bet has none
    int betExtras;           // extra or Euro numbers at the end of a bet line
    int leastMains;          // main numbers of the smallest bet
    int mostMains;           // main numbers of the largest bet (a system bet when above mainCount)
    QStringView exampleDraw; // a draw list of the game, shown in the messages about typed draws
};

// The seven games and everything the program needs to know about each, in one table. A code is
// resolved to its row once, where it comes in (a button, a menu item, a reply), and the row is
// asked from then on. Codes are compared exactly: "ep" never matches "epep", and "EL" matches nothing.
struct GameInfo
{
    QStringView code;
    QStringView displayName;
    const char* buttonName;   // objectName of the game's button on the main window
    const char* menuItemName; // objectName of its item in the "Z pliku" menu
    QStringView defaultFile;  // bets file beside the executable
    int mainCount;            // drawn numbers kept
    int extraCount;           // extra numbers kept (Multi Multi: the Plus number, also one of the 20)
    QStringView homeMarker;   // lower-case heading marker on the statistics site's home page
    QStringView prizePage;    // statistics site's prize page
    QStringView analyserPage; // statistics site's analyser page
    QStringView dialogTitle;  // title of the open-file dialog of the game's menu item
    GameExtras extras;
    DrawSlots (*drawSlots)(DrawFields& draw); // the game's fields of the stored draw
    // How far left of its usual place a row's result text starts, to make room for the extra hits
    // ("3    1\2") or the bet size ("5\10 +").
    int resultShift;
    // What follows the extra hits in a result text ("\2" of "3    1\2"); empty when none do.
    QStringView extrasSuffix;
    GameTiers tiers;
    // The statistics site's prize table: how many rows its first table row is shifted by against
    // Lotto's (Mini Lotto lacks the "szóstka" row, the Ekstra and Euro tables have more); null when
    // the game has no such table.
    std::optional<int> sitePrizeOffset;
    GameRules rules;

    bool isMultiMulti() const noexcept { return extras == GameExtras::PlusNumber; }
    bool hasSystems() const noexcept { return rules.mostMains > mainCount && !isMultiMulti(); }
    // The main numbers and extras of a stored draw, for reading.
    DrawSlots slotsOf(const DrawFields& draw) const noexcept
    {
        return drawSlots(const_cast<DrawFields&>(draw));
    }
};

// In the order of the buttons: el, dl, lp, ep, epep, ej, ml.
const std::array<GameInfo, 7>& Games();
// nullptr for an unknown code.
const GameInfo* FindGame(QStringView code) noexcept;
// "Multi Multi" for any code that is not one of the other six.
QString GameDisplayName(QStringView code);

inline constexpr QStringView kMiniLotto = u"el";
inline constexpr QStringView kLotto = u"dl";
inline constexpr QStringView kLottoPlus = u"lp";
inline constexpr QStringView kEkstraPensja = u"ep";
inline constexpr QStringView kEkstraPremia = u"epep";
inline constexpr QStringView kEuroJackpot = u"ej";
inline constexpr QStringView kMultiMulti = u"ml";
