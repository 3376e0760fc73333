#include "core/prizes/BetPrizes.h"

#include "core/base/Games.h"
#include "core/base/TextUtils.h"
#include "core/prizes/PrizeLabels.h"
#include "core/prizes/PrizeReplies.h"
#include "core/prizes/PrizeTables.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr qint64 kMaxZloty = 1'000'000'000'000'000;

bool IsGroupSpace(QChar c) noexcept
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

bool IsAsciiDigit(QChar c) noexcept
{
    return c >= u'0' && c <= u'9';
}

// How an amount text that is not a plain sum is taken: a text with no figure at all ("-", "brak",
// nothing) says nothing about the prize; one with figures ("5 000 zł/mies. przez 20 lat") is the
// prize as the tier pays it. A sum of 0 is a tier nobody won in the source's data, so for a bet
// that did win it the amount is not known.
BetPrize WithAmount(BetPrize prize, QStringView text)
{
    const std::optional<qint64> grosze = ParseGrosze(text);
    if (grosze && *grosze > 0) {
        prize.kind = BetPrize::Known;
        prize.grosze = *grosze;
    } else if (!grosze && std::any_of(text.begin(), text.end(), IsAsciiDigit)) {
        prize.kind = BetPrize::NotPlain;
        prize.amount = text.trimmed().toString();
    } else {
        prize.kind = BetPrize::Unknown;
    }
    return prize;
}

bool IsNoPrize(QStringView cell)
{
    return cell.trimmed() == u"-";
}

BetPrize MultiPrize(const BetScore& score, const PrizeAmounts& amounts)
{
    const int chosen = score.size;
    const int hits = score.hits;
    if (chosen < 1 || chosen > 10 || hits < 1 || hits > chosen)
        return {};
    const bool plus = score.extraHits == 1;
    const QString builtIn =
        MultiPrizeTable[(2 * (10 - hits) + 1 + (plus ? 1 : 0)) * kMultiPrizeTableColumns + (11 - chosen)];
    BetPrize prize;
    prize.tier = TwoDigitText(hits) + u'/' + TwoDigitText(chosen) + (plus ? QStringLiteral(" +") : QString());
    if (!amounts.multiFetched) {
        if (builtIn.isEmpty() || IsNoPrize(builtIn))
            return {};
        prize.builtIn = true;
        return WithAmount(prize, builtIn);
    }
    const QString& fetched =
        (plus ? amounts.multiPlusCells : amounts.multiCells)[size_t((11 - chosen) * 11 + 11 - hits)];
    // The fetched table decides where it has a cell; where it has none, the built-in table says
    // whether these hits win at all, and the amount of this draw is then not known.
    if (IsNoPrize(fetched))
        return {};
    if (fetched.trimmed().isEmpty() && (builtIn.isEmpty() || IsNoPrize(builtIn)))
        return {};
    return WithAmount(prize, fetched);
}

QString TierLabel(QStringView code, const BetScore& score, bool siteLabels)
{
    const auto among = [](const auto& labels, const QString& label) {
        return std::find(std::begin(labels), std::end(labels), label) != std::end(labels) ? label : QString();
    };
    const QString withExtra =
        QString::number(score.hits) + QStringLiteral(" + ") + QString::number(score.extraHits);
    const GameInfo* game = FindGame(code);
    if (!game)
        return {};
    const std::span<const QString> labels = TierLabelsOf(*game);
    if (!labels.empty())
        return among(labels, withExtra);
    const int top = game->mainCount;
    if (game->tiers != GameTiers::ByHits || score.hits < 3 || score.hits > top)
        return {};
    // LottoHitNames: 1 "szóstka" ... 4 "trójka".
    return siteLabels ? LottoHitNames[7 - score.hits] : QString::number(score.hits);
}

// The amount text of a tier, empty when the stage gave none for it.
QString TierAmount(QStringView code, const QString& tier, const PrizeAmounts& amounts)
{
    if (amounts.code != code)
        return {};
    const auto found = std::find_if(amounts.tiers.begin(), amounts.tiers.end(),
                                    [&](const PrizeTier& t) { return t.label == tier; });
    return found == amounts.tiers.end() ? QString() : found->amount;
}

qint64 Binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    qint64 result = 1;
    for (int i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;
    return result;
}

// A line of more main numbers than one bet holds is a system bet: every choice of one bet's count
// of them is a bet of its own, so with h hits among n numbers the tier of k hits is won
// C(h, k) * C(n - h, top - k) times. The extra numbers are shared by all of them. The sum is known
// only when every tier it takes is a known złoty amount.
BetPrize SystemPrize(QStringView code, const BetScore& score, const PrizeAmounts& amounts, int mains, int top)
{
    QStringList parts;
    qint64 sum = 0;
    bool allKnown = true;
    for (int k = std::min(score.hits, top); k >= 0; --k) {
        const qint64 times = Binomial(score.hits, k) * Binomial(mains - score.hits, top - k);
        const QString tier = TierLabel(code, {k, top, score.extraHits}, amounts.siteLabels);
        if (times == 0 || tier.isEmpty())
            continue;
        parts.append(QString::number(times) + QStringLiteral(" × ") + tier);
        const BetPrize one = WithAmount({}, TierAmount(code, tier, amounts));
        if (one.kind == BetPrize::Known)
            sum += times * one.grosze;
        else
            allKnown = false;
    }
    if (parts.isEmpty())
        return {};
    BetPrize prize;
    prize.tier = QStringLiteral("system ") + QString::number(mains) + QStringLiteral(" liczb: ") +
                 parts.join(QStringLiteral(", "));
    prize.kind = allKnown ? BetPrize::Known : BetPrize::Unknown;
    prize.grosze = allKnown ? sum : 0;
    return prize;
}
} // namespace

QString BetPrize::amountText() const
{
    switch (kind) {
    case Known:
        return FormatGrosze(grosze);
    case NotPlain:
        return amount;
    case Unknown:
        return drawNotRead ? QStringLiteral("kwota nieznana (nie wczytano losowania)")
                           : QStringLiteral("kwota nieznana");
    case None:
    case Invalid:
        break;
    }
    return {};
}

QString BetPrize::toolTip() const
{
    if (kind == Invalid)
        return QStringLiteral("Zakład nieprawidłowy: ") + problem;
    if (!won())
        return {};
    return QStringLiteral("Wygrana: ") + tier + QStringLiteral(" – ") + amountText() +
           (builtIn ? QStringLiteral(" (tabela wbudowana)") : QString());
}

namespace {
BetPrize PrizeOfScore(QStringView code, const BetScore& score, const PrizeAmounts& amounts)
{
    const GameInfo* game = FindGame(code);
    if (!game)
        return {};
    if (game->isMultiMulti())
        return MultiPrize(score, amounts.code == code ? amounts : PrizeAmounts{});
    // One bet holds as many main numbers as are drawn; its extra numbers stand after them.
    const int mains = score.size - game->extraCount;
    if (mains > game->mainCount)
        return SystemPrize(code, score, amounts, mains, game->mainCount);
    BetPrize prize;
    prize.tier = TierLabel(code, score, amounts.siteLabels);
    if (prize.tier.isEmpty())
        return {};
    return WithAmount(prize, TierAmount(code, prize.tier, amounts));
}
} // namespace

BetPrize PrizeOfBet(QStringView code, const BetScore& score, const PrizeAmounts& amounts)
{
    BetPrize prize = PrizeOfScore(code, score, amounts);
    // The tier is still told (the hits are what the lists show), but an amount of another draw is not.
    if (amounts.drawNotRead && prize.won()) {
        prize.kind = BetPrize::Unknown;
        prize.grosze = 0;
        prize.amount.clear();
        prize.builtIn = false;
        prize.drawNotRead = true;
    }
    return prize;
}

BetPrize PrizeOfCheckedBet(QStringView code, const BetScore& score, const QString& problem,
                           const PrizeAmounts& amounts)
{
    if (problem.isEmpty())
        return PrizeOfBet(code, score, amounts);
    BetPrize prize;
    prize.kind = BetPrize::Invalid;
    prize.problem = problem;
    return prize;
}

void PrizeTotal::add(const BetPrize& prize)
{
    if (!prize.won())
        return;
    ++won;
    if (prize.kind == BetPrize::Known)
        grosze += prize.grosze;
    else if (prize.kind == BetPrize::Unknown)
        ++unknown;
    else
        ++notPlain;
}

QString PrizeSummaryText(const PrizeTotal& total)
{
    QString text = QStringLiteral("Twoje wygrane: ") + QString::number(total.won) + u' ' +
                   PluralForm(total.won, u"zakład", u"zakłady", u"zakładów").toString();
    if (total.won > total.unknown + total.notPlain)
        text += QStringLiteral(", razem ") + FormatGrosze(total.grosze);
    if (total.unknown > 0)
        text += QStringLiteral("; ") + QString::number(total.unknown) + QStringLiteral(" bez znanej kwoty");
    if (total.notPlain > 0)
        text += QStringLiteral("; ") + QString::number(total.notPlain) +
                QStringLiteral(" poza sumą (wypłata inna niż kwota w zł)");
    return text;
}

QString LeftOutBetsText(qint64 count, int firstLine, QStringView firstProblem)
{
    if (count <= 0)
        return {};
    return QStringLiteral("Pominięto ") + QString::number(count) + u' ' +
           PluralForm(count, u"nieprawidłowy zakład", u"nieprawidłowe zakłady", u"nieprawidłowych zakładów")
               .toString() +
           (count == 1 ? QStringLiteral(" (w wierszu ") : QStringLiteral(" (pierwszy w wierszu ")) +
           QString::number(firstLine) + QStringLiteral(": ") + firstProblem.toString() + u')';
}

QString DrawNotReadText()
{
    return QStringLiteral("Nie wczytano losowania tej gry, więc kwoty wygranych są nieznane.");
}

QList<PrizeTier> GamePrizeTiers(QStringView reply, QStringView code)
{
    QStringList memo;
    ReadGamePrizeMemo(reply, code, memo);
    // The memo's prize lines read "label:\tamount zł", after the heading and an empty line.
    QList<PrizeTier> tiers;
    for (qsizetype i = 2; i < memo.size(); ++i) {
        const QString& line = memo[i];
        const qsizetype tab = line.indexOf(QStringLiteral(":\t"));
        tiers.append({line.left(tab), line.sliced(tab + 2).chopped(3)});
    }
    return tiers;
}

QList<PrizeTier> SitePrizeTiers(const QStringList& memoLines)
{
    QList<PrizeTier> tiers;
    for (const QString& line : memoLines) {
        const QList<QStringView> cells = QStringView(line).split(u'\t');
        tiers.append({cells.first().toString(), cells.size() >= 3 ? cells.last().toString() : QString()});
    }
    return tiers;
}

void SetFetchedMultiTable(PrizeAmounts& amounts, const QString* cells, const QString* plusCells)
{
    const auto any = [](const QString* c) {
        return std::any_of(c, c + 121, [](const QString& s) { return !s.trimmed().isEmpty(); });
    };
    if (!any(cells) && !any(plusCells))
        return;
    std::copy(cells, cells + 121, amounts.multiCells.begin());
    std::copy(plusCells, plusCells + 121, amounts.multiPlusCells.begin());
    amounts.multiFetched = true;
}

std::optional<qint64> ParseGrosze(QStringView text) noexcept
{
    text = text.trimmed();
    if (text.endsWith(u"zł"))
        text.chop(2);
    qint64 zloty = 0;
    int digits = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsAsciiDigit(c)) {
            zloty = zloty * 10 + (c.unicode() - u'0');
            if (zloty >= kMaxZloty)
                return std::nullopt;
            ++digits;
        } else if (IsGroupSpace(c) && digits > 0 && i + 1 < text.size() && IsAsciiDigit(text[i + 1])) {
            continue;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    qint64 grosze = 0;
    if (i < text.size() && (text[i] == u',' || text[i] == u'.')) {
        int decimals = 0;
        for (++i; i < text.size() && IsAsciiDigit(text[i]) && decimals < 3; ++i, ++decimals)
            grosze = grosze * 10 + (text[i].unicode() - u'0');
        if (decimals == 0 || decimals > 2)
            return std::nullopt;
        if (decimals == 1)
            grosze *= 10;
    }
    while (i < text.size() && IsGroupSpace(text[i]))
        ++i;
    if (i != text.size())
        return std::nullopt;
    return zloty * 100 + grosze;
}

QString FormatGrosze(qint64 grosze)
{
    const QString zloty = QString::number(grosze / 100);
    QString grouped;
    for (qsizetype i = 0; i < zloty.size(); ++i) {
        if (i > 0 && (zloty.size() - i) % 3 == 0)
            grouped += u' ';
        grouped += zloty[i];
    }
    const int rest = int(grosze % 100);
    return grouped + u',' + QChar(u'0' + rest / 10) + QChar(u'0' + rest % 10) + QStringLiteral(" zł");
}
