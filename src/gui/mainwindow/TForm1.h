#pragma once

#include "core/bets/CheckRun.h"
#include "core/draws/DrawFields.h"
#include "core/prizes/BetPrizes.h"
#include "services/HttpClient.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QPoint>
#include <QStringList>
#include <QTime>
#include <QWidget>
#include <functional>
#include <memory>

class ArchiveRecorder;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;
class QShortcut;
class OwnerDrawList;
class TCoupon;

// The main window. Its fields are the program's shared state: the stored draw (DrawFields), the last
// check run, the prize texts and the switches of the command line. Method bodies are spread over the
// folders of their subsystems (TForm1*.cpp); each does its work through window-free core functions.
class TForm1 : public QWidget, public DrawFields
{
    Q_OBJECT
public:
    // Builds the window. The start-up requests are FetchJackpotTexts, made once the window shows.
    explicit TForm1(const QStringList& arguments, QWidget* parent = nullptr);
    ~TForm1() override;

    // --- components (objectName = the member's name) ---
    OwnerDrawList* ListBox2;
    OwnerDrawList* ListBox1;
    QComboBox* ComboBox2;
    QPushButton* Button11;
    QComboBox* ComboBox1;
    QPushButton* Button10;
    QLineEdit* Edit1;
    QPushButton* Button9;
    QPushButton* Button12;
    QLabel* Label3;
    QFrame* Bevel1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button7;
    QPushButton* Button8;
    QLabel* Label1;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Label2;
    HttpClient* NetHTTPClient1;
    QMenu* PopupMenu1;
    QLabel* img[20];
    // The ball strip as one element for a screen reader: its name is the draw the balls show, as a
    // sentence. Nothing is painted for it, and a mouse goes through it.
    QLabel* BallStrip;

    // --- shared state ---
    CheckRunData Run; // BetLines, BetHits, BetSizes, BetExtraHits, BetNotes, WinResults, WinHits, WinNotes,
                      // GameCode, CheckedCount, WinCount, LoadedCount
    QStringList PrizeLines;
    QStringList PlusPrizeLines;
    QStringList PageLines;
    QStringList MultiPrizeRows;
    QStringList MarkedTexts;
    QStringList MarkedResults;
    QStringList MarkedNotes;
    QList<bool> MarkedInvalid; // the marked bets the game does not allow
    QPoint PopupPoint;
    QString ItemRightText;
    QString LottoJackpotText;
    QString EuroJackpotText;
    QString MultiPrizeCells[121];
    QString MultiPlusPrizeCells[121];
    int List1TextShift = 0;
    int List2TextShift = 0;
    int JackpotStatus = 0;
    int MarkedHitCount = 0;
    bool FirstMultiCheck = true;
    bool NoOperatorService = false;
    bool UseStatisticsSite = false;
    QTime LocalTime;
    // The amounts behind the winnings window's texts, as the last prize stage left them, in the
    // form that tells each bet its prize.
    PrizeAmounts StageAmounts;
    // The draw of the fetch-and-check under way was not read (its fetch failed, or the typed draw is
    // not a whole draw of the game): its prize stage then promises no amount.
    bool DrawNotRead = false;

    // --- start-up and closing ---
    static constexpr char16_t kInstanceName[] = u"KORVANE2023";
    // The jackpot banner texts and JackpotStatus, from the source the command line chose; throws under
    // "p"/"p2" when the statistics site cannot be read.
    void FetchJackpotTexts();
    void FormCreate();
    void EnsureSingleInstance(const QString& name);
    // Takes the single-instance lock named `name`: false when another instance of the same user holds
    // it. The start sets it (the lock and its socket belong to the start, not to this window); unset,
    // the window claims nothing and never ends the program for another copy.
    std::function<bool(const QString& name)> TakeInstanceLock;
    bool ConfirmClose();
    // The download failure message; `reason`, when given, is its last line: what is wrong with the
    // typed draw and what to type instead.
    void ShowFetchFailure(const QString& reason = {});
    // True when another instance holds the single-instance lock (WinMain then ends quietly).
    bool TerminateRequested() const { return m_terminate; }

    // --- draws ---
    void FetchDraw(const QString& code);
    void FetchLottoDraw(const QString& code);
    void FetchMultiDraw();
    void FetchSiteDraw(const QString& code);
    void FetchSiteLottoDraw(const QString& code);
    void FetchSiteMultiDraw();
    void ShowDrawBalls(const int* numbers, int count, int extra1, int extra2);
    // --- draw archive ---
    // Beside the ball strip, in the free row above it: the date of the draw the balls show
    // ("Losowanie z 15.12.2026", "Wpisane losowanie"), and once, should the archive fail, why.
    QLabel* DrawDateLabel;
    QLabel* ArchiveLabel;
    // The first line of this check's prize reply, which names the draw it belongs to.
    QString PrizeHeading;
    // After a fetch stored the draw of `code`: shows its date and records it. `source` is "operator"
    // or "site", empty for a typed draw (shown as such, never recorded); `firstLine` the operator
    // reply's first line.
    void NoteDraw(const QString& code, QStringView source, QStringView firstLine);
    // After the prize stage: its amounts with the check's draw.
    void RecordStagePrizes();
    void ShowExtraBall(int position, int number);
    void FormDblClick();

    // --- check run and lists ---
    void CheckBets(const QString& path, const QString& code);
    QString FormatBetResult(int index) const;
    void ListBox1DrawItem(int index, const QRect& rect, bool selected, QPainter* painter);
    void ListBox2DrawItem(int index, const QRect& rect, bool selected, QPainter* painter);
    void DimOtherSizes(int size, QColor& fontColour);
    void DimOtherHits(int hits, QColor& fontColour);
    void ComboBox1Change();
    void ComboBox2Change();
    void ListBox1Click();
    void ListBox2Click();
    void ListBox1DblClick();
    void ListBox2DblClick();
    void Button9Click();
    void Label3DblClick();
    void ShowAnalyser(int index);
    // A row of the bets list (`bet`) as a screen reader says it: its bet, result, prize and note.
    QString SpokenBetRow(int bet) const;
    // What the empty bets list tells after a check of `path` that read no bet: the file is missing
    // (`fileFound` false) and where the program looked, or the file holds no bet line; empty when the
    // check read bets.
    QString EmptyListHint(bool fileFound, const QString& path, const QString& code) const;
    // Paints `hint` in the empty bets list and adds it to the list's description.
    void ShowEmptyListHint(const QString& hint);
    // The lists' descriptions for a screen reader, before any hint, and what the win list says while
    // the bets list shows a hint.
    static inline const QString kListBox1Description =
        QStringLiteral("Każdy zakład ostatnio sprawdzonego pliku z jego wynikiem");
    static inline const QString kListBox2Description =
        QStringLiteral("Zakłady, które wygrały w ostatnim sprawdzeniu");
    static constexpr char16_t kWinListPointer[] =
        u"Brak zakładów do sprawdzenia.\nCo zrobić, mówi lista wszystkich zakładów po prawej.";
    // What the win list says before the first check: what to press, and where a new player makes a
    // bets file. A check replaces it.
    static constexpr char16_t kStartHint[] =
        u"Naciśnij przycisk gry (np. „Lotto”), by sprawdzić swoje zakłady z ostatnim losowaniem.\n"
        u"Nie masz jeszcze pliku z zakładami? Prawy przycisk myszy na liście → „Nowy plik zakładów…”.";
    // The file of the last check (empty before one), whether or not it existed.
    QString CheckedPath;
    // Reads and scores the file and shows it in the lists, without the prize stage.
    void ReadBets(const QString& path, const QString& code);

    // --- the bets menu of both lists and the coupon ---
    // The menu last asked for (right button, Menu key, Shift+F10 on a list); its items act on the row
    // it was asked for.
    QMenu* BetsMenu = nullptr;
    int MenuBet = -1; // index into Run.bets of that row, -1 for none
    // Lets both lists ask for the menu.
    void InstallBetsMenu();
    // Builds BetsMenu for a row of `list` (-1 for none) and shows it at `globalPos`.
    void ShowBetsMenu(OwnerDrawList* list, int row, const QPoint& globalPos);
    void AddBetClick();
    void ChangeBetClick();
    void RemoveBetClick();
    void FileBetsClick();
    void NewBetsFileClick(QStringView code);
    // After the coupon wrote a file: the file is checked again on the draw held, no request made.
    void RecheckAfterSave(const QString& path, const QString& code);
    // The same after `coupon` closed, having saved the bets of `path` where it says.
    void RecheckAfterSave(const QString& path, const QString& code, const TCoupon& coupon);
    // Where the coupon writes the bets of `path`: the file itself, but one that does not exist yet
    // beside the program goes into the bets folder (made when missing).
    QString NewBetsFilePath(const QString& path) const;
    // The file a check reads for `path`: the one the coupon wrote the file's bets to instead, when its
    // folder refused them and that file is still there.
    QString BetsFileInUse(const QString& path) const;
    // Bets files whose bets the coupon saved elsewhere: absolute old path → the file written.
    QHash<QString, QString> MovedBetsFiles;

    // --- wins on earlier draws ---
    // The file each game was last checked with (code -> path), whichever way it was chosen.
    QHash<QString, QString> CheckedFiles;
    // The key that opens the window from anywhere in the main window (Ctrl+H).
    QShortcut* EarlierWinsKey = nullptr;
    // Opens "Wygrane we wcześniejszych losowaniach".
    void EarlierWinsClick();
    // The date of the draw each game's fields hold (code -> date), where its source named it; a typed
    // draw, or one whose source gave no date, has none.
    QHash<QString, QDate> DrawDates;
    // The tooltip of a row of bet `bet`: what it won and, for a win on a dated draw that was read, by
    // when to claim it.
    QString BetToolTip(int bet) const;

    // --- buttons and menu ---
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void MiniLotto1Click();
    void Lotto1Click();
    void LottoPlus1Click();
    void EkstraPensja1Click();
    void EkstraPremia1Click();
    void EuroJackpot1Click();
    void MultiMulti1Click();
    void OpenBetsFile(const QString& title, const QString& code);
    // The folder of the executable, where a game button looks for its default bets file first.
    static QString ProgramFolder();

    // --- highlighted bets ---
    void Button10Click();
    void Button11Click();

    // --- prizes ---
    void Button12Click();
    void LoadPlusPrizes();
    void ShowMultiPrizes(const QString& code);
    void LoadMultiPrizeGrid();
    void ShowGamePrizes(const QString& code);
    void ParseMultiPrizeCells(const QString& reply, QString* cells);
    QString FetchSiteMultiPrizes(int table);
    void FetchSitePrizes(const QString& code);
    void FillBuiltInMultiGrid();
    int FetchOperatorJackpots();
    int FetchSiteJackpots();

    // What bet `bet` of the last check won (Invalid for a bet that cannot be one), and the lines that
    // sum the whole check: the total, then the bets left out of it and a draw that was not read.
    BetPrize BetPrizeOf(int bet) const;
    QString PrizeSummary() const;
    // The prize stage at the end of a check run.
    void RunPrizeStage(const QString& code);
    // Requests from the two services (address + path), through NetHTTPClient1.
    QString GetOperator(const QString& path);
    QString GetSite(const QString& path);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildComponents();
    void ConnectHandlers();
    void InstallEarlierWinsKey();
    // Accessible names and descriptions of the components, and Enter on the buttons.
    void DescribeComponents();
    void ReadCommandLine(const QStringList& arguments);
    // After the run's data changed: the lists show it.
    void ReloadLists();
    // Both list boxes draw a row the same way; only colours and the result text differ.
    void DrawResultRow(OwnerDrawList* list, int index, const QRect& rect, bool selected, QPainter* painter,
                       const QColor& fontColour, const QString& rightText, int shift);

    // The ball pictures and the strip again, at the pixel ratio of the screen the window is now on.
    void RedrawBallsForScreen();

    bool m_terminate = false;
    // Opened at the first draw recorded, never at start-up.
    std::unique_ptr<ArchiveRecorder> m_archive;
    void ShowArchiveMessage();
    // The strip's spoken sentence: the draw shown, then its date.
    void SpeakStrip();
    // The strip as last shown, for drawing it again at another pixel ratio.
    struct
    {
        QList<int> numbers;
        int extra1 = 0;
        int extra2 = 0;
    } m_strip;
};

extern TForm1* Form1;
