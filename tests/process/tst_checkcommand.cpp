#include "ClosedAddress.h"
#include "StandinProcess.h"
#include "TestConfig.h"
#include "cli/ProgressBar.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

// `sprawdz-wyniki --check ...` as a script runs it: the built executable, with no display at all,
// against the stand-in server playing both services from the sample replies.
//
// The stand-in's draws: Lotto 3, 9, 17, 24, 36, 45; Multi Multi 2, 5, 9, 13, 18, 21, 26, 30, 33, 37,
// 42, 46, 51, 55, 59, 63, 68, 72, 76, 79 with the Plus number 33. Its Lotto prizes: 6 hits
// 4 125 309,60 zł, 5 hits 6 472,35 zł, 4 hits 182,90 zł, 3 hits 24,00 zł.
namespace {
const char kLottoBets[] = "Lotto – zakłady\n"
                          "3,9,17,24,36,45 ;cała szóstka\n"
                          "3,9,17,24,36,1\n"
                          "\n"
                          "1,2,4,5,6,7 ;nic\n"
                          "3,9,17,1,2,4 ;kupon \"A\", z przecinkiem\n";

const char kMultiBets[] = "Multi Multi\n"
                          "2,5,9,13,18,21,26,30,37,42 ;dziesięć z dziesięciu\n"
                          "1,3,4,6,7,8\n"
                          "2,5,9,13,18,21,26,1,3,4\n"
                          "4,33\n"
                          "2,33 ;z liczbą Plus\n";

// What a win on the stand-in's draw of 15.12.2026 ends with, before the days left.
const QString kClaim = QStringLiteral(" – odbierz do 13.02.2027 (");

const char kNoWinBets[] = "1,2,4,5,6,7\n8,10,11,12,13,14\n";

// Four bets that cannot be Lotto bets, three of them with hits that would win, and one valid win.
const char kInvalidLottoBets[] = "3,9,17,24,36,36 ;dwa razy\n"
                                 "3,9,17,24,36\n"
                                 "3,9,17,1,2,4\n"
                                 "3,9,17,24,36,50\n"
                                 "1,2,4,5,6,7,7\n";

// A status of -1 marks a run that did not finish in time or did not exit normally. No expected
// status is -1, so every comparison made against it fails.
struct Result
{
    int status = -1;
    QString out;
    QString err;
};

// A CSV text (RFC 4180) read back into rows of fields.
QList<QStringList> ReadCsv(const QString& text)
{
    // Parsing follows RFC 4180. A row ends only at "\r\n", so a bare "\n" stays inside the field.
    // Inside quotes, a doubled quote stands for one quote. For example, `a,"b ""c""",d\r\n` gives
    // the row ["a", "b \"c\"", "d"].
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The look-ahead keeps a doubled quote from closing the field; only a single quote
            // ends the quoted part.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row.append(field);
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row.append(field);
            field.clear();
            rows.append(row);
            row.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // A text that ends with "\r\n" leaves both row and field empty here, so no empty row is added.
    // Output without a final line end still keeps its last row.
    if (!field.isEmpty() || !row.isEmpty())
        rows.append(row << field);
    return rows;
}

// One winning bet as every format must carry it.
struct Winner
{
    int line;
    QString bet;
    QString result;
    QString tier;
    // csvReport stores -1 when the amount column is empty. jsonReport reads a missing amount as -1
    // through toInteger(-1), so both sides compare the same way.
    qint64 grosze; // -1: no plain amount
    QString amount;
};
} // namespace
// QTest's data columns and QFETCH need the list type registered with the meta-type system.
Q_DECLARE_METATYPE(QList<Winner>)

class TestCheckCommand : public QObject
{
    Q_OBJECT

    QTemporaryDir m_temp;
    QProcess m_standin;
    QString m_base;
    QByteArray m_log; // the stand-in's output not yet taken by served()
    // Each call to served() raises this number, so every marker path is unique. A wait can then
    // never match the marker of an earlier call.
    int m_marks = 0;

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_temp.filePath(name);
        QFile file(path);
        // A partial write is as fatal as a failed open. A truncated bets file would make every
        // later comparison misleading.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // No display of any kind: the check must not need one.
    QProcessEnvironment environment(const QString& operatorUrl, const QString& siteUrl) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // With no platform named and no display address set, a check that needed a window system
        // would fail here.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_OPERATOR_URL"), operatorUrl);
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_SITE_URL"), siteUrl);
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_TIMEOUT_MS"), QStringLiteral("30000"));
        return env;
    }
    QProcessEnvironment standinEnvironment() const
    {
        return environment(m_base + QStringLiteral("/operator"), m_base + QStringLiteral("/site"));
    }

    static Result Run(const QStringList& arguments, const QProcessEnvironment& env,
                      const QString& program = QStringLiteral(SW_PROGRAM_PATH))
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, arguments);
        Result r;
        // If the run times out or crashes, the Result keeps its defaults: status -1 and empty
        // outputs.
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return r;
        r.status = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    Result run(const QStringList& arguments) const { return Run(arguments, standinEnvironment()); }

    // The requests the stand-in logged since the last call ("GET /operator/wyniki/?type=dl -> 200").
    // The stand-in answers one request at a time and logs each as it answers it, so once a request
    // of the test's own is in the log, every request answered before it is there too.
    QStringList served()
    {
        const QByteArray mark = "/test-mark-" + QByteArray::number(++m_marks);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(QUrl(m_base).port()));
        if (!socket.waitForConnected(10000))
            return {QStringLiteral("the stand-in took no connection")};
        socket.write("GET " + mark + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        const QByteArray logged = "GET " + mark + " -> ";
        // Each poll appends whatever output has arrived and searches the whole buffer. This
        // catches a marker line even when it is split across two reads.
        if (!QTest::qWaitFor([&] { return (m_log += m_standin.readAllStandardOutput()).contains(logged); },
                             10000))
            return {QStringLiteral("the stand-in did not log the test's request")};
        QStringList lines;
        for (const QByteArray& line : m_log.split('\n'))
            if (line.startsWith("GET ") && !line.startsWith("GET /test-mark-"))
                lines.append(QString::fromUtf8(line));
        m_log.clear();
        return lines;
    }

    // The expected rows are shared by the text, CSV and JSON tests. Each winner has its line in
    // the file, the bet as written, the result, the tier, the amount in grosze and the amount as
    // text. The total is the sum in grosze, for example 412530960 + 647235 + 2400 = 413180595 for
    // Lotto.
    static void expectedWinners()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QByteArray>("bets");
        QTest::addColumn<QList<Winner>>("winners");
        QTest::addColumn<qint64>("totalGrosze");
        QTest::newRow("lotto") << "lotto" << QByteArray(kLottoBets)
                               << QList<Winner>{{2, "3,9,17,24,36,45", "6", "6", 412530960,
                                                 "4 125 309,60 zł"},
                                                {3, "3,9,17,24,36,1", "5", "5", 647235, "6 472,35 zł"},
                                                {6, "3,9,17,1,2,4", "3", "3", 2400, "24,00 zł"}}
                               << qint64(412530960 + 647235 + 2400);
        // The result uses a backslash between the hits and the numbers played, as in "7\\10". The
        // tier uses a slash and pads to two digits, as in "07/10". The two fields are not
        // interchangeable.
        QTest::newRow("multi")
            << "multi" << QByteArray(kMultiBets)
            << QList<Winner>{{2, "2,5,9,13,18,21,26,30,37,42", "10\\10", "10/10", 25000000, "250 000,00 zł"},
                             {4, "2,5,9,13,18,21,26,1,3,4", "7\\10", "07/10", 14000, "140,00 zł"},
                             // A win by its tier, though one hit of two is not "every number hit".
                             {5, "4,33", "1\\2 +", "01/02 +", 2400, "24,00 zł"},
                             {6, "2,33", "2\\2 +", "02/02 +", 12000, "120,00 zł"}}
            << qint64(25000000 + 14000 + 2400 + 12000);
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

    void textReport_data() { expectedWinners(); }
    void textReport()
    {
        QFETCH(QString, game);
        QFETCH(QByteArray, bets);
        QFETCH(QList<Winner>, winners);
        const QString path = write(game + QStringLiteral(".txt"), bets);
        const Result r = run({"--check", game, "--file", path});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(r.err, QString());
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        // Empty parts are dropped. What is left is the draw line, the "Plik:" line, one line per
        // winner and the summary line.
        QCOMPARE(lines.size(), 2 + winners.size() + 1);
        QVERIFY2(lines[0].contains(QStringLiteral(", losowanie: ")), qPrintable(lines[0]));
        QCOMPARE(lines[1], QStringLiteral("Plik: ") + path);
        for (int i = 0; i < winners.size(); ++i) {
            const Winner& w = winners[i];
            // The stand-in's draw is of 15.12.2026: its prizes are claimed until 13.02.2027, and the
            // days left depend on today.
            const QString row = QStringLiteral("wiersz %1: %2 – wynik %3 – wygrana %4: %5")
                                    .arg(w.line)
                                    .arg(w.bet, w.result, w.tier, w.amount);
            // The tail after kClaim holds the days left, which change with the day the test runs,
            // so only the fixed start and the closing parenthesis are checked.
            QVERIFY2(lines[2 + i].startsWith(row + kClaim) && lines[2 + i].endsWith(u')'),
                     qPrintable(lines[2 + i]));
        }
        QVERIFY2(lines.last().contains(QStringLiteral("Twoje wygrane: ")), qPrintable(lines.last()));
    }

    void csvReport_data() { expectedWinners(); }
    void csvReport()
    {
        QFETCH(QString, game);
        QFETCH(QByteArray, bets);
        QFETCH(QList<Winner>, winners);
        const QString path = write(game + QStringLiteral(".txt"), bets);
        const Result r = run({"--check", game, "--file", path, "--format", "csv", "--all"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QList<QStringList> rows = ReadCsv(r.out);
        // The header fixes the column order the indexes below rely on: 2 line, 3 bet, 4 note, 5
        // result, 6 hits, 7 size, 9 win, 10 tier, 11 amount_grosze, 12 amount, 13 invalid, 14
        // draw_date, 15 claim_until.
        QCOMPARE(rows.value(0), QString("game,draw,line,bet,note,result,hits,size,extra_hits,win,tier,amount_"
                                        "grosze,amount,invalid,draw_"
                                        "date,claim_until")
                                    .split(u','));
        // --all: every bet of the file, winning or not, each row as wide as the header.
        const int betLines =
            int(QString::fromUtf8(bets).split(u'\n').filter(QRegularExpression("^[0-9]")).size());
        // Only lines that start with a digit are counted, which skips the heading and the blank
        // line. That gives 4 bet lines for Lotto and 5 for Multi Multi.
        QCOMPARE(rows.size(), 1 + betLines);
        QList<Winner> found;
        for (const QStringList& row : rows.mid(1)) {
            QCOMPARE(row.size(), rows[0].size());
            QCOMPARE(row[0], game == "lotto" ? QString("dl") : QString("ml"));
            // The draw column separates its numbers with commas, so it holds 6 numbers for Lotto
            // and 20 for Multi Multi.
            QCOMPARE(row[1].count(u','), game == "lotto" ? 5 : 19);
            // For Lotto the result has no backslash, and section() returns the whole text, so "6"
            // gives 6 hits.
            QCOMPARE(row[6].toInt(), row[5].section(u'\\', 0, 0).toInt());
            QCOMPARE(row[7].toInt(), int(row[3].count(u',')) + 1);
            QCOMPARE(row[14], QString("2026-12-15")); // the stand-in's draw
            if (row[9] == "1")
                found.append({row[2].toInt(), row[3], row[5], row[10],
                              row[11].isEmpty() ? -1 : row[11].toLongLong(), row[12]});
            else
                QVERIFY(row[10].isEmpty() && row[11].isEmpty() && row[12].isEmpty());
            // Only a winning row carries the claim deadline. A losing row leaves the tier, the
            // amounts and the deadline empty.
            QCOMPARE(row[15], row[9] == "1" ? QString("2027-02-13") : QString());
            QCOMPARE(row[13], QString()); // every bet here is a valid one
        }
        QCOMPARE(found.size(), winners.size());
        for (int i = 0; i < winners.size(); ++i) {
            QCOMPARE(found[i].line, winners[i].line);
            QCOMPARE(found[i].bet, winners[i].bet);
            QCOMPARE(found[i].result, winners[i].result);
            QCOMPARE(found[i].tier, winners[i].tier);
            QCOMPARE(found[i].grosze, winners[i].grosze);
            QCOMPARE(found[i].amount, winners[i].amount);
        }
        if (game == "lotto") // a note with a comma and quotes comes back whole
            QCOMPARE(rows.last()[4], QString("kupon \"A\", z przecinkiem"));
    }

    void jsonReport_data() { expectedWinners(); }
    void jsonReport()
    {
        QFETCH(QString, game);
        QFETCH(QByteArray, bets);
        QFETCH(QList<Winner>, winners);
        QFETCH(qint64, totalGrosze);
        const QString path = write(game + QStringLiteral(".txt"), bets);
        const Result r = run({"--check", game, "--file", path, "--format", "json"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        const QJsonObject root = doc.object();
        QCOMPARE(root["game"]["code"].toString(), game == "lotto" ? QString("dl") : QString("ml"));
        QCOMPARE(root["file"].toString(), path);
        const QJsonObject draw = root["draw"].toObject();
        QCOMPARE(draw["source"].toString(), QString("operator"));
        QCOMPARE(draw["numbers"].toArray().size(), game == "lotto" ? 6 : 20);
        // Lotto has no extra numbers. Multi Multi lists its Plus number 33 here, apart from the 20
        // numbers drawn.
        QCOMPARE(draw["extra"].toArray(), game == "lotto" ? QJsonArray() : QJsonArray{33});

        const QJsonArray list = root["bets"].toArray();
        QCOMPARE(list.size(), winners.size());
        for (int i = 0; i < winners.size(); ++i) {
            const QJsonObject bet = list[i].toObject();
            QCOMPARE(bet["line"].toInt(), winners[i].line);
            QCOMPARE(bet["bet"].toString(), winners[i].bet);
            QCOMPARE(bet["result"].toString(), winners[i].result);
            // Neither game has extra numbers to take off: the result text starts with the hits, and
            // every number on the line counts in the size.
            QCOMPARE(bet["hits"].toInt(), winners[i].result.section(u'\\', 0, 0).toInt());
            QCOMPARE(bet["size"].toInt(), int(winners[i].bet.count(u',')) + 1);
            QCOMPARE(bet["win"].toBool(), true);
            QCOMPARE(bet["tier"].toString(), winners[i].tier);
            // toInteger(-1) turns a missing or non-integer amount into -1, the same value the
            // Winner rows use for "no plain amount".
            QCOMPARE(bet["amount_grosze"].toInteger(-1), winners[i].grosze);
            QCOMPARE(bet["amount"].toString(), winners[i].amount);
            QCOMPARE(bet["draw_date"].toString(), QString("2026-12-15"));
            QCOMPARE(bet["claim_until"].toString(), QString("2027-02-13"));
        }
        QCOMPARE(draw["date"].toString(), QString("2026-12-15"));
        const QJsonObject summary = root["summary"].toObject();
        QCOMPARE(summary["wins"].toInt(), winners.size());
        QCOMPARE(summary["total_grosze"].toInteger(), totalGrosze);
        QCOMPARE(summary["unknown_amounts"].toInt(), 0);
    }

    // The summary counts every bet of the file once, and the winners once, whether only the winners
    // are listed or every bet (--all); a CSV report has no summary: its rows are the bets listed.
    void summaryCounts_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("all");
        // The rows cover each of the three formats, both with and without --all, six rows in all.
        for (const char* format : {"text", "csv", "json"})
            for (const bool all : {false, true})
                QTest::addRow("%s%s", format, all ? ", --all" : "") << QString::fromLatin1(format) << all;
    }
    void summaryCounts()
    {
        QFETCH(QString, format);
        QFETCH(bool, all);
        // Four bets under a heading, with a blank line among them; three of them win.
        constexpr int kBets = 4;
        constexpr int kWins = 3;
        const int listed = all ? kBets : kWins;
        const QString path = write(QStringLiteral("counts.txt"), kLottoBets);
        QStringList arguments{"--check", "lotto", "--file", path, "--format", format};
        if (all)
            arguments.append(QStringLiteral("--all"));
        const Result r = run(arguments);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        if (format == "text") {
            const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
            // The text report has its two heading lines, the bets listed and one summary line. Its
            // count of bets read is 4 whether or not --all is given.
            QCOMPARE(lines.size(), 2 + listed + 1);
            QVERIFY2(lines.last().startsWith(QStringLiteral("Wczytanych zestawów Lotto: %1. ").arg(kBets)),
                     qPrintable(lines.last()));
        } else if (format == "csv") {
            // The CSV report has a header row and one row per bet listed.
            QCOMPARE(ReadCsv(r.out).size(), 1 + listed);
        } else {
            const QJsonObject root = QJsonDocument::fromJson(r.out.toUtf8()).object();
            QCOMPARE(root["bets"].toArray().size(), listed);
            QCOMPARE(root["summary"]["bets"].toInt(), kBets);
            QCOMPARE(root["summary"]["wins"].toInt(), kWins);
        }
    }

    // The bar's percentage and its line, for sizes up to the largest a bets file may have: a file over
    // 21 MB takes the bytes times 100 past 2^31.
    // clang-format off
    void progressPercent_data()
    {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("filled"); // of the bar's 30 places

        // The rows expect the percentage to be cut down, not rounded. 3000000 of 9000000 gives 33,
        // and the bar's 30 places then get 30 × 33 / 100 = 9.9, cut to 9. The empty file counts as
        // finished, at 100%.
        QTest::newRow("start") << 0 << 9000000 << 0 << 0;
        QTest::newRow("a third of 9 MB") << 3000000 << 9000000 << 33 << 9;
        QTest::newRow("just short of the end") << 8999999 << 9000000 << 99 << 29;
        QTest::newRow("half of 50 MB") << 25000000 << 50000000 << 50 << 15;
        QTest::newRow("whole 30 MB") << 30000000 << 30000000 << 100 << 30;
        // The same expectations must hold for 2000000000 of 2100000000, where 2000000000 × 100 is
        // far beyond a 32-bit int. 95.2% is cut to 95, and 30 × 95 / 100 = 28.5 is cut to 28.
        QTest::newRow("most of 2 GB") << 2000000000 << 2100000000 << 95 << 28;
        QTest::newRow("one byte, none read") << 0 << 1 << 0 << 0;
        QTest::newRow("empty file") << 0 << 0 << 100 << 30;
    }
    // clang-format on
    void progressPercent()
    {
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(int, percent);
        QFETCH(int, filled);
        QCOMPARE(ProgressPercent(done, total), percent);
        // The line starts with "\r", so each update overwrites the last one on the same terminal
        // line. The percentage is padded to three characters, so " 33%" and "100%" take the same
        // width.
        QCOMPARE(ProgressBarLine(percent), QStringLiteral("\rSprawdzanie zakładów: [%1%2] %3%")
                                               .arg(QString(filled, u'#'), QString(30 - filled, u' '))
                                               .arg(percent, 3));
    }

    // A bet that cannot be a bet of the game is listed with its hits and its reason in every format,
    // never as a win, and counted apart; the total holds the valid win alone.
    void invalidBetsListedApart()
    {
        const QString path = write(QStringLiteral("invalid.txt"), kInvalidLottoBets);
        const QString leftOut =
            QStringLiteral("Pominięto 4 nieprawidłowe zakłady (pierwszy w wierszu 1: liczba 36 dwa razy)");

        const Result text = run({"--check", "lotto", "--file", path});
        QVERIFY2(text.status == 0, qPrintable(text.err));
        // mid(2) drops the draw line and the "Plik:" line, which leaves the bet rows followed by
        // the summary.
        QStringList rows = text.out.split(u'\n', Qt::SkipEmptyParts).mid(2);
        // The valid win's deadline, whose days left depend on today; the invalid bets have none.
        const QString win = QStringLiteral("wiersz 3: 3,9,17,1,2,4 – wynik 3 – wygrana 3: 24,00 zł");
        QVERIFY2(rows.value(2).startsWith(win + kClaim), qPrintable(rows.value(2)));
        // After its deadline start is checked, the winning row is cut back to its fixed part, so
        // the whole list can be compared at once.
        rows[2] = win;
        QCOMPARE(rows,
                 (QStringList{
                     "wiersz 1: 3,9,17,24,36,36 – wynik 6 – zakład nieprawidłowy: liczba 36 dwa razy",
                     "wiersz 2: 3,9,17,24,36 – wynik 5 – zakład nieprawidłowy: 5 liczb, a zakład Lotto ma 6",
                     "wiersz 3: 3,9,17,1,2,4 – wynik 3 – wygrana 3: 24,00 zł",
                     "wiersz 4: 3,9,17,24,36,50 – wynik 5 – zakład nieprawidłowy: 50 spoza zakresu 1–49",
                     "wiersz 5: 1,2,4,5,6,7,7 – wynik 0 – zakład nieprawidłowy: liczba 7 dwa razy",
                     "Wczytanych zestawów Lotto: 5. Twoje wygrane: 1 zakład, razem 24,00 zł. " + leftOut}));

        const Result csv = run({"--check", "lotto", "--file", path, "--format", "csv"});
        QCOMPARE(csv.status, 0);
        QStringList csvRows;
        for (const QStringList& row : ReadCsv(csv.out).mid(1))
            csvRows.append(QStringList{row[2], row[5], row[9], row[10], row[11], row[13]}.join(u'|'));
        QCOMPARE(csvRows, (QStringList{"1|6|0|||liczba 36 dwa razy", "2|5|0|||5 liczb, a zakład Lotto ma 6",
                                       "3|3|1|3|2400|", "4|5|0|||50 spoza zakresu 1–49",
                                       "5|0|0|||liczba 7 dwa razy"}));

        const Result json = run({"--check", "lotto", "--file", path, "--format", "json"});
        QCOMPARE(json.status, 0);
        const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
        const QJsonArray bets = root["bets"].toArray();
        QCOMPARE(bets.size(), 5);
        QCOMPARE(bets[0]["invalid"].toString(), QString("liczba 36 dwa razy"));
        QCOMPARE(bets[0]["win"].toBool(), false);
        QCOMPARE(bets[0]["hits"].toInt(), 6);
        // An invalid bet still reports its six hits, but its tier and amount are JSON null rather
        // than empty strings.
        QVERIFY(bets[0]["tier"].isNull() && bets[0]["amount_grosze"].isNull());
        QVERIFY(bets[2]["invalid"].isNull());
        QCOMPARE(bets[2]["amount_grosze"].toInteger(), 2400);
        const QJsonObject summary = root["summary"].toObject();
        QCOMPARE(summary["bets"].toInt(), 5);
        QCOMPARE(summary["wins"].toInt(), 1);
        QCOMPARE(summary["invalid_bets"].toInt(), 4);
        QCOMPARE(summary["total_grosze"].toInteger(), 2400);
        // The summary's text ends with the same count of bets left out, and the same first reason,
        // as the text report.
        QVERIFY2(summary["text"].toString().endsWith(leftOut), qPrintable(summary["text"].toString()));
    }

    // Every game's name and code chooses that game.
    // clang-format off
    void gameNames_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("draw");
        // Pensja and premia take five numbers and one extra number, so "…,5,3" has 3 as its extra
        // number. Multi Multi needs all 20 numbers typed.
        const struct { const char* name; const char* code; const char* draw; } games[] = {
            {"mini", "el", "1,2,3,4,5"},
            {"lotto", "dl", "1,2,3,4,5,6"},
            {"plus", "lp", "1,2,3,4,5,6"},
            {"pensja", "ep", "1,2,3,4,5,3"},
            {"premia", "epep", "1,2,3,4,5,3"},
            {"euro", "ej", "1,2,3,4,5,6,7"},
            {"multi", "ml", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"},
        };
        // Each game is added twice: once under its name, and once under its code with the code as
        // the row tag. This checks that the name and the code both choose the game.
        for (const auto& g : games) {
            QTest::newRow(g.name) << g.name << g.code << g.draw;
            QTest::addRow("%s", g.code) << g.code << g.code << g.draw;
        }
    }
    // clang-format on
    void gameNames()
    {
        QFETCH(QString, game);
        QFETCH(QString, code);
        QFETCH(QString, draw);
        // The file holds only a comment line, so there is no bet to win. Status 1 is expected, yet
        // the JSON report still names the game chosen.
        const QString path = write(QStringLiteral("names.txt"), "# nic\n");
        const Result r = run({"--check", game, "--file", path, "--draw", draw, "--format", "json"});
        QCOMPARE(r.status, 1);
        QCOMPARE(QJsonDocument::fromJson(r.out.toUtf8())["game"]["code"].toString(), code);
    }

    // A Windows-1250 file is read as the window reads it: its notes come out with their letters.
    void windows1250File()
    {
        // The literal is split wherever a hex escape is followed by a letter that is itself a hex
        // digit. A C++ hex escape takes every hex digit that follows it, so without the split the
        // "a" would become part of the escape.
        const QString path = write(QStringLiteral("cp1250.txt"), "Zak\xb3"
                                                                 "ady\n3,9,17,24,36,45 ;ca\xb3"
                                                                 "a sz\xf3stka\n");
        const Result r = run({"--check", "lotto", "--file", path, "--format", "json"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonArray bets = QJsonDocument::fromJson(r.out.toUtf8())["bets"].toArray();
        QCOMPARE(bets.size(), 1);
        QCOMPARE(bets[0]["line"].toInt(), 2);
        QCOMPARE(bets[0]["note"].toString(), QStringLiteral("cała szóstka"));
    }

    // Exit statuses as grep has them, and what standard error says for each error.
    // clang-format off
    void exitStatus_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("bets");
        QTest::addColumn<bool>("serviceDown");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("stderrHas");
        // Every argument error also prints this usage line on standard error, and the rows append
        // it to their expected parts.
        const QStringList usage{"Użycie: sprawdz-wyniki --check GRA"};
        // The lambda returns the new row, so each case fits on one line in the form row("…") <<
        // columns.
        const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        row("a win") << QStringList{"--check", "lotto"} << QByteArray(kLottoBets) << false << 0 << QStringList{};
        row("by code") << QStringList{"--check", "dl"} << QByteArray(kLottoBets) << false << 0 << QStringList{};
        row("one win") << QStringList{"--check", "lotto"} << QByteArray("1,2,4,5,6,7\n3,9,17,1,2,4\n") << false << 0 << QStringList{};
        row("no win") << QStringList{"--check", "lotto"} << QByteArray(kNoWinBets) << false << 1 << QStringList{};
        // Hits of bets that cannot exist are no win.
        row("only invalid bets hit") << QStringList{"--check", "lotto"} << QByteArray("3,9,17,24,36,36\n3,9,17,24,36\n")
                                     << false << 1 << QStringList{};
        // A draw that is not a valid draw of the game is an argument error: status 2, the option
        // named and an example of a valid draw.
        row("draw with a repeat") << QStringList{"--check", "lotto", "--draw", "3,9,17,24,36,36"}
                                  << QByteArray(kLottoBets) << false << 2
                                  << (QStringList{"--draw", "Liczba 36 wpisana dwa razy", "np. 3,9,17,24,36,45"} + usage);
        row("extra number out of range") << QStringList{"--check", "pensja", "--draw", "5,13,22,28,34,9"}
                                         << QByteArray(kLottoBets) << false << 2
                                         << (QStringList{"Liczba dodatkowa 9 spoza zakresu 1–4"} + usage);
        // The prizes cannot be fetched: the check still ends, says why, and --quiet keeps even that back.
        const QStringList drawGiven{"--check", "lotto", "--draw", "3,9,17,24,36,45"};
        // The draw is given with --draw, so only the prizes are fetched, and that fetch fails. The
        // check still ends with status 0 and says why on standard error.
        row("prizes down") << drawGiven << QByteArray(kLottoBets) << true << 0
                           << QStringList{"Nie udało się pobrać wygranych gry Lotto"};
        row("prizes down, quiet") << (drawGiven + QStringList{"--quiet"}) << QByteArray(kLottoBets) << true << 0 << QStringList{};
        row("no bets at all") << QStringList{"--check", "lotto"} << QByteArray("# nic\n") << false << 1 << QStringList{};
        row("bad bets file") << QStringList{"--check", "lotto"} << QByteArray("3,9,17,24,36,45\n1,2,,3\n")
                             << false << 2 << QStringList{"w wierszu 2 pliku", "bets.txt"};
        // The literal is split for the same hex-escape reason as in windows1250File.
        row("bets file in Windows-1250") << QStringList{"--check", "lotto"} << QByteArray("# Zak\xb3" "ady\n3,9,17,24,36,45\n")
                                         << false << 0 << QStringList{};
        row("bets file not UTF-8") << QStringList{"--check", "lotto"} << QByteArray("1,2,3\n# \xb3\x98\n")
                                   << false << 2 << QStringList{"UTF-8", "wierszu 2", "bets.txt"};
        // This row has no bets, so no bets.txt is written, and the missing path given here is the
        // file the program tries to read.
        row("missing bets file") << QStringList{"--check", "lotto", "--file", "/nonexistent/lotto.txt"}
                                 << QByteArray() << false << 2 << QStringList{"/nonexistent/lotto.txt"};
        row("service down") << QStringList{"--check", "lotto"} << QByteArray(kLottoBets) << true << 2
                            << QStringList{"Nie udało się pobrać wyników losowania gry Lotto"};
        // "p" switches to the statistics site. With that site unreachable, the draw cannot be
        // fetched and the check fails.
        row("site down under p") << QStringList{"--check", "lotto", "p"} << QByteArray(kLottoBets) << true
                                 << 2 << QStringList{"Nie udało się pobrać wyników losowania gry Lotto"};
        row("draw with a letter") << QStringList{"--check", "lotto", "--draw", "3,9,x,24,36,45"}
                                  << QByteArray(kLottoBets) << false << 2 << (QStringList{"--draw", "„x”"} + usage);
        row("draw with an empty value")
            << QStringList{"--check", "lotto", "--draw", "3,9,,24,36,45"} << QByteArray(kLottoBets) << false
            << 2 << (QStringList{"--draw"} + usage);
        row("draw too long") << QStringList{"--check", "lotto", "--draw", "3,9,17,24,36,45,1"}
                             << QByteArray(kLottoBets) << false << 2 << (QStringList{"za dużo liczb"} + usage);
        row("draw too short") << QStringList{"--check", "euro", "--draw", "8,14,23,39,47,4"}
                              << QByteArray(kLottoBets) << false << 2 << (QStringList{"wymaga 7 liczb, a podano 6"} + usage);
        row("draw with spaces") << QStringList{"--check", "lotto", "--draw", "3, 9, 17, 24, 36, 45"}
                                << QByteArray(kLottoBets) << false << 2 << (QStringList{"--draw"} + usage);
        row("no game") << QStringList{"--check"} << QByteArray() << false << 2 << (QStringList{"--check"} + usage);
        row("unknown game") << QStringList{"--check", "keno"} << QByteArray() << false << 2 << (QStringList{"„keno”"} + usage);
        row("unknown option") << QStringList{"--check", "lotto", "--verbose"} << QByteArray() << false << 2
                              << (QStringList{"„--verbose”"} + usage);
        row("unknown format") << QStringList{"--check", "lotto", "--format", "xml"} << QByteArray() << false
                              << 2 << (QStringList{"„xml”"} + usage);
        row("file without a name") << QStringList{"--check", "lotto", "--file"} << QByteArray() << false << 2
                                   << (QStringList{"--file"} + usage);
        // "p" and "p2" together cannot be combined, and the only message expected is the usage.
        row("p and p2") << QStringList{"--check", "lotto", "p", "p2"} << QByteArray() << false << 2 << usage;
        row("game twice") << QStringList{"--check", "lotto", "--check", "mini"} << QByteArray() << false << 2 << usage;
        // Asking for the usage exits with 0, and since no stderr part is listed, standard error
        // must stay empty for these two rows.
        row("usage asked for") << QStringList{"--check", "--help"} << QByteArray() << false << 0 << QStringList{};
        row("usage asked for after the game") << QStringList{"--check", "lotto", "--help"} << QByteArray() << false << 0 << QStringList{};
    }
    // clang-format on
    void exitStatus()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, bets);
        QFETCH(bool, serviceDown);
        QFETCH(int, status);
        QFETCH(QStringList, stderrHas);
        if (!bets.isEmpty())
            arguments << "--file" << write(QStringLiteral("bets.txt"), bets);
        const QString closed = QString::fromLatin1(ClosedAddress());
        // For the service-down rows, both the operator address and the site address point at
        // ClosedAddress().
        const Result r = Run(arguments, serviceDown ? environment(closed, closed) : standinEnvironment());
        QCOMPARE(r.status, status);
        for (const QString& part : stderrHas)
            QVERIFY2(r.err.contains(part), qPrintable(r.err));
        // After an error nothing may appear on standard output. In any other run, standard error
        // must stay empty unless the row lists what it expects there.
        if (status == 2)
            QCOMPARE(r.out, QString()); // nothing half-done on standard output
        else if (stderrHas.isEmpty())
            QCOMPARE(r.err, QString());
    }

    void quietPrintsNothing()
    {
        const QString path = write(QStringLiteral("quiet.txt"), kLottoBets);
        // kLottoBets has winners, so --quiet still ends with status 0 while printing nothing at
        // all.
        const Result r = run({"--check", "lotto", "--file", path, "--quiet"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.err, QString());
    }

    // A draw on the command line stands in for the fetched one: the draw is not asked for, the
    // prizes still are.
    void drawArgument()
    {
        // This first call throws away requests logged by earlier tests, so the next comparison
        // sees only this run's requests.
        served();
        const QString path = write(QStringLiteral("draw.txt"), kLottoBets);
        const Result r =
            run({"--check", "lotto", "--file", path, "--draw", "45,36,24,17,9,3", "--format", "json"});
        QCOMPARE(r.status, 0);
        const QJsonObject draw = QJsonDocument::fromJson(r.out.toUtf8())["draw"].toObject();
        QCOMPARE(draw["source"].toString(), QString("argument"));
        // The draw is typed in reverse order and comes back sorted, which shows that the numbers,
        // not the typed text, are reported.
        QCOMPARE(draw["numbers"].toArray(), (QJsonArray{3, 9, 17, 24, 36, 45}));
        QCOMPARE(served(), QStringList{"GET /operator/wygrane/?type=dl -> 200"});

        // Nothing won: no prize is asked for either.
        const Result none =
            run({"--check", "lotto", "--file", path, "--draw", "10,11,12,13,14,15", "--quiet"});
        QCOMPARE(none.status, 1);
        // A run that wins nothing asks for no prizes, and its draw came from the command line, so
        // it sends no request at all.
        QCOMPARE(served(), QStringList());
    }

    // "p" reads the draw and the prizes off the statistics site, whose tiers have names, and sends
    // nothing to the operator.
    void statisticsSite()
    {
        // This call clears earlier requests from the log, as in drawArgument.
        served();
        const QString path = write(QStringLiteral("site.txt"), kLottoBets);
        const Result r = run({"p", "--check", "lotto", "--file", path, "--format", "json"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonObject root = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QCOMPARE(root["draw"]["source"].toString(), QString("site"));
        const QJsonObject top = root["bets"][0].toObject();
        QCOMPARE(top["tier"].toString(), QString("szóstka"));
        QCOMPARE(top["amount_grosze"].toInteger(), qint64(412530960));
        QCOMPARE(served(),
                 (QStringList{"GET /site/?ch=1 -> 200", "GET /site/wygrane-lotto/duzy-lotek/ -> 200"}));
    }

    // Without --file the game's default file is read where its button reads it: beside the program.
    void defaultBetsFile()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The program is copied into a folder of the test's own so that a lotto.txt beside it can
        // be the default file.
        const QString program = folder.filePath(QStringLiteral("sprawdz-wyniki"));
        QVERIFY(QFile::copy(QStringLiteral(SW_PROGRAM_PATH), program));
        // The owner's execute permission is added explicitly, so the copy can be started.
        QVERIFY(QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner));
        QFile bets(folder.filePath(QStringLiteral("lotto.txt")));
        QVERIFY(bets.open(QIODevice::WriteOnly));
        bets.write(kLottoBets);
        bets.close();

        // No --file is given, so the "plus" game must find lotto.txt beside the copy. The status
        // may be 0 or 1, because only the rows are checked.
        const Result r = Run({"--check", "plus", "--all", "--format", "csv"}, standinEnvironment(), program);
        QVERIFY2(r.status == 0 || r.status == 1, qPrintable(r.err));
        const QList<QStringList> rows = ReadCsv(r.out);
        // --all lists every bet, so a header and kLottoBets' four bets give five rows, each for
        // the Lotto Plus code "lp".
        QCOMPARE(rows.size(), 1 + 4);
        QCOMPARE(rows[1][0], QString("lp"));
    }

    // Even a display platform named in the environment is never loaded: no window, no display.
    void needsNoDisplay()
    {
        const QString path = write(QStringLiteral("display.txt"), kLottoBets);
        QProcessEnvironment env = standinEnvironment();
        // DISPLAY and WAYLAND_DISPLAY are already removed from this environment. Qt's xcb platform
        // could not start with no display, so an empty standard error shows the platform was never
        // loaded.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        const Result r = Run({"--check", "lotto", "--file", path}, env);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QString());
    }

    // A large file on a terminal gets a progress bar on standard error, wiped when the check ends.
    void progressOnTerminal()
    {
        QByteArray big;
        // The file is grown until it passes 9 MiB, and each bet's note is numbered. Each bet
        // shares only the number 2 with the typed draw, so nothing wins and the status is 1.
        for (int i = 0; big.size() < 9 * 1024 * 1024; ++i)
            big += "1,2,4,6,7,8,10,11,12,14 ;wiersz numer " + QByteArray::number(i) + '\n';
        const QString path = write(QStringLiteral("big.txt"), big);

        // A pseudo-terminal is opened. The child writes to the terminal side, and the test reads
        // what it shows from the master side.
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
        const int terminal = ::open(ptsname(master), O_RDWR | O_NOCTTY);
        QVERIFY(terminal >= 0);
        // The master is made non-blocking, so drain stops when nothing is waiting instead of
        // hanging.
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

        QProcess p;
        p.setProcessEnvironment(standinEnvironment());
        // Inside the child, standard error is replaced by the terminal side. This makes the
        // program see a terminal there, which is the case that shows the bar.
        p.setChildProcessModifier([terminal] { ::dup2(terminal, STDERR_FILENO); });
        p.start(QStringLiteral(SW_PROGRAM_PATH),
                {"--check", "multi", "--file", path, "--draw",
                 "2,5,9,13,18,21,26,30,33,37,42,46,51,55,59,63,68,72,76,79"});
        QByteArray shown;
        const auto drain = [&] {
            char buffer[4096];
            ssize_t n;
            while ((n = ::read(master, buffer, sizeof buffer)) > 0)
                shown.append(buffer, n);
        };
        // The master is drained every 20 ms while the child runs. If the terminal's buffer filled
        // up, the child's writes to standard error would block and the run might never finish.
        while (!p.waitForFinished(20))
            drain();
        // One last read takes whatever the child wrote just before it exited.
        drain();
        ::close(terminal);
        ::close(master);
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(shown.contains("100%"), shown.constData());
        // "\r" followed by ESC [ K returns to the start of the line and erases to its end. The
        // last bytes written must do this, so the bar leaves nothing behind.
        QVERIFY2(shown.endsWith("\r\x1b[K"), shown.constData());

        // The same file with standard error not a terminal: not a byte.
        const Result r = run({"--check", "multi", "--file", path, "--draw",
                              "2,5,9,13,18,21,26,30,33,37,42,46,51,55,59,63,68,72,76,79"});
        QCOMPARE(r.status, 1);
        // With standard error a pipe, the same large check writes no bar and no other byte there.
        QCOMPARE(r.err, QString());
    }
};

QTEST_GUILESS_MAIN(TestCheckCommand)
#include "tst_checkcommand.moc"
