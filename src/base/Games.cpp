/*
 * Holds the single table of the seven games, built on the first call and returned by reference,
 * and the lookups that search it by exact code.
 */
#include "Games.h"

const std::array<GameInfo, 7>& Games()
{
    // Each row follows GameInfo's field order: code, name, button, menu item, default file, main
    // and extra counts, home marker, prize page, analyser page, dialog title; Lotto and Lotto Plus
    // share lotto.txt, and both Ekstra games share pensja.txt and one prize page.
    static const std::array<GameInfo, 7> games{{
        {u"el", u"Mini Lotto", "Button1", "MiniLotto1", u"mini.txt", 5, 0, u"<h4>mini lotto",
         u"/wygrane-lotto/express-lotek/", u"/analizer/express-lotek/",
         u"Otwórz plik z zestawami do Mini Lotto ...."},
        {u"dl", u"Lotto", "Button2", "Lotto1", u"lotto.txt", 6, 0, u"<h4>lotto", u"/wygrane-lotto/duzy-lotek/",
         u"/analizer/duzy-lotek/", u"Otwórz plik z zestawami do Lotto ...."},
        {u"lp", u"Lotto Plus", "Button3", "LottoPlus1", u"lotto.txt", 6, 0, u"<h4>lotto plus",
         u"/wygrane-lotto/lotto-plus/", u"/analizer/lotto-plus/", u"Otwórz plik z zestawami do Lotto Plus ...."},
        {u"ep", u"Ekstra Pensja", "Button4", "EkstraPensja1", u"pensja.txt", 5, 1, u"<h4>ekstra pensja",
         u"/wygrane-lotto/ekstra-pensja/", u"/analizer/ekstra-pensja/",
         u"Otwórz plik z zestawami do Ekstra Pensja ...."},
        {u"epep", u"Ekstra Premia", "Button5", "EkstraPremia1", u"pensja.txt", 5, 1, u"<h4>ekstra premia",
         u"/wygrane-lotto/ekstra-pensja/", u"/analizer/ekstra-premia/",
         u"Otwórz plik z zestawami do Ekstra Premia ...."},
        {u"ej", u"Euro Jackpot", "Button6", "EuroJackpot1", u"jack.txt", 5, 2, u"<h4>eurojackpot",
         u"/wygrane-lotto/eurojackpot/", u"/analizer/eurojackpot/",
         u"Otwórz plik z zestawami do Euro Jackpot ...."},
        {u"ml", u"Multi Multi", "Button7", "MultiMulti1", u"multi.txt", 20, 1, u"<h4>multi multi",
         u"/wygrane-lotto/multi-lotek/", u"/analizer/multi-lotek/", u"Otwórz plik z zestawami do Multi Multi ...."},
    }};
    return games;
}

const GameInfo* FindGame(QStringView code) noexcept
{
    // A linear search of seven rows; the pointer returned stays valid for the whole run because
    // the table is a function-local static.
    for (const GameInfo& g : Games())
        if (g.code == code)
            return &g;
    return nullptr;
}

QString GameDisplayName(QStringView code)
{
    const GameInfo* g = FindGame(code);
    // An unknown or empty code falls back to "Multi Multi", so the name is never empty.
    return g ? g->displayName.toString() : QStringLiteral("Multi Multi");
}
