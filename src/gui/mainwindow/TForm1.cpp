/*
 * Builds and runs the main window. The constructor places every widget at fixed pixel positions,
 * reads the first command-line argument into the service flags, and routes each button, menu item,
 * combo box and list signal through RunCommand. The two lists draw no data of their own: their row
 * counts, texts, tooltips and spoken texts are callbacks into Run, and ListBox2's rows map through
 * Run.wins to bet indices. FetchJackpotTexts and FormCreate are called after construction, so they
 * read the flags ReadCommandLine set. Network requests go through the one HttpClient the window
 * owns.
 */
#include "gui/mainwindow/TForm1.h"

#include "core/draws/ArchiveRecorder.h"

#include "core/base/Games.h"
#include "core/base/Platform.h"
#include "core/prizes/SpokenTexts.h"
#include "gui/widgets/GuiAccessible.h"
#include "gui/widgets/GuiAction.h"
#include "gui/widgets/GuiListRow.h"
#include "gui/widgets/GuiOwnerDrawList.h"
#include "gui/widgets/GuiUtils.h"
#include "gui/widgets/Handlers.h"
#include "gui/widgets/QtMenuItemStyle.h"
#include "gui/widgets/WorkAreaFit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

// The one main window. The destructor clears this pointer only when it points at the window being
// destroyed.
TForm1* Form1 = nullptr;

namespace {
// Shown by ReadCommandLine when the first argument is "help".
const char* const kHelpText =
    "Informacje o parametrach z którymi program może zostać uruchomiony....\n\n"
    "Bez parametru - wczytuje wszystko ze strony lotto.\n\n"
    "p - nie wczytuje ze strony lotto.\n\n"
    "p2 - nie wczytuje ze strony lotto, ale samą tabelkę z wygranymi do Multi wczyta ze strony lotto.\n\n"
    "help - wyświetla to okno pomocy.";

// ShowFetchFailure may add a settings hint and the failure's reason after this text, each as its
// own paragraph.
const char* const kFetchFailureText =
    "Wczytywane wyniki online, mogą obecnie nie być dostępne. Dzieje się tak krótko po losowaniu. Zamknij "
    "program, odczekaj kilka minut i spróbuj ponownie. W tym wypadku, pole na wylosowane liczby musi być "
    "puste ! W przypadku wpisania w pole wylosowanego zestawu liczb, muszą one być oddzielone przecinkiem. "
    "Dodatkowe\\Dodatkowa liczby muszą być dopisane na sam koniec, oddzielone przecinkiem.";

// Tab focus only: a mouse click does not move the keyboard focus to the button.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                        int width, int height)
{
    auto* b = Place(parent, new QPushButton(caption), name, left, top, width, height);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

// Order matters here. BuildComponents must come first, because every later step uses the widgets
// it makes. Label2's colour is copied from Label1 only after Label1's colour is set.
TForm1::TForm1(const QStringList& arguments, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Sprawdź wyniki lotto"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(TahomaFont(8));
    // Fixed size: every widget is placed at absolute coordinates inside 810 × 723.
    setFixedSize(810, 723);
    BuildComponents();

    // Strings and cell arrays start empty as members; the clipboard and the lists are members too.
    CenterOnScreen(this);
    PaintFormColour(this);
    SetFontColour(Label1, TColor(0x0000C8));
    SetFontColour(Label2, Label1->palette().color(QPalette::WindowText));
    SetFontColour(Label3, TColor(0x0000C8));
    Label3->setText(QString());
    FirstMultiCheck = true;
    SetMenuItemMetrics(0, 0, 15, 3, -1, -1, -1);
    SetMenuItemColours(0xFFFFFF, 0xF7C991, -1, 0xF0F0F0, 0x000000, 0xFFFFFF);
    // The twenty ball images, without pictures until a draw is shown.
    for (int i = 0; i < 20; ++i) {
        img[i] =
            Place(this, new QLabel, QStringLiteral("img%1").arg(i).toLatin1().constData(), 0, 670, 40, 40);
        img[i]->setAttribute(Qt::WA_TranslucentBackground);
        img[i]->setScaledContents(true);
    }
    // Sets NoOperatorService and UseStatisticsSite, which FetchJackpotTexts and ShowFetchFailure
    // read later.
    ReadCommandLine(arguments);

    ConnectHandlers();
    DescribeComponents();
    // The wins list shows the start hint while it has no rows. The hint is also appended to the
    // list's description for screen readers.
    ListBox2->setEmptyText(QString::fromUtf16(kStartHint));
    ListBox2->setAccessibleDescription(kListBox2Description + u'\n' + QString::fromUtf16(kStartHint));
    // On a screen too small for the window with its frame, the window is kept inside the work area
    // and its content scrolls; wherever it fits nothing changes.
    new WorkAreaFit(this, size());
}

void TForm1::FetchJackpotTexts()
{
    // The source follows the command line: the statistics site under "p" or "p2", otherwise the
    // operator. Its status is kept in JackpotStatus.
    JackpotStatus = UseStatisticsSite ? FetchSiteJackpots() : FetchOperatorJackpots();
}

TForm1::~TForm1()
{
    m_archive.reset();
    // Deleting a window other than the current Form1 leaves the global untouched.
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::BuildComponents()
{
    // ListBox2, on the left, is the wins list. ListBox1, on the right, holds all bets, as
    // DescribeComponents names them.
    ListBox2 = Place(this, new OwnerDrawList(nullptr, "ListBox2", 30), "ListBox2", 8, 8, 394, 489);
    ListBox1 = Place(this, new OwnerDrawList(nullptr, "ListBox1", 30), "ListBox1", 408, 8, 394, 489);

    // The item index picks the hit count to highlight. Index 0 highlights nothing, and index k
    // from 1 to 4 means k + 2 hits; index 2, for example, means 4 hits.
    const QStringList hitItems = {
        QStringLiteral("Nie wyróżniaj zakładów"), QStringLiteral("Wyróżnij zakłady z trafioną 3"),
        QStringLiteral("Wyróżnij zakłady z trafioną 4"), QStringLiteral("Wyróżnij zakłady z trafioną 5"),
        QStringLiteral("Wyróżnij zakłady z trafioną 6")};
    // Index 0 highlights nothing and index n means bets with n numbers. The loop adds 2 to 10, so
    // there are eleven items.
    QStringList sizeItems = {QStringLiteral("Nie wyróżniaj zakładów"),
                             QStringLiteral("Wyróżnij zakłady z 1 liczbą")};
    for (int n = 2; n <= 10; ++n)
        sizeItems.append(QStringLiteral("Wyróżnij zakłady z %1 liczbami").arg(n));

    ComboBox2 = Place(this, new QComboBox, "ComboBox2", 8, 508, 225, 24);
    ComboBox2->addItems(hitItems);
    ComboBox2->setFont(TahomaFont(10));
    ComboBox2->setCurrentIndex(0);
    Button11 = MakeButton(this, "Button11", QStringLiteral("Pokaż wyróżnione"), 239, 508, 100, 25);
    ComboBox1 = Place(this, new QComboBox, "ComboBox1", 408, 508, 225, 24);
    ComboBox1->addItems(sizeItems);
    ComboBox1->setFont(TahomaFont(10));
    ComboBox1->setCurrentIndex(0);
    Button10 = MakeButton(this, "Button10", QStringLiteral("Pokaż wyróżnione"), 639, 508, 100, 25);

    Edit1 = Place(this, new QLineEdit, "Edit1", 8, 545, 394, 21);
    Button9 = MakeButton(this, "Button9", QStringLiteral("C"), 408, 544, 25, 25);
    Button9->setCursor(Qt::PointingHandCursor);
    Button12 = MakeButton(this, "Button12", QStringLiteral("W"), 439, 544, 25, 25);
    Button12->setCursor(Qt::PointingHandCursor);
    Button12->setToolTip(QStringLiteral("Wygrane dla danej gry"));
    Label3 = MakeLabel(this, "Label3", QStringLiteral("Label3"), 470, 548, 37, 13);
    Label3->setTextFormat(Qt::PlainText);

    Bevel1 = Place(this, new QFrame, "Bevel1", 8, 578, 792, 2);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);

    // Seven game buttons, 106 px apart, in the order of Games(). Each takes its caption and object
    // name from its GameInfo.
    QPushButton** buttons[] = {&Button1, &Button2, &Button3, &Button4, &Button5, &Button6, &Button7};
    const int lefts[] = {8, 114, 220, 326, 432, 538, 644};
    for (int i = 0; i < 7; ++i) {
        const GameInfo& g = Games()[size_t(i)];
        *buttons[i] = MakeButton(this, g.buttonName, g.displayName.toString(), lefts[i], 592, 100, 25);
    }
    Button8 = MakeButton(this, "Button8", QStringLiteral("Z pliku"), 750, 592, 50, 25);

    Label1 =
        MakeLabel(this, "Label1", QStringLiteral("Wczytanych zestawów: 0"), 8, 632, 141, 13, new PathLabel);
    Label1->setTextFormat(Qt::PlainText);
    Label1->adjustSize();
    // Both ball pictures are drawn for the window's current pixel ratio and start hidden.
    // RedrawBallsForScreen redraws for a new screen.
    Image1 = Place(this, new QLabel, "Image1", 696, 640, 40, 40);
    Image1->setPixmap(MakeBallPicture(false, devicePixelRatioF()));
    Image1->hide();
    Image2 = Place(this, new QLabel, "Image2", 752, 640, 40, 40);
    Image2->setPixmap(MakeBallPicture(true, devicePixelRatioF()));
    Image2->hide();
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Kumulacja"), 261, 683, 59, 13);
    Label2->setTextFormat(Qt::PlainText);
    Label2->hide();
    // The row between the loaded-bets label and the ball strip is free: the draw's date at its right
    // end, the archive's trouble at its left.
    DrawDateLabel = MakeLabel(this, "DrawDateLabel", QString(), 560, 657, 242, 13);
    DrawDateLabel->setTextFormat(Qt::PlainText);
    // Right-aligned, so the date ends at the label's right edge whatever its length.
    DrawDateLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    ArchiveLabel = MakeLabel(this, "ArchiveLabel", QString(), 8, 657, 540, 13);
    ArchiveLabel->setTextFormat(Qt::PlainText);
    ArchiveLabel->hide();

    // The client belongs to the window. RequestWaitFeedback is attached to it so the waiting for
    // requests is shown.
    NetHTTPClient1 = new HttpClient(this);
    new RequestWaitFeedback(NetHTTPClient1, this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The proxy style is parented to the menu, so it is deleted with it.
    PopupMenu1->setStyle(new MenuItemProxyStyle(PopupMenu1));
    // The actions are added in the order of Games(). ConnectHandlers connects action i to the i-th
    // entry of its handler array, so both orders must agree.
    for (const GameInfo& g : Games()) {
        QAction* item = PopupMenu1->addAction(g.displayName.toString());
        item->setObjectName(QString::fromLatin1(g.menuItemName));
    }
}

void TForm1::ReadCommandLine(const QStringList& arguments)
{
    // Both flags are reset first, so a call with no arguments leaves neither set.
    NoOperatorService = false;
    UseStatisticsSite = false;
    if (arguments.isEmpty())
        return;
    const QString& first = arguments.first();
    // Only the first argument counts. "p" turns off the operator service and uses the site. "p2"
    // only uses the site. "help" shows the help box and leaves both flags false. Any other word is
    // ignored.
    if (first == QLatin1String("p")) {
        NoOperatorService = true;
        UseStatisticsSite = true;
    } else if (first == QLatin1String("p2")) {
        UseStatisticsSite = true;
    } else if (first == QLatin1String("help")) {
        ShowMessageBox(QStringLiteral("Informacje o parametrach"), QString::fromUtf8(kHelpText),
                       MB_ICONINFORMATION | MB_OK);
    }
}

void TForm1::ConnectHandlers()
{
    // Every command is one action: see MainWindowAction.
    const auto command = [this](void (TForm1::*handler)()) {
        // Wraps a member handler into a slot that runs it through RunCommand, so each signal
        // becomes one command.
        return [this, handler] { RunCommand(this, [this, handler] { (this->*handler)(); }); };
    };
    const auto on = [this, &command](QPushButton* button, void (TForm1::*handler)()) {
        connect(button, &QPushButton::clicked, this, command(handler));
    };
    on(Button1, &TForm1::Button1Click);
    on(Button2, &TForm1::Button2Click);
    on(Button3, &TForm1::Button3Click);
    on(Button4, &TForm1::Button4Click);
    on(Button5, &TForm1::Button5Click);
    on(Button6, &TForm1::Button6Click);
    on(Button7, &TForm1::Button7Click);
    on(Button8, &TForm1::Button8Click);
    on(Button9, &TForm1::Button9Click);
    on(Button10, &TForm1::Button10Click);
    on(Button11, &TForm1::Button11Click);
    on(Button12, &TForm1::Button12Click);

    void (TForm1::*items[])() = {&TForm1::MiniLotto1Click,    &TForm1::Lotto1Click,
                                 &TForm1::LottoPlus1Click,    &TForm1::EkstraPensja1Click,
                                 &TForm1::EkstraPremia1Click, &TForm1::EuroJackpot1Click,
                                 &TForm1::MultiMulti1Click};
    const QList<QAction*> actions = PopupMenu1->actions();
    // Relies on BuildComponents having added exactly one action per game, seven in all.
    for (int i = 0; i < 7; ++i) {
        connect(actions[i], &QAction::triggered, this, command(items[i]));
    }

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, command(&TForm1::ComboBox1Change));
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, command(&TForm1::ComboBox2Change));
    connect(ListBox1, &QListView::clicked, this, command(&TForm1::ListBox1Click));
    connect(ListBox2, &QListView::clicked, this, command(&TForm1::ListBox2Click));
    connect(ListBox1, &QListView::doubleClicked, this, command(&TForm1::ListBox1DblClick));
    connect(ListBox2, &QListView::doubleClicked, this, command(&TForm1::ListBox2DblClick));
    // Choosing a row by key runs the same handler as a click.
    connect(ListBox1, &OwnerDrawList::selectedByKey, this, command(&TForm1::ListBox1Click));
    connect(ListBox2, &OwnerDrawList::selectedByKey, this, command(&TForm1::ListBox2Click));
    // Painting goes through RunHandler, not RunCommand: drawing a row is not a command.
    ListBox1->setDrawItem([this](int index, const QRect& rect, bool selected, QPainter* painter) {
        RunHandler([&] { ListBox1DrawItem(index, rect, selected, painter); });
    });
    ListBox2->setDrawItem([this](int index, const QRect& rect, bool selected, QPainter* painter) {
        RunHandler([&] { ListBox2DrawItem(index, rect, selected, painter); });
    });
    // Counts and texts are read from Run whenever a list asks. A ListBox2 row i shows bet
    // Run.wins[i]: if wins[0] is 5, the first win row shows bet 5.
    ListBox1->rows()->count = [this] { return Run.CheckedCount; };
    ListBox1->rows()->text = [this](int i) { return Run.shownText(i).toString(); };
    ListBox2->rows()->count = [this] { return Run.WinCount; };
    ListBox2->rows()->text = [this](int i) { return Run.shownText(Run.wins[size_t(i)]).toString(); };
    // What a bet won, told on hovering it: every row of the win list, and the rows of the bets list
    // that win a prize without reaching the win list (Euro Jackpot 2 + 2, say).
    // An invalid bet says why it is one instead, won or not.
    ListBox1->rows()->toolTip = [this](int i) { return BetToolTip(i); };
    ListBox2->rows()->toolTip = [this](int i) { return BetToolTip(Run.wins[size_t(i)]); };
    ListBox1->rows()->spokenText = [this](int i) { return SpokenBetRow(i); };
    ListBox2->rows()->spokenText = [this](int i) { return SpokenBetRow(Run.wins[size_t(i)]); };
    // Only double-clicks on Label3 are taken by eventFilter. Every other event passes on.
    Label3->installEventFilter(this);
    InstallBetsMenu();
    InstallEarlierWinsKey();
}

void TForm1::DescribeComponents()
{
    SetAccessible(ListBox2, QStringLiteral("Wygrane zakłady"), kListBox2Description);
    SetAccessible(ListBox1, QStringLiteral("Wszystkie zakłady"), kListBox1Description);
    SetComboBoxLabel(ComboBox2, "ComboBox2Label", QStringLiteral("Wyróżnij wygrane"),
                     QStringLiteral("Które zakłady listy wygranych wyróżnić: z iloma trafieniami"));
    SetAccessible(Button11, QStringLiteral("Pokaż wyróżnione wygrane"),
                  QStringLiteral("Okno z zakładami wyróżnionymi na liście wygranych"));
    SetComboBoxLabel(
        ComboBox1, "ComboBox1Label", QStringLiteral("Wyróżnij zakłady"),
        QStringLiteral("Które zakłady Multi Multi listy wszystkich zakładów wyróżnić: z iloma liczbami"));
    SetAccessible(Button10, QStringLiteral("Pokaż wyróżnione zakłady"),
                  QStringLiteral("Okno z zakładami wyróżnionymi na liście wszystkich zakładów"));
    SetAccessible(Edit1, QStringLiteral("Wylosowane liczby"),
                  QStringLiteral("Puste: losowanie z internetu. Albo wpisz losowanie: liczby oddzielone "
                                 "przecinkami, dodatkowe na końcu"));
    SetAccessible(Button9, QStringLiteral("Wyczyść liczby"),
                  QStringLiteral("Czyści pole wylosowanych liczb"));
    SetAccessible(Button12, QStringLiteral("Wygrane"), Button12->toolTip());
    Label3->setAccessibleDescription(QStringLiteral("Notatka klikniętego zakładu; dwuklik pokazuje całą"));
    QPushButton* const buttons[] = {Button1, Button2, Button3, Button4, Button5, Button6, Button7};
    // buttons holds seven entries, so Games() must not list more than seven games.
    for (size_t i = 0; i < Games().size(); ++i) {
        const GameInfo& g = Games()[i];
        buttons[i]->setAccessibleDescription(
            QStringLiteral("Pobiera losowanie %1 i sprawdza plik %2").arg(g.displayName, g.defaultFile));
    }
    Button8->setAccessibleDescription(QStringLiteral("Wybór gry i pliku z zakładami"));
    PopupMenu1->setAccessibleName(QStringLiteral("Wybór gry"));
    // One element over the twenty balls tells the draw; the balls themselves are left to the eye.
    BallStrip = Place(this, new QLabel, "BallStrip", 10, 670, 38 * 19 + 40, 40);
    // Mouse events pass through the strip to what lies under it.
    BallStrip->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetAccessible(BallStrip, SpokenDraw(nullptr, 0, 0, 0), QStringLiteral("Kule wylosowanych liczb"));
    // Readers get the draw from BallStrip alone, so each image is hidden from them.
    for (QLabel* image : img)
        HideFromReaders(image);
    PressButtonsOnEnter(this);
}

QString TForm1::SpokenBetRow(int bet) const
{
    const ScoredBet& scored = Run.bets[size_t(bet)];
    // bet indexes Run.bets. The note goes through LabelNote, the same form Label3 uses, before
    // SpokenRow joins it after the bet, its result and its prize.
    return SpokenRow(Run.shownText(bet), Run.game(), scored.score(), BetPrizeOf(bet),
                     LabelNote(Run.note(bet)));
}

bool TForm1::event(QEvent* event)
{
    // The base class handles the event first. The balls are then redrawn for the new screen's
    // pixel ratio.
    const bool handled = QWidget::event(event);
    // Sent when the window moves to another screen, whose pixel ratio may differ.
    if (event->type() == QEvent::ScreenChangeInternal)
        RedrawBallsForScreen();
    return handled;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The double-click is consumed here. Label3DblClick runs as one command.
    if (watched == Label3 && event->type() == QEvent::MouseButtonDblClick) {
        RunCommand(this, [this] { Label3DblClick(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only a double-click on a free part of the window runs FormDblClick. The base handler is
    // called either way.
    if (OnFreeArea(this, event->position().toPoint()))
        RunCommand(this, [this] { FormDblClick(); });
    QWidget::mouseDoubleClickEvent(event);
}

void TForm1::FormCreate()
{
    // The instance name is the same one WinMain used when it took the lock.
    EnsureSingleInstance(QString::fromUtf16(kInstanceName));
    // Double buffering is Qt's own; nothing to switch on.
}

void TForm1::EnsureSingleInstance(const QString& name)
{
    // Without a lock function the window runs unguarded. A refused lock only sets m_terminate,
    // which the caller checks before starting the loop.
    if (TakeInstanceLock && !TakeInstanceLock(name))
        m_terminate = true;
}

bool TForm1::ConfirmClose()
{
    const int answer = Platform::instance().messageBox(QStringLiteral("Potwierdź zamknięcie programu"),
                                                       QStringLiteral("Na pewno chcesz zamknąć program ?"),
                                                       MB_YESNO | MB_ICONINFORMATION);
    // Only an explicit IDNO keeps the window open. Since QtPlatform maps every outcome but Nie to
    // IDYES, closing the box also closes the program.
    return answer != IDNO;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    // canClose starts true and is set only when ConfirmClose returns.
    RunHandler([&] { canClose = ConfirmClose(); });
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void TForm1::ShowFetchFailure(const QString& reason)
{
    // The draw comes from the site under "p"/"p2", else from the operator. When its request could not
    // be sent for a setting, one more line says what to set and where; the user cannot tell otherwise.
    QString text = QString::fromUtf8(kFetchFailureText);
    // The hint is for the URL setting of whichever source was in use. An empty hint adds nothing.
    const QString hint = SettingsHint(UseStatisticsSite ? StatisticsSiteUrl() : OperatorServiceUrl());
    if (!hint.isEmpty())
        text += QStringLiteral("\n\n") + hint;
    // The reason comes last, after the hint.
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    ShowMessageBox(QStringLiteral("Coś poszło nie tak !"), text, MB_ICONERROR | MB_OK);
}

QString TForm1::ProgramFolder()
{
    // This is the folder of the executable, not the current working folder.
    return QCoreApplication::applicationDirPath();
}

QString TForm1::GetOperator(const QString& path)
{
    const Setting base = OperatorServiceUrl();
    // The address is built from the setting and the path, and the setting's value is passed along
    // as well. GetSite does the same with the statistics site's setting.
    return NetHTTPClient1->Get(ServiceAddress(base, path), base.value);
}

QString TForm1::GetSite(const QString& path)
{
    const Setting base = StatisticsSiteUrl();
    return NetHTTPClient1->Get(ServiceAddress(base, path), base.value);
}

void TForm1::ReloadLists()
{
    // Both lists reread their row counts and texts from Run.
    ListBox1->reload();
    ListBox2->reload();
}
