#include "core/prizes/PrizeTables.h"

using namespace Qt::StringLiterals;

// One line per grid row; an empty cell is {}.
// clang-format off
const QString MultiPrizeTable[kMultiPrizeTableRows * kMultiPrizeTableColumns] = {
    {}, u"10"_s, u"9"_s, u"8"_s, u"7"_s, u"6"_s, u"5"_s, u"4"_s, u"3"_s, u"2"_s, u"1"_s,
    u"10"_s, u"250 000"_s, {}, {}, {}, {}, {}, {}, {}, {}, {},
    u"PLUS"_s, u"2 500 000"_s, {}, {}, {}, {}, {}, {}, {}, {}, {},
    u"9"_s, u"10 000"_s, u"70 000"_s, {}, {}, {}, {}, {}, {}, {}, {},
    u"PLUS"_s, u"50 000"_s, u"300 000"_s, {}, {}, {}, {}, {}, {}, {}, {},
    u"8"_s, u"520"_s, u"2000"_s, u"22 000"_s, {}, {}, {}, {}, {}, {}, {},
    u"PLUS"_s, u"1520"_s, u"10 000"_s, u"130 000"_s, {}, {}, {}, {}, {}, {}, {},
    u"7"_s, u"140"_s, u"300"_s, u"600"_s, u"6000"_s, {}, {}, {}, {}, {}, {},
    u"PLUS"_s, u"380"_s, u"900"_s, u"1800"_s, u"22 000"_s, {}, {}, {}, {}, {}, {},
    u"6"_s, u"12"_s, u"42"_s, u"60"_s, u"200"_s, u"1300"_s, {}, {}, {}, {}, {},
    u"PLUS"_s, u"36"_s, u"122"_s, u"180"_s, u"700"_s, u"4300"_s, {}, {}, {}, {}, {},
    u"5"_s, u"4"_s, u"8"_s, u"20"_s, u"20"_s, u"120"_s, u"700"_s, {}, {}, {}, {},
    u"PLUS"_s, u"12"_s, u"22"_s, u"48"_s, u"70"_s, u"320"_s, u"1800"_s, {}, {}, {}, {},
    u"4"_s, u"2"_s, u"2"_s, u"4"_s, u"4"_s, u"8"_s, u"20"_s, u"84"_s, {}, {}, {},
    u"PLUS"_s, u"6"_s, u"6"_s, u"14"_s, u"14"_s, u"20"_s, u"80"_s, u"384"_s, {}, {}, {},
    u"3"_s, u"-"_s, u"-"_s, u"-"_s, u"2"_s, u"2"_s, u"4"_s, u"8"_s, u"54"_s, {}, {},
    u"PLUS"_s, u"4"_s, u"4"_s, u"4"_s, u"8"_s, u"12"_s, u"20"_s, u"48"_s, u"214"_s, {}, {},
    u"2"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"2"_s, u"2"_s, u"16"_s, {},
    u"PLUS"_s, u"4"_s, u"4"_s, u"4"_s, u"8"_s, u"10"_s, u"10"_s, u"16"_s, u"28"_s, u"120"_s, {},
    u"1"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"4"_s,
    u"PLUS"_s, u"10"_s, u"14"_s, u"14"_s, u"14"_s, u"14"_s, u"14"_s, u"16"_s, u"18"_s, u"24"_s, u"88"_s,
};
// clang-format on
