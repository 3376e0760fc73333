#include "gui/mainwindow/TForm1.h"

#include "core/base/GameRules.h"
#include "core/base/Games.h"
#include "core/base/Platform.h"
#include "core/base/Settings.h"
#include "gui/widgets/GuiAccessible.h"
#include "gui/widgets/GuiOwnerDrawList.h"
#include "gui/windows/TForm5.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <ranges>

namespace {
const char16_t kBetsFileFilter[] = u"Pliki tekstowe z zestawami|*.txt";

const GameInfo& Game(QStringView code)
{
    const GameInfo* game = FindGame(code);
    Q_ASSERT(game);
    return *game;
}

// The draw of the game from the source the command line chose. Lotto and Lotto Plus share one
// reply, Multi Multi has its own; the other games take their code.
void FetchGameDraw(TForm1& form, const QString& code)
{
    if (code == kMultiMulti) {
        if (form.UseStatisticsSite)
            form.FetchSiteMultiDraw();
        else
            form.FetchMultiDraw();
    } else if (code == kLotto || code == kLottoPlus) {
        if (form.UseStatisticsSite)
            form.FetchSiteLottoDraw(code);
        else
            form.FetchLottoDraw(code);
    } else {
        if (form.UseStatisticsSite)
            form.FetchSiteDraw(code);
        else
            form.FetchDraw(code);
    }
}

// A failed fetch is reported and the check goes on against whatever draw is stored: the player may
// have typed the draw, or want the last one again. A typed draw that is not a whole draw of the game
// is reported the same way, with what is wrong as the message's last line, even where its numbers
// could be stored; one message either way. Such a check promises no prize amount. The bets file is
// looked for after the fetch, and neither that search nor the check is guarded here: their errors
// reach the handler's error box.
template <class Path> void FetchAndCheck(TForm1& form, const QString& code, Path&& path)
{
    const QString typed = form.Edit1->text();
    const QString typedProblem = typed.isEmpty() ? QString() : TypedDrawProblem(Game(code), typed);
    bool failed = false;
    try {
        FetchGameDraw(form, code);
    } catch (...) {
        failed = true;
    }
    if (failed || !typedProblem.isEmpty())
        form.ShowFetchFailure(typedProblem);
    // Lets the ball strip show the new draw before the check blocks the window.
    QCoreApplication::processEvents();
    form.DrawNotRead = failed || !typedProblem.isEmpty();
    const auto reset = qScopeGuard([&form] { form.DrawNotRead = false; });
    form.CheckBets(form.BetsFileInUse(path()), code);
}

void CheckDefaultFile(TForm1& form, QStringView code)
{
    const QString fileName = Game(code).defaultFile.toString();
    FetchAndCheck(form, code.toString(), [&fileName] { return FindDefaultBetsFile(fileName); });
}

// The open dialog starts in the player's bets folder, or, while that does not exist yet, in the
// nearest folder above it that does.
QString DialogFolder()
{
    QString folder = BetsFolder();
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    return folder;
}

// Hands the chosen bets of the last run to the highlighted bets window, rows in their order.
template <class Bets, class Chosen> void MarkBets(TForm1& form, const Bets& bets, Chosen&& chosen)
{
    form.MarkedTexts.clear();
    form.MarkedResults.clear();
    form.MarkedNotes.clear();
    form.MarkedInvalid.clear();
    for (const int i : bets) {
        if (!chosen(form.Run.bets[size_t(i)]))
            continue;
        form.MarkedTexts.append(form.Run.shownText(i).toString());
        form.MarkedResults.append(form.Run.resultText(i));
        form.MarkedNotes.append(form.Run.note(i).toString());
        form.MarkedInvalid.append(form.Run.isInvalid(i));
    }
}

void OpenBetsFileOf(TForm1& form, QStringView code)
{
    const GameInfo& game = Game(code);
    form.OpenBetsFile(game.dialogTitle.toString(), code.toString());
}
} // namespace

void TForm1::Button1Click()
{
    CheckDefaultFile(*this, kMiniLotto);
}

void TForm1::Button2Click()
{
    CheckDefaultFile(*this, kLotto);
}

void TForm1::Button3Click()
{
    CheckDefaultFile(*this, kLottoPlus);
}

void TForm1::Button4Click()
{
    CheckDefaultFile(*this, kEkstraPensja);
}

void TForm1::Button5Click()
{
    CheckDefaultFile(*this, kEkstraPremia);
}

void TForm1::Button6Click()
{
    CheckDefaultFile(*this, kEuroJackpot);
}

void TForm1::Button7Click()
{
    CheckDefaultFile(*this, kMultiMulti);
}

void TForm1::Button8Click()
{
    // Opened by a key, the menu opens under the button: the pointer may be anywhere.
    PopupPoint = PressedByKey(Button8) ? Button8->mapToGlobal(QPoint(0, Button8->height()))
                                       : Platform::instance().cursorPos();
    activateWindow();
    raise();
    // exec() returns once the menu has closed, so no message is needed to wake the window after it.
    PopupMenu1->exec(PopupPoint);
}

void TForm1::MiniLotto1Click()
{
    OpenBetsFileOf(*this, kMiniLotto);
}

void TForm1::Lotto1Click()
{
    OpenBetsFileOf(*this, kLotto);
}

void TForm1::LottoPlus1Click()
{
    OpenBetsFileOf(*this, kLottoPlus);
}

void TForm1::EkstraPensja1Click()
{
    OpenBetsFileOf(*this, kEkstraPensja);
}

void TForm1::EkstraPremia1Click()
{
    OpenBetsFileOf(*this, kEkstraPremia);
}

void TForm1::EuroJackpot1Click()
{
    OpenBetsFileOf(*this, kEuroJackpot);
}

void TForm1::MultiMulti1Click()
{
    OpenBetsFileOf(*this, kMultiMulti);
}

void TForm1::OpenBetsFile(const QString& title, const QString& code)
{
    const QString path =
        Platform::instance().openFileName(title, QString::fromUtf16(kBetsFileFilter), DialogFolder());
    // A cancelled dialog, or a file gone since it was chosen, ends the path without a word.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    FetchAndCheck(*this, code, [&path] { return path; });
}

void TForm1::Button10Click()
{
    const int size = ComboBox1->currentIndex();
    if (ListBox1->count() == 0 || size <= 0 || !Run.isMultiMulti())
        return;
    MarkedHitCount = size;
    MarkBets(*this, std::views::iota(0, Run.CheckedCount),
             [size](const ScoredBet& bet) { return bet.size == size; });
    if (MarkedTexts.isEmpty())
        return;
    Form5->Button3->setEnabled(true);
    Form5->exec();
}

void TForm1::Button11Click()
{
    const int chosen = ComboBox2->currentIndex();
    if (ListBox2->count() == 0 || chosen <= 0 || Run.isMultiMulti())
        return;
    MarkedHitCount = chosen + 2;
    // Matching the first character of the result text against 3..6 is matching the hit count
    // (ten or more hits start with 1 or 2), so no result text is made for rows left out.
    MarkBets(*this, Run.wins, [this](const ScoredBet& bet) { return bet.hits == MarkedHitCount; });
    if (MarkedTexts.isEmpty())
        return;
    Form5->Button3->setEnabled(false);
    Form5->exec();
}
