#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// The draws a bet line names in its text after the numbers and before its note:
//   3,9,17,24,36,45 od 15.12.2026 do 24.12.2026 ;dom   every draw from the 15th to the 24th
//   3,9,17,24,36,45 od 15.12.2026                      that day and every later one
//   3,9,17,24,36,45 15.12.2026                         that day's draws
// A date is DD.MM.RRRR (D.M.RRRR too) or RRRR-MM-DD; "od" and "do" are read without regard to case.
// Other words around the dates are the player's own and are skipped. The numbers, the shown text and
// the note of the line are read as before: the dates only say which archived draws the bet covers.
struct BetDates
{
    enum Kind
    {
        Undated, // no date on the line: the bet covers the period the player picks
        Range,   // from `from` to `until` (both included); `until` null: no end
        Bad      // dates that make no range; `reason` says why
    };
    Kind kind = Undated;
    QDate from;
    QDate until;
    QString reason; // Bad only: "data 31.02.2026 nie istnieje", ...

    bool covers(QDate day) const noexcept
    {
        return kind == Range && day >= from && (until.isNull() || day <= until);
    }
};

// The dates of a whole bet line (numbers first, note after " ;" as SplitBetNote splits it).
BetDates ReadBetDates(QStringView line);
// The text between the numbers and the note, where the dates are read from.
QStringView BetDatesText(QStringView line) noexcept;

// A range as a bet line (and the coupon) writes it: "od 15.12.2026 do 24.12.2026", "od 15.12.2026"
// (no end), "15.12.2026" (one day); empty when `from` is null.
QString FormatBetDates(QDate from, QDate until);

// The reason named with its line, as the checks name a line: "wiersz 12: data 31.02.2026 nie istnieje".
QString BetDatesProblemText(int lineNumber, QStringView reason);
