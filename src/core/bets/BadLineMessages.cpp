#include "core/bets/BadLineMessages.h"

#include "core/base/GameRules.h"

#include <algorithm>

namespace {
bool IsAsciiDigit(QChar c) noexcept
{
    return c >= u'0' && c <= u'9';
}

// The position of the first character at or after `from` that is neither a space nor a tab.
qsizetype SkipBlanks(QStringView line, qsizetype from) noexcept
{
    while (from < line.size() && (line[from] == u' ' || line[from] == u'\t'))
        ++from;
    return from;
}

// A fix is offered only when it gives a line that reads.
QString WithFix(const QString& reason, const QString& fixedLine)
{
    if (TryParseBetNumbers(fixedLine).error != BetParse::None)
        return reason;
    return reason + QStringLiteral(" Popraw na: ") + QuotedText(fixedLine) + u'.';
}

// What is wrong with a bet line that does not parse, and how to put it right, as sentences; where
// the fix is plain, the line as it should stand. The numbers are read up to the first space, so a
// space or a tab among them, or a note without its space, is what most bad lines come to.
QString BadLineReason(QStringView line, const BetParse& parsed)
{
    if (parsed.error == BetParse::TooManyNumbers)
        return QStringLiteral(
            "Zakład ma najwyżej 20 liczb: rozdziel je na kilka wierszy, po jednym zakładzie "
            "w wierszu.");
    const qsizetype space = line.indexOf(u' ');
    const qsizetype listEnd = space < 0 ? line.size() : space;
    const QStringView token = parsed.badText;
    const qsizetype at = token.data() - line.data();
    if (token.isEmpty()) {
        if (at < listEnd)
            return QStringLiteral(
                "Dwa przecinki obok siebie: między nimi brakuje liczby. Usuń jeden przecinek "
                "albo wpisz brakującą liczbę.");
        // The list ends with its comma: before a space that a player put after each comma, or at its end.
        const qsizetype next = space < 0 ? line.size() : SkipBlanks(line, space);
        if (next < line.size() && IsAsciiDigit(line[next])) {
            // Blanks after a comma go, up to the note: a note may hold anything.
            const qsizetype shown = SplitBetNote(line).shownLength;
            QString fixedLine;
            for (qsizetype i = 0; i < line.size(); ++i) {
                fixedLine += line[i];
                if (line[i] == u',' && i < shown)
                    i = SkipBlanks(line, i + 1) - 1;
            }
            return WithFix(
                QStringLiteral("Po przecinku stoi spacja, a spacja kończy listę liczb: oddziel liczby "
                               "samymi przecinkami, bez spacji."),
                fixedLine);
        }
        return WithFix(QStringLiteral("Przecinek na końcu listy liczb: usuń go albo dopisz po nim brakującą "
                                      "liczbę."),
                       line.first(listEnd - 1).toString() + line.sliced(listEnd).toString());
    }
    // The first character of the token that an integer cannot hold tells the mistake.
    qsizetype i = token[0] == u'+' || token[0] == u'-' ? 1 : 0;
    while (i < token.size() && IsAsciiDigit(token[i]))
        ++i;
    if (i == token.size()) {
        if (i == 1)
            return QStringLiteral("Sam znak %1 bez liczby: wpisz po nim liczbę albo go usuń.")
                .arg(QuotedText(token));
        return QStringLiteral("Za długa liczba: liczba w zakładzie ma jedną lub dwie cyfry (może brakuje "
                              "przecinka).");
    }
    const qsizetype p = at + i;
    const QChar c = line[p];
    if (c == u'\t') {
        const qsizetype next = SkipBlanks(line, p);
        const QString before = line.first(p).toString();
        if (next < line.size() && line[next] == u';')
            return WithFix(QStringLiteral("Przed średnikiem notatki musi stać spacja, a stoi tabulator."),
                           before + u' ' + line.sliced(next).toString());
        if (next < line.size() && IsAsciiDigit(line[next])) {
            QString list = line.first(listEnd).toString();
            list.replace(u'\t', u',');
            while (list.contains(QStringLiteral(",,")))
                list.replace(QStringLiteral(",,"), QStringLiteral(","));
            return WithFix(
                QStringLiteral("Liczby oddzielono tabulatorami: oddziel je samymi przecinkami, bez "
                               "spacji i tabulatorów."),
                list + line.sliced(listEnd).toString());
        }
        return WithFix(QStringLiteral("Tabulator w liście liczb: tekst za liczbami oddziel spacją, a notatkę "
                                      "spacją i średnikiem („ ;”)."),
                       before + u' ' + line.sliced(p + 1).toString());
    }
    if (c == u';')
        return WithFix(QStringLiteral("Przed średnikiem notatki musi stać spacja."),
                       line.first(p).toString() + u' ' + line.sliced(p).toString());
    if (c.isLetter())
        return QStringLiteral("Litera w liście liczb: zakład to liczby zapisane cyframi i oddzielone "
                              "przecinkami; notatkę dopisz za nimi po spacji i średniku („ ;notatka”).");
    if (c.isDigit())
        return QStringLiteral("Znak %1 nie jest cyfrą 0–9: wpisz liczby zwykłymi cyframi.")
            .arg(QuotedText(QStringView(&c, 1)));
    return QStringLiteral(
               "Znak %1 w liście liczb: zakład to same cyfry i przecinki; tekst dopisz za liczbami "
               "po spacji.")
        .arg(QuotedText(QStringView(&c, 1)));
}
} // namespace

QString QuotedText(QStringView text)
{
    constexpr qsizetype kShown = 80;
    QString shown = text.first(std::min(text.size(), kShown)).toString();
    for (QChar& c : shown) {
        if (c.unicode() < 0x20)
            c = QChar(char16_t(0x2400 + c.unicode()));
        else if (c.unicode() == 0x7F)
            c = QChar(char16_t(0x2421));
    }
    return text.size() <= kShown ? QStringLiteral("„%1”").arg(shown) : QStringLiteral("„%1…”").arg(shown);
}

QString BadLineMessage(QStringView line, const BetParse& parsed, int lineNumber, const QString& path)
{
    const QString where = QString::number(lineNumber);
    QString first;
    if (parsed.error == BetParse::TooManyNumbers)
        first = QStringLiteral("Więcej niż 20 liczb w zestawie %1 w wierszu %2 pliku %3")
                    .arg(QuotedText(parsed.badText), where, path);
    else if (parsed.badText.isEmpty())
        first =
            QStringLiteral("Brak liczby między przecinkami lub po ostatnim przecinku w wierszu %1 pliku %2")
                .arg(where, path);
    else
        first = QStringLiteral("Błędna liczba %1 w wierszu %2 pliku %3")
                    .arg(QuotedText(parsed.badText), where, path);
    return first + QStringLiteral("\nWiersz %1: %2\n").arg(where, QuotedText(line)) +
           BadLineReason(line, parsed);
}

// The numbers as they stand on the line, for BetProblem: the extras at its end, a 0 kept.
std::span<const int> NumbersOf(const BetNumbers& numbers) noexcept
{
    return {numbers.values, size_t(numbers.size)};
}

// BetProblem's reason for a bet line. A bet typed with spaces between its numbers ("3 9 17 24 36
// 45") reads as its first number alone and the rest as text, so a count too small says why.
QString LineProblem(const GameInfo& game, QStringView line, const BetNumbers& numbers)
{
    QString problem = BetProblem(game, NumbersOf(numbers));
    // Too few numbers is always a problem of its own, so a valid bet needs no look for spaces.
    if (problem.isEmpty())
        return problem;
    const qsizetype space = line.indexOf(u' ');
    const bool digitAfterSpace =
        space >= 0 && space + 1 < line.size() && line[space + 1] >= u'0' && line[space + 1] <= u'9';
    if (digitAfterSpace && numbers.size < game.rules.leastMains + game.rules.betExtras)
        problem += QStringLiteral(" (liczby oddzielono spacjami zamiast przecinków)");
    return problem;
}
