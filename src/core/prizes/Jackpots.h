#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The jackpot banner's texts, read once at start-up from one of two sources.

// What the operator's two jackpot files give. status: 0 both read, 1 the Lotto file failed, 2 the
// Euro Jackpot file failed, 3 both failed; a banner whose file failed is never shown, whatever its
// text holds.
struct OperatorJackpots
{
    QString lottoText;
    QString euroText;
    int status = 0;
};

// Each file is a 13-character heading followed by the jackpot in millions, e.g. "Kumulacja    25"
// gives "Kumulacja Lotto (25 000 000)". A missing body is a failed request. A failed Euro Jackpot
// request reuses the Lotto amount as its working text, as the banner was always built; the status
// keeps that text hidden.
OperatorJackpots ReadOperatorJackpots(const std::optional<QString>& lottoBody,
                                      const std::optional<QString>& euroBody);

// The statistics site's home page states the jackpots as
//   ...Kumulacja Lotto: <span>15 mln zł</span>...  ...Eurojackpot: <span>120 mln zł</span>...
// (markers compared without regard to case, the amount running to " z"). Each Lotto marker before
// the first Euro Jackpot marker replaces lottoText; the search ends at that Euro Jackpot marker.
// A text whose marker is missing is left as it was.
void ReadSiteJackpots(const QStringList& pageLines, QString& lottoText, QString& euroText);
