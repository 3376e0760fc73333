#include "gui/mainwindow/TForm1.h"

#include "core/base/Games.h"
#include "core/base/Platform.h"
#include "gui/widgets/GuiOwnerDrawList.h"

#include <QLabel>

void TForm1::ReadBets(const QString& path, const QString& code)
{
    CheckedPath = path;
    try {
        RunCheck(path, code, *this, Run);
    } catch (...) {
        // A bad line stops the run, but the bets before it are real results: the lists show them.
        ReloadLists();
        throw;
    }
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

QString TForm1::FormatBetResult(int index) const
{
    return Run.resultText(index);
}
