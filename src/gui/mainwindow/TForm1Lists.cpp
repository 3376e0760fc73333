#include "gui/mainwindow/TForm1.h"

#include "core/base/Games.h"
#include "core/base/Platform.h"
#include "gui/widgets/GuiListRow.h"
#include "gui/widgets/GuiOwnerDrawList.h"
#include "gui/widgets/GuiUtils.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
int ResultTextShift(const GameInfo* game)
{
    return game ? game->resultShift : 0;
}

// A clicked bet goes to the clipboard as shown in the list, and its note to the label.
void CopyBetAndShowNote(const CheckRunData& run, int bet, QLabel* label)
{
    Platform::instance().setClipboardText(run.shownText(bet).toString());
    label->setText(LabelNote(run.note(bet)));
    label->setToolTip(label->text());
    // The label grows with its text as far as the window lets it; a double click shows the rest.
    label->adjustSize();
}
} // namespace

void TForm1::ListBox1DrawItem(int index, const QRect& rect, bool selected, QPainter* painter)
{
    if (index < 0 || index >= Run.CheckedCount)
        return;
    const ScoredBet& bet = Run.bets[size_t(index)];
    const bool multi = Run.isMultiMulti();
    QColor colour = RowTextColour();
    if (multi)
        DimOtherSizes(bet.size, colour);
    // A win colour always wins over the grey of a filter.
    if (multi) {
        if (bet.hits == 7 || bet.hits == 8)
            colour = SmallWinColour();
        if (bet.hits == bet.size || bet.hits > 8)
            colour = LargeWinColour();
    } else {
        if (bet.hits == 3 || bet.hits == 4)
            colour = SmallWinColour();
        if (bet.hits == 5 || bet.hits == 6)
            colour = LargeWinColour();
    }
    List1TextShift = ResultTextShift(Run.game());
    ItemRightText = Run.resultText(index);
    DrawResultRow(ListBox1, index, rect, selected, painter, colour, ItemRightText, List1TextShift);
}

void TForm1::ListBox2DrawItem(int index, const QRect& rect, bool selected, QPainter* painter)
{
    if (index < 0 || index >= Run.WinCount)
        return;
    const int bet = Run.wins[size_t(index)];
    QColor colour = RowTextColour();
    if (!Run.isMultiMulti())
        DimOtherHits(Run.bets[size_t(bet)].hits, colour);
    List2TextShift = ResultTextShift(Run.game());
    DrawResultRow(ListBox2, bet, rect, selected, painter, colour, Run.resultText(bet), List2TextShift);
}

// `index` is the bet's (a row of the bets list), also when a win-list row is drawn.
void TForm1::DrawResultRow(OwnerDrawList*, int index, const QRect& rect, bool selected, QPainter* painter,
                           const QColor& fontColour, const QString& rightText, int shift)
{
    PaintListRow(painter, rect, selected,
                 {fontColour, fontColour, Run.shownText(index), rightText, 40 + shift, Run.isInvalid(index)});
}

void TForm1::DimOtherSizes(int size, QColor& fontColour)
{
    const int chosen = ComboBox1->currentIndex();
    if (chosen > 0 && size != chosen)
        fontColour = DimmedRowColour();
}

void TForm1::DimOtherHits(int hits, QColor& fontColour)
{
    const int chosen = ComboBox2->currentIndex();
    if (chosen > 0 && hits != chosen + 2)
        fontColour = DimmedRowColour();
}

// The filters are read while painting, so a repaint is all a change of choice needs.
void TForm1::ComboBox1Change()
{
    ListBox1->viewport()->update();
}

void TForm1::ComboBox2Change()
{
    ListBox2->viewport()->update();
}

void TForm1::ListBox1Click()
{
    const int index = ListBox1->itemIndex();
    if (index < 0)
        return;
    CopyBetAndShowNote(Run, index, Label3);
}

void TForm1::ListBox2Click()
{
    const int index = ListBox2->itemIndex();
    if (index < 0)
        return;
    CopyBetAndShowNote(Run, Run.wins[size_t(index)], Label3);
}

void TForm1::ListBox1DblClick()
{
    ShowAnalyser(ListBox1->itemIndex());
}

void TForm1::ListBox2DblClick()
{
    ShowAnalyser(ListBox2->itemIndex());
}

void TForm1::Button9Click()
{
    Edit1->clear();
    InfoBeep();
}

void TForm1::Label3DblClick()
{
    if (!Label3->text().isEmpty())
        Platform::instance().showMessage(Label3->text());
}

void TForm1::ShowAnalyser(int index)
{
    if (index < 0)
        return;
    // The page is the game's, whatever bet was double-clicked.
    const GameInfo* game = FindGame(Run.GameCode);
    if (!game)
        return;
    Platform::instance().openUrl(ServiceAddress(StatisticsSiteUrl(), game->analyserPage.toString()));
}
