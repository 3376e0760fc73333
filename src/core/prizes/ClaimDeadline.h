#pragma once

#include <QDate>
#include <QString>

// A prize is claimed within a number of days of its draw (the setting claim_days, 60 unless set).
// The deadline is the draw's date plus those days, that day included. `today` is always the caller's:
// the window asks the platform's clock, so tests set the day.

// The last day a prize of a draw on `drawDate` can be claimed.
QDate ClaimUntil(QDate drawDate, int claimDays);
// Days left from `today` to `until`: 0 on the last day, negative once it has passed.
int ClaimDaysLeft(QDate until, QDate today);
// "odbierz do 13.02.2027 (zostało 58 dni)", "(zostały 3 dni)", "(został 1 dzień)", "(dziś ostatni
// dzień)"; past it "termin odbioru minął 13.02.2027".
QString ClaimText(QDate until, QDate today);
// Seven days or fewer left, the last day included; false once the deadline has passed.
bool ClaimEndsSoon(QDate until, QDate today);
