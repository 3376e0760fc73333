#include "FuzzInput.h"

#include "core/base/Games.h"
#include "core/prizes/PrizeReplies.h"

#include <array>

// Prize replies are cut to the memo's labels and the 11 x 11 grid whatever their length.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzText(data, size);
    for (const bool crlf : {false, true}) {
        QStringList plus;
        FuzzRun([&] { ReadPlusPrizeLines(text, crlf, plus); });
        QStringList memo;
        FuzzRun([&] { ReadMultiPrizeMemo(text, crlf, plus, memo); });
        // A Plus reply shorter than the main one (here: none at all) is an error, not a read past it.
        QStringList alone;
        FuzzRun([&] { ReadMultiPrizeMemo(text, crlf, {}, alone); });
        std::array<QString, 121> cells;
        FuzzRun([&] { ReadMultiPrizeCells(text, crlf, cells); });
    }
    for (const GameInfo& game : Games()) {
        QStringList memo;
        FuzzRun([&] { ReadGamePrizeMemo(text, game.code, memo); });
    }
    return 0;
}
