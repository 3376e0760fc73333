#include "FuzzInput.h"

#include "core/base/Games.h"
#include "core/base/TextUtils.h"
#include "core/draws/DrawLists.h"
#include "core/draws/SiteDraws.h"

// Draw replies, typed draws and the home page all come from outside: any text must store a draw or
// fail with the format error, never write past a game's numbers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzText(data, size);
    const QStringList lines = SplitLines(text);
    for (const GameInfo& game : Games()) {
        DrawFields draw;
        FuzzRun([&] {
            const QString list = OperatorReplyToDrawList(text);
            CheckDrawListCapacity(list, game.code);
            StoreOperatorDraw(list, game.code, draw);
        });
        FuzzRun([&] {
            CheckDrawListCapacity(text, game.code);
            StoreSiteDraw(text, game.code, true, std::nullopt, draw);
        });
        FuzzRun([&] {
            const SiteDrawList site = ReadSiteDrawList(lines, game.code);
            CheckDrawListCapacity(site.list, game.code);
            StoreSiteDraw(site.list, game.code, false, site.plus, draw);
        });
        const DrawBalls balls = BallsOf(game.code, draw);
        if (balls.count < 0 || balls.count > 20)
            __builtin_trap();
    }
    return 0;
}
