#include "StandinProcess.h"
#include "TestConfig.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// `sprawdz-wyniki --check` with a draw archive: dated bets against the archived draws they cover,
// --since/--until, --check all, the meaning of a win, and --new-wins for the timer.
//
// The archive is filled as a player's would be: the stand-in's Lotto draw of 15.12.2026 (3, 9, 17,
// 24, 36, 45, with its prizes: 4 hits 182,90 zł, 3 hits 24,00 zł) fetched by a check, and two typed
// draws with their dates (no prizes archived for them): 12.12.2026 1, 2, 3, 4, 5, 6 and 19.12.2026
// 3, 9, 17, 40, 41, 42.
namespace {
const char kDatedBets[] = "3,9,17,24,1,2 od 12.12.2026 do 19.12.2026 ;dom\n" // line 1
                          "1,2,3,4,44,43 12.12.2026\n"                       // line 2
                          "3,9,17,30,31,32\n"                                // line 3: undated
                          "3,9,17,24,36,36 od 12.12.2026\n"                  // line 4: not a bet
                          "7,8,10,11,12,13 31.02.2026\n";                    // line 5: no range

struct Result
{
    int status = -1;
    QString out;
    QString err;
};
} // namespace

class TestCheckArchive : public QObject
{
    Q_OBJECT

    QTemporaryDir m_temp;
    QProcess m_standin;
    QString m_base;

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_temp.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    Result run(const QStringList& arguments, const QString& archive, const QString& betsFolder = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_OPERATOR_URL"), m_base + QStringLiteral("/operator"));
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_SITE_URL"), m_base + QStringLiteral("/site"));
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_TIMEOUT_MS"), QStringLiteral("5000"));
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_ARCHIVE"), archive);
        if (!betsFolder.isEmpty())
            env.insert(QStringLiteral("SPRAWDZ_WYNIKI_BETS_FOLDER"), betsFolder);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(SW_PROGRAM_PATH), arguments);
        Result r;
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return r;
        r.status = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // An archive of its own for a test, filled with the three Lotto draws.
    QString filledArchive(const QString& name)
    {
        const QString archive = m_temp.filePath(name + QStringLiteral(".sqlite"));
        const QString seed = write(QStringLiteral("seed.txt"), "3,9,17,24,36,45\n");
        const QList<QStringList> fills{
            {"--check", "lotto", "--file", seed, "--quiet"},
            {"--check", "lotto", "--file", seed, "--draw", "1,2,3,4,5,6", "--draw-date", "2026-12-12",
             "--quiet"},
            {"--check", "lotto", "--file", seed, "--draw", "3,9,17,40,41,42", "--draw-date", "2026-12-19",
             "--quiet"},
        };
        for (const QStringList& arguments : fills)
            if (const int status = run(arguments, archive).status; status != 0 && status != 1)
                qFatal("cannot fill the archive");
        return archive;
    }

    // The JSON report's rows as "line date tier amount claim_until".
    static QStringList Rows(const QString& json)
    {
        QStringList rows;
        const QJsonArray bets = QJsonDocument::fromJson(json.toUtf8())["bets"].toArray();
        for (const QJsonValue& bet : bets)
            rows.append(QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(bet["line"].toInt())
                            .arg(bet["draw_date"].toString(), bet["tier"].toString(),
                                 bet["amount"].toString(), bet["claim_until"].toString()));
        return rows;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_temp.isValid());
        m_base = StartStandin(m_standin, m_temp.filePath(QStringLiteral("port")));
        QVERIFY(!m_base.isEmpty());
    }
    void cleanupTestCase()
    {
        m_standin.terminate();
        m_standin.waitForFinished(10000);
    }

    // The latest draw's rows first (the described check), then each archived draw's wins, newest
    // first, each with its own amount or "kwota nieznana", never the latest draw's.
    void datedBets_data()
    {
        QTest::addColumn<QStringList>("period");
        QTest::addColumn<QStringList>("rows");
        const QStringList latest{"1 2026-12-15 4 182,90 zł 2027-02-13", "3 2026-12-15 3 24,00 zł 2027-02-13"};
        const QStringList dated{"1 2026-12-19 3 kwota nieznana 2027-02-17",
                                "1 2026-12-12 3 kwota nieznana 2027-02-10",
                                "2 2026-12-12 4 kwota nieznana 2027-02-10"};
        QTest::newRow("dated bets only") << QStringList() << latest + dated;
        QTest::newRow("since 18th") << QStringList{"--since", "2026-12-18"}
                                    << latest + QStringList{dated[0],
                                                            "3 2026-12-19 3 kwota nieznana 2027-02-17",
                                                            dated[1], dated[2]};
        // Line 3 has one hit on the 12th and would win on the 19th, past the period.
        QTest::newRow("since and until")
            << QStringList{"--since", "10.12.2026", "--until", "2026-12-18"} << latest + dated;
    }
    void datedBets()
    {
        QFETCH(QStringList, period);
        QFETCH(QStringList, rows);
        const QString archive =
            filledArchive(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
        const QString bets = write(QStringLiteral("dated.txt"), kDatedBets);
        const Result r =
            run(QStringList{"--check", "lotto", "--file", bets, "--format", "json"} + period, archive);
        QCOMPARE(r.status, 0);
        // The invalid bet is listed (line 4) with no tier; it is never a win on any draw.
        QStringList got = Rows(r.out);
        QCOMPARE(got.removeAll(QStringLiteral("4 2026-12-15   ")), qsizetype(1));
        QCOMPARE(got, rows);
        const QJsonObject root = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QCOMPARE(root["summary"]["wins"].toInt(), 2);
        QCOMPARE(root["summary_all"]["wins"].toInt(), rows.size());
        int perDraw = 2;
        for (const QJsonValue& draw : root["archived_draws"].toArray())
            perDraw += draw["summary"]["wins"].toInt();
        QCOMPARE(perDraw, rows.size());

        // The text names each archived draw and its deadline, and sums per draw and in all.
        const Result text = run(QStringList{"--check", "lotto", "--file", bets} + period, archive);
        QCOMPARE(text.status, 0);
        QVERIFY2(text.out.contains(
                     QStringLiteral("wiersz 2: 1,2,3,4,44,43 12.12.2026 – wynik 4 – wygrana 4: "
                                    "kwota nieznana – losowanie z 12.12.2026, odbierz do 10.02.2027 (")),
                 qPrintable(text.out));
        QVERIFY2(text.out.contains(QStringLiteral("\nLosowanie z 12.12.2026: Twoje wygrane: ")),
                 qPrintable(text.out));
        QVERIFY2(text.out.contains(
                     QStringLiteral("\nWe wszystkich losowaniach: Twoje wygrane: %1 ").arg(rows.size())),
                 qPrintable(text.out));
    }

    // Without an archive the check is the described one: the latest draw only.
    void noArchive()
    {
        const QString bets = write(QStringLiteral("dated.txt"), kDatedBets);
        const Result r =
            run({"--check", "lotto", "--file", bets, "--format", "json", "--since", "2026-12-01"},
                QStringLiteral("relative/archive.sqlite"));
        QCOMPARE(r.status, 0);
        QStringList got = Rows(r.out);
        got.removeAll(QStringLiteral("4 2026-12-15   "));
        QCOMPARE(got,
                 (QStringList{"1 2026-12-15 4 182,90 zł 2027-02-13", "3 2026-12-15 3 24,00 zł 2027-02-13"}));
        QVERIFY2(r.err.contains(QStringLiteral("Archiwum losowań")), qPrintable(r.err));
    }

    // A win is a valid bet in a tier that pays, in every format and for the exit status.
    // clang-format off
    void winIsATierThatPays_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("draw");
        QTest::addColumn<QByteArray>("bets");
        QTest::addColumn<QString>("tier");
        QTest::addColumn<int>("status");
        // Four of five chosen numbers with the Plus number: priced "04/05 +" in the window.
        QTest::newRow("multi 4/5 +") << "multi" << "2,5,9,13,18,21,26,30,37,42,46,51,55,59,63,68,72,76,79,33"
                                     << QByteArray("2,5,9,33,80\n") << "04/05 +" << 0;
        QTest::newRow("euro 2 + 2") << "euro" << "8,14,23,39,47,4,9" << QByteArray("8,14,1,2,3,4,9\n") << "2 + 2" << 0;
        QTest::newRow("euro 1 + 0") << "euro" << "8,14,23,39,47,4,9" << QByteArray("8,1,2,3,5,6,7\n") << "" << 1;
        QTest::newRow("lotto 2 hits") << "lotto" << "3,9,17,24,36,45" << QByteArray("3,9,1,2,4,5\n") << "" << 1;
    }
    // clang-format on
    void winIsATierThatPays()
    {
        QFETCH(QString, game);
        QFETCH(QString, draw);
        QFETCH(QByteArray, bets);
        QFETCH(QString, tier);
        QFETCH(int, status);
        const QString archive = m_temp.filePath(QStringLiteral("win.sqlite"));
        const QString path = write(QStringLiteral("win.txt"), bets);
        const QStringList check{"--check", game, "--file", path, "--draw", draw};
        const Result json = run(check + QStringList{"--format", "json"}, archive);
        QCOMPARE(json.status, status);
        const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(root["summary"]["wins"].toInt(), status == 0 ? 1 : 0);
        const QJsonArray rows = root["bets"].toArray();
        QCOMPARE(rows.size(), status == 0 ? 1 : 0);
        if (status == 0) {
            QCOMPARE(rows[0]["win"].toBool(), true);
            QCOMPARE(rows[0]["tier"].toString(), tier);
            // A typed draw without its date: no date, no deadline.
            QCOMPARE(rows[0]["draw_date"].toString(), QString());
            QCOMPARE(rows[0]["claim_until"].toString(), QString());
        }
        QCOMPARE(run(check + QStringList{"--quiet"}, archive).status, status);
        const Result text = run(check, archive);
        QCOMPARE(text.status, status);
        QCOMPARE(text.out.contains(QStringLiteral(" – wygrana ") + tier + u':'), status == 0);
    }

    // --check all: each game's default file; a missing one is named, not an error, unless all are.
    void checkAll()
    {
        const QString folder = m_temp.filePath(QStringLiteral("folder"));
        write(QStringLiteral("folder/lotto.txt"), "3,9,17,24,36,45\n1,2,4,5,6,7\n");
        write(QStringLiteral("folder/multi.txt"), "2,33\n");
        const QString archive = m_temp.filePath(QStringLiteral("all.sqlite"));
        const Result r = run({"--check", "all", "--format", "json"}, archive, folder);
        QCOMPARE(r.status, 0);
        const QJsonObject root = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QStringList codes;
        for (const QJsonValue& game : root["games"].toArray())
            codes.append(game["game"]["code"].toString());
        // lotto.txt is the file of Lotto and of Lotto Plus.
        QCOMPARE(codes, (QStringList{"dl", "lp", "ml"}));
        QCOMPARE(root["missing_files"].toArray().size(), 4);
        QVERIFY(root["missing_files"][0].toString().startsWith(QStringLiteral("Mini Lotto: ")));
        int wins = 0;
        for (const QJsonValue& game : root["games"].toArray())
            wins += game["summary_all"]["wins"].toInt();
        QCOMPARE(root["summary"]["wins"].toInt(), wins);
        QVERIFY2(r.err.contains(QStringLiteral("Brak pliku z zestawami: Euro Jackpot: ")), qPrintable(r.err));

        const Result text = run({"--check", "all"}, archive, folder);
        QCOMPARE(text.status, 0);
        QVERIFY(text.out.contains(QStringLiteral("Lotto, losowanie: 3, 9, 17, 24, 36, 45\n")));
        QVERIFY(text.out.contains(QStringLiteral("\nMulti Multi, losowanie: ")));
        QVERIFY(text.out.contains(QStringLiteral("\nBrak pliku z zestawami: Mini Lotto: ")));
        QVERIFY2(text.out.endsWith(QStringLiteral("Wszystkie gry: Twoje wygrane: %1 zakłady").arg(wins) +
                                   text.out.section(QStringLiteral(" zakłady"), -1)),
                 qPrintable(text.out));

        const Result none = run({"--check", "all"}, archive, m_temp.filePath(QStringLiteral("empty")));
        QCOMPARE(none.status, 2);
        QCOMPARE(none.out, QString());
        QVERIFY2(none.err.contains(QStringLiteral("żadnej gry")), qPrintable(none.err));
        QCOMPARE(run({"--check", "all", "--file", "x.txt"}, archive, folder).status, 2);
    }

    // The timer's check: a second run over the same draws reports nothing again.
    void newWinsOnce()
    {
        const QString archive = filledArchive(QStringLiteral("timer"));
        const QString bets = write(QStringLiteral("timer.txt"), kDatedBets);
        const QStringList timer{"--check", "lotto", "--file", bets, "--new-wins"};
        const Result first = run(timer, archive);
        QCOMPARE(first.status, 0);
        // Game, draw date, tier, amount and deadline of each win.
        QVERIFY2(first.out.contains(
                     QStringLiteral("wiersz 1: 3,9,17,24,1,2 od 12.12.2026 do 19.12.2026 – wynik 3 – "
                                    "wygrana 3: kwota nieznana – losowanie z 19.12.2026, odbierz do "
                                    "17.02.2027 (")),
                 qPrintable(first.out));
        QCOMPARE(first.out.count(QStringLiteral(" – wygrana ")), 5);
        QVERIFY(!first.out.contains(QStringLiteral(" – zakład nieprawidłowy")));
        const Result second = run(timer, archive);
        QCOMPARE(second.status, 1);
        QCOMPARE(second.out.count(QStringLiteral(" – wygrana ")), 0);
        // A new period brings the wins it adds, and only those.
        const Result wider = run(timer + QStringList{"--since", "2026-12-18"}, archive);
        QCOMPARE(wider.status, 0);
        QCOMPARE(wider.out.count(QStringLiteral(" – wygrana ")), 1);
    }
};

QTEST_GUILESS_MAIN(TestCheckArchive)
#include "tst_checkarchive.moc"
