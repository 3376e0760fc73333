#pragma once

#include <QString>
#include <QStringView>
#include <array>

// The seven games and everything the program needs to know about each, in one table. Codes are
// compared exactly: "ep" never matches "epep", and "EL" matches nothing.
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
