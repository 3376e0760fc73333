#include "gui/mainwindow/TForm1.h"

#include "core/base/Errors.h"
#include "core/base/TextUtils.h"
#include "core/prizes/Jackpots.h"
#include "gui/windows/TForm6.h"

#include <QLabel>
#include <QPlainTextEdit>

int TForm1::FetchOperatorJackpots()
{
    // A failed request only hides its banner: start-up goes on without a word.
    const auto fetch = [this](const QString& path) -> std::optional<QString> {
        try {
            return GetOperator(path);
        } catch (const NetworkError&) {
            return std::nullopt;
        }
    };
    const std::optional<QString> lotto = fetch(QStringLiteral("/losowania/kumulacja.txt"));
    const std::optional<QString> euro = fetch(QStringLiteral("/losowania/pula.txt"));
    const OperatorJackpots jackpots = ReadOperatorJackpots(lotto, euro);
    LottoJackpotText = jackpots.lottoText;
    EuroJackpotText = jackpots.euroText;
    return jackpots.status;
}

int TForm1::FetchSiteJackpots()
{
    // Not caught: under "p"/"p2" the program does not start while the site cannot be reached.
    PageLines.clear();
    PageLines = SplitLines(GetSite(QStringLiteral("/?ch=1")));
    ReadSiteJackpots(PageLines, LottoJackpotText, EuroJackpotText);
    return 0;
}
