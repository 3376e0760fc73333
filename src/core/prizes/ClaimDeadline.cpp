#include "core/prizes/ClaimDeadline.h"

namespace {
QString DateText(QDate date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// "został 1 dzień", "zostały 3 dni", "zostało 5 dni", "zostały 22 dni", "zostało 12 dni": the verb
// agrees with the number as Polish has it (2–4 but not 12–14 take the plural).
QString DaysLeftText(int days)
{
    if (days == 1)
        return QStringLiteral("został 1 dzień");
    const int lastDigit = days % 10;
    const int lastTwo = days % 100;
    const bool few = lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14);
    return (few ? QStringLiteral("zostały %1 dni") : QStringLiteral("zostało %1 dni")).arg(days);
}
} // namespace

QDate ClaimUntil(QDate drawDate, int claimDays)
{
    return drawDate.addDays(claimDays);
}

int ClaimDaysLeft(QDate until, QDate today)
{
    return int(today.daysTo(until));
}

QString ClaimText(QDate until, QDate today)
{
    const int left = ClaimDaysLeft(until, today);
    if (left < 0)
        return QStringLiteral("termin odbioru minął ") + DateText(until);
    const QString days = left == 0 ? QStringLiteral("dziś ostatni dzień") : DaysLeftText(left);
    return QStringLiteral("odbierz do %1 (%2)").arg(DateText(until), days);
}

bool ClaimEndsSoon(QDate until, QDate today)
{
    const int left = ClaimDaysLeft(until, today);
    return left >= 0 && left <= 7;
}
