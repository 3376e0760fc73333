/*
 * Builds the two jackpot banner texts, "Kumulacja Lotto (...)" and "Kumulacja Euro Jackpot (...)",
 * from either of two sources. Both sources go through the same Banner helpers, so they word the
 * banner alike. ReadOperatorJackpots takes each file's text after its heading, adds six zeros to
 * the millions and sums failure flags into status. ReadSiteJackpots scans page lines character by
 * character for the markers and takes each amount up to " z".
 */
#include "core/prizes/Jackpots.h"

#include "core/base/TextUtils.h"

namespace {
constexpr int kOperatorHeading = 13;
// The markers are written in lower case because the scan lowers each page character before
// comparing it with their first letters; an upper-case letter here would never match.
constexpr QStringView kLottoMarker = u"kumulacja lotto: <span>";
constexpr QStringView kEuroMarker = u"eurojackpot: <span>";
constexpr QStringView kAmountEnd = u" z";

QString Banner(QString head, QStringView amount)
{
    return head.append(amount).append(u')');
}
QString LottoBanner(QStringView amount)
{
    return Banner(QStringLiteral("Kumulacja Lotto ("), amount);
}
QString EuroBanner(QStringView amount)
{
    return Banner(QStringLiteral("Kumulacja Euro Jackpot ("), amount);
}
} // namespace

OperatorJackpots ReadOperatorJackpots(const std::optional<QString>& lottoBody,
                                      const std::optional<QString>& euroBody)
{
    OperatorJackpots result;
    QString working;
    if (lottoBody)
        working = *lottoBody;
    else
        result.status += 1;
    working = DropLeading(working, kOperatorHeading);
    result.lottoText = LottoBanner(working + QStringLiteral(" 000 000"));
    // When euroBody is missing, working still holds the Lotto text already cut once, and the next
    // line cuts it again.
    if (euroBody)
        working = *euroBody;
    else
        result.status += 2;
    working = DropLeading(working, kOperatorHeading);
    result.euroText = EuroBanner(working + QStringLiteral(" 000 000"));
    return result;
}

void ReadSiteJackpots(const QStringList& pageLines, QString& lottoText, QString& euroText)
{
    for (const QString& text : pageLines) {
        const QStringView line = text;
        for (qsizetype k = 0; k < line.size(); ++k) {
            // Neither marker can start here: skip the two comparisons (most of a page). Both
            // markers have "u" second, which rules out nearly every "k" and "e" of ordinary text.
            const char16_t c = AsciiLower(line[k].unicode());
            if (c != kLottoMarker[0].unicode() && c != kEuroMarker[0].unicode())
                continue;
            // Keeps the second-letter shortcut below in step with the markers: changing either
            // marker's second letter fails the build instead of silently skipping that marker.
            static_assert(kLottoMarker[1] == u'u' && kEuroMarker[1] == u'u');
            if (k + 1 >= line.size() || AsciiLower(line[k + 1].unicode()) != u'u')
                continue;
            if (MarkerAt(line, k, kLottoMarker)) {
                // k ends past the amount, so the Euro check below starts right after it.
                k += kLottoMarker.size();
                const QStringView amount = CopyUntil(line, k, kAmountEnd);
                k += amount.size();
                lottoText = LottoBanner(amount);
            }
            if (MarkerAt(line, k, kEuroMarker)) {
                k += kEuroMarker.size();
                euroText = EuroBanner(CopyUntil(line, k, kAmountEnd));
                return;
            }
        }
    }
}
