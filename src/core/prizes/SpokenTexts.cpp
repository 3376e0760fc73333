/*
 * Builds the Polish sentences spoken for a bet row and for a draw. ScoreOfResultText rebuilds a
 * BetScore from a result column's text, and SpokenResult words that score by the game's kind of
 * extra numbers. SpokenRow joins the bet, result and prize state with "; ", and SpokenDraw words
 * the drawn numbers.
 */
#include "core/prizes/SpokenTexts.h"

#include "core/base/Games.h"

#include <QStringList>

namespace {
QString Hits(int hits)
{
    return QString::number(hits) + u' ' + PluralForm(hits, u"trafienie", u"trafienia", u"trafień").toString();
}

QString Join(const int* numbers, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts.append(QString::number(numbers[i]));
    return parts.join(QStringLiteral(", "));
}

// The leading decimal number of a text; 0 when it starts with none.
int LeadingNumber(QStringView text)
{
    int value = 0;
    for (const QChar c : text) {
        // Stops once value passes 100000, before another digit can overflow int. "12\10" gives 12,
        // and text starting with a letter gives 0.
        if (c < u'0' || c > u'9' || value > 100000)
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}
} // namespace

QString SpokenResult(const GameInfo* game, const BetScore& score)
{
    QString text = Hits(score.hits);
    if (!game)
        return text;
    switch (game->extras) {
    case GameExtras::None:
        break;
    case GameExtras::ExtraNumber:
        // Any extra-hit count above 0 counts as the extra number hit.
        text += score.extraHits > 0 ? QStringLiteral(", liczba dodatkowa trafiona")
                                    : QStringLiteral(", liczba dodatkowa nietrafiona");
        break;
    case GameExtras::EuroNumbers:
        text += QStringLiteral(", %1 z %2 liczb Euro").arg(score.extraHits).arg(game->extraCount);
        break;
    case GameExtras::PlusNumber:
        // The count of numbers chosen follows " z ", and the Plus clause is added only when
        // extraHits is exactly 1.
        text += QStringLiteral(" z ") + QString::number(score.size) + u' ' +
                PluralForm(score.size, u"liczby", u"liczb", u"liczb").toString();
        if (score.extraHits == 1)
            text += QStringLiteral(", z liczbą Plus");
        break;
    }
    return text;
}

BetScore ScoreOfResultText(const GameInfo* game, QStringView resultText)
{
    BetScore score;
    score.hits = LeadingNumber(resultText);
    if (!game)
        return score;
    if (game->isMultiMulti()) {
        // "4\10+" gives hits 4, size 10 (after the backslash) and extraHits 1 for the trailing
        // "+". With no backslash, size keeps its default.
        const qsizetype slash = resultText.indexOf(u'\\');
        if (slash >= 0)
            score.size = LeadingNumber(resultText.sliced(slash + 1));
        score.extraHits = resultText.endsWith(u'+') ? 1 : 0;
    } else if (game->extras != GameExtras::None) {
        // "3    1\2": the extra hits stand after the spaces.
        const qsizetype space = resultText.indexOf(u' ');
        // With no space, extraHits stays at BetScore's default.
        if (space >= 0)
            score.extraHits = LeadingNumber(resultText.sliced(space).trimmed());
    }
    return score;
}

QString SpokenBetText(QStringView betText)
{
    QString text;
    text.reserve(betText.size() + betText.size() / 2);
    for (qsizetype i = 0; i < betText.size(); ++i) {
        text.append(betText[i]);
        // A comma between two digits gets a space, so "1,2,3" becomes "1, 2, 3"; a comma already
        // followed by a space is left alone. The reserve allows one extra character for every two.
        if (betText[i] == u',' && i > 0 && i + 1 < betText.size() && betText[i - 1].isDigit() &&
            betText[i + 1].isDigit())
            text.append(u' ');
    }
    return text;
}

QString SpokenRow(QStringView betText, const GameInfo* game, const BetScore& score, const BetPrize& prize,
                  QStringView note)
{
    QString text =
        SpokenBetText(betText) + QStringLiteral("; ") + SpokenResult(game, score) + QStringLiteral("; ");
    // A won or invalid prize speaks its tooltip. Otherwise IsWin can still call the row a win,
    // spoken without an amount.
    if (prize.won() || prize.kind == BetPrize::Invalid)
        text += prize.toolTip();
    else if (game && IsWin(game->code, score))
        text += QStringLiteral("wygrana");
    else
        text += QStringLiteral("bez wygranej");
    if (!note.isEmpty())
        text += QStringLiteral("; notatka: ") + note.toString();
    return text;
}

QString SpokenDraw(const int* numbers, int count, int extra1, int extra2)
{
    // Nothing was drawn at all: there are no numbers and both extras are 0.
    if (count <= 0 && extra1 == 0 && extra2 == 0)
        return QStringLiteral("Brak wylosowanych liczb.");
    QString text = QStringLiteral("Wylosowane liczby: ") + Join(numbers, count);
    // Twenty numbers are taken as a Multi Multi draw, and extra2 is not spoken there.
    if (count == 20) {
        // The Plus number is told only when one of the twenty balls carries it.
        for (int i = 0; i < count; ++i) {
            if (numbers[i] == extra1) {
                text += QStringLiteral("; liczba Plus: ") + QString::number(extra1);
                break;
            }
        }
    } else if (extra1 != 0 && extra2 != 0) {
        text += QStringLiteral("; liczby Euro: %1 i %2").arg(extra1).arg(extra2);
    } else if (extra2 != 0) {
        text += QStringLiteral("; liczba Euro: ") + QString::number(extra2);
    } else if (count == 5 && extra1 != 0) {
        text += QStringLiteral("; liczba dodatkowa: ") + QString::number(extra1);
    }
    return text + u'.';
}
