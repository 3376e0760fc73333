#include "core/prizes/ClaimDeadline.h"

#include "core/base/TextUtils.h"

namespace {
QString DateText(QDate date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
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
    // The verb agrees with the number: "został 1 dzień", "zostały 3 dni", "zostało 5 dni".
    const QString days =
        left == 0
            ? QStringLiteral("dziś ostatni dzień")
            : PluralForm(left, u"został %1 dzień", u"zostały %1 dni", u"zostało %1 dni").toString().arg(left);
    return QStringLiteral("odbierz do %1 (%2)").arg(DateText(until), days);
}

bool ClaimEndsSoon(QDate until, QDate today)
{
    const int left = ClaimDaysLeft(until, today);
    return left >= 0 && left <= 7;
}
