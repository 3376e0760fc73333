#pragma once

#include "core/draws/DrawFields.h"

#include <QString>
#include <QStringView>
#include <optional>

struct GameInfo;

// A draw list is what every draw source is turned into before it is stored: decimal numbers separated
// by single commas, no spaces, main numbers first and extra numbers last, e.g. "5,12,18,31,40" for
// Mini Lotto or "3,8,15,27,44,2" for Ekstra Pensja (2 being its extra number). What the user types into
// the entry field is taken as a draw list as it stands.
//
// Every store below throws ConversionError for a value that is not an integer (an empty one included).
// Values stored before the bad one stay stored and nothing is sorted, so a caller that shows the
// failure and checks anyway works with exactly what was reached.

// The operator's reply to "/wyniki/?type=<code>": a ten-character first line that is not used, then one
// number per line, each ended by LF (the last LF may be missing):
//   "2024-05-04\n33\n3\n41\n17\n25\n"  ->  "33,3,41,17,25"
// Carriage returns are left in place, so a CR LF reply fails in the conversion, not here.
QString OperatorReplyToDrawList(QStringView reply);

// Refuses (ConversionError) a list with more values than the game keeps: 5 for Mini Lotto, 6 for Lotto
// and Lotto Plus, 7 for Euro Jackpot, 20 for Multi Multi. Empty values are not counted, so
// "5,1,30,12,7," stores its five numbers and then fails on the empty one like any bad value. The two
// Ekstra games drop the values between the fifth and the last, so any length fits them. Both stores
// call this before storing anything.
void CheckDrawListCapacity(QStringView list, QStringView code);

// A list from the operator's service or the entry field. Only the positions the list reaches are
// written; then the game's main numbers are sorted ascending (the two Euro numbers as a list of their
// own). Ekstra games: values between the fifth and the last are dropped unread, the last one is the
// extra number. Multi Multi: the last value is also the Plus number.
void StoreOperatorDraw(QStringView list, QStringView code, DrawFields& draw);

// A list read off the statistics site's home page (typed = false) or the entry field's text that
// replaced it (typed = true). Page numbers keep the page's order; typed ones are sorted as above.
// Unlike the operator's lists, dropped Ekstra values are still converted. Multi Multi takes the Plus
// number from `pagePlus` (0 when the page had no Plus ball); a typed list's last value overrides it.
void StoreSiteDraw(QStringView list, QStringView code, bool typed, std::optional<int> pagePlus,
                   DrawFields& draw);

// What the ball strip shows for a game: its main numbers with their count, and up to two extra numbers
// (0 for none).
struct DrawBalls
{
    const int* numbers = nullptr;
    int count = 0;
    int extra1 = 0;
    int extra2 = 0;
};
DrawBalls BallsOf(const GameInfo& game, const DrawFields& draw) noexcept;
// The same by code; nothing for an unknown code.
DrawBalls BallsOf(QStringView code, const DrawFields& draw) noexcept;
