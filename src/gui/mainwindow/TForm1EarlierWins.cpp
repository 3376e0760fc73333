#include "gui/mainwindow/TForm1.h"

#include "core/base/Errors.h"
#include "core/base/Games.h"
#include "core/base/Platform.h"
#include "core/base/Settings.h"
#include "core/draws/DrawArchive.h"
#include "core/prizes/ClaimDeadline.h"
#include "gui/widgets/GuiAction.h"
#include "gui/windows/TEarlierWins.h"

#include <QShortcut>

void TForm1::InstallEarlierWinsKey()
{
    // Ctrl+H ("historia"): the main window has no other key of its own, and no component of it
    // takes Ctrl+H for itself (the draw entry field leaves it to the window).
    EarlierWinsKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
    EarlierWinsKey->setObjectName(QStringLiteral("EarlierWinsKey"));
    connect(EarlierWinsKey, &QShortcut::activated, this,
            [this] { RunCommand(this, [this] { EarlierWinsClick(); }); });
}

void TForm1::EarlierWinsClick()
{
    TEarlierWins::Sources sources;
    // Each game's file as its button finds it, unless the player checked another for the game.
    for (const GameInfo& game : Games()) {
        TEarlierWins::GameFile file;
        file.code = game.code.toString();
        const auto checked = CheckedFiles.constFind(file.code);
        if (checked != CheckedFiles.constEnd()) {
            file.path = *checked;
        } else {
            try {
                file.path = FindDefaultBetsFile(game.defaultFile.toString());
            } catch (const SettingsError& e) {
                file.error = e.message();
            }
        }
        sources.files.append(file);
    }
    const ArchiveLocation archive = ArchivePath();
    sources.archivePath = archive.path;
    sources.archiveError = archive.error;
    try {
        sources.claimDays = ClaimDays();
    } catch (const SettingsError& e) {
        sources.settingError = e.message();
    }
    TEarlierWins window(sources, this);
    window.exec();
}

QString TForm1::BetToolTip(int bet) const
{
    const BetPrize prize = BetPrizeOf(bet);
    QString tip = prize.toolTip();
    const QDate drawDate = DrawDates.value(Run.GameCode);
    // Scored against numbers kept from before, the check names no draw whose deadline it could tell.
    if (!prize.won() || !drawDate.isValid() || StageAmounts.drawNotRead)
        return tip;
    try {
        tip += u'\n' + ClaimText(ClaimUntil(drawDate, ClaimDays()), Platform::instance().currentDate());
    } catch (const SettingsError&) {
        // A claim_days that cannot be read leaves the deadline out; the earlier-wins window says why.
    }
    return tip;
}
