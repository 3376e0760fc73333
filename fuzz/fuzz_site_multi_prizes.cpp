/*
 * Splits arbitrary text into lines and runs the site multi prize rows through reading, tidying and
 * turning into text, once for table 1 and once for table 2.
 */
#include "FuzzInput.h"

#include "core/base/TextUtils.h"
#include "core/prizes/SiteMultiPrizes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines = SplitLines(FuzzText(data, size));
    for (const int table : {1, 2}) {
        FuzzRun([&] {
            QStringList rows = ReadSiteMultiRows(lines, table);
            TidySiteMultiRows(rows, table);
            (void)SiteMultiPrizeText(rows);
        });
    }
    return 0;
}
