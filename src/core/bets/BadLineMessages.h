#pragma once

#include "core/base/Games.h"
#include "core/bets/BetLine.h"

#include <QString>
#include <QStringView>
#include <span>

// A piece of a line as a message quotes it: in „…”, cut after 80 characters so that a box stays
// readable, control characters (a tab, a NUL from a binary file) shown by their symbols.
QString QuotedText(QStringView text);

// The message of a bet line that does not parse: what is wrong, where (the line number from 1 and the
// file), the line, and how to put it right; where the fix is plain, the line as it should stand.
QString BadLineMessage(QStringView line, const BetParse& parsed, int lineNumber, const QString& path);

// The numbers as they stand on the line, for BetProblem: the extras at its end, a 0 kept.
std::span<const int> NumbersOf(const BetNumbers& numbers) noexcept;
// BetProblem's reason for a bet line, with a word on numbers parted by spaces where that is the cause.
QString LineProblem(const GameInfo& game, QStringView line, const BetNumbers& numbers);
