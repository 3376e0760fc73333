/*
 * Runs arbitrary text through the site prize-page reader for six game codes, each with its own
 * line split and output, then through the winning-places extractor and both nbsp replacements.
 */
#include "FuzzInput.h"

#include "core/base/TextUtils.h"
#include "core/prizes/SitePrizePages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzText(data, size);
    for (const char16_t* code : {u"el", u"dl", u"lp", u"ep", u"epep", u"ej"}) {
        QStringList lines = SplitLines(text);
        SitePrizeText out;
        FuzzRun([&] { ReadSitePrizePage(lines, code, out); });
    }
    // indexOf gives -1 when the text has no '<', so the extractor is also handed a negative start.
    FuzzRun([&] { ExtractWinningPlaces(text, text.indexOf(u'<')); });
    FuzzRun([&] { ReplaceNbsp(text, true); });
    FuzzRun([&] { ReplaceNbsp(text, false); });
    return 0;
}
