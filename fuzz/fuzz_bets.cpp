#include "FuzzInput.h"

#include "core/base/Games.h"
#include "core/bets/CheckRun.h"

// A bets file is the player's own text: any bytes must end as bets, or as an error that names them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzRun([&] {
        const BetsFile file = ReadBetsFile(
            QStringLiteral("bets.txt"), QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
        DrawFields draw;
        draw.LottoNumbers[0] = 1;
        draw.EuroExtra[1] = 2;
        draw.MultiPlus = 3;
        for (int i = 0; i < file.count(); ++i) {
            const QStringView line = file.line(i);
            if (!IsBetLine(line))
                continue;
            const BetNoteSplit split = SplitBetNote(line);
            if (split.shownLength > line.size() || split.noteStart > line.size())
                __builtin_trap();
            const BetParse parsed = TryParseBetNumbers(line);
            if (parsed.error != BetParse::None)
                continue;
            for (const GameInfo& game : Games()) {
                const BetScore score = ScoreBet(parsed.numbers, game.code, draw);
                if (score.size < 1 || score.size > 20 || score.extraHits > 20 || score.hits > 400)
                    __builtin_trap();
                (void)FormatBetResult(game.code, score);
            }
        }
    });
    return 0;
}
