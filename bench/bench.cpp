// Measures the check run against the least work any checker must do on the same file, so that the
// figures mean the same on a slow laptop and a fast desktop. Every figure is the best of a few runs.
#include "PeakMemory.h"
#include "SilentServer.h"
#include "StandinServer.h"
#include "TestPlatform.h"
#include "core/base/GameRules.h"
#include "core/base/TextUtils.h"
#include "core/bets/BadLineMessages.h"
#include "core/bets/BetsFileEdit.h"
#include "core/bets/CheckRun.h"
#include "core/bets/DrawCoverage.h"
#include "core/draws/SiteDraws.h"
#include "core/prizes/Jackpots.h"
#include "core/prizes/SiteMultiPrizes.h"
#include "core/prizes/SitePrizePages.h"
#include "gui/app/WinMain.h"
#include "gui/mainwindow/TForm1.h"
#include "gui/widgets/GuiOwnerDrawList.h"
#include "gui/windows/TForm5.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

// The processor time this process has used, in ms (the kernel's work for it included).
double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The least time of a few runs. `cpuMs`, when given, gets the least processor time of the runs: on a
// machine busy with other work the wall-clock time of a run counts the waits for a core as well.
double BestMs(int runs, const std::function<void()>& work, double* cpuMs = nullptr)
{
    double best = 1e300;
    double bestCpu = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        const double cpu = CpuMs();
        t.start();
        work();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
        bestCpu = std::min(bestCpu, CpuMs() - cpu);
    }
    if (cpuMs)
        *cpuMs = bestCpu;
    return best;
}

// Multi Multi: 10 distinct numbers of 1..80; Lotto: 6 of 1..49. One line in ten carries a note.
QString WriteBetsFile(const QString& folder, const char* game, int numbers, int highest, int lines)
{
    const QString path = QStringLiteral("%1/%2-%3.txt").arg(folder, QLatin1String(game)).arg(lines);
    std::ofstream out(path.toStdString(), std::ios::binary);
    std::mt19937 random(12345);
    std::vector<int> pool(static_cast<size_t>(highest));
    out << "Moje zakłady\n";
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < highest; ++i)
            pool[size_t(i)] = i + 1;
        for (int i = 0; i < numbers; ++i) {
            std::uniform_int_distribution<int> pick(i, highest - 1);
            std::swap(pool[size_t(i)], pool[size_t(pick(random))]);
            out << (i ? "," : "") << pool[size_t(i)];
        }
        if (line % 10 == 0)
            out << " ;system " << line;
        out << '\n';
    }
    return path;
}

// getline, a hand-written integer parse and a hit count against a table of the 20 drawn numbers.
long long Floor(const QString& path, const bool (&drawn)[81])
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::string line;
    long long hits = 0;
    while (std::getline(in, line)) {
        int value = 0;
        bool inNumber = false;
        for (char c : line) {
            if (c >= '0' && c <= '9') {
                value = value * 10 + (c - '0');
                inNumber = true;
            } else {
                if (inNumber && value <= 80 && drawn[value])
                    ++hits;
                value = 0;
                inNumber = false;
                if (c == ' ')
                    break;
            }
        }
        if (inNumber && value <= 80 && drawn[value])
            ++hits;
    }
    return hits;
}

// A page of about a megabyte: ordinary markup first, the sample page (where the reader's markers
// stand) at the very end, so a reader must walk all of it.
QString MegabytePage(const QString& samplePage)
{
    QFile file(samplePage);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(samplePage));
    const QString sample = QString::fromUtf8(file.readAll());
    const QString filler = QStringLiteral("<div class=\"news\"><p>Wyniki archiwalne, statystyki i porady dla "
                                          "graczy</p><a href=\"/x\">więcej</a></div>\n");
    QString page;
    page.reserve(1 << 20);
    while (page.size() < (1 << 20) - sample.size())
        page += filler;
    return page + sample;
}

struct PageReader
{
    const char* name;
    const char* sample; // under the stand-in's site folder
    const char* marker; // what one case-insensitive pass looks for
    std::function<void(const QString&)> read;
};

void BenchPageReaders()
{
    const QString site = QStringLiteral(SW_EXAMPLES_DIR "/standin/site/");
    const PageReader readers[] = {
        {"home page draw (Multi Multi)", "index@ch=1.html", "<h4>multi multi",
         [](const QString& page) { (void)ReadSiteDrawList(SplitLines(page), u"ml"); }},
        {"home page jackpots", "index@ch=1.html", "kumulacja lotto",
         [](const QString& page) {
             QString lotto, euro;
             ReadSiteJackpots(SplitLines(page), lotto, euro);
         }},
        {"prize page (Lotto)", "wygrane-lotto/duzy-lotek/index.html", "<table",
         [](const QString& page) {
             QStringList lines = SplitLines(page);
             SitePrizeText text;
             ReadSitePrizePage(lines, u"dl", text);
         }},
        {"prize page (Euro Jackpot)", "wygrane-lotto/eurojackpot/index.html", "<table",
         [](const QString& page) {
             QStringList lines = SplitLines(page);
             SitePrizeText text;
             ReadSitePrizePage(lines, u"ej", text);
         }},
        {"Multi Multi prize tables", "wygrane-lotto/multi-lotek/index.html", "liczb</span></td>",
         [](const QString& page) {
             const QStringList lines = SplitLines(page);
             for (int table : {1, 2}) {
                 QStringList rows = ReadSiteMultiRows(lines, table);
                 TidySiteMultiRows(rows, table);
             }
         }},
    };
    for (const PageReader& r : readers) {
        const QString page = MegabytePage(site + QLatin1String(r.sample));
        const QString marker = QString::fromLatin1(r.marker);
        qsizetype sink = 0;
        // The floor: one case-insensitive search of the whole page for a marker it holds only at the end.
        const double floor = BestMs(9, [&] {
            for (qsizetype at = 0; (at = page.indexOf(marker, at, Qt::CaseInsensitive)) >= 0; ++at)
                sink += at;
        });
        const double reader = BestMs(9, [&] { r.read(page); });
        std::printf("%-40s %10s %10.2f %8.2f   (indexOf pass %.2f ms)\n", r.name, "1 MB", reader,
                    reader / floor, floor);
        if (sink == 42)
            std::puts("");
    }
}

// "Sortuj" on 100 000 singled-out Multi Multi bets with mixed results; the floor is sorting the
// same number of plain integers.
void BenchHighlightedSort()
{
    const int rows = 100000;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> hits(0, 10);
    QStringList texts, results, notes;
    std::vector<int> keys;
    for (int i = 0; i < rows; ++i) {
        const int h = hits(random);
        texts.append(QStringLiteral("1,2,3,4,5,6,7,8,9,%1").arg(10 + i % 70));
        results.append(QStringLiteral("%1\\10").arg(h));
        notes.append(i % 10 == 0 ? QStringLiteral("system %1").arg(i) : QString());
        keys.push_back(h);
    }
    const double floor = BestMs(5, [&] {
        std::vector<int> copy = keys;
        std::stable_sort(copy.begin(), copy.end(), std::greater<>());
    });
    const double sort = BestMs(5, [&] {
        Form1->MarkedTexts = texts;
        Form1->MarkedResults = results;
        Form1->MarkedNotes = notes;
        Form1->MarkedHitCount = 10;
        Form5->FormShow();
        Form5->Button3Click();
    });
    std::printf("%-40s %10d %10.1f %8.2f\n", "highlighted bets sort (Form5)", rows, sort, sort / floor);
}

// Time from CreateForms (the start as WinMain makes it) to the main window's first paint.
double MsToWindowShown()
{
    struct FirstPaint : QObject
    {
        QElapsedTimer clock;
        double ms = -1;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (ms < 0 && event->type() == QEvent::Paint && watched == Form1)
                ms = double(clock.nsecsElapsed()) / 1e6;
            return false;
        }
    } probe;
    QCoreApplication::instance()->installEventFilter(&probe);
    probe.clock.start();
    CreateForms({});
    QCoreApplication::instance()->removeEventFilter(&probe);
    return probe.ms;
}

// A service that accepts connections and never answers: how long the window shows up after a start,
// against a healthy stand-in, and how long a Multi Multi check holds the window, in timeouts. The
// check as a click runs it (one action) and, to show what the action saves, its handler called bare.
void BenchSilentServices()
{
    StandinServer standin(QStringLiteral(SW_EXAMPLES_DIR "/standin"));
    SilentServer silent;
    if (!standin.listen())
        qFatal("the stand-in server cannot listen");
    const auto pointAt = [](const QByteArray& base, const char* operatorPath, const char* sitePath) {
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", base + operatorPath);
        qputenv("SPRAWDZ_WYNIKI_SITE_URL", base + sitePath);
    };
    const int timeoutMs = 1000;
    qputenv("SPRAWDZ_WYNIKI_TIMEOUT_MS", QByteArray::number(timeoutMs));

    double healthy = 1e300, quiet = 1e300;
    for (int run = 0; run < 3; ++run) {
        pointAt(standin.baseUrl().toUtf8(), "/operator", "/site");
        healthy = std::min(healthy, MsToWindowShown());
        pointAt(silent.url(), "", "");
        quiet = std::min(quiet, MsToWindowShown());
    }
    std::printf("%-40s %10s %10.1f %8s\n", "window shown, healthy services", "", healthy, "");
    std::printf("%-40s %10s %10.1f %7.2fx healthy\n", "window shown, silent operator", "", quiet,
                quiet / healthy);

    pointAt(silent.url(), "", "");
    const double click = BestMs(1, [] { Form1->Button7->click(); });
    const double bare = BestMs(1, [] { Form1->Button7Click(); });
    std::printf("%-40s %10s %10.1f %7.2f timeouts\n", "Multi Multi check held, silent (click)", "", click,
                click / timeoutMs);
    std::printf("%-40s %10s %10.1f %7.2f timeouts\n", "same, handler without an action", "", bare,
                bare / timeoutMs);
}

// The check from the command line as a script runs it: one whole process, start-up and exit
// included, with the draw given so that no request waits (the prizes go to a refused port). Its time
// in ms and its peak resident memory in KB.
struct ProcessFigure
{
    double ms = 0;
    long peakKb = 0;
    double cpuMs = 0;
};

// Run as "bench --measure PROGRAM ARGS...": starts the program, waits for it and prints its time
// and peak memory. A child's peak memory counts the memory of the process it was forked from, so
// the program is started from this small, freshly started process, never from the benchmark itself.
int MeasureProcess(char** argv)
{
    QElapsedTimer timer;
    timer.start();
    // What the program writes (--version) must not mix with the figures.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return 2;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return 2;
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    std::printf("%f %ld %f\n", double(timer.nsecsElapsed()) / 1e6, usage.ru_maxrss,
                ms(usage.ru_utime) + ms(usage.ru_stime));
    return 0;
}

ProcessFigure MeasureProgram(const QStringList& arguments)
{
    QProcess measure;
    measure.start(QCoreApplication::applicationFilePath(),
                  QStringList{QStringLiteral("--measure"), QStringLiteral(SW_PROGRAM_PATH)} + arguments);
    if (!measure.waitForFinished(600000) || measure.exitCode() != 0)
        return {};
    const QList<QByteArray> figures = measure.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 3)
        return {};
    return {figures[0].toDouble(), figures[1].toLong(), figures[2].toDouble()};
}

// The best of a few runs of the program: the least time, the peak memory of that run, and the
// least processor time of the runs.
ProcessFigure BestProcess(int runs, const QStringList& arguments)
{
    ProcessFigure best;
    double cpu = 1e300;
    for (int i = 0; i < runs; ++i) {
        const ProcessFigure figure = MeasureProgram(arguments);
        if (figure.ms > 0)
            cpu = std::min(cpu, figure.cpuMs);
        if (best.ms == 0 || (figure.ms > 0 && figure.ms < best.ms))
            best = figure;
    }
    best.cpuMs = best.ms > 0 ? cpu : 0;
    return best;
}

// The figures that have targets, printed last beside their targets so that a
// rerun needs no reading between the lines. A figure not measured (--quick) is said so.
struct Target
{
    const char* name;
    double value = -1;
    double most;
};

void PrintTargets(const std::vector<Target>& targets)
{
    std::printf("\n%-62s %8s %8s\n", "target", "value", "at most");
    for (const Target& t : targets) {
        if (t.value < 0)
            std::printf("%-62s %8s %8.2f   not measured (--quick)\n", t.name, "", t.most);
        else
            std::printf("%-62s %8.2f %8.2f   %s\n", t.name, t.value, t.most,
                        t.value <= t.most ? "met" : "MISSED");
    }
}

// The coupon's save of one changed bet in a file of a million lines (the check that the file on disk
// is the one read, the new file beside, flushed to the disk, the rename), as a ratio to copying the
// file as carefully: reading it whole and writing it through QSaveFile, which flushes it to the disk
// and renames it over the copy. Against a copy without the flush the ratio would be mostly the disk's
// flush, which the save cannot skip; that copy's time is printed beside, for scale.
double BenchCouponSave(const QString& folder)
{
    const QString path = WriteBetsFile(folder, "coupon", 6, 49, 1000000);
    const QString copy = folder + QStringLiteral("/coupon-copy.txt");
    const double copyMs = BestMs(3, [&] {
        QFile in(path);
        QSaveFile out(copy);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 ||
            !out.commit())
            std::puts("copy failed");
    });
    const QString plain = folder + QStringLiteral("/coupon-plain.txt");
    const double plainMs = BestMs(3, [&] {
        QFile::remove(plain);
        QFile in(path);
        QFile out(plain);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(in.readAll()) < 0 || !out.flush())
            std::puts("copy failed");
    });
    BetsFileEdit file = BetsFileEdit::Read(path);
    int round = 0;
    const double saveMs = BestMs(3, [&] {
        file.replaceLine(500000, ++round % 2 ? u"1,2,3,4,5,6 ;zmieniony" : u"7,8,9,10,11,12");
        if (file.save().status != BetsFileEdit::SaveResult::Saved)
            std::puts("save failed");
    });
    std::printf("%-40s %10d %10.1f %8.2f   flushed copy %.1f ms (unflushed %.1f ms)\n",
                "coupon save of one bet / flushed copy", 1000000, saveMs, saveMs / copyMs, copyMs, plainMs);
    QFile::remove(path);
    QFile::remove(copy);
    QFile::remove(plain);
    return saveMs / copyMs;
}

// A Multi Multi file checked against `draws` archived draws as the command line checks it without
// writing: each line read and parsed once, then scored against every draw with bit sets. The draws
// are a day apart and all within the period, so every bet is scored against every one.
double CoverageMs(const QString& path, int draws, double* cpuMs)
{
    std::mt19937 random(draws);
    QList<ArchivedDraw> archived;
    for (int d = 0; d < draws; ++d) {
        std::vector<int> pool(80);
        for (int i = 0; i < 80; ++i)
            pool[size_t(i)] = i + 1;
        std::shuffle(pool.begin(), pool.end(), random);
        ArchivedDraw draw;
        draw.id = d + 1;
        draw.code = QStringLiteral("ml");
        draw.date = QDate(2026, 1, 1).addDays(d);
        draw.numbers = QList<int>(pool.begin(), pool.begin() + 20);
        draw.extras = {draw.numbers.last()};
        archived.append(draw);
    }
    const GameInfo& game = *FindGame(u"ml");
    long long wins = 0;
    const double ms = BestMs(
        3,
        [&] {
            CoverageScorer scorer(game.code, archived, {QDate(2026, 1, 1), QDate()}, {}, 60);
            ScanBetsFileLinesWith(path, [&](int index, QStringView line) {
                if (!IsBetLine(line))
                    return;
                const BetParse parsed = TryParseBetNumbers(line);
                if (parsed.error != BetParse::None)
                    return;
                const bool valid = BetProblem(game, NumbersOf(parsed.numbers)).isEmpty();
                scorer.addBet(index, line, parsed.numbers, valid, nullptr);
            });
            wins += scorer.result().total.won;
        },
        cpuMs);
    if (wins == 42)
        std::puts("");
    return ms;
}

// --check all against the seven sample files, as one process, and the seven --check runs it stands
// for, each a process of its own; the draws and prizes come from the stand-in, run as a process so
// that it answers while the benchmark waits. Returns the ratio of the two times.
double BenchCheckAll(const QString& folder)
{
    QProcess standin;
    const QString portFile = QDir(folder).filePath(QStringLiteral("standin-port"));
    standin.start(QStringLiteral(SW_STANDIN_PATH),
                  {QStringLiteral("--root"), QStringLiteral(SW_EXAMPLES_DIR "/standin"),
                   QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--port-file"), portFile});
    QFile port(portFile);
    QElapsedTimer waited;
    waited.start();
    while (!(port.exists() && port.size() > 0) && waited.elapsed() < 10000)
        QThread::msleep(20);
    if (!port.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray base = "http://127.0.0.1:" + port.readAll().trimmed();
    qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", base + "/operator");
    qputenv("SPRAWDZ_WYNIKI_SITE_URL", base + "/site");
    qputenv("SPRAWDZ_WYNIKI_BETS_FOLDER", SW_EXAMPLES_DIR "/bets");
    const char* names[] = {"mini", "lotto", "plus", "pensja", "premia", "euro", "multi"};
    double seven = 0, sevenCpu = 0;
    for (const char* name : names) {
        const ProcessFigure one =
            BestProcess(3, {QStringLiteral("--check"), QLatin1String(name), QStringLiteral("--quiet")});
        seven += one.ms;
        sevenCpu += one.cpuMs;
    }
    const ProcessFigure all =
        BestProcess(3, {QStringLiteral("--check"), QStringLiteral("all"), QStringLiteral("--quiet")});
    std::printf("%-40s %10s %10.1f %8s   seven --check runs %.1f ms; processor %.0f ms (seven %.0f ms)\n",
                "--check all, seven sample files", "", all.ms, "", seven, all.cpuMs, sevenCpu);
    standin.terminate();
    standin.waitForFinished(10000);
    qunsetenv("SPRAWDZ_WYNIKI_BETS_FOLDER");
    return all.ms > 0 && seven > 0 ? all.ms / seven : -1;
}

QString DrawList(const std::vector<int>& draw)
{
    QStringList values;
    for (int n : draw)
        values.append(QString::number(n));
    return values.join(u',');
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::string(argv[1]) == "--measure")
        return MeasureProcess(argv + 2);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing may leave the machine: a refused local port ends every request at once.
    qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", "http://127.0.0.1:1");
    qputenv("SPRAWDZ_WYNIKI_SITE_URL", "http://127.0.0.1:1");
    QApplication app(argc, argv);
    // The programs it starts keep their draws in an archive of the run's own, never the user's.
    QTemporaryDir archiveDir;
    qputenv("SPRAWDZ_WYNIKI_ARCHIVE", archiveDir.filePath(QStringLiteral("losowania.sqlite")).toUtf8());
    TestPlatform platform;
    Platform::setInstance(&platform);
    CreateForms({});

    // --quick stops at a million lines: the ten-million-line file alone is about 0.3 GB on disk and
    // takes a minute to write and check.
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    QTemporaryDir dir;
    const int multiDraw[20] = {1, 5, 8, 12, 17, 20, 23, 29, 33, 38, 41, 44, 50, 55, 61, 64, 70, 72, 77, 80};
    std::copy(std::begin(multiDraw), std::end(multiDraw), Form1->MultiNumbers);
    Form1->MultiPlus = 80;

    std::printf("%-40s %10s %10s %8s %8s\n", "figure", "lines", "ms", "ratio", "growth");
    struct Game
    {
        const char* name;
        const char* code;
        int numbers;
        int highest;
        std::vector<int> draw;
        std::vector<int> sizes;
    };
    std::vector<int> multiSizes{10000, 100000, 1000000};
    if (!quick)
        multiSizes.push_back(10000000);
    const Game games[] = {
        {"multi", "ml", 10, 80, std::vector<int>(std::begin(multiDraw), std::end(multiDraw)), multiSizes},
        {"lotto", "dl", 6, 49, {3, 9, 17, 24, 36, 45}, {10000, 100000, 1000000}},
    };
    std::copy(std::begin(games[1].draw), std::end(games[1].draw), Form1->LottoNumbers);
    // Per game and size, for the targets.
    struct Figures
    {
        double floor = 0, core = 0, window = 0;
        double coreCpu = 0, windowCpu = 0;
    };
    std::map<std::pair<std::string, int>, Figures> figures;
    const QString small = WriteBetsFile(dir.path(), "small", 6, 49, 10);
    std::map<std::string, ProcessFigure> commandLine;
    std::map<std::string, double> commandLinePeakOverFile;
    double memoryOverFile = -1;
    double coverageRatio = -1;
    for (const Game& game : games) {
        bool isDrawn[81]{};
        for (int n : game.draw)
            isDrawn[n] = true;
        const QString code = QString::fromLatin1(game.code);
        // Each figure's time at the previous, ten times smaller size: the growth shows whether the
        // cost stays linear.
        double previous[3]{};
        for (int lines : game.sizes) {
            const QString path = WriteBetsFile(dir.path(), game.name, game.numbers, game.highest, lines);
            const int runs = lines >= 10000000 ? 2 : lines >= 1000000 ? 3 : 5;
            long long sink = 0;
            const double floor = BestMs(runs, [&] { sink += Floor(path, isDrawn); });
            double core = 0, coreCpu = 0, windowCpu = 0;
            {
                // Its own scope: the run's memory is given back before the window check.
                CheckRunData run;
                core = BestMs(
                    runs, [&] { RunCheck(path, code, *Form1, run); }, &coreCpu);
            }
            const double window = BestMs(
                runs,
                [&] {
                    Form1->CheckBets(path, code);
                    Form1->ListBox1->grab();
                    Form1->ListBox2->grab();
                },
                &windowCpu);
            figures[{game.name, lines}] = {floor, core, window, coreCpu, windowCpu};
            const double now[3] = {floor, core, window};
            const char* names[3] = {"floor (getline + parse + hits)", "core check run",
                                    "window check (CheckBets + paint)"};
            for (int f = 0; f < 3; ++f) {
                const QByteArray label = QByteArray(names[f]) + " " + game.name;
                if (previous[f] > 0)
                    std::printf("%-40s %10d %10.1f %8.2f %7.1fx\n", label.constData(), lines, now[f],
                                now[f] / floor, now[f] / previous[f]);
                else
                    std::printf("%-40s %10d %10.1f %8.2f %8s\n", label.constData(), lines, now[f],
                                now[f] / floor, "");
                previous[f] = now[f];
            }
            const double fileKb = double(QFileInfo(path).size()) / 1024.0;
            if (lines == 1000000) {
                const ProcessFigure best = BestProcess(
                    runs, {QStringLiteral("--check"), QLatin1String(game.name), QStringLiteral("--file"),
                           path, QStringLiteral("--draw"), DrawList(game.draw), QStringLiteral("--quiet")});
                commandLine[game.name] = best;
                commandLinePeakOverFile[game.name] = double(best.peakKb) / fileKb;
                std::printf("%-40s %10d %10.1f %8.2f   %.2fx core, peak %ld KB (%.2fx file), processor %.0f "
                            "ms (core %.0f ms)\n",
                            (QByteArray("command-line check process ") + game.name).constData(), lines,
                            best.ms, best.ms / floor, best.ms / core, best.peakKb,
                            double(best.peakKb) / fileKb, best.cpuMs, coreCpu);
            }
            if (lines >= 1000000) {
                // From a window that holds a small check, so that the growth is what this file takes.
                Form1->CheckBets(small, code);
                const long before = PeakKb("VmRSS:");
                ResetPeak();
                Form1->CheckBets(path, code);
                Form1->ListBox1->grab();
                const long growth = PeakKb("VmHWM:") - before;
                std::printf("%-40s %10d %9ld KB %7.2fx file (%.0f bytes a line)\n",
                            (QByteArray("peak memory growth ") + game.name).constData(), lines, growth,
                            double(growth) / fileKb, double(growth) * 1024.0 / lines);
                if (lines == 1000000 && std::string(game.name) == "multi")
                    memoryOverFile = double(growth) / fileKb;
            }
            if (lines == 1000000 && std::string(game.name) == "multi") {
                double oneCpu = 0, hundredCpu = 0;
                const double one = CoverageMs(path, 1, &oneCpu);
                const double hundred = CoverageMs(path, 100, &hundredCpu);
                coverageRatio = hundred / one;
                std::printf(
                    "%-40s %10d %10.1f %8.2f   1 archived draw %.1f ms; processor %.0f ms (1 draw %.0f ms)\n",
                    "coverage check, 100 archived draws", lines, hundred, hundred / floor, one, hundredCpu,
                    oneCpu);
            }
            if (sink == 42)
                std::puts("");
            QFile::remove(path);
        }
    }
    // What a start of the program costs before any check: the share of a command-line check that
    // is Qt's and the loader's.
    const ProcessFigure bare = BestProcess(5, {QStringLiteral("--version")});
    std::printf("%-40s %10s %10.1f %8s   peak %ld KB, processor %.1f ms\n", "bare start (--version)", "",
                bare.ms, "", bare.peakKb, bare.cpuMs);

    const auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : -1; };
    const Figures m1 = figures[{"multi", 1000000}];
    const Figures m10 = figures[{"multi", 10000000}];
    const std::vector<Target> targets{
        {"core check run, 1M Multi Multi, x floor", ratio(m1.core, m1.floor), 5},
        {"window check, 1M Multi Multi, x floor", ratio(m1.window, m1.floor), 8},
        {"peak memory growth of the window check, 1M Multi Multi, x file", memoryOverFile, 4},
        {"a line at 10M / a line at 1M, core check run", ratio(m10.core / 10, m1.core), 1.15},
        {"a line at 10M / a line at 1M, window check", ratio(m10.window / 10, m1.window), 1.15},
        {"command-line check process / core check run, 1M Multi Multi",
         ratio(commandLine["multi"].ms, m1.core), 1.3},
        {"command-line check process / core check run, 1M Lotto",
         ratio(commandLine["lotto"].ms, figures[{"lotto", 1000000}].core), 1.3},
        {"command-line check peak memory / file, 1M Multi Multi", commandLinePeakOverFile["multi"], 3},
        {"command-line check peak memory / file, 1M Lotto", commandLinePeakOverFile["lotto"], 3},
        // The same ratios in processor time: on a quiet machine they match the ones above; on a
        // busy one the wall-clock ratios also count the waits for a core.
        {"(processor time) a line at 10M / a line at 1M, core check run", ratio(m10.coreCpu / 10, m1.coreCpu),
         1.15},
        {"(processor time) a line at 10M / a line at 1M, window check",
         ratio(m10.windowCpu / 10, m1.windowCpu), 1.15},
        {"(processor time) command-line check / core check run, 1M Multi Multi",
         ratio(commandLine["multi"].cpuMs, m1.coreCpu), 1.3},
        {"(processor time) command-line check / core check run, 1M Lotto",
         ratio(commandLine["lotto"].cpuMs, figures[{"lotto", 1000000}].coreCpu), 1.3},
    };
    const double couponSave = BenchCouponSave(dir.path());
    std::vector<Target> all = targets;
    all.push_back({"coupon save of one bet, 1M lines / flushed copy of the file", couponSave, 2});
    all.push_back({"check of 1M Multi Multi lines, 100 archived draws / 1 archived draw", coverageRatio, 3});
    all.push_back({"--check all, seven sample files / seven --check runs", BenchCheckAll(dir.path()), 1.5});
    BenchHighlightedSort();
    BenchPageReaders();
    BenchSilentServices();
    PrintTargets(all);
    DestroyForms();
    Platform::setInstance(nullptr);
    return 0;
}
