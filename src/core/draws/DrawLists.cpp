#include "core/draws/DrawLists.h"

#include "core/base/Errors.h"
#include "core/base/Games.h"
#include "core/base/TextUtils.h"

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
    const DrawSlots fields = game.drawSlots(draw);
    SortAscending(fields.main, game.mainCount);
    if (game.extras == GameExtras::EuroNumbers)
        SortAscending(fields.extras, game.extraCount);
}

void Store(QStringView list, const GameInfo& game, bool readDropped, bool typed, std::optional<int> pagePlus,
           DrawFields& draw)
{
    CheckDrawListCapacity(list, game.code);
    const DrawSlots fields = game.drawSlots(draw);
    switch (game.extras) {
    case GameExtras::PlusNumber: {
        const int last = StoreInOrder(list, fields.main);
        *fields.extras = typed ? last : pagePlus.value_or(0);
        break;
    }
    case GameExtras::EuroNumbers:
        StoreFiveMain(list, {fields.main, fields.extras, nullptr}, readDropped);
        break;
    case GameExtras::ExtraNumber:
        StoreFiveMain(list, {fields.main, nullptr, fields.extras}, readDropped);
        break;
    case GameExtras::None:
        if (game.mainCount == 6)
            StoreInOrder(list, fields.main);
        else
            StoreFiveMain(list, {fields.main, nullptr, nullptr}, readDropped);
        break;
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
    if (game.extras == GameExtras::ExtraNumber)
        return;
    const qsizetype capacity = game.mainCount + (game.isMultiMulti() ? 0 : game.extraCount);
    // Only real values count: an empty one ("1,2,3,4,5," or a reply ending in two line feeds) is not
    // stored anywhere but fails in the conversion, after the values before it were stored.
    qsizetype values = 0;
    WalkDrawList(list, [&](QStringView value, bool) { values += value.isEmpty() ? 0 : 1; });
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

DrawBalls BallsOf(const GameInfo& game, const DrawFields& draw) noexcept
{
    const DrawSlots fields = game.slotsOf(draw);
    DrawBalls balls{fields.main, game.mainCount, 0, 0};
    if (game.extraCount >= 1)
        balls.extra1 = fields.extras[0];
    if (game.extraCount >= 2)
        balls.extra2 = fields.extras[1];
    return balls;
}

DrawBalls BallsOf(QStringView code, const DrawFields& draw) noexcept
{
    const GameInfo* game = FindGame(code);
    return game ? BallsOf(*game, draw) : DrawBalls{};
}
