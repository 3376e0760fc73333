#include "core/bets/BetLine.h"

#include "core/base/Errors.h"
#include "core/base/TextUtils.h"
#include "core/bets/BadLineMessages.h"

bool IsBetLine(QStringView line) noexcept
{
    return !line.isEmpty() && line[0] >= u'0' && line[0] <= u'9';
}

BetParse TryParseBetNumbers(QStringView line) noexcept
{
    BetParse result;
    // The list ends at the first space: a plain loop, cheaper on a short line than a library search.
    const QChar* text = line.data();
    qsizetype end = 0;
    while (end < line.size() && text[end] != u' ')
        ++end;
    int slot = 0;
    qsizetype tokenStart = 0;
    for (qsizetype i = 0;; ++i) {
        if (i < end && line[i] != u',')
            continue;
        const QStringView token = line.sliced(tokenStart, i - tokenStart);
        int value = 0;
        if (!TryToInt(token, value)) {
            result.error = BetParse::BadNumber;
            result.badText = token;
            return result;
        }
        if (slot == 20) {
            result.error = BetParse::TooManyNumbers;
            result.badText = line.first(end);
            return result;
        }
        result.numbers.values[slot++] = value;
        if (i == end)
            break;
        tokenStart = i + 1;
    }
    // One more number than commas: every number on the line, extras and numbers after a 0 included.
    result.numbers.size = slot;
    return result;
}

BetNumbers ParseBetNumbers(QStringView line)
{
    const BetParse parsed = TryParseBetNumbers(line);
    if (parsed.error == BetParse::TooManyNumbers)
        throw ConversionError(
            QStringLiteral("Więcej niż 20 liczb w zestawie %1").arg(QuotedText(parsed.badText)));
    if (parsed.error == BetParse::BadNumber)
        throw ConversionError(QStringLiteral("Błędna liczba %1").arg(QuotedText(parsed.badText)));
    return parsed.numbers;
}

BetNoteSplit SplitBetNote(QStringView line) noexcept
{
    // From the second character on: a bet line starts with a digit, so a note never starts at once.
    const qsizetype p = line.size() > 1 ? line.indexOf(u" ;", 1) : -1;
    if (p < 0)
        return {qint32(line.size()), -1};
    return {qint32(p), qint32(p + 2)};
}
