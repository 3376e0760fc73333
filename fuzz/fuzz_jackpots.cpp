/*
 * Passes arbitrary text to the jackpot readers: to the operator reader as both replies and as each
 * reply alone with the other absent, then as lines to the site reader.
 */
#include "FuzzInput.h"

#include "core/base/TextUtils.h"
#include "core/prizes/Jackpots.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzText(data, size);
    FuzzRun([&] { ReadOperatorJackpots(text, text); });
    FuzzRun([&] { ReadOperatorJackpots(std::nullopt, text); });
    FuzzRun([&] { ReadOperatorJackpots(text, std::nullopt); });
    QString lotto, euro;
    FuzzRun([&] { ReadSiteJackpots(SplitLines(text), lotto, euro); });
    return 0;
}
