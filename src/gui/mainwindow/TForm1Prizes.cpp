/*
 * Fetches the prize tables for the game just checked, shows them, and prices the bets from them.
 * RunPrizeStage clears StageAmounts, then takes one path by game code and source. The kMultiMulti
 * path runs LoadPlusPrizes, ShowMultiPrizes and LoadMultiPrizeGrid; other games read either the
 * statistics site (FetchSitePrizes) or GetOperator (ShowGamePrizes). Each step is run through
 * Guarded, and RecordStagePrizes is called last. The steps fill Form6's memo, Form7's grids and
 * StageAmounts, which BetPrizeOf reads when Button12Click shows the memo with a summary of every
 * bet's prize.
 */
#include "gui/mainwindow/TForm1.h"

#include "core/base/Games.h"
#include "core/base/Platform.h"
#include "core/base/TextUtils.h"
#include "core/draws/DrawArchive.h"
#include "core/prizes/PrizeReplies.h"
#include "core/prizes/PrizeTables.h"
#include "core/prizes/SiteMultiPrizes.h"
#include "core/prizes/SitePrizePages.h"
#include "gui/widgets/GuiUtils.h"
#include "gui/widgets/Handlers.h"
#include "gui/windows/TForm6.h"
#include "gui/windows/TForm7.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

namespace {
// The type is appended as given: type "X" gives "/wygrane/?type=X".
QString PrizePath(const QString& type)
{
    return QStringLiteral("/wygrane/?type=") + type;
}

// Assigned as one text: appending an empty line to a still-empty memo would not add a line.
void ShowInMemo(const QStringList& lines)
{
    Form6->Memo1->setPlainText(lines.join(u'\n'));
}
} // namespace

void TForm1::Button12Click()
{
    if (Run.GameCode.isEmpty())
        return;
    Form6->SetClientSize(Form6->width(), 339);
    Form6->Button1->hide();
    Form6->Button2->show();
    Form6->LinkLabel1->show();
    // For this game, Button1 takes the place of Button2 and the link, in a taller window.
    if (Run.GameCode == kMultiMulti) {
        Form6->LinkLabel1->hide();
        Form6->Button1->setText(QStringLiteral("Pozostałe wygrane"));
        Form6->Button1->show();
        Form6->Button2->hide();
        Form6->SetClientSize(Form6->width(), 370);
    }
    // The summary follows the prize text only while the window is open: the memo itself keeps
    // what the prize stage wrote, which a failed stage leaves for the next check.
    const QString prizeText = Form6->Memo1->toPlainText();
    // An amount is not broken over two lines: its groups and its "zł" stay together.
    static const QRegularExpression amountSpace(QStringLiteral("(?<=\\d) (?=\\d|zł)"));
    // Each space between a digit and another digit or "zł" becomes a no-break space, so "1 234 zł"
    // becomes 1, no-break space, 234, no-break space, zł.
    const QString summary = PrizeSummary().replace(amountSpace, QStringLiteral("\u00a0"));
    Form6->Memo1->setPlainText(prizeText.isEmpty() ? summary : prizeText + QStringLiteral("\n\n") + summary);
    CenterOnScreen(Form6);
    Form6->exec();
    Form6->Memo1->setPlainText(prizeText);
}

BetPrize TForm1::BetPrizeOf(int bet) const
{
    // bet indexes Run.bets and is not range-checked here. The prize depends on StageAmounts as the
    // last prize stage left it, so a failed stage gives unknown prizes.
    return PrizeOfCheckedBet(Run.GameCode, Run.bets[size_t(bet)].score(), Run.problem(bet), StageAmounts);
}

QString TForm1::PrizeSummary() const
{
    PrizeTotal total;
    for (int i = 0; i < int(Run.bets.size()); ++i)
        total.add(BetPrizeOf(i));
    QString text = PrizeSummaryText(total);
    if (!Run.invalid.empty()) {
        const int first = Run.invalid.front();
        text += u'\n' + LeftOutBetsText(qint64(Run.invalid.size()), Run.bets[size_t(first)].line + 1,
                                        Run.problem(first));
    }
    if (StageAmounts.drawNotRead)
        text += u'\n' + DrawNotReadText();
    return text;
}

void TForm1::LoadPlusPrizes()
{
    // PlusPrizeType depends on the current time, so LocalTime is refreshed before the request path
    // is built.
    LocalTime = Platform::instance().currentTime();
    QString reply;
    if (!NoOperatorService)
        reply = GetOperator(PrizePath(PlusPrizeType(LocalTime)));
    PlusPrizeLines.clear();
    if (NoOperatorService)
        reply = u'\n' + FetchSiteMultiPrizes(2);
    ReadPlusPrizeLines(reply, NoOperatorService, PlusPrizeLines);
}

void TForm1::ShowMultiPrizes(const QString& code)
{
    QString reply;
    if (!NoOperatorService)
        reply = GetOperator(PrizePath(code));
    PrizeLines.clear();
    if (NoOperatorService)
        reply = u'\n' + FetchSiteMultiPrizes(1);
    // This reads PlusPrizeLines, so LoadPlusPrizes must have run first, as RunPrizeStage orders
    // it.
    ReadMultiPrizeMemo(reply, NoOperatorService, PlusPrizeLines, PrizeLines);
    ShowInMemo(PrizeLines);
}

void TForm1::LoadMultiPrizeGrid()
{
    QTableWidget* grid = Form7->StringGrid1;
    // Columns 0 to 10 of every row are blanked, and all 121 cells of both arrays are cleared, so a
    // failed download leaves empty cells rather than an earlier check's.
    for (int column = 0; column <= 10; ++column)
        for (int row = 0; row < grid->rowCount(); ++row)
            TForm7::SetCell(grid, column, row, QString());
    for (int i = 0; i < 121; ++i) {
        MultiPrizeCells[i].clear();
        MultiPlusPrizeCells[i].clear();
    }

    const QString baseReply =
        NoOperatorService ? u'\n' + FetchSiteMultiPrizes(1) : GetOperator(PrizePath(kMultiMulti.toString()));
    PrizeHeading = FirstLine(baseReply).toString();
    for (int k = 1; k <= 10; ++k)
        TForm7::SetCell(grid, k, 0, QString::number(11 - k));
    for (int h = 10; h >= 1; --h) {
        // Each h takes two rows, h and PLUS: h = 10 gives rows 1 and 2, and h = 1 gives rows 19
        // and 20.
        TForm7::SetCell(grid, 0, 2 * (10 - h) + 1, QString::number(h));
        TForm7::SetCell(grid, 0, 2 * (10 - h) + 2, QStringLiteral("PLUS"));
    }
    LocalTime = Platform::instance().currentTime();
    const QString plusType = PlusPrizeType(LocalTime);
    // The window has waited through the first download; let it repaint before the second.
    QCoreApplication::processEvents();
    const QString plusReply =
        NoOperatorService ? u'\n' + FetchSiteMultiPrizes(2) : GetOperator(PrizePath(plusType));

    ParseMultiPrizeCells(baseReply, MultiPrizeCells);
    ParseMultiPrizeCells(plusReply, MultiPlusPrizeCells);
    SetFetchedMultiTable(StageAmounts, MultiPrizeCells, MultiPlusPrizeCells);
    for (int l = 1; l <= 10; ++l)
        for (int m = 1; m <= 10; ++m) {
            // Cells are indexed l * 11 + m. For l = 2 and m = 3, cell 25 goes to column 2, row 5,
            // and the plus cell 25 goes to row 6.
            TForm7::SetCell(grid, l, 2 * m - 1, MultiPrizeCells[l * 11 + m]);
            TForm7::SetCell(grid, l, 2 * m, MultiPlusPrizeCells[l * 11 + m]);
        }
}

void TForm1::ShowGamePrizes(const QString& code)
{
    const QString reply = GetOperator(PrizePath(code));
    PrizeHeading = FirstLine(reply).toString();
    PrizeLines.clear();
    ReadGamePrizeMemo(reply, code, PrizeLines);
    ShowInMemo(PrizeLines);
    StageAmounts.code = code;
    StageAmounts.siteLabels = false;
    // The tiers come from the same reply as the memo lines. siteLabels is false here, unlike the
    // site path.
    StageAmounts.tiers = GamePrizeTiers(reply, code);
}

void TForm1::ParseMultiPrizeCells(const QString& reply, QString* cells)
{
    // cells must point to at least 121 strings, as MultiPrizeCells and MultiPlusPrizeCells do.
    ReadMultiPrizeCells(reply, NoOperatorService, std::span<QString, 121>(cells, 121));
}

QString TForm1::FetchSiteMultiPrizes(int table)
{
    PageLines.clear();
    MultiPrizeRows.clear();
    // The page is downloaded again on every call, so the three multi steps each fetch it. table
    // selects which table of the page is read: callers pass 1 for the base table and 2 for the
    // plus table.
    PageLines = SplitLines(GetSite(FindGame(kMultiMulti)->prizePage.toString()));
    MultiPrizeRows = ReadSiteMultiRows(PageLines, table);
    TidySiteMultiRows(MultiPrizeRows, table);
    return SiteMultiPrizeText(MultiPrizeRows);
}

void TForm1::FillBuiltInMultiGrid()
{
    // MultiPrizeTable is stored row by row, kMultiPrizeTableColumns entries per row.
    for (int row = 0; row < kMultiPrizeTableRows; ++row)
        for (int column = 0; column < kMultiPrizeTableColumns; ++column)
            TForm7::SetCell(Form7->StringGrid2, column, row,
                            MultiPrizeTable[row * kMultiPrizeTableColumns + column]);
}

void TForm1::RunPrizeStage(const QString& code)
{
    // The winning places of an earlier check must not stay beside this check's prizes.
    Form6->SetLinkCaption(QString());
    // A failed step leaves no amounts: the bets' prizes are then not known, never an earlier check's.
    StageAmounts = PrizeAmounts{};
    StageAmounts.code = code;
    StageAmounts.siteLabels = UseStatisticsSite;
    StageAmounts.drawNotRead = DrawNotRead;
    PrizeHeading.clear();
    if (code == kMultiMulti) {
        // This order matters: ShowMultiPrizes reads the PlusPrizeLines that LoadPlusPrizes fills.
        Guarded([this] { LoadPlusPrizes(); });
        Guarded([this, &code] { ShowMultiPrizes(code); });
        Guarded([this] { LoadMultiPrizeGrid(); });
        // Cleared before the copy, so a failing copy is not tried again at the next check.
        if (FirstMultiCheck) {
            FirstMultiCheck = false;
            FillBuiltInMultiGrid();
        }
    } else if (UseStatisticsSite) {
        Guarded([this, &code] { FetchSitePrizes(code); });
    } else {
        Guarded([this, &code] { ShowGamePrizes(code); });
    }
    // Called after whichever steps ran, with the StageAmounts they left.
    RecordStagePrizes();
}

void TForm1::FetchSitePrizes(const QString& code)
{
    const QStringView path = SitePrizePagePath(code);
    // Cleared first, so a game without a site page leaves an empty memo and the reset
    // StageAmounts.
    Form6->Memo1->clear();
    if (path.isEmpty())
        return;
    PageLines.clear();
    PageLines = SplitLines(GetSite(path.toString()));
    SitePrizeText prizes;
    // Whatever rows were read stay in the memo when the page breaks off inside the table.
    const auto show = [&] {
        for (const QString& line : std::as_const(prizes.memoLines))
            Form6->Memo1->appendPlainText(line);
        Form6->SetLinkCaption(prizes.places);
        StageAmounts.code = code;
        StageAmounts.siteLabels = true;
        StageAmounts.tiers = SitePrizeTiers(prizes.memoLines);
    };
    try {
        ReadSitePrizePage(PageLines, code, prizes);
    } catch (...) {
        show();
        // Rethrown after the partial rows are shown, so the failure still reaches the caller.
        throw;
    }
    show();
}
