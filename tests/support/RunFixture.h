#pragma once

// Puts the outcome of a check run straight into the main window, so that the lists, filters and
// the highlighted bets window can be tested on chosen hits and sizes without files or draws.
#include "gui/mainwindow/TForm1.h"
#include "gui/widgets/GuiOwnerDrawList.h"

#include <QList>

struct FixtureBet
{
    QString line; // as in a bets file: numbers, optionally " ;" and a note
    int hits = 0;
    int size = 0;
    int extraHits = 0;
    bool wins = false; // also a row of the win list
};

inline void LoadRun(TForm1* form, const QString& code, const QList<FixtureBet>& bets)
{
    CheckRunData& run = form->Run;
    run = CheckRunData{};
    run.GameCode = code;
    run.BetLines.path = QStringLiteral("fixture.txt");
    for (const FixtureBet& b : bets) {
        const auto start = qint32(run.BetLines.text.size());
        run.BetLines.text += b.line + u'\n';
        run.BetLines.lines.push_back({start, qint32(b.line.size())});
        ScoredBet scored;
        scored.line = qint32(run.BetLines.lines.size() - 1);
        const BetNoteSplit split = SplitBetNote(b.line);
        scored.shownLength = split.shownLength;
        scored.noteStart = split.noteStart;
        scored.hits = qint16(b.hits);
        scored.size = qint8(b.size);
        scored.extraHits = qint8(b.extraHits);
        if (b.wins)
            run.wins.push_back(qint32(run.bets.size()));
        run.bets.push_back(scored);
    }
    run.CheckedCount = run.LoadedCount = int(run.bets.size());
    run.WinCount = int(run.wins.size());
    form->ListBox1->reload();
    form->ListBox2->reload();
    // The views lay out their rows on the next turn of the event loop; a test looks at once.
    form->ListBox1->doItemsLayout();
    form->ListBox2->doItemsLayout();
}
