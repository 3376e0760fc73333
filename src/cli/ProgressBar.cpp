/*
 * Turns the share of the bets file read into a whole percent and draws a 30-column bar. The
 * leading carriage return lets each new line overwrite the previous one on a terminal.
 */
#include "cli/ProgressBar.h"

int ProgressPercent(int done, int total)
{
    return total > 0 ? int(qint64(done) * 100 / total) : 100;
}

QString ProgressBarLine(int percent)
{
    constexpr int kWidth = 30;
    const int filled = percent * kWidth / 100;
    return QStringLiteral("\rSprawdzanie zakładów: [%1%2] %3%")
        .arg(QString(filled, u'#'), QString(kWidth - filled, u' '))
        .arg(percent, 3);
}
