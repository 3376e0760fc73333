/*
 * Holds the table of the seven games and the lookups by code. Games() builds the rows once, on its
 * first call, as a function-local static, so every reference and pointer it hands out stays valid
 * for the whole run. Each row's drawSlots points at one of the slot functions below, which pick
 * that game's main and extra fields out of a DrawFields; GameInfo::slotsOf reaches them through
 * it.
 */
#include "core/base/Games.h"

#include "core/draws/DrawFields.h"

namespace {
// The rows' draw fields; a row names the function of its own fields.
DrawSlots MiniSlots(DrawFields& d)
{
    // Mini Lotto, Lotto and Lotto Plus keep no extra numbers, so extras is null.
    return {d.MiniNumbers, nullptr};
}
DrawSlots LottoSlots(DrawFields& d)
{
    return {d.LottoNumbers, nullptr};
}
DrawSlots LottoPlusSlots(DrawFields& d)
{
    return {d.LottoPlusNumbers, nullptr};
}
DrawSlots PensjaSlots(DrawFields& d)
{
    // The Ekstra games keep their one extra number in a single field, so its address is taken.
    return {d.PensjaNumbers, &d.PensjaExtra};
}
DrawSlots PremiaSlots(DrawFields& d)
{
    return {d.PremiaNumbers, &d.PremiaExtra};
}
DrawSlots EuroSlots(DrawFields& d)
{
    // EuroExtra is passed without &, unlike the single extra fields, since it holds both Euro
    // numbers.
    return {d.EuroNumbers, d.EuroExtra};
}
DrawSlots MultiSlots(DrawFields& d)
{
    // The Plus number has a field of its own even though it is also one of the twenty drawn.
    return {d.MultiNumbers, &d.MultiPlus};
}
} // namespace

const std::array<GameInfo, 7>& Games()
{
    using enum GameExtras;
    using enum GameTiers;
    // Rows follow GameInfo's field order and the button order el, dl, lp, ep, epep, ej, ml; the
    // last brace is GameRules, e.g. Lotto's {49,0,0,6,12,...} means numbers 1–49, no extras, 6
    // mains in a plain bet and up to 12 in a system bet.
    static const std::array<GameInfo, 7> games{{
        {u"el",
         u"Mini Lotto",
         "Button1",
         "MiniLotto1",
         u"mini.txt",
         5,
         0,
         u"<h4>mini lotto",
         u"/wygrane-lotto/express-lotek/",
         u"/analizer/express-lotek/",
         u"Otwórz plik z zestawami do Mini Lotto ....",
         None,
         MiniSlots,
         0,
         {},
         ByHits,
         1,
         {42, 0, 0, 5, 12, u"5,13,22,28,34"}},
        {u"dl",
         u"Lotto",
         "Button2",
         "Lotto1",
         u"lotto.txt",
         6,
         0,
         u"<h4>lotto",
         u"/wygrane-lotto/duzy-lotek/",
         u"/analizer/duzy-lotek/",
         u"Otwórz plik z zestawami do Lotto ....",
         None,
         LottoSlots,
         0,
         {},
         ByHits,
         0,
         {49, 0, 0, 6, 12, u"3,9,17,24,36,45"}},
        {u"lp",
         u"Lotto Plus",
         "Button3",
         "LottoPlus1",
         u"lotto.txt",
         6,
         0,
         u"<h4>lotto plus",
         u"/wygrane-lotto/lotto-plus/",
         u"/analizer/lotto-plus/",
         u"Otwórz plik z zestawami do Lotto Plus ....",
         None,
         LottoPlusSlots,
         0,
         {},
         ByHits,
         0,
         {49, 0, 0, 6, 12, u"3,9,17,24,36,45"}},
        {u"ep",
         u"Ekstra Pensja",
         "Button4",
         "EkstraPensja1",
         u"pensja.txt",
         5,
         1,
         u"<h4>ekstra pensja",
         u"/wygrane-lotto/ekstra-pensja/",
         u"/analizer/ekstra-pensja/",
         u"Otwórz plik z zestawami do Ekstra Pensja ....",
         ExtraNumber,
         PensjaSlots,
         30,
         u"\\1",
         PensjaLabels,
         -4,
         {35, 4, 1, 5, 5, u"5,13,22,28,34,2"}},
        {u"epep",
         u"Ekstra Premia",
         "Button5",
         "EkstraPremia1",
         u"pensja.txt",
         5,
         1,
         u"<h4>ekstra premia",
         u"/wygrane-lotto/ekstra-pensja/",
         u"/analizer/ekstra-premia/",
         u"Otwórz plik z zestawami do Ekstra Premia ....",
         ExtraNumber,
         PremiaSlots,
         30,
         u"\\1",
         PensjaLabels,
         -4,
         {35, 4, 1, 5, 5, u"5,13,22,28,34,2"}},
        {u"ej",
         u"Euro Jackpot",
         "Button6",
         "EuroJackpot1",
         u"jack.txt",
         5,
         2,
         u"<h4>eurojackpot",
         u"/wygrane-lotto/eurojackpot/",
         u"/analizer/eurojackpot/",
         u"Otwórz plik z zestawami do Euro Jackpot ....",
         EuroNumbers,
         EuroSlots,
         30,
         u"\\2",
         EuroLabels,
         -8,
         {50, 12, 2, 5, 10, u"7,15,23,38,44,3,9"}},
        {u"ml",
         u"Multi Multi",
         "Button7",
         "MultiMulti1",
         u"multi.txt",
         20,
         1,
         u"<h4>multi multi",
         u"/wygrane-lotto/multi-lotek/",
         u"/analizer/multi-lotek/",
         u"Otwórz plik z zestawami do Multi Multi ....",
         PlusNumber,
         MultiSlots,
         20,
         {},
         PrizeGrid,
         std::nullopt,
         {80, 0, 0, 1, 10, u"2,5,9,14,18,23,27,31,36,40,44,49,53,58,62,66,71,74,77,80"}},
    }};
    return games;
}
// Linear search over the seven rows with exact comparison; the returned pointer points into the
// static table and is not owned by the caller.
const GameInfo* FindGame(QStringView code) noexcept
{
    for (const GameInfo& g : Games())
        if (g.code == code)
            return &g;
    return nullptr;
}

QString GameDisplayName(QStringView code)
{
    const GameInfo* g = FindGame(code);
    // Any unknown code, the empty one included, gets the Multi Multi name rather than an error.
    return g ? g->displayName.toString() : QStringLiteral("Multi Multi");
}
