// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the README's pictures: the four windows built as the program builds them (CreateForms), the
// stand-in server in this process playing both services, a tour of clicks through the windows, and
// each picture cut from the X screen, so that tooltips and modal windows stand as a player sees them.
// Run under Xvfb by scripts/screenshots.sh; the bets folder and the program's folder are the script's.
//
// Usage: sprawdz-wyniki-screenshots OUTPUT-FOLDER SAMPLE-BETS-FOLDER [--only NAME…] [--suffix TEXT]
//
// A new picture is one more step of the tour below: a name and what to do before it is taken.
#include "StandinServer.h"
#include "core/base/Settings.h"
#include "core/draws/DrawArchive.h"
#include "gui/app/QtPlatform.h"
#include "gui/app/WinMain.h"
#include "gui/mainwindow/TForm1.h"
#include "gui/widgets/GuiOwnerDrawList.h"
#include "gui/windows/TCoupon.h"
#include "gui/windows/TEarlierWins.h"
#include "gui/windows/TForm6.h"
#include "gui/windows/TForm7.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {
QString g_output;
QString g_suffix;
QStringList g_only;
int g_failures = 0;

// Lets the window settle: requests answered, rows and tooltips painted.
void Settle(int ms = 1500)
{
    QTest::qWait(ms);
}

// Cuts the window's area from the screen: what lies over it (a tooltip) is in the picture.
void Shoot(const QString& name, QWidget* window)
{
    if (!g_only.isEmpty() && !g_only.contains(name))
        return;
    Settle();
    const QRect area = window->geometry();
    const QPixmap picture = window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const QString file = QDir(g_output).filePath(name + g_suffix + QStringLiteral(".png"));
    if (picture.isNull() || !picture.save(file)) {
        std::fprintf(stderr, "cannot take %s\n", qPrintable(file));
        ++g_failures;
        return;
    }
    std::printf("%s\n", qPrintable(file));
    std::fflush(stdout);
}

// Runs `open`, which shows a modal window and returns when it closes; `inside` acts on that window
// once it is up, and the window is closed after it.
void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside)
{
    QTimer::singleShot(0, qApp, [inside] {
        QWidget* window = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((window = QApplication::activeModalWidget()) != nullptr, 10000);
        inside(window);
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->reject();
    });
    open();
}

void ClickRow(OwnerDrawList* list, int row)
{
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// The tooltip a player gets when the pointer rests at `at` of the window.
void HoverAt(QWidget* window, QPoint at)
{
    QWidget* target = window->childAt(at);
    QTest::mouseMove(target, target->mapFrom(window, at));
    QHelpEvent help(QEvent::ToolTip, target->mapFrom(window, at),
                    target->mapToGlobal(target->mapFrom(window, at)));
    QApplication::sendEvent(target, &help);
}

void CopyBets(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        QFile::remove(QDir(to).filePath(name));
        QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
    }
}

// A few draws of the last weeks in the (neutral) archive, dated from today, so that the picture of
// earlier wins shows the same rows whenever it is taken: one win near its claim deadline among them.
void ArchiveSomeDraws()
{
    DrawArchive archive(ArchivePath().path);
    const QDate today = QDate::currentDate();
    const struct
    {
        const char16_t* code;
        const char16_t* list;
        int daysAgo;
    } draws[] = {
        {u"dl", u"3,9,17,24,40,41", 4}, {u"ej", u"8,14,23,30,31,4,11", 9}, {u"dl", u"2,3,4,9,17,24", 55}};
    for (const auto& d : draws) {
        std::optional<ArchivedDraw> draw = ArchivedDrawOfList(d.code, d.list);
        if (!draw)
            continue;
        draw->date = today.addDays(-d.daysAgo);
        draw->source = QStringLiteral("import");
        archive.record(*draw);
    }
}

void Tour(const QString& sampleBets)
{
    ArchiveSomeDraws();
    const QString betsFolder = BetsFolder();
    // The start: no bets folder yet.
    QDir(betsFolder).removeRecursively();
    Shoot(QStringLiteral("main-window"), Form1);
    // "Lotto" with no bets file: the empty list says where to write one.
    Form1->Button2Click();
    Shoot(QStringLiteral("empty-list-hint"), Form1);

    CopyBets(sampleBets, betsFolder);
    Form1->Button2Click();
    ClickRow(Form1->ListBox1, 1); // a bet with a note: the note shows beside "W"
    Shoot(QStringLiteral("check-lotto"), Form1);
    HoverAt(Form1, {120, 23}); // the first winning bet: its prize
    Shoot(QStringLiteral("prize-tooltip"), Form1);
    WithModal([] { Form1->Button12Click(); }, [](QWidget* w) { Shoot(QStringLiteral("winnings"), w); });

    // The coupon with the file's bets beside it, the second bet chosen.
    WithModal([] { Form1->FileBetsClick(); },
              [](QWidget* w) {
                  auto* coupon = qobject_cast<TCoupon*>(w);
                  if (coupon && coupon->BetList->count() > 1)
                      coupon->BetList->setCurrentRow(1);
                  Shoot(QStringLiteral("coupon"), w);
              });

    Form1->Button7Click();
    Shoot(QStringLiteral("check-multi"), Form1);
    WithModal([] { Form1->Button12Click(); },
              [](QWidget* w) {
                  Shoot(QStringLiteral("winnings-multi"), w);
                  WithModal([] { Form6->Button1->click(); },
                            [](QWidget* grid) { Shoot(QStringLiteral("prize-grid"), grid); });
              });

    // Wins on earlier draws (Ctrl+H): undated bets over the last 60 days.
    WithModal([] { Form1->EarlierWinsClick(); },
              [](QWidget* w) {
                  if (auto* box = w->findChild<QComboBox*>(QStringLiteral("PeriodBox")))
                      box->setCurrentIndex(2);
                  Settle(3000);
                  Shoot(QStringLiteral("earlier-wins"), w);
              });
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "Usage: sprawdz-wyniki-screenshots OUTPUT-FOLDER SAMPLE-BETS-FOLDER "
                             "[--only NAME…] [--suffix TEXT]\n");
        return 2;
    }
    g_output = args.takeFirst();
    const QString sampleBets = args.takeFirst();
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (option == u"--suffix" && !args.isEmpty())
            g_suffix = args.takeFirst();
        else if (option == u"--only")
            while (!args.isEmpty() && !args.first().startsWith(u"--"))
                g_only.append(args.takeFirst());
    }
    StandinServer server(QStringLiteral(SW_EXAMPLES_DIR "/standin"));
    if (!server.listen())
        return 1;
    qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", (server.baseUrl() + QStringLiteral("/operator")).toUtf8());
    qputenv("SPRAWDZ_WYNIKI_SITE_URL", (server.baseUrl() + QStringLiteral("/site")).toUtf8());
    QtPlatform platform;
    Platform::setInstance(&platform);
    CreateForms({});
    if (!QTest::qWaitForWindowExposed(Form1))
        return 1;
    Tour(sampleBets);
    DestroyForms();
    return g_failures == 0 ? 0 : 1;
}
