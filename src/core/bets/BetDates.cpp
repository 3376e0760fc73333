/*
 * Reads the optional date range written between a bet line's numbers and its note, and formats a
 * range back as text. ReadBetDates takes the date-shaped words from that span, sorts each by the
 * keyword before it ("od", "do" or none), and yields an empty result, a Range, or a Bad result
 * with a Polish reason. Dates are written DD.MM.RRRR or RRRR-MM-DD.
 */
#include "core/bets/BetDates.h"

#include "core/bets/BetLine.h"

#include <optional>

namespace {
bool IsDigit(QChar c) noexcept
{
    return c >= u'0' && c <= u'9';
}

// Callers pass digits already checked, at most four, so the sum cannot overflow.
int Number(QStringView digits) noexcept
{
    int value = 0;
    for (QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

bool AllDigits(QStringView text) noexcept
{
    for (QChar c : text)
        if (!IsDigit(c))
            return false;
    // An empty text counts as not all digits.
    return !text.isEmpty();
}

// A word shaped like a date: DD.MM.RRRR (one-digit day and month too) or RRRR-MM-DD. The day it
// names may not exist (a null date then); any other word is no date at all.
std::optional<QDate> DateWord(QStringView word)
{
    if (word.size() == 10 && word[4] == u'-' && word[7] == u'-') {
        const QStringView y = word.first(4), m = word.sliced(5, 2), d = word.sliced(8, 2);
        if (AllDigits(y) && AllDigits(m) && AllDigits(d))
            return QDate(Number(y), Number(m), Number(d));
        return std::nullopt;
    }
    const qsizetype firstDot = word.indexOf(u'.');
    const qsizetype secondDot = firstDot < 0 ? -1 : word.indexOf(u'.', firstDot + 1);
    // A word with fewer than two dots is no date; a third dot lands in the year, which then fails
    // AllDigits.
    if (secondDot < 0)
        return std::nullopt;
    const QStringView d = word.first(firstDot), m = word.sliced(firstDot + 1, secondDot - firstDot - 1),
                      y = word.sliced(secondDot + 1);
    if (d.size() < 1 || d.size() > 2 || m.size() < 1 || m.size() > 2 || y.size() != 4 || !AllDigits(d) ||
        !AllDigits(m) || !AllDigits(y))
        return std::nullopt;
    return QDate(Number(y), Number(m), Number(d));
}

QString DateText(QDate date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

BetDates BadDates(QString reason)
{
    BetDates dates;
    dates.kind = BetDates::Bad;
    dates.reason = std::move(reason);
    return dates;
}
} // namespace

QStringView BetDatesText(QStringView line) noexcept
{
    const qsizetype numbersEnd = line.indexOf(u' ');
    if (numbersEnd < 0)
        return {};
    const BetNoteSplit split = SplitBetNote(line);
    // The note starts at or before the first space, so nothing stands between the numbers and the
    // note.
    if (split.shownLength <= numbersEnd)
        return {};
    // The span starts at the space itself; splitting with SkipEmptyParts drops the empty words
    // this leaves.
    return line.sliced(numbersEnd, split.shownLength - numbersEnd);
}

BetDates ReadBetDates(QStringView line)
{
    const QStringView text = BetDatesText(line);
    // The words with the keyword that stands before each date word.
    struct Named
    {
        QStringView keyword; // "od", "do" or empty
        QStringView word;
        QDate date;
    };
    std::optional<Named> from, until, lone;
    int named = 0;
    // previous holds the word just before the current one and is cleared after each date, so in
    // "od 1.2.2024 5.2.2024" the second date counts as a lone date.
    QStringView previous;
    for (QStringView word : text.split(u' ', Qt::SkipEmptyParts)) {
        const std::optional<QDate> date = DateWord(word);
        if (!date) {
            previous = word;
            continue;
        }
        ++named;
        Named entry{{}, word, *date};
        // The keyword matches in any case, so "OD" and "Do" count as well.
        if (previous.compare(u"od", Qt::CaseInsensitive) == 0) {
            entry.keyword = u"od";
            if (from)
                return BadDates(QStringLiteral("więcej niż jeden zakres dat"));
            from = entry;
        } else if (previous.compare(u"do", Qt::CaseInsensitive) == 0) {
            entry.keyword = u"do";
            if (until)
                return BadDates(QStringLiteral("więcej niż jeden zakres dat"));
            until = entry;
        } else {
            if (lone)
                return BadDates(QStringLiteral("więcej niż jeden zakres dat"));
            lone = entry;
        }
        previous = {};
    }
    // A text without date words gives a default-constructed BetDates.
    if (named == 0)
        return {};
    // A day that does not exist is named first: it is the one thing to put right.
    for (const std::optional<Named>* entry : {&from, &until, &lone})
        if (*entry && !(*entry)->date.isValid())
            return BadDates(QStringLiteral("data %1 nie istnieje").arg((*entry)->word));
    // A lone date may not stand beside an "od" or "do" date.
    if (lone && (from || until))
        return BadDates(QStringLiteral("więcej niż jeden zakres dat"));
    BetDates dates;
    dates.kind = BetDates::Range;
    if (lone) {
        // A single date is a range of one day.
        dates.from = dates.until = lone->date;
        return dates;
    }
    if (!from)
        return BadDates(QStringLiteral("„do %1” bez daty „od”").arg(until->word));
    if (until && from->date > until->date)
        return BadDates(QStringLiteral("data „od” %1 jest po dacie „do” %2").arg(from->word, until->word));
    dates.from = from->date;
    // Without "do", until keeps the value a default-constructed BetDates gives it.
    if (until)
        dates.until = until->date;
    return dates;
}

QString FormatBetDates(QDate from, QDate until)
{
    // A null from means no range, so no text. Dates are padded by dd.MM.yyyy, so 5.2.2024 shows as
    // 05.02.2024.
    if (from.isNull())
        return {};
    if (until.isNull())
        return QStringLiteral("od ") + DateText(from);
    if (until == from)
        return DateText(from);
    return QStringLiteral("od %1 do %2").arg(DateText(from), DateText(until));
}

QString BetDatesProblemText(int lineNumber, QStringView reason)
{
    return QStringLiteral("wiersz %1: %2").arg(lineNumber).arg(reason);
}
