/*
 * Builds the dialog that lists each game's wins on archived draws and totals them per game. The
 * constructor lays out the period choice, status line, wins table and summary, then calls Read.
 * Read hands a copy of the sources and the chosen period to a QThread running ReadAll, which fills
 * a shared Outcome; when the thread finishes, Show turns that outcome into sorted table rows and
 * ShowSummary turns it into per-game totals. Only one reading runs at a time: a change during a
 * reading sets m_again, and the finished handler starts a fresh Read instead of showing the stale
 * result.
 */
#include "gui/windows/TEarlierWins.h"

#include "core/base/Errors.h"
#include "core/base/Games.h"
#include "core/base/Platform.h"
#include "core/bets/BetsFileReader.h"
#include "core/draws/DrawArchive.h"
#include "core/prizes/ClaimDeadline.h"
#include "core/prizes/SpokenTexts.h"
#include "gui/widgets/GuiAccessible.h"
#include "gui/widgets/Handlers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The periods offered for undated bets: the draws of the last N days, today's included, so that
// "7 dni" on a Saturday still reaches last Saturday's draw, and "60 dni" every draw whose prize can
// still be claimed. The last item takes its first day from the date field.
constexpr int kPeriodDays[] = {7, 30, 60};

// Zero-padded day and month, the same format as SinceDate's display: 5 March 2026 gives
// "05.03.2026".
QString DateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// Status text for an archive that is switched off: the path is empty and no archive error was
// given.
QString ArchiveOffText()
{
    return QStringLiteral("Archiwum losowań jest wyłączone (ustawienie archive jest puste), więc nie ma "
                          "wcześniejszych losowań do sprawdzenia.");
}

// Status text used when the archive opened but no game had a single draw in it.
QString EmptyArchiveText()
{
    return QStringLiteral(
        "Archiwum losowań jest puste. Program zapisuje w nim każde losowanie, które pobierze: po "
        "naciśnięciu przycisku gry, a także gdy zakłady sprawdza zegar systemd z przykładów pakietu "
        "(po każdym losowaniu). Wcześniejsze losowania wczytasz z pliku poleceniem "
        "sprawdz-wyniki --import-draws PLIK.");
}

// Reads the archive and every game's file: the work of the reading thread. Each game's file is read
// and dropped before the next; a stop asked for ends the reading between two games.
TEarlierWins::Outcome ReadAll(const TEarlierWins::Sources& sources, const CoveragePeriod& period)
{
    TEarlierWins::Outcome outcome;
    // The archive is opened on the reading thread, so it lives and dies there. A failure to open
    // returns an outcome with no games, and Show reports it through ArchiveFailureText.
    DrawArchive archive(sources.archivePath);
    if (!archive.isOpen()) {
        outcome.archiveError = archive.error();
        return outcome;
    }
    outcome.archiveNotice = archive.notice();
    // Captures the archive by reference, so it is valid only while ReadAll runs; CheckCoverage
    // calls it within the loop below.
    const DrawPrizesFn prizes = [&archive](const ArchivedDraw& draw) { return archive.prizes(draw.id); };
    bool anyDraw = false;
    for (const TEarlierWins::GameFile& file : sources.files) {
        // Checked before each game, so the destructor's requestInterruption lets the game in
        // progress finish and stops before the next file is opened.
        if (QThread::currentThread()->isInterruptionRequested())
            break;
        TEarlierWins::GameOutcome game;
        game.code = file.code;
        game.path = file.path;
        game.error = file.error;
        const QList<ArchivedDraw> draws = archive.draws(file.code);
        // A read error on any game's draws drops the whole outcome, including games already
        // checked, so Show reports only the archive error.
        if (!archive.error().isEmpty()) {
            outcome.archiveError = archive.error();
            return outcome;
        }
        // archiveEmpty ends up true only when no game had a draw. With no files at all it is also
        // true.
        anyDraw = anyDraw || !draws.isEmpty();
        // An empty path, a directory or a missing file all count as not found; ShowSummary then
        // reports "brak pliku" with the path.
        game.fileFound = !file.path.isEmpty() && QFileInfo(file.path).isFile();
        // A file is read even for a game without archived draws: its lines without a range are named.
        if (game.fileFound && game.error.isEmpty()) {
            // A load or coverage failure becomes this game's error and the loop moves on.
            // game.result stays default-built, so the game adds no rows.
            try {
                const BetsFile bets = LoadBetsFile(file.path);
                game.result = CheckCoverage(bets, file.code, draws, period, prizes, sources.claimDays);
            } catch (const AppError& e) {
                game.error = e.message();
            }
        }
        // Each game reached before an interruption gets an outcome, including those carrying a
        // setting error, so the summary can name each of them.
        outcome.games.push_back(std::move(game));
    }
    outcome.archiveEmpty = !anyDraw;
    return outcome;
}

// "15.12.2026, Lotto, wiersz 3: 3, 9, 17, 24, 36, 45; 4 trafienia; Wygrana: 4 – 170,50 zł; notatka:
// dom; odbierz do 13.02.2027 (zostało 58 dni)"
QString SpokenWin(const QString& date, const CoveredWin& win, const GameInfo* game, const QString& deadline)
{
    QString text = date + QStringLiteral(", ") + GameDisplayName(game ? game->code : u"") +
                   QStringLiteral(", wiersz ") + QString::number(win.line + 1) + QStringLiteral(": ") +
                   SpokenRow(win.bet, game, win.score, win.prize, win.note);
    if (!deadline.isEmpty())
        text += QStringLiteral("; ") + deadline;
    return text;
}

void AddTotal(PrizeTotal& sum, const PrizeTotal& part)
{
    // Adds the four counters field by field; the summary's "Wszystkie gry" line is built from this
    // running sum.
    sum.won += part.won;
    sum.unknown += part.unknown;
    sum.notPlain += part.notPlain;
    sum.grosze += part.grosze;
}
} // namespace

// m_sources is kept for every later reading; each reading thread works on its own copy of it.
TEarlierWins::TEarlierWins(Sources sources, QWidget* parent) : QDialog(parent), m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("EarlierWins"));
    setWindowTitle(QStringLiteral("Wygrane we wcześniejszych losowaniach"));
    setSizeGripEnabled(true);

    auto* periodRow = new QHBoxLayout;
    auto* periodLabel = new QLabel(QStringLiteral("Zakłady &bez dat sprawdź na losowaniach z:"), this);
    periodLabel->setObjectName(QStringLiteral("PeriodLabel"));
    PeriodBox = new QComboBox(this);
    PeriodBox->setObjectName(QStringLiteral("PeriodBox"));
    // The first three items match kPeriodDays by index. The fourth sits at index 3, which is the
    // size of kPeriodDays, and takes its first day from SinceDate. Period and PeriodChanged both
    // rely on this order.
    PeriodBox->addItems({QStringLiteral("ostatnie 7 dni"), QStringLiteral("30 dni"), QStringLiteral("60 dni"),
                         QStringLiteral("od daty…")});
    periodLabel->setBuddy(PeriodBox);
    SetAccessible(PeriodBox, QStringLiteral("Losowania dla zakładów bez dat"),
                  QStringLiteral("Zakład z datami obejmuje losowania swoich dat"));
    SinceDate = new QDateEdit(this);
    SinceDate->setObjectName(QStringLiteral("SinceDate"));
    SinceDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    SinceDate->setCalendarPopup(true);
    // Starts seven days back, matching the first item, so switching to "od daty…" begins on the
    // same first day.
    SinceDate->setDate(Platform::instance().currentDate().addDays(-kPeriodDays[0]));
    SetAccessible(SinceDate, QStringLiteral("Pierwszy dzień losowań"));
    // Stays disabled until the last item is chosen; PeriodChanged toggles it.
    SinceDate->setEnabled(false);
    periodRow->addWidget(periodLabel);
    periodRow->addWidget(PeriodBox);
    periodRow->addWidget(SinceDate);
    periodRow->addStretch();

    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setWordWrap(true);
    // Plain text, so error texts from the archive or the settings are shown exactly as written.
    Status->setTextFormat(Qt::PlainText);

    WinsList = new QTreeWidget(this);
    WinsList->setObjectName(QStringLiteral("WinsList"));
    WinsList->setRootIsDecorated(false);
    WinsList->setUniformRowHeights(true);
    WinsList->setSelectionBehavior(QAbstractItemView::SelectRows);
    WinsList->setHeaderLabels({QStringLiteral("Data losowania"), QStringLiteral("Gra"),
                               QStringLiteral("Wiersz"), QStringLiteral("Zakład"), QStringLiteral("Notatka"),
                               QStringLiteral("Stopień"), QStringLiteral("Kwota"),
                               QStringLiteral("Termin odbioru")});
    WinsList->header()->setStretchLastSection(true);
    SetAccessible(WinsList, QStringLiteral("Wygrane we wcześniejszych losowaniach"),
                  QStringLiteral("Każda wygrana zakładu na losowaniu z archiwum, od najnowszego"));

    auto* summaryLabel = new QLabel(QStringLiteral("&Podsumowanie:"), this);
    summaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    Summary = new QPlainTextEdit(this);
    Summary->setObjectName(QStringLiteral("Summary"));
    Summary->setReadOnly(true);
    Summary->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    Summary->setTabChangesFocus(true);
    summaryLabel->setBuddy(Summary);
    // Room for the seven games' totals, the total of all and a line to spare.
    Summary->setMinimumHeight(Summary->fontMetrics().lineSpacing() * 9 + 2 * Summary->frameWidth() +
                              int(2 * Summary->document()->documentMargin()));
    SetAccessible(Summary, QStringLiteral("Podsumowanie"),
                  QStringLiteral("Suma wygranych każdej gry i wszystkich, pliki i wiersze z datami, które "
                                 "nie są zakresem"));

    auto* buttons = new QHBoxLayout;
    CloseButton = new QPushButton(QStringLiteral("Zamknij"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(CloseButton);

    auto* top = new QVBoxLayout(this);
    top->addLayout(periodRow);
    top->addWidget(Status);
    top->addWidget(WinsList, 4);
    top->addWidget(summaryLabel);
    top->addWidget(Summary, 1);
    top->addLayout(buttons);

    const QFontMetrics metrics(font());
    // 190 average characters by 40 lines, cut to 90% of the parent's screen. Without a parent the
    // size is not bounded.
    QSize size(metrics.averageCharWidth() * 190, metrics.height() * 40);
    if (const QScreen* screen = parent ? parent->screen() : nullptr)
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);

    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(PeriodBox, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([this] { PeriodChanged(); }); });
    // Connected after the initial setDate above, so building the window does not start a second
    // reading.
    connect(SinceDate, &QDateEdit::dateChanged, this, [this] { RunHandler([this] { Read(); }); });
    PressButtonsOnEnter(this);
    // The first reading starts while the window is being built, before it is shown. shown is
    // emitted once its result is displayed.
    Read();
}

TEarlierWins::~TEarlierWins()
{
    // The reading ends between two games; what it has read by then is dropped.
    if (m_worker) {
        // wait blocks until the game being read is done. After that the thread has ended, so it
        // can be deleted directly.
        m_worker->requestInterruption();
        m_worker->wait();
        delete m_worker;
    }
}

CoveragePeriod TEarlierWins::Period() const
{
    const QDate today = Platform::instance().currentDate();
    const int chosen = PeriodBox->currentIndex();
    CoveragePeriod period;
    // Indexes 0 to 2 go back 7, 30 or 60 days from today. For example, index 1 on 15.12.2026 gives
    // a since date of 15.11.2026. Any other index uses SinceDate.
    period.since = chosen >= 0 && chosen < int(std::size(kPeriodDays)) ? today.addDays(-kPeriodDays[chosen])
                                                                       : SinceDate->date();
    period.until = today;
    return period;
}

void TEarlierWins::PeriodChanged()
{
    // The date field is enabled only for index 3, the one past the end of kPeriodDays.
    SinceDate->setEnabled(PeriodBox->currentIndex() == int(std::size(kPeriodDays)));
    Read();
}

void TEarlierWins::Read()
{
    // While a thread runs, only the flag is set. The finished handler calls Read again, so several
    // changes during one reading give one rerun with the latest period.
    if (m_worker) {
        m_again = true;
        return;
    }
    m_again = false;
    // No thread is started here, and shown is emitted directly so anything waiting for a reading
    // still gets its signal.
    if (!m_sources.settingError.isEmpty()) {
        // Without the claim days no deadline can be told: the setting is to be mended first.
        WinsList->clear();
        Summary->clear();
        Status->setText(m_sources.settingError);
        emit shown();
        return;
    }
    // With the archive off or not located, Show gets an outcome with no games, so the table and
    // the summary come out empty.
    if (m_sources.archivePath.isEmpty()) {
        Outcome outcome;
        outcome.archiveError = m_sources.archiveError;
        Show(outcome);
        return;
    }
    Status->setText(QStringLiteral("Czytam archiwum losowań i pliki zakładów…"));
    // Shared so that both the thread's lambda and the finished handler hold the outcome. The
    // thread writes it before finished is emitted, and the handler reads it afterwards.
    auto outcome = std::make_shared<Outcome>();
    // A copy, so the thread never touches m_sources.
    const Sources sources = m_sources;
    const CoveragePeriod period = Period();
    m_worker = QThread::create([outcome, sources, period] { *outcome = ReadAll(sources, period); });
    connect(m_worker, &QThread::finished, this, [this, outcome] {
        // deleteLater, because this runs inside the finished signal of the very thread object
        // being dropped.
        m_worker->deleteLater();
        m_worker = nullptr;
        // The finished reading used an outdated period, so its outcome is dropped unshown and a
        // new reading starts.
        if (m_again) {
            Read();
            return;
        }
        RunHandler([&] { Show(*outcome); });
    });
    m_worker->start();
}

void TEarlierWins::Show(const Outcome& outcome)
{
    WinsList->clear();
    const QDate today = Platform::instance().currentDate();
    // The three texts are chosen in this order: archive off, then archive error, then empty
    // archive. In the normal case the status is set further below with the counts.
    if (m_sources.archivePath.isEmpty() && outcome.archiveError.isEmpty())
        Status->setText(ArchiveOffText());
    else if (!outcome.archiveError.isEmpty())
        Status->setText(ArchiveFailureText(outcome.archiveError));
    else if (outcome.archiveEmpty)
        Status->setText(EmptyArchiveText());

    struct Row
    {
        const CoveredWin* win;
        const GameInfo* game;
        int order; // the game's place among the buttons
    };
    std::vector<Row> rows;
    int draws = 0;
    for (const GameOutcome& game : outcome.games) {
        const GameInfo* info = FindGame(game.code);
        // The order is the game's index in Games(). An unknown code gets 0 and sorts with the
        // first game.
        const int order = info ? int(info - Games().data()) : 0;
        draws += int(game.result.draws.size());
        for (const CoveredWin& win : game.result.wins)
            rows.push_back({&win, info, order});
    }
    // Newest draw first; on one day the games in the buttons' order, a file's bets in its order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.win->drawDate != b.win->drawDate)
            return a.win->drawDate > b.win->drawDate;
        if (a.win->drawTime != b.win->drawTime)
            return a.win->drawTime > b.win->drawTime;
        if (a.order != b.order)
            return a.order < b.order;
        return a.win->line < b.win->line;
    });
    QList<QTreeWidgetItem*> items;
    for (const Row& row : rows) {
        const CoveredWin& win = *row.win;
        // A draw its source gave no date for has no deadline to tell: the day it was fetched may be
        // days after the draw.
        const bool dated = win.claimUntil.isValid() && !win.dateIsFetchDay;
        const QString deadline =
            dated ? ClaimText(win.claimUntil, today) : QStringLiteral("termin nieznany: losowanie bez daty");
        auto* item = new QTreeWidgetItem;
        // A date that is only the fetch day reads as "pobrane 15.12.2026", for example.
        item->setText(DateColumn, win.dateIsFetchDay ? QStringLiteral("pobrane ") + DateText(win.drawDate)
                                                     : DateText(win.drawDate));
        item->setText(GameColumn, GameDisplayName(row.game ? row.game->code : u""));
        item->setText(LineColumn, QString::number(win.line + 1));
        item->setText(BetColumn, win.bet);
        item->setText(NoteColumn, win.note);
        item->setText(TierColumn, win.prize.tier);
        item->setText(AmountColumn, win.prize.amountText());
        item->setText(DeadlineColumn, deadline);
        // The whole row goes into the first column's accessible text, so a screen reader says the
        // full win on one cell.
        item->setData(DateColumn, Qt::AccessibleTextRole,
                      SpokenWin(item->text(DateColumn), win, row.game, deadline));
        if (dated && ClaimEndsSoon(win.claimUntil, today)) {
            // Seven days or fewer to claim the prize: the row stands out, and says why when hovered.
            const QString soon = QStringLiteral("Do końca terminu odbioru zostało 7 dni lub mniej");
            // c <= DeadlineColumn covers all eight columns.
            for (int c = 0; c <= DeadlineColumn; ++c) {
                item->setBackground(c, QColor(0xFF, 0xE0, 0xA0));
                item->setToolTip(c, soon);
            }
            QFont bold = item->font(DeadlineColumn);
            bold.setBold(true);
            item->setFont(DeadlineColumn, bold);
            item->setData(DateColumn, Qt::AccessibleDescriptionRole, soon);
        }
        items.append(item);
    }
    WinsList->addTopLevelItems(items);
    // Long bets, notes and system tiers are cut at a width that leaves the amount and the deadline in
    // sight; the whole text is the cell's tooltip.
    const int widest = WinsList->fontMetrics().averageCharWidth() * 26;
    // The deadline column is not sized here; it stretches as the last section.
    for (int c = 0; c < DeadlineColumn; ++c) {
        WinsList->resizeColumnToContents(c);
        if (WinsList->columnWidth(c) > widest)
            WinsList->setColumnWidth(c, widest);
    }
    // Only empty tooltips are filled, so a row whose deadline ends soon keeps its warning tooltip.
    for (QTreeWidgetItem* item : std::as_const(items))
        for (const int c : {BetColumn, NoteColumn, TierColumn})
            if (item->toolTip(c).isEmpty())
                item->setToolTip(c, item->text(c));
    // Making the first row current lets the keyboard start from the newest win.
    if (!items.isEmpty())
        WinsList->setCurrentItem(items.first());

    // The count line replaces the status only when the archive was on, read without error and had
    // draws.
    if (outcome.archiveError.isEmpty() && !outcome.archiveEmpty && !m_sources.archivePath.isEmpty()) {
        QString status = QStringLiteral("Sprawdzono losowania z archiwum: %1. ").arg(draws);
        status += items.isEmpty() ? QStringLiteral("Żaden zakład w nich nie wygrał.")
                                  : QStringLiteral("Wygranych: %1.").arg(items.size());
        if (!outcome.archiveNotice.isEmpty())
            status += u'\n' + outcome.archiveNotice;
        Status->setText(status);
    }
    ShowSummary(outcome);
    emit shown();
}

void TEarlierWins::ShowSummary(const Outcome& outcome)
{
    QStringList lines;
    PrizeTotal all;
    QStringList problems;
    // The key is the path and the line number.
    QSet<QString> listed; // a file two games share (lotto.txt) names its bad lines once
    for (const GameOutcome& game : outcome.games) {
        const QString name = GameDisplayName(game.code);
        // A game with an error or a missing file adds nothing to the all-games total.
        if (!game.error.isEmpty()) {
            lines.append(name + QStringLiteral(": ") + game.error);
            continue;
        }
        if (!game.fileFound) {
            lines.append(name + QStringLiteral(": brak pliku ") + game.path);
            continue;
        }
        lines.append(name + QStringLiteral(": ") + PrizeSummaryText(game.result.total));
        AddTotal(all, game.result.total);
        for (const BetDatesLine& bad : game.result.badDates) {
            const QString key = game.path + u'\n' + QString::number(bad.line);
            if (listed.contains(key))
                continue;
            listed.insert(key);
            problems.append(QFileInfo(game.path).fileName() + QStringLiteral(", ") + bad.text());
        }
    }
    // With no games there is no total line, so the summary can be left empty.
    if (!outcome.games.empty())
        lines.append(QStringLiteral("Wszystkie gry: ") + PrizeSummaryText(all));
    if (!problems.isEmpty()) {
        lines.append(QString());
        lines.append(QStringLiteral("Wiersze, których daty nie są zakresem (nie sprawdzono ich):"));
        lines.append(problems);
    }
    Summary->setPlainText(lines.join(u'\n'));
}
