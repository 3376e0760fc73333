// The draw archive from the command line, as a script uses it: the built executable importing,
// listing and recording, against the stand-in server, and the check untouched when the archive
// cannot be used.
#include "StandinProcess.h"
#include "TestConfig.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char kLottoBets[] = "3,9,17,24,36,45\n3,9,17,1,2,4\n1,2,4,5,6,7\n";

// Outcome of one run of the built executable. The status stays -1 when the process did not end
// normally within the wait, so comparisons with 0, 1 or 2 fail instead of reading partial output.
struct Result
{
    int status = -1;
    QString out;
    QString err;
};
} // namespace

class TestArchiveCommand : public QObject
{
    Q_OBJECT

    QTemporaryDir m_temp;
    QProcess m_standin;
    // Base URL returned by StartStandin; environment appends /operator and /site to it for the two
    // result sources.
    QString m_base;

    // Writes the bytes to a file in the temporary folder and returns its path. Truncate matters
    // because tests rewrite the same name, as importAndExportRoundTrip does with again.csv in its
    // loop. A short or failed write aborts the whole run with qFatal.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_temp.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QProcessEnvironment environment(const QString& archive) const
    {
        // The display variables are removed so the executable runs with no display server, as a
        // script would run it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_OPERATOR_URL"), m_base + QStringLiteral("/operator"));
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_SITE_URL"), m_base + QStringLiteral("/site"));
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_TIMEOUT_MS"), QStringLiteral("5000"));
        // The archive path travels only through this variable; faultsLeaveTheCheck passes an empty
        // path for its run without the archive.
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_ARCHIVE"), archive);
        return env;
    }

    // The prefix wraps the executable in another command: its first element is started, and the
    // rest goes before the program path. For example, {setpriv, --reuid=nobody, --regid=nogroup,
    // --clear-groups, --} starts setpriv with those options, then the program, then the arguments.
    Result run(const QString& archive, const QStringList& arguments, const QStringList& prefix = {}) const
    {
        QProcess p;
        p.setProcessEnvironment(environment(archive));
        if (prefix.isEmpty())
            p.start(QStringLiteral(SW_PROGRAM_PATH), arguments);
        else
            p.start(prefix.first(), prefix.mid(1) + QStringList{QStringLiteral(SW_PROGRAM_PATH)} + arguments);
        Result r;
        // Waits up to 120 s. A timeout or a crash returns the default Result with status -1 and
        // empty output.
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
            return r;
        r.status = p.exitCode();
        // Both streams are read only after the process has finished and are decoded as UTF-8,
        // because the messages contain Polish letters.
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // On a failed export, stderr is printed as a warning, but stdout is still returned so the
    // caller's comparison shows what came back.
    QString exportCsv(const QString& archive, const QString& game)
    {
        const Result r = run(
            archive, {QStringLiteral("--draws"), game, QStringLiteral("--format"), QStringLiteral("csv")});
        if (r.status != 0)
            qWarning("%s", qPrintable(r.err));
        return r.out;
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
        m_standin.kill();
        m_standin.waitForFinished(10000);
    }

    void importAndExportRoundTrip()
    {
        // The folder round does not exist beforehand, so the first import must create it along
        // with the archive.
        const QString archive = m_temp.filePath(QStringLiteral("round/losowania.sqlite"));
        // CRLF line ends and a header row are used. Lotto is written both as lotto and as the code
        // dl, which the export below shows as one game.
        const QString file =
            write(QStringLiteral("good.csv"),
                  "gra,data,liczby\r\n"
                  "lotto,2026-12-12,\"1,7,19,23,38,44\"\r\n"
                  "dl,2026-12-15,\"3,9,17,24,36,45\"\r\n"
                  "euro,2026-12-12,\"7,15,23,38,44,3,9\"\r\n"
                  "multi,2026-12-15,\"2,5,9,13,18,21,26,30,37,42,46,51,55,59,63,68,72,76,79,33\"\r\n");
        Result r = run(archive, {QStringLiteral("--import-draws"), file});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("Zaimportowano 4 losowań (0 już było w archiwum).\n"));
        QCOMPARE(r.err, QString());
        // Importing the same file again counts all four rows as already present and adds none.
        r = run(archive, {QStringLiteral("--import-draws"), file});
        QCOMPARE(r.out, QStringLiteral("Zaimportowano 0 losowań (4 już było w archiwum).\n"));

        const QString lotto = exportCsv(archive, QStringLiteral("lotto"));
        // The export writes the code dl even for the row imported as lotto, and lists the newest
        // date first: 2026-12-15 before 2026-12-12.
        QCOMPARE(lotto, QStringLiteral("gra,data,liczby\r\ndl,2026-12-15,\"3,9,17,24,36,45\"\r\n"
                                       "dl,2026-12-12,\"1,7,19,23,38,44\"\r\n"));
        const QString multi = exportCsv(archive, QStringLiteral("ml"));
        // The export imports again unchanged, into another archive as into this one.
        const QString other = m_temp.filePath(QStringLiteral("round/other.sqlite"));
        for (const QString& csv : {lotto, multi}) {
            const QString again = write(QStringLiteral("again.csv"), csv.toUtf8());
            r = run(other, {QStringLiteral("--import-draws"), again});
            QCOMPARE(r.status, 0);
        }
        QCOMPARE(exportCsv(other, QStringLiteral("lotto")), lotto);
        QCOMPARE(exportCsv(other, QStringLiteral("multi")), multi);

        // --since 2026-12-13 drops the 2026-12-12 row and keeps only 2026-12-15, shown with its
        // source in parentheses.
        r = run(archive, {QStringLiteral("--draws"), QStringLiteral("lotto"), QStringLiteral("--since"),
                          QStringLiteral("2026-12-13")});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("2026-12-15  3, 9, 17, 24, 36, 45  (import)\n"));
        // The only euro row is dated 2026-12-12, so its presence shows --until includes its own
        // date. JSON splits the seven imported numbers into five numbers and two extras.
        r = run(archive, {QStringLiteral("--draws"), QStringLiteral("euro"), QStringLiteral("--format=json"),
                          QStringLiteral("--until"), QStringLiteral("2026-12-12")});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.contains(QStringLiteral("\"numbers\": [7, 15, 23, 38, 44], \"extras\": [3, 9]")),
                 qPrintable(r.out));
    }

    // A bad row anywhere, the last included: nothing is imported and the row is named with the fix.
    void badRowImportsNothing_data()
    {
        // This row becomes row 4 of the file: row 1 and row 3 are valid draws, and row 2 is blank,
        // so blank lines are counted in the number the message names.
        QTest::addColumn<QByteArray>("last");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("day that does not exist") << QByteArray("lotto,2026-02-30,\"1,7,19,23,38,44\"") << "Wiersz 4 pliku %1: błędna data „2026-02-30”: podaj istniejący dzień jako RRRR-MM-DD, np. 2026-12-12. Nic nie zaimportowano.\n";
        QTest::newRow("unknown game") << QByteArray("keno,2026-12-12,\"1,2\"") << "Wiersz 4 pliku %1: nieznana gra „keno”: podaj mini, lotto, plus, pensja, premia, euro, multi albo kod gry (el, dl, lp, ep, epep, ej, ml). Nic nie zaimportowano.\n";
        QTest::newRow("number twice") << QByteArray("lotto,2026-12-12,\"1,7,19,23,38,38\"") << "Wiersz 4 pliku %1: Liczba 38 wpisana dwa razy: wpisz 6 liczb od 1 do 49 oddzielone przecinkami, np. 3,9,17,24,36,45. Nic nie zaimportowano.\n";
        QTest::newRow("list not quoted") << QByteArray("lotto,2026-12-12,1,7,19,23,38,44") << "Wiersz 4 pliku %1: 8 pól zamiast 3: wiersz to gra, data i liczby w cudzysłowie, np. lotto,2026-12-12,\"1,7,19,23,38,44\". Nic nie zaimportowano.\n";
        QTest::newRow("quote left open") << QByteArray("lotto,2026-12-12,\"1,7,19,23,38,44") << "Wiersz 4 pliku %1: cudzysłów bez pary: zamknij listę liczb drugim \". Nic nie zaimportowano.\n";
        // clang-format on
    }
    void badRowImportsNothing()
    {
        QFETCH(QByteArray, last);
        QFETCH(QString, message);
        const QString archive = m_temp.filePath(QStringLiteral("bad/losowania.sqlite"));
        const QString file = write(QStringLiteral("bad.csv"), "lotto,2026-12-05,\"2,7,19,23,38,44\"\n"
                                                              "\n"
                                                              "lotto,2026-12-09,\"3,7,19,23,38,44\"\n" +
                                                                  last + '\n');
        const Result r = run(archive, {QStringLiteral("--import-draws"), file});
        QCOMPARE(r.status, 2);
        QCOMPARE(r.out, QString());
        // %1 is filled with the file path in native separators, as the program prints it.
        QCOMPARE(r.err, message.arg(QDir::toNativeSeparators(file)));
        // Only the header comes back, so the valid rows 1 and 3 were not kept either.
        QCOMPARE(exportCsv(archive, QStringLiteral("lotto")), QStringLiteral("gra,data,liczby\r\n"));
    }

    // 50 000 rows in one transaction: all or nothing, and a file read as it streams.
    void largeFile()
    {
        // One header row is followed by 50 000 rows on consecutive days from 1900-01-01. The last
        // number is 40 + k % 9, so k = 10 gives 1900-01-11 with 41.
        QByteArray rows = "gra,data,liczby\n";
        QByteArray bad;
        for (int k = 0; k < 50000; ++k) {
            const QByteArray row = "lotto," + QDate(1900, 1, 1).addDays(k).toString(Qt::ISODate).toLatin1() +
                                   ",\"1,7,19,23,38," + QByteArray::number(40 + k % 9) + "\"\n";
            rows += row;
        }
        const QString archive = m_temp.filePath(QStringLiteral("large/losowania.sqlite"));
        const QString badFile =
            write(QStringLiteral("large-bad.csv"), rows + "lotto,2026-13-01,\"1,2,3,4,5,6\"\n");
        Result r = run(archive, {QStringLiteral("--import-draws"), badFile});
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.startsWith(QStringLiteral("Wiersz 50002 pliku")));
        const QString file = write(QStringLiteral("large.csv"), rows);
        // The good rows imported next all count as new, which shows the failed run left none of
        // its 50 000 earlier rows behind.
        r = run(archive, {QStringLiteral("--import-draws"), file});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("Zaimportowano 50000 losowań (0 już było w archiwum).\n"));
        const QString csv = exportCsv(archive, QStringLiteral("lotto"));
        // 50 001 newlines are the header plus one line per imported row.
        QCOMPARE(csv.count(u'\n'), 50001);
    }

    // A check against the stand-in records its draw with the reply's date and its prize amounts;
    // a second check adds nothing; a typed draw is recorded only with its date.
    void checkRecords()
    {
        const QString archive = m_temp.filePath(QStringLiteral("check/losowania.sqlite"));
        const QString bets = write(QStringLiteral("lotto.txt"), kLottoBets);
        const QStringList check = {QStringLiteral("--check"), QStringLiteral("lotto"),
                                   QStringLiteral("--file"), bets};
        const Result first = run(archive, check);
        QCOMPARE(first.status, 0);
        QCOMPARE(first.err, QString());
        // The same output from a second check, together with the single exported draw, shows the
        // repeat recorded nothing new.
        QCOMPARE(run(archive, check).out, first.out);
        QCOMPARE(exportCsv(archive, QStringLiteral("lotto")),
                 QStringLiteral("gra,data,liczby\r\ndl,2026-12-15,\"3,9,17,24,36,45\"\r\n"));
        QVERIFY(QFileInfo::exists(archive));
        // The archive file must be readable and writable by its owner only, mode 0600.
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(archive).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));

        // Typed without a date: not recorded; with one: recorded as typed.
        QStringList typed = check;
        // A typed draw makes the check end with status 1. Two newlines in the export, a header and
        // one draw, show a typed draw without a date is not recorded.
        typed << QStringLiteral("--draw") << QStringLiteral("1,7,19,23,38,44");
        QCOMPARE(run(archive, typed).status, 1);
        QCOMPARE(exportCsv(archive, QStringLiteral("lotto")).count(u'\n'), 2);
        const Result dated =
            run(archive, typed << QStringLiteral("--draw-date") << QStringLiteral("2026-12-12"));
        QCOMPARE(dated.status, 1);
        QCOMPARE(dated.err, QString());
        // The listing shows the source of each draw and puts the newest first.
        QCOMPARE(run(archive, {QStringLiteral("--draws"), QStringLiteral("lotto")}).out,
                 QStringLiteral("2026-12-15  3, 9, 17, 24, 36, 45  (operator)\n"
                                "2026-12-12  1, 7, 19, 23, 38, 44  (typed)\n"));
        const Result badDate =
            run(archive, QStringList(check) << QStringLiteral("--draw-date") << QStringLiteral("2026-12-12"));
        QCOMPARE(badDate.status, 2);
    }

    // Every fault: the check's output and status as without the archive, and one line on stderr.
    void faultsLeaveTheCheck_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder under a file") << "blocked";
        QTest::newRow("damaged file") << "damaged";
        QTest::newRow("unwritable folder (nobody)") << "nobody";
    }
    void faultsLeaveTheCheck()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        // The folder gets mode 0705, so other users such as nobody can enter it and read but
        // cannot create the archive there.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                      QFileDevice::ExeOther));
        QFile betsFile(dir.filePath(QStringLiteral("lotto.txt")));
        QVERIFY(betsFile.open(QIODevice::WriteOnly));
        betsFile.write(kLottoBets);
        betsFile.close();
        // The bets file is made readable by others, so the nobody run can still read its bets.
        QVERIFY(betsFile.setPermissions(betsFile.permissions() | QFileDevice::ReadOther));
        const QStringList check = {QStringLiteral("--check"), QStringLiteral("lotto"),
                                   QStringLiteral("--file"), betsFile.fileName()};
        QStringList prefix;
        QString archive = dir.filePath(QStringLiteral("losowania.sqlite"));
        if (kind == u"blocked") {
            // The archive would sit beneath a regular file, so its folder can never be created.
            archive = betsFile.fileName() + QStringLiteral("/losowania.sqlite");
        } else if (kind == u"damaged") {
            QFile damaged(archive);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            // 4096 bytes of 'z' occupy the archive path as a file that is not a SQLite database.
            damaged.write(QByteArray(4096, 'z'));
        } else {
            // This case needs root to switch users and needs setpriv; otherwise it is skipped
            // rather than failed.
            if (::geteuid() != 0)
                QSKIP("needs root to run the check as another user (setpriv)");
            if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
                QSKIP("setpriv (util-linux) is missing");
            // The folder is root's, readable by all: nobody may read the bets but not make the archive.
            prefix = {QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"),
                      QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
                      QStringLiteral("--")};
        }
        // The run without an archive sets the baseline that each faulty-archive run must match
        // exactly on stdout and status.
        const Result without = run(QString(), check, prefix);
        QCOMPARE(without.status, 0);
        QCOMPARE(without.err, QString());
        const Result with = run(archive, check, prefix);
        QCOMPARE(with.status, without.status);
        QCOMPARE(with.out, without.out);
        // The fault may add only one stderr line, beginning with this prefix.
        QVERIFY2(with.err.startsWith(QStringLiteral("Archiwum losowań nie działa: ")), qPrintable(with.err));
        QCOMPARE(with.err.count(u'\n'), 1);
        if (kind == u"nobody")
            QVERIFY(!QFileInfo::exists(archive));
        // --quiet stays quiet.
        const Result quiet = run(archive, QStringList(check) << QStringLiteral("--quiet"), prefix);
        // With --quiet, even the archive's one-line notice is suppressed.
        QCOMPARE(quiet.status, 0);
        QCOMPARE(quiet.err, QString());
    }

    // An archive of a newer program is read, never written: one notice, the check unchanged.
    void newerSchema()
    {
        const QString archive = m_temp.filePath(QStringLiteral("newer/losowania.sqlite"));
        const QString file = write(QStringLiteral("one.csv"), "lotto,2026-12-12,\"1,7,19,23,38,44\"\n");
        QCOMPARE(run(archive, {QStringLiteral("--import-draws"), file}).status, 0);
        QProcess sqlite;
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            QSKIP("sqlite3 is missing");
        sqlite.start(QStringLiteral("sqlite3"), {archive, QStringLiteral("PRAGMA user_version = 7;")});
        QVERIFY(sqlite.waitForFinished(10000));
        QCOMPARE(sqlite.exitCode(), 0);
        const QString bets = write(QStringLiteral("lotto-newer.txt"), kLottoBets);
        const Result r = run(
            archive, {QStringLiteral("--check"), QStringLiteral("lotto"), QStringLiteral("--file"), bets});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.contains(QStringLiteral("tylko do odczytu")), qPrintable(r.err));
        QCOMPARE(r.err.count(u'\n'), 1);
        const Result list = run(archive, {QStringLiteral("--draws"), QStringLiteral("lotto")});
        QCOMPARE(list.out, QStringLiteral("2026-12-12  1, 7, 19, 23, 38, 44  (import)\n"));
    }

    // An import killed mid-transaction leaves the archive with every earlier record and nothing of it.
    void importKilled()
    {
        const QString archive = m_temp.filePath(QStringLiteral("killed/losowania.sqlite"));
        const QString one = write(QStringLiteral("before.csv"), "lotto,2026-12-12,\"1,7,19,23,38,44\"\n");
        QCOMPARE(run(archive, {QStringLiteral("--import-draws"), one}).status, 0);
        QByteArray rows;
        // 200 000 mini rows from 1500-01-01 keep the import running long enough for it to be
        // killed while still writing.
        for (int k = 0; k < 200000; ++k)
            rows +=
                "mini," + QDate(1500, 1, 1).addDays(k).toString(Qt::ISODate).toLatin1() + ",\"1,2,3,4,5\"\n";
        const QString large = write(QStringLiteral("killed.csv"), rows);
        // Three rounds of killing show the archive survives repeated interrupted imports, not just
        // one.
        for (int round = 0; round < 3; ++round) {
            QProcess p;
            p.setProcessEnvironment(environment(archive));
            p.start(QStringLiteral(SW_PROGRAM_PATH), {QStringLiteral("--import-draws"), large});
            QVERIFY(p.waitForStarted(10000));
            // Killed once the write has begun: the write-ahead log grows.
            const QString wal = archive + QStringLiteral("-wal");
            // This waits up to 60 s for the write-ahead log to pass 64 KiB, which shows the
            // transaction is writing, or for the process to end by itself.
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(wal).size() > 64 * 1024 || p.state() == QProcess::NotRunning,
                                     60000);
            ::kill(pid_t(p.processId()), SIGKILL);
            QVERIFY(p.waitForFinished(10000));
            // A normal exit means the import finished before SIGKILL arrived, so there is nothing
            // to test.
            if (p.exitStatus() == QProcess::NormalExit)
                QSKIP("the import ended before it could be killed");
            // The lotto draw imported before the kill remains, and the mini export is only a
            // header, so none of the killed import's rows were kept.
            QCOMPARE(exportCsv(archive, QStringLiteral("lotto")),
                     QStringLiteral("gra,data,liczby\r\ndl,2026-12-12,\"1,7,19,23,38,44\"\r\n"));
            QCOMPARE(exportCsv(archive, QStringLiteral("mini")), QStringLiteral("gra,data,liczby\r\n"));
        }
    }
};

// No widgets are needed, because every check runs the executable as a separate process.
QTEST_GUILESS_MAIN(TestArchiveCommand)
#include "tst_archivecommand.moc"
