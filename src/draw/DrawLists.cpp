#include "DrawLists.h"

#include "base/Errors.h"
#include "base/Games.h"
#include "base/TextUtils.h"

namespace {
const GameInfo& GameOf(QStringView code)
{
    const GameInfo* game = FindGame(code);
    if (!game)
        throw AppError(QStringLiteral("Nieznany kod gry: „%1”").arg(code));
    return *game;
}

// Calls onValue(text, last) for every value of a draw list, in order. An empty list is one empty value.
template <class F> void WalkDrawList(QStringView list, F&& onValue)
{
    qsizetype start = 0;
    for (qsizetype k = 0; k < list.size(); ++k) {
        if (list[k] == u',') {
            onValue(list.sliced(start, k - start), false);
            start = k + 1;
        }
    }
    onValue(list.sliced(start), true);
}

// The main numbers of a game, for reading (const fields) and for writing alike.
template <class Draw> auto MainNumbers(QStringView code, Draw& draw) -> decltype(&draw.MiniNumbers[0])
{
    if (code == kMiniLotto)
        return draw.MiniNumbers;
    if (code == kLotto)
        return draw.LottoNumbers;
    if (code == kLottoPlus)
        return draw.LottoPlusNumbers;
    if (code == kEkstraPensja)
        return draw.PensjaNumbers;
    if (code == kEkstraPremia)
        return draw.PremiaNumbers;
    if (code == kEuroJackpot)
        return draw.EuroNumbers;
    if (code == kMultiMulti)
        return draw.MultiNumbers;
    return nullptr;
}

// The games with five main numbers. `extras` (Euro Jackpot) takes every value after the fifth;
// `extraNumber` (Ekstra games) takes only the last one, the values before it being dropped (read or
// not, as the source wants). Mini Lotto has neither: its last value is simply the next main number.
struct FiveMain
{
    int* main;
    int* extras;
    int* extraNumber;
};

void StoreFiveMain(QStringView list, const FiveMain& game, bool readDropped)
{
    int i = 0;
    int j = 0;
    WalkDrawList(list, [&](QStringView value, bool last) {
        if (last) {
            const int v = ToInt(value);
            if (game.extraNumber)
                *game.extraNumber = v;
            else if (game.extras)
                game.extras[j] = v;
            else
                game.main[i] = v;
        } else if (i < 5) {
            game.main[i++] = ToInt(value);
        } else {
            if (game.extras)
                game.extras[j] = ToInt(value);
            else if (readDropped)
                ToInt(value);
            ++j;
        }
    });
}

// Lotto, Lotto Plus and Multi Multi: every value is the next main number. Returns the last value.
int StoreInOrder(QStringView list, int* numbers)
{
    int i = 0;
    int v = 0;
    WalkDrawList(list, [&](QStringView value, bool) {
        v = ToInt(value);
        numbers[i++] = v;
    });
    return v;
}

void SortMainNumbers(const GameInfo& game, DrawFields& draw)
{
    SortAscending(MainNumbers(game.code, draw), game.mainCount);
    if (game.code == kEuroJackpot)
        SortAscending(draw.EuroExtra, 2);
}

void Store(QStringView list, const GameInfo& game, bool readDropped, bool typed, std::optional<int> pagePlus,
           DrawFields& draw)
{
    CheckDrawListCapacity(list, game.code);
    int* main = MainNumbers(game.code, draw);
    if (game.code == kMultiMulti) {
        const int last = StoreInOrder(list, main);
        draw.MultiPlus = typed ? last : pagePlus.value_or(0);
    } else if (game.mainCount == 6) {
        StoreInOrder(list, main);
    } else if (game.code == kEuroJackpot) {
        StoreFiveMain(list, {main, draw.EuroExtra, nullptr}, readDropped);
    } else if (game.code == kEkstraPensja) {
        StoreFiveMain(list, {main, nullptr, &draw.PensjaExtra}, readDropped);
    } else if (game.code == kEkstraPremia) {
        StoreFiveMain(list, {main, nullptr, &draw.PremiaExtra}, readDropped);
    } else {
        StoreFiveMain(list, {main, nullptr, nullptr}, readDropped);
    }
    if (typed)
        SortMainNumbers(game, draw);
}
} // namespace

QString OperatorReplyToDrawList(QStringView reply)
{
    QString list = reply.toString();
    list.replace(u'\n', u',');
    if (list.endsWith(u','))
        list.chop(1);
    return DropLeading(list, 11);
}

void CheckDrawListCapacity(QStringView list, QStringView code)
{
    const GameInfo& game = GameOf(code);
    if (game.code == kEkstraPensja || game.code == kEkstraPremia)
        return;
    const qsizetype capacity = game.mainCount + (game.code == kMultiMulti ? 0 : game.extraCount);
    const qsizetype values = list.count(u',') + 1;
    if (values > capacity)
        throw ConversionError(QStringLiteral("Losowanie gry %1 ma za dużo liczb: %2 (najwięcej %3)")
                                  .arg(game.displayName)
                                  .arg(values)
                                  .arg(capacity));
}

void StoreOperatorDraw(QStringView list, QStringView code, DrawFields& draw)
{
    // An operator's list is stored as a typed one is: sorted, its last value the Multi Multi Plus number.
    Store(list, GameOf(code), false, true, std::nullopt, draw);
}

void StoreSiteDraw(QStringView list, QStringView code, bool typed, std::optional<int> pagePlus,
                   DrawFields& draw)
{
    Store(list, GameOf(code), true, typed, pagePlus, draw);
}

DrawBalls BallsOf(QStringView code, const DrawFields& draw) noexcept
{
    const GameInfo* game = FindGame(code);
    if (!game)
        return {};
    DrawBalls balls{MainNumbers(code, draw), game->mainCount, 0, 0};
    if (code == kEkstraPensja)
        balls.extra1 = draw.PensjaExtra;
    else if (code == kEkstraPremia)
        balls.extra1 = draw.PremiaExtra;
    else if (code == kEuroJackpot) {
        balls.extra1 = draw.EuroExtra[0];
        balls.extra2 = draw.EuroExtra[1];
    } else if (code == kMultiMulti)
        balls.extra1 = draw.MultiPlus;
    return balls;
}
