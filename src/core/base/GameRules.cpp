/*
 * Builds the Polish texts that say what is wrong with a bet or a typed draw, and the instructions
 * for entering either. Bets are checked against the game's rules (leastMains, mostMains,
 * betExtras, highest, extraHighest): first the count, then the range and repeats of the main
 * numbers, then the same for the extras. Typed draws go first through a separator and character
 * check, then against the draw's own counts (mainCount, extraCount). Every checker returns empty
 * text when nothing is wrong. The counting phrases rely on PluralForm and the small wording
 * helpers at the top.
 */
#include "core/base/GameRules.h"

#include "core/base/TextUtils.h"

#include <algorithm>
#include <vector>

namespace {
QString Count(qint64 n, QStringView one, QStringView few, QStringView many)
{
    // The noun takes the form PluralForm picks for n among the three given.
    return QString::number(n) + u' ' + PluralForm(n, one, few, many).toString();
}

QString Numbers(qint64 n)
{
    return Count(n, u"liczba", u"liczby", u"liczb");
}

QString Range(int highest)
{
    // Uses an en dash, as in "1–49".
    return QStringLiteral("1–") + QString::number(highest);
}

QString Times(int n)
{
    // Gives words for 2 to 4 and digits beyond. Callers only pass counts above 1.
    switch (n) {
    case 2:
        return QStringLiteral("dwa razy");
    case 3:
        return QStringLiteral("trzy razy");
    case 4:
        return QStringLiteral("cztery razy");
    default:
        return QString::number(n) + QStringLiteral(" razy");
    }
}

// The first number standing more than once, with how often it stands; {0, 0} when none does.
std::pair<int, int> FirstRepeat(std::span<const int> numbers)
{
    // A check asks this of every bet of files of millions of lines, nearly all without a repeat:
    // one pass over a bit set settles those; only a repeat (or a number beyond the set) is looked
    // at again to tell the first one.
    quint64 seen[2] = {0, 0};
    // Set when a repeat or a number outside 0..127 is found. Only then is the slower second pass
    // run.
    bool maybe = false;
    for (const int n : numbers) {
        const quint64 bit = quint64(1) << (n & 63);
        // n < 0 is tested first, so seen is indexed only for 0..127: index 0 covers 0..63 and
        // index 1 covers 64..127.
        if (n < 0 || n >= 128 || (seen[n >> 6] & bit)) {
            maybe = true;
            break;
        }
        seen[n >> 6] |= bit;
    }
    if (!maybe)
        return {0, 0};
    // Reports the earliest number, in list order, whose value occurs more than once; {5, 9, 5, 9,
    // 9} gives {5, 2}. If the first pass was stopped only by a number outside 0..127, with no
    // repeat, the result is {0, 0}.
    for (size_t i = 0; i < numbers.size(); ++i) {
        const auto times = std::count(numbers.begin(), numbers.end(), numbers[i]);
        if (times > 1)
            return {numbers[i], int(times)};
    }
    return {0, 0};
}

// The first number outside 1..highest, if any.
const int* OutOfRange(std::span<const int> numbers, int highest)
{
    const auto found =
        std::find_if(numbers.begin(), numbers.end(), [highest](int n) { return n < 1 || n > highest; });
    // The pointer points into the caller's span and stays valid only as long as that memory does.
    return found == numbers.end() ? nullptr : &*found;
}

// What the extra numbers are called after "a zakład Lotto ma 6": " i liczbę dodatkową (1–4)".
QString ExtrasTail(const GameInfo& game)
{
    if (game.extras == GameExtras::ExtraNumber)
        return QStringLiteral(" i liczbę dodatkową (") + Range(game.rules.extraHighest) + u')';
    if (game.extras == GameExtras::EuroNumbers)
        return QStringLiteral(" i ") + Numbers(game.rules.betExtras) + QStringLiteral(" Euro (") +
               Range(game.rules.extraHighest) + u')';
    return {};
}

// "5 liczb, a zakład Lotto ma 6", with the systems when `mains` is above a plain bet's.
QString CountText(const GameInfo& game, int count, int mains)
{
    const GameRules& r = game.rules;
    const int extras = r.betExtras;
    QString text =
        Numbers(count) + QStringLiteral(", a zakład ") + game.displayName.toString() + QStringLiteral(" ma ");
    // Multi Multi states only its range of mains, with no extras or system part.
    if (game.isMultiMulti())
        return text + QStringLiteral("od ") + QString::number(r.leastMains) + QStringLiteral(" do ") +
               QString::number(r.mostMains);
    text += QString::number(r.leastMains) + ExtrasTail(game);
    // The system range is added only for games with systems, and only when the bet has more mains
    // than a plain bet.
    if (game.hasSystems() && mains > r.leastMains)
        text += QStringLiteral("; system: od ") + QString::number(r.leastMains + 1) + QStringLiteral(" do ") +
                QString::number(r.mostMains) +
                (extras > 0 ? QStringLiteral(" i ") + Numbers(extras) + QStringLiteral(" Euro") : QString());
    return text;
}

// "brak liczby dodatkowej (1–4)" for `missing` extra numbers (1 or 2) of the game.
QString MissingExtras(const GameInfo& game, int missing)
{
    const GameRules& r = game.rules;
    // For a single extra number, the missing count is not used.
    if (game.extras == GameExtras::ExtraNumber)
        return QStringLiteral("brak liczby dodatkowej (") + Range(r.extraHighest) + u')';
    if (missing == 1)
        return QStringLiteral("brak drugiej liczby Euro (") + Range(r.extraHighest) + u')';
    return QStringLiteral("brak liczb Euro (") + Numbers(missing) + u' ' + Range(r.extraHighest) + u')';
}

QString CountProblem(const GameInfo& game, int count)
{
    const GameRules& r = game.rules;
    const int extras = r.betExtras;
    // Example, for rules with leastMains 5 and betExtras 2 and Euro numbers: 5 numbers mean both
    // Euro numbers are missing, and 6 numbers mean the second one is missing. Any other wrong
    // count gets the general count text.
    if (extras > 0 && count == r.leastMains)
        return MissingExtras(game, extras);
    if (game.extras == GameExtras::EuroNumbers && count == r.leastMains + 1)
        return MissingExtras(game, 1);
    return CountText(game, count, count - extras);
}
} // namespace

QString BetProblem(const GameInfo& game, std::span<const int> numbers)
{
    const GameRules& r = game.rules;
    const int count = int(numbers.size());
    const int mains = count - r.betExtras;
    // The last betExtras numbers are the extras. With leastMains 5, mostMains 10 and betExtras 2,
    // a list of 6 numbers gives mains 4, below the least, so the count is reported. A list longer
    // than 20 is refused whatever the rules allow.
    if (mains < r.leastMains || mains > r.mostMains || count > 20)
        return CountProblem(game, count);
    const std::span<const int> main = numbers.first(size_t(mains));
    const std::span<const int> extra = numbers.subspan(size_t(mains));
    // Main numbers are checked for range before repeats, and extras only after the mains pass both
    // checks.
    if (const int* out = OutOfRange(main, r.highest))
        return QString::number(*out) + QStringLiteral(" spoza zakresu ") + Range(r.highest);
    if (const auto [n, times] = FirstRepeat(main); times > 0)
        return QStringLiteral("liczba ") + QString::number(n) + u' ' + Times(times);
    const auto extraName = [&game] {
        return game.extras == GameExtras::EuroNumbers ? QStringLiteral("liczba Euro ")
                                                      : QStringLiteral("liczba dodatkowa ");
    };
    if (const int* out = OutOfRange(extra, r.extraHighest))
        return extraName() + QString::number(*out) + QStringLiteral(" spoza zakresu ") +
               Range(r.extraHighest);
    if (const auto [n, times] = FirstRepeat(extra); times > 0)
        return extraName() + QString::number(n) + u' ' + Times(times);
    return {};
}

QString BetProblem(const GameInfo& game, std::span<const int> mains, std::span<const int> extras)
{
    const GameRules& r = game.rules;
    const int m = int(mains.size());
    // Here the main count is checked on its own, before the extras are looked at.
    if (m < r.leastMains || m > r.mostMains)
        return CountText(game, m, m);
    // Too few extras is reported as missing extras. Surplus extras are left to the joined check
    // below, which splits the list by betExtras again.
    if (int(extras.size()) < r.betExtras)
        return MissingExtras(game, r.betExtras - int(extras.size()));
    std::vector<int> all(mains.begin(), mains.end());
    all.insert(all.end(), extras.begin(), extras.end());
    return BetProblem(game, all);
}

namespace {
// "wpisz 6 liczb od 1 do 49 oddzielone przecinkami, np. 3,9,17,24,36,45."
QString DrawInstruction(const GameInfo& game)
{
    // Uses the draw's counts (mainCount, extraCount), which differ from a bet's rules, and ends
    // with the game's example draw.
    const GameRules& r = game.rules;
    QString text = QStringLiteral("wpisz ") + Numbers(game.mainCount) + QStringLiteral(" od 1 do ") +
                   QString::number(r.highest);
    if (game.extras == GameExtras::ExtraNumber)
        text += QStringLiteral(" i liczbę dodatkową od 1 do ") + QString::number(r.extraHighest) + u',';
    else if (game.extras == GameExtras::EuroNumbers)
        text += QStringLiteral(" i ") + Numbers(game.extraCount) + QStringLiteral(" Euro od 1 do ") +
                QString::number(r.extraHighest) + u',';
    text += QStringLiteral(" oddzielone przecinkami");
    if (game.isMultiMulti())
        text += QStringLiteral(" (ostatnia to liczba Plus)");
    return text + QStringLiteral(", np. ") + r.exampleDraw.toString() + u'.';
}

// What is wrong with the separators or the characters of a typed draw; empty when it is a list of
// integers separated by single commas.
QString SeparatorProblem(QStringView typed)
{
    // The order decides the message: blank or empty text first, then whitespace, then misplaced
    // commas, then tokens that are not integers. Example: "1, 2" gives "Po przecinku stoi spacja",
    // and "1 2" gives "Liczby oddzielono spacjami, a nie przecinkami".
    if (typed.trimmed().isEmpty())
        return QStringLiteral("Pole zawiera same spacje (aby pobrać wyniki online, zostaw je puste)");
    if (typed.contains(u' ') || typed.contains(u'\t')) {
        if (!typed.contains(u','))
            return QStringLiteral("Liczby oddzielono spacjami, a nie przecinkami");
        if (typed.contains(QStringLiteral(", ")))
            return QStringLiteral("Po przecinku stoi spacja");
        return QStringLiteral("W polu są spacje");
    }
    if (typed.startsWith(u','))
        return QStringLiteral("Przecinek na początku");
    if (typed.endsWith(u','))
        return QStringLiteral("Przecinek na końcu");
    if (typed.contains(QStringLiteral(",,")))
        return QStringLiteral("Dwa przecinki obok siebie");
    for (const QStringView token : typed.tokenize(u',')) {
        int value = 0;
        if (!TryToInt(token, value))
            return QStringLiteral("„") + token.toString() + QStringLiteral("” nie jest liczbą");
    }
    return {};
}
} // namespace

QString TypedDrawProblem(const GameInfo& game, QStringView typed)
{
    QString reason = SeparatorProblem(typed);
    if (reason.isEmpty()) {
        QList<int> numbers;
        // ToInt is reached only after SeparatorProblem accepted every token with TryToInt.
        for (const QStringView token : typed.tokenize(u','))
            numbers.append(ToInt(token));
        const GameRules& r = game.rules;
        // A draw holds the main numbers and the extras the game keeps; Multi Multi's Plus number is
        // one of its twenty, not a twenty-first.
        const int extras = game.isMultiMulti() ? 0 : game.extraCount;
        const int expected = game.mainCount + extras;
        const std::span<const int> all(numbers.constData(), size_t(numbers.size()));
        // Only an exact count is accepted, for example 6 numbers for a game whose draw has 6 mains
        // and no extras.
        if (numbers.size() != expected) {
            reason = QStringLiteral("Wpisano ") + Numbers(numbers.size()) + QStringLiteral(", a losowanie ") +
                     game.displayName.toString() + QStringLiteral(" ma ") + QString::number(expected);
        } else {
            const std::span<const int> main = all.first(size_t(game.mainCount));
            const std::span<const int> extra = all.subspan(size_t(game.mainCount));
            const QString extraName = game.extras == GameExtras::EuroNumbers
                                          ? QStringLiteral("Liczba Euro ")
                                          : QStringLiteral("Liczba dodatkowa ");
            if (const int* out = OutOfRange(main, r.highest))
                reason = QStringLiteral("Liczba ") + QString::number(*out) +
                         QStringLiteral(" spoza zakresu ") + Range(r.highest);
            else if (const auto [n, times] = FirstRepeat(main); times > 0)
                reason = QStringLiteral("Liczba ") + QString::number(n) + QStringLiteral(" wpisana ") +
                         Times(times);
            else if (const int* outExtra = OutOfRange(extra, r.extraHighest))
                reason = extraName + QString::number(*outExtra) + QStringLiteral(" spoza zakresu ") +
                         Range(r.extraHighest);
            else if (const auto [e, eTimes] = FirstRepeat(extra); eTimes > 0)
                reason = extraName + QString::number(e) + QStringLiteral(" wpisana ") + Times(eTimes);
        }
    }
    // Any reason is followed by the instruction for typing the game's draw; empty text means the
    // draw is acceptable.
    return reason.isEmpty() ? reason : reason + QStringLiteral(": ") + DrawInstruction(game);
}

QString BetInstruction(const GameInfo& game)
{
    const GameRules& r = game.rules;
    QString text = QStringLiteral("Wybierz ");
    // Multi Multi states its range of mains. Other games state a plain bet's count only, without
    // systems.
    if (game.isMultiMulti())
        text += QStringLiteral("od ") + QString::number(r.leastMains) + QStringLiteral(" do ");
    text += Numbers(game.isMultiMulti() ? r.mostMains : r.leastMains) + QStringLiteral(" z ") +
            QString::number(r.highest);
    if (game.extras == GameExtras::ExtraNumber)
        text += QStringLiteral(" i liczbę dodatkową z ") + QString::number(r.extraHighest);
    else if (game.extras == GameExtras::EuroNumbers)
        text += QStringLiteral(" i ") + Numbers(r.betExtras) + QStringLiteral(" Euro z ") +
                QString::number(r.extraHighest);
    return text;
}
