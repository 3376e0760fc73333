#include "gui/mainwindow/TForm1.h"

#include "core/base/Errors.h"
#include "core/base/Games.h"
#include "core/base/Platform.h"
#include "core/base/Settings.h"
#include "core/bets/EmptyBetsHint.h"
#include "gui/widgets/GuiOwnerDrawList.h"

#include <QFileInfo>
#include <QLabel>

void TForm1::ReadBets(const QString& path, const QString& code)
{
    bool found = false;
    CheckedPath = path;
    CheckedFiles.insert(code, path);
    try {
        found = RunCheck(path, code, *this, Run);
    } catch (...) {
        // A bad line stops the run, but the bets before it are real results: the lists show them.
        // Its message box says what went wrong, so the list adds nothing.
        ShowEmptyListHint({});
        ReloadLists();
        throw;
    }
    ShowEmptyListHint(EmptyListHint(found, path, code));
    ReloadLists();

    Label1->setText(QStringLiteral("Wczytanych zestawów ") + GameDisplayName(code) + QStringLiteral(": ") +
                    QString::number(Run.LoadedCount) + u'\n' + path);
    Label1->adjustSize();
}

void TForm1::CheckBets(const QString& path, const QString& code)
{
    ReadBets(path, code);

    // The jackpot texts were read at start-up; a status bit says that their request failed.
    Label2->hide();
    const auto showBanner = [this](const QString& text, int left) {
        Label2->setText(text);
        Label2->adjustSize();
        Label2->move(left, Label2->y());
        Label2->show();
    };
    if (code == kLotto && JackpotStatus != 1 && JackpotStatus != 3)
        showBanner(LottoJackpotText, 261);
    if (code == kEuroJackpot && JackpotStatus != 2 && JackpotStatus != 3)
        showBanner(EuroJackpotText, 304);

    RunPrizeStage(code);
    InfoBeep();
}

QString TForm1::EmptyListHint(bool fileFound, const QString& path, const QString& code) const
{
    const GameInfo* game = FindGame(code);
    if (!game || Run.LoadedCount > 0)
        return {};
    if (fileFound)
        return NoBetsHint(*game, path);
    BetsFileSearch search;
    search.programFolder = ProgramFolder();
    // The button has read the setting already when it looked for the file; a folder that cannot be
    // told only leaves its place out of the hint.
    try {
        search.betsFolder = BetsFolder();
    } catch (const SettingsError&) {
    }
    search.betsFolderExists = !search.betsFolder.isEmpty() && QFileInfo(search.betsFolder).isDir();
    return MissingBetsFileHint(*game, path, search);
}

void TForm1::ShowEmptyListHint(const QString& hint)
{
    ListBox1->setEmptyText(hint);
    // A screen reader hears what the eye reads in the empty list. The win list, which a reader
    // reaches first, points to it.
    ListBox1->setAccessibleDescription(hint.isEmpty() ? kListBox1Description
                                                      : kListBox1Description + u'\n' + hint);
    const QString pointer = hint.isEmpty() ? QString() : QString::fromUtf16(kWinListPointer);
    ListBox2->setEmptyText(pointer);
    ListBox2->setAccessibleDescription(pointer.isEmpty() ? kListBox2Description
                                                         : kListBox2Description + u'\n' + pointer);
}

QString TForm1::FormatBetResult(int index) const
{
    return Run.resultText(index);
}
