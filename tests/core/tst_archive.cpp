// The draw archive on real SQLite files: recording, reading back, prize amounts, the timer's memory,
// and every way the file can fail, each leaving an archive that says why and throws nothing.
#include "core/base/Settings.h"
#include "core/bets/CheckRun.h"
#include "core/draws/DrawArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using Numbers = QList<int>;

// Builds a draw from its parts; time and dateIsFetchDay keep their defaults, and the source is
// "operator" unless one is given.
ArchivedDraw Draw(const QString& code, QDate date, Numbers numbers, Numbers extras = {},
                  const QString& source = QStringLiteral("operator"))
{
    ArchivedDraw draw;
    draw.code = code;
    draw.date = date;
    draw.numbers = numbers;
    draw.extras = extras;
    draw.source = source;
    return draw;
}

// The day the tests measure from; the site test expects its fetch-day text to show the day after
// it, 16.12.2026.
const QDate kDay(2026, 12, 15);

// A complete Lotto draw of six distinct numbers that the archive accepts; callers vary only the
// date.
ArchivedDraw Lotto(QDate date = kDay)
{
    return Draw(QStringLiteral("dl"), date, {3, 9, 17, 24, 36, 45});
}

// The helper writer: records draws of distinct numbers in a loop, one transaction each, and prints
// the id of every committed one, until it is killed or has written `count`.
int RunWriter(const QString& path, int first, int count)
{
    // 10000 here, against the 200 the lock test passes to fail fast, so two writers in parallel
    // wait for each other's lock rather than fail.
    DrawArchive archive(path, 10000);
    if (!archive.isOpen()) {
        fprintf(stderr, "%s\n", qPrintable(archive.error()));
        // Exit code 3 means the archive would not open and 4 means a record failed; stderr carries
        // the reason for the parent test's message.
        return 3;
    }
    for (int k = first; k < first + count; ++k) {
        // A Lotto draw per day from a start far back: distinct by date.
        const qint64 id = archive.record(Lotto(QDate(2000, 1, 1).addDays(k)));
        if (id == 0) {
            fprintf(stderr, "%s\n", qPrintable(archive.error()));
            return 4;
        }
        // Printed only after record returned an id; fflush sends each id to the parent before a
        // kill can land.
        printf("%lld\n", id);
        fflush(stdout);
    }
    return 0;
}

qint64 Count(const QString& path)
{
    DrawArchive archive(path);
    // Opens a new connection each time, so it sees only what other connections have committed.
    return archive.draws(u"dl").size();
}
} // namespace

class TestArchive : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Every file of the test lives in one temporary folder, which is removed with the test object.
    QString file(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void roundTripAndDuplicates()
    {
        const QString path = file(QStringLiteral("round.sqlite"));
        DrawArchive archive(path);
        QVERIFY2(archive.isOpen(), qPrintable(archive.error()));
        QVERIFY(archive.error().isEmpty());
        QVERIFY(!archive.isReadOnly());

        const qint64 id = archive.record(Lotto());
        QVERIFY(id > 0);
        // Recording the same draw again returns the existing id instead of adding a second row.
        QCOMPARE(archive.record(Lotto()), id);
        // The same numbers in another order are the same draw.
        ArchivedDraw shuffled = Lotto();
        shuffled.numbers = {45, 3, 36, 9, 24, 17};
        // Numbers are compared regardless of order: the shuffled list maps to the same id.
        QCOMPARE(archive.record(shuffled), id);
        const qint64 other = archive.record(Lotto(kDay.addDays(-3)));
        QVERIFY(other > 0 && other != id);

        const QList<ArchivedDraw> draws = archive.draws(u"dl");
        QCOMPARE(draws.size(), 2);
        // kDay comes before kDay − 3 in the list.
        QCOMPARE(draws[0].id, id); // newest first
        QCOMPARE(draws[0].date, kDay);
        QCOMPARE(draws[0].numbers, (Numbers{3, 9, 17, 24, 36, 45}));
        QCOMPARE(draws[0].source, QStringLiteral("operator"));
        QVERIFY(draws[0].firstSeen.isValid());
        // Draws of another game code are not mixed in.
        QVERIFY(archive.draws(u"lp").isEmpty());
        QCOMPARE(archive.latest(u"dl")->id, id);
        QCOMPARE(archive.draw(other)->date, kDay.addDays(-3));

        // Read again by another connection, as another process would.
        DrawArchive again(path);
        QCOMPARE(again.draws(u"dl").size(), 2);
        QCOMPARE(again.record(Lotto()), id);
    }

    void multiMultiTwiceADay()
    {
        DrawArchive archive(file(QStringLiteral("multi.sqlite")));
        Numbers first;
        Numbers second;
        // first holds 1–20 and second 41–60: two valid twenty-number draws on the same day.
        for (int k = 1; k <= 20; ++k) {
            first.append(k);
            second.append(k + 40);
        }
        ArchivedDraw afternoon = Draw(QStringLiteral("ml"), kDay, first, {7});
        // Only the afternoon draw has a time; same date with different numbers still gives two
        // records.
        afternoon.time = QTime(14, 0);
        ArchivedDraw evening = Draw(QStringLiteral("ml"), kDay, second, {55});
        const qint64 a = archive.record(afternoon);
        const qint64 b = archive.record(evening);
        QVERIFY(a > 0 && b > 0 && a != b);
        QCOMPARE(archive.record(evening), b);
        const QList<ArchivedDraw> draws = archive.draws(u"ml", kDay, kDay);
        QCOMPARE(draws.size(), 2);
        QCOMPARE(archive.draw(a)->time, QTime(14, 0));
        QCOMPARE(archive.draw(a)->extras, Numbers{7});
        // A Plus number that is not one of the twenty is no draw.
        QCOMPARE(archive.record(Draw(QStringLiteral("ml"), kDay, first, {77})), 0);
        QVERIFY(!archive.error().isEmpty());
    }

    // The site gives no date: the day it was fetched is kept, marked; the same draw read later from
    // the operator, with its date, stays one record and takes that date.
    void siteDrawWithoutDate()
    {
        DrawArchive archive(file(QStringLiteral("site.sqlite")));
        ArchivedDraw site =
            Draw(QStringLiteral("ep"), kDay.addDays(1), {5, 13, 22, 28, 34}, {2}, QStringLiteral("site"));
        // Dated kDay + 1 and marked as a fetch day, so its text below names 16.12.2026 as the day
        // it was fetched.
        site.dateIsFetchDay = true;
        const qint64 id = archive.record(site);
        QVERIFY(id > 0);
        QVERIFY(archive.draw(id)->dateIsFetchDay);
        QCOMPARE(DrawDateText(*archive.draw(id)), QStringLiteral("Losowanie pobrane 16.12.2026"));
        site.date = kDay.addDays(2); // fetched again the next day
        // Fetched again a day later it still maps to the same id; 30 days later, below, it becomes
        // a new draw.
        QCOMPARE(archive.record(site), id);

        const ArchivedDraw dated = Draw(QStringLiteral("ep"), kDay, {5, 13, 22, 28, 34}, {2});
        // The dated operator copy matches the site record, gives it the real date kDay and clears
        // the fetch-day mark.
        QCOMPARE(archive.record(dated), id);
        const ArchivedDraw stored = *archive.draw(id);
        QCOMPARE(stored.date, kDay);
        QVERIFY(!stored.dateIsFetchDay);
        QCOMPARE(stored.source, QStringLiteral("site")); // where it was first seen
        QCOMPARE(archive.draws(u"ep").size(), 1);
        // The same numbers weeks later are another draw.
        site.date = kDay.addDays(30);
        QVERIFY(archive.record(site) != id);
    }

    void parseDrawDate_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QDate>("date");
        // clang-format off
        QTest::newRow("ISO") << "2026-12-15" << QDate(2026, 12, 15);
        QTest::newRow("Polish") << "15.12.2026" << QDate(2026, 12, 15);
        QTest::newRow("CR at the end") << "2026-12-15\r" << QDate(2026, 12, 15);
        QTest::newRow("not a date") << "wyniki-dla" << QDate();
        QTest::newRow("30 February") << "2026-02-30" << QDate();
        QTest::newRow("short month") << "2026-12-5" << QDate();
        QTest::newRow("empty") << "" << QDate();
        // clang-format on
    }
    void parseDrawDate()
    {
        QFETCH(QString, line);
        QFETCH(QDate, date);
        QCOMPARE(ParseDrawDate(line).value_or(QDate()), date);
        // The same date followed by number lines, reduced by FirstLine, must parse exactly as the
        // line alone.
        QCOMPARE(ParseDrawDate(FirstLine(line + QStringLiteral("\n3\n9\n"))).value_or(QDate()), date);
    }

    // Prize amounts go with a draw only when they belong to it.
    void prizesBelongTo_data()
    {
        QTest::addColumn<bool>("fetchDay");
        QTest::addColumn<bool>("fetched");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("belongs");
        // clang-format off
        QTest::newRow("heading names the date") << false << false << "Lotto, losowanie z 15.12.2026" << true;
        QTest::newRow("heading names another") << false << true << "Lotto, losowanie z 12.12.2026" << false;
        QTest::newRow("ISO date in heading") << false << false << "wygrane 2026-12-15" << true;
        QTest::newRow("no date, same check") << false << true << "Wygrane" << true;
        QTest::newRow("no date, typed draw") << false << false << "" << false;
        QTest::newRow("fetch day, same check") << true << true << "Lotto, losowanie z 12.12.2026" << true;
        QTest::newRow("not a day") << false << false << "losowanie z 31.02.2026" << false;
        // clang-format on
    }
    void prizesBelongTo()
    {
        QFETCH(bool, fetchDay);
        QFETCH(bool, fetched);
        QFETCH(QString, heading);
        QFETCH(bool, belongs);
        ArchivedDraw draw = Lotto();
        draw.dateIsFetchDay = fetchDay;
        QCOMPARE(PrizesBelongTo(draw, fetched, heading), belongs);
    }

    void hourInAHeading()
    {
        // "godz." followed by an hour, with or without a space, gives the time, and 25:00 is
        // refused. A date with digits joined on either side, as in 115.12.20261, is no date.
        QCOMPARE(FindDrawTime(u"Multi Multi, losowanie z 15.12.2026, godz. 22:00"),
                 std::optional<QTime>(QTime(22, 0)));
        QCOMPARE(FindDrawTime(u"godz.14:00"), std::optional<QTime>(QTime(14, 0)));
        QVERIFY(!FindDrawTime(u"Lotto, losowanie z 15.12.2026"));
        QVERIFY(!FindDrawTime(u"godz. 25:00"));
        QCOMPARE(FindDrawDate(u"x 15.12.2026, godz. 22:00"), std::optional<QDate>(kDay));
        QVERIFY(!FindDrawDate(u"115.12.20261"));
    }

    void texts()
    {
        ArchivedDraw draw = Lotto();
        QCOMPARE(DrawDateText(draw), QStringLiteral("Losowanie z 15.12.2026"));
        draw.time = QTime(22, 0);
        QCOMPARE(DrawDateText(draw), QStringLiteral("Losowanie z 15.12.2026, 22:00"));
        // An empty draw has no date text.
        QCOMPARE(DrawDateText(ArchivedDraw{}), QString());
        QCOMPARE(TypedDrawText(), QStringLiteral("Wpisane losowanie"));
        QCOMPARE(ArchiveFailureText(QStringLiteral("x")), QStringLiteral("Archiwum losowań nie działa: x"));
    }

    // An archived draw scores a bet exactly as the stored draw it came from.
    void drawFieldsScoreAsTheStoredDraw_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("bet");
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("extraHits");
        // clang-format off
        QTest::newRow("lotto") << "dl" << "3,9,17,24,36,45" << "3,9,17,1,2,4" << 3 << 0;
        QTest::newRow("pensja") << "ep" << "5,13,22,28,34,2" << "5,13,22,1,2,2" << 3 << 1;
        QTest::newRow("euro") << "ej" << "7,15,23,38,44,3,9" << "7,15,23,38,44,3,10" << 5 << 1;
        QTest::newRow("multi, Plus last") << "ml" << "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,20,19"
                                          << "19,20,21" << 2 << 1;
        // clang-format on
    }
    void drawFieldsScoreAsTheStoredDraw()
    {
        QFETCH(QString, code);
        QFETCH(QString, list);
        QFETCH(QString, bet);
        QFETCH(int, hits);
        QFETCH(int, extraHits);
        const std::optional<ArchivedDraw> draw = ArchivedDrawOfList(code, list);
        QVERIFY(draw);
        // The list survives the round trip exactly, including the Plus number's place at the end.
        QCOMPARE(DrawListOf(*draw), list);
        const DrawFields fields = DrawFieldsOf(*draw);
        // Converting the draw to fields and back yields the same numbers.
        QCOMPARE(ArchivedDrawOf(code, fields)->numbers, draw->numbers);
        const BetScore score = ScoreBet(ParseBetNumbers(bet), code, fields);
        QCOMPARE(score.hits, hits);
        QCOMPARE(score.extraHits, extraHits);
    }

    void incompleteDrawsAreNotDraws()
    {
        DrawFields fields;
        // Only the first Lotto number is set, so the fields make no draw.
        fields.LottoNumbers[0] = 3;
        QVERIFY(!ArchivedDrawOf(u"dl", fields));
        QVERIFY(!ArchivedDrawOfList(u"dl", u"3,9,17"));
        // A repeated number (36 twice) also makes no draw, and neither does an unknown game code.
        QVERIFY(!ArchivedDrawOfList(u"dl", u"3,9,17,24,36,36"));
        QVERIFY(!ArchivedDrawOfList(u"xx", u"1"));
        DrawArchive archive(file(QStringLiteral("incomplete.sqlite")));
        // A zero among the numbers, or a missing date, makes record return 0 and store nothing.
        QCOMPARE(archive.record(Draw(QStringLiteral("dl"), kDay, {3, 9, 17, 24, 36, 0})), 0);
        QCOMPARE(archive.record(Draw(QStringLiteral("dl"), QDate(), {3, 9, 17, 24, 36, 45})), 0);
        QVERIFY(archive.draws(u"dl").isEmpty());
    }

    void sinceAndUntil()
    {
        DrawArchive archive(file(QStringLiteral("range.sqlite")));
        for (int k = 0; k < 5; ++k)
            QVERIFY(archive.record(Lotto(kDay.addDays(-k))) > 0);
        // Both ends are inclusive: kDay − 3 to kDay − 1 gives three draws, newest first.
        const QList<ArchivedDraw> middle = archive.draws(u"dl", kDay.addDays(-3), kDay.addDays(-1));
        QCOMPARE(middle.size(), 3);
        QCOMPARE(middle.first().date, kDay.addDays(-1));
        QCOMPARE(middle.last().date, kDay.addDays(-3));
        // With only a start, kDay, one draw comes back; with only an end, kDay − 4, one draw comes
        // back.
        QCOMPARE(archive.draws(u"dl", kDay).size(), 1);
        QCOMPARE(archive.draws(u"dl", {}, kDay.addDays(-4)).size(), 1);
    }

    void prizesWithTheirDraw()
    {
        const QString path = file(QStringLiteral("prizes.sqlite"));
        DrawArchive archive(path);
        const qint64 id = archive.record(Lotto());
        const qint64 older = archive.record(Lotto(kDay.addDays(-3)));
        // A draw with no stored amounts gives no value, not an empty set.
        QVERIFY(!archive.prizes(id));

        PrizeAmounts amounts;
        amounts.code = QStringLiteral("dl");
        amounts.siteLabels = true;
        // Amounts are kept as display text with Polish separators, not as parsed numbers.
        amounts.tiers = {{QStringLiteral("szóstka"), QStringLiteral("4 125 309,60")},
                         {QStringLiteral("trójka"), QStringLiteral("24,00")}};
        QVERIFY(archive.storePrizes(id, amounts));
        // Read back through another connection, which sees only committed data.
        DrawArchive again(path);
        const std::optional<PrizeAmounts> read = again.prizes(id);
        QVERIFY(read);
        QCOMPARE(read->code, QStringLiteral("dl"));
        QVERIFY(read->siteLabels);
        QCOMPARE(read->tiers.size(), 2);
        QCOMPARE(read->tiers[0].label, QStringLiteral("szóstka"));
        QCOMPARE(read->tiers[1].amount, QStringLiteral("24,00"));
        QVERIFY(!read->multiFetched);
        // Another draw's amounts are never given for this one.
        QVERIFY(!again.prizes(older));
        // The stored "trójka" amount is what this score pays, shown with the currency: 24,00 zł.
        QCOMPARE(PrizeOfBet(u"dl", BetScore{3, 6, 0}, *read).amountText(), QStringLiteral("24,00 zł"));

        PrizeAmounts multi;
        multi.code = QStringLiteral("ml");
        multi.multiFetched = true;
        // Multi Multi amounts are kept by cell index, with separate maps for the cells with Plus.
        multi.multiCells[5] = QStringLiteral("1 000,00");
        multi.multiPlusCells[120] = QStringLiteral("4,00");
        QVERIFY(archive.storePrizes(older, multi));
        const std::optional<PrizeAmounts> cells = archive.prizes(older);
        QVERIFY(cells && cells->multiFetched);
        QCOMPARE(cells->multiCells[5], QStringLiteral("1 000,00"));
        QCOMPARE(cells->multiPlusCells[120], QStringLiteral("4,00"));
        // Id 0 names no draw, so storing amounts against it fails.
        QVERIFY(!archive.storePrizes(0, amounts));
    }

    void notifiedOnce()
    {
        const QString path = file(QStringLiteral("notified.sqlite"));
        {
            DrawArchive archive(path);
            QVERIFY(!archive.wasNotified(QStringLiteral("dl:1:a")));
            // markNotified returns true only the first time for a key, and the mark persists for a
            // later connection.
            QVERIFY(archive.markNotified(QStringLiteral("dl:1:a")));
            QVERIFY(!archive.markNotified(QStringLiteral("dl:1:a")));
            QVERIFY(archive.markNotified(QStringLiteral("dl:1:b")));
        }
        DrawArchive archive(path);
        QVERIFY(archive.wasNotified(QStringLiteral("dl:1:a")));
        QVERIFY(!archive.markNotified(QStringLiteral("dl:1:a")));
    }

    void batchIsOneTransaction()
    {
        const QString path = file(QStringLiteral("batch.sqlite"));
        DrawArchive archive(path);
        QVERIFY(archive.record(Lotto()) > 0);
        QVERIFY(archive.beginBatch());
        // Inside a batch, addToBatch tells a new draw (true) from one already stored (false).
        QCOMPARE(archive.addToBatch(Lotto()), std::optional<bool>(false));
        QCOMPARE(archive.addToBatch(Lotto(kDay.addDays(-3))), std::optional<bool>(true));
        // The batch is not committed yet, so a separate connection still counts 1.
        QCOMPARE(Count(path), 1); // not yet seen by another connection
        // The rollback drops the added draw; the same draw then commits in a second batch.
        archive.rollbackBatch();
        QCOMPARE(archive.draws(u"dl").size(), 1);
        QVERIFY(archive.beginBatch());
        QCOMPARE(archive.addToBatch(Lotto(kDay.addDays(-3))), std::optional<bool>(true));
        QVERIFY(archive.commitBatch());
        QCOMPARE(Count(path), 2);
    }

    void privateFileAndFolder()
    {
        const QString folder = file(QStringLiteral("new/sprawdz-wyniki"));
        // Neither folder exists yet; opening the archive creates them.
        const QString path = folder + QStringLiteral("/losowania.sqlite");
        {
            DrawArchive archive(path);
            QVERIFY2(archive.isOpen(), qPrintable(archive.error()));
            QVERIFY(archive.record(Lotto()) > 0);
        }
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &st), 0);
        // The folder is 0700 and the file 0600, readable by the owner alone.
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        // A separate SQLite connection under its own name checks that the journal is in WAL mode
        // and that user_version equals the schema version.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("wal"));
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version")) && query.next());
        QCOMPARE(query.value(0).toInt(), DrawArchive::schemaVersion());
        // Finishing the query, closing the connection and dropping the handle all come before
        // removeDatabase, which warns while a connection is still in use.
        query.finish();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    }

    // Each failure: no exception, nothing recorded, the reason in words.
    void faults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // reason is a fragment the error must contain; the folder case expects no fixed wording,
        // so its empty fragment only requires that some error is given.
        QTest::newRow("folder under a file") << "folder"
                                             << "nie można utworzyć folderu";
        QTest::newRow("damaged file") << "damaged"
                                      << "jest uszkodzony albo nie jest archiwum losowań";
        QTest::newRow("another program's database") << "foreign"
                                                    << "nie jest archiwum losowań";
        QTest::newRow("a folder in its place") << "isfolder"
                                               << "";
    }
    void faults()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("losowania.sqlite"));
        if (kind == u"folder") {
            QFile blocker(dir.filePath(QStringLiteral("plik")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            // A plain file named plik sits where a folder on the archive's path must be created.
            path = blocker.fileName() + QStringLiteral("/sprawdz-wyniki/losowania.sqlite");
        } else if (kind == u"damaged") {
            QFile damaged(path);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            // 8192 bytes of x, which is no SQLite file.
            damaged.write(QByteArray(8192, 'x'));
        } else if (kind == u"foreign") {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            // A valid SQLite database with an unrelated table: it opens, but it is no archive.
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE contacts (name TEXT)")));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        } else {
            // A folder stands where the archive file should be.
            QVERIFY(QDir().mkpath(path));
        }
        DrawArchive archive(path);
        QVERIFY(!archive.isOpen());
        QVERIFY(!archive.error().isEmpty());
        QVERIFY2(archive.error().contains(reason), qPrintable(archive.error()));
        // Every call on an archive that failed to open returns its empty value instead of
        // throwing.
        QCOMPARE(archive.record(Lotto()), 0);
        QVERIFY(archive.draws(u"dl").isEmpty());
        QVERIFY(!archive.latest(u"dl"));
        QVERIFY(!archive.markNotified(QStringLiteral("k")));
        QVERIFY(!archive.prizes(1));
        if (kind == u"damaged") {
            QFile damaged(path);
            QVERIFY(damaged.open(QIODevice::ReadOnly));
            QCOMPARE(damaged.readAll(), QByteArray(8192, 'x')); // never "repaired" over the user's file
        }
    }

    void newerSchemaIsReadOnly()
    {
        const QString path = file(QStringLiteral("newer.sqlite"));
        {
            DrawArchive archive(path);
            QVERIFY(archive.record(Lotto()) > 0);
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            // A user_version above the build's schema version must make the archive open read-only
            // and leave the file as it is.
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 99")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("newer"));
        // The file's bytes before opening, to show afterwards that nothing was written.
        const QByteArray before = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        DrawArchive archive(path);
        QVERIFY(archive.isOpen());
        QVERIFY(archive.isReadOnly());
        // Read-only is reported as a notice, not an error.
        QVERIFY(archive.error().isEmpty());
        QVERIFY2(archive.notice().contains(QStringLiteral("tylko do odczytu")), qPrintable(archive.notice()));
        QCOMPARE(archive.draws(u"dl").size(), 1);
        // Writes are refused with 0 and false, and the count stays at 1.
        QCOMPARE(archive.record(Lotto(kDay.addDays(-3))), 0);
        QVERIFY(!archive.markNotified(QStringLiteral("k")));
        QCOMPARE(archive.draws(u"dl").size(), 1);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    // Another connection holds the write lock past the busy timeout: the record fails, saying so,
    // and succeeds once the lock is gone.
    void lockHeldByAnotherConnection()
    {
        const QString path = file(QStringLiteral("locked.sqlite"));
        // A short busy timeout, so the blocked record below returns quickly.
        DrawArchive archive(path, 200);
        QVERIFY(archive.isOpen());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery hold(db);
            // BEGIN EXCLUSIVE takes the write lock and holds it until the ROLLBACK.
            QVERIFY(hold.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QCOMPARE(archive.record(Lotto()), 0);
            QVERIFY2(archive.error().contains(QStringLiteral("zajęty przez inny program")),
                     qPrintable(archive.error()));
            // A second archive opened meanwhile reads what was committed and throws nothing.
            DrawArchive reader(path, 200);
            // The archive is in WAL mode, where an exclusive transaction does not block readers;
            // only committed data, none yet, is seen.
            QVERIFY(reader.draws(u"dl").isEmpty());
            QVERIFY(hold.exec(QStringLiteral("ROLLBACK")));
            db.close();
        }
        // Removed after the handle's scope ends, so no live QSqlDatabase still refers to the
        // connection.
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        // Once the lock is gone, the same archive records normally.
        QVERIFY(archive.record(Lotto()) > 0);
    }

    void twoWritersAtOnce()
    {
        const QString path = file(QStringLiteral("two.sqlite"));
        QProcess a;
        QProcess b;
        // Each child is this test binary started with SW_ARCHIVE_WRITER set, so its main runs
        // RunWriter with the path, a first day offset and 300 draws.
        for (auto [process, first] : {std::pair{&a, 0}, std::pair{&b, 1000}}) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("SW_ARCHIVE_WRITER"), QStringLiteral("%1 %2 300").arg(path).arg(first));
            process->setProcessEnvironment(env);
            process->start(QCoreApplication::applicationFilePath(), {});
        }
        QVERIFY(a.waitForFinished(120000));
        QVERIFY(b.waitForFinished(120000));
        QVERIFY2(a.exitCode() == 0, a.readAllStandardError().constData());
        QVERIFY2(b.exitCode() == 0, b.readAllStandardError().constData());
        // 300 + 300 distinct days: every record from both writers landed despite the shared lock.
        QCOMPARE(Count(path), 600);
    }

    void writerKilledMidWrite()
    {
        const QString path = file(QStringLiteral("killed.sqlite"));
        for (int round = 0; round < 3; ++round) {
            QProcess writer;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("SW_ARCHIVE_WRITER"),
                       QStringLiteral("%1 %2 1000000").arg(path).arg(round * 100000));
            writer.setProcessEnvironment(env);
            writer.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(writer.waitForStarted(10000));
            // Killed once it has committed some records, wherever it is in the next one.
            QByteArray out;
            // out is new each round, so the test waits for 50, 100, then 150 printed ids over the
            // three rounds.
            QTRY_VERIFY_WITH_TIMEOUT((out += writer.readAllStandardOutput()).count('\n') >= 50 * (round + 1),
                                     30000);
            ::kill(pid_t(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished(10000));
            // Ids printed just before the kill may still be waiting in the pipe.
            out += writer.readAllStandardOutput();
            DrawArchive archive(path);
            // After each kill the archive must open, and every id the writer reported as committed
            // must be stored.
            QVERIFY2(archive.isOpen(), qPrintable(archive.error()));
            QSet<qint64> stored;
            for (const ArchivedDraw& draw : archive.draws(u"dl"))
                stored.insert(draw.id);
            for (const QByteArray& line : out.split('\n')) {
                if (!line.isEmpty())
                    QVERIFY2(stored.contains(line.toLongLong()), line.constData());
            }
            // The archive still accepts a write after the kill.
            QVERIFY(archive.record(Lotto()) > 0);
        }
    }

    void location()
    {
        // With the variable unset, the path follows XDG_DATA_HOME.
        qunsetenv("SPRAWDZ_WYNIKI_ARCHIVE");
        const QByteArray data = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(file(QStringLiteral("data"))));
        QCOMPARE(ArchivePath().path, file(QStringLiteral("data/sprawdz-wyniki/losowania.sqlite")));
        // Set but empty turns the archive off without an error; unset and empty differ.
        qputenv("SPRAWDZ_WYNIKI_ARCHIVE", "");
        QCOMPARE(ArchivePath().path, QString());
        QCOMPARE(ArchivePath().error, QString());
        // A leading ~ expands to the home folder; a relative path is refused with an error that
        // names the variable.
        qputenv("SPRAWDZ_WYNIKI_ARCHIVE", "~/inne.sqlite");
        QCOMPARE(ArchivePath().path, QDir::homePath() + QStringLiteral("/inne.sqlite"));
        qputenv("SPRAWDZ_WYNIKI_ARCHIVE", "wzgledna.sqlite");
        QCOMPARE(ArchivePath().path, QString());
        QVERIFY(ArchivePath().error.contains(QStringLiteral("SPRAWDZ_WYNIKI_ARCHIVE")));
        qunsetenv("SPRAWDZ_WYNIKI_ARCHIVE");
        // The settings file: "archive=" with nothing turns it off, as the empty variable does.
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(file(QStringLiteral("config"))));
        QVERIFY(QDir().mkpath(file(QStringLiteral("config/sprawdz-wyniki"))));
        const auto settings = [&](const QByteArray& text) {
            QFile conf(file(QStringLiteral("config/sprawdz-wyniki/sprawdz-wyniki.conf")));
            QVERIFY(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
            conf.write(text);
        };
        settings("archive=\n");
        QCOMPARE(ArchivePath().path, QString());
        QCOMPARE(ArchivePath().error, QString());
        // An absolute path from the settings file is used as given.
        settings("archive=/srv/losowania.sqlite\n");
        QCOMPARE(ArchivePath().path, QStringLiteral("/srv/losowania.sqlite"));
        // A settings file without an archive key falls back to the data-folder default.
        settings("timeout_ms=5\n");
        QCOMPARE(ArchivePath().path, file(QStringLiteral("data/sprawdz-wyniki/losowania.sqlite")));
        // Restores the environment for later tests; a null value means the variable was unset
        // before.
        if (config.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", config);
        if (data.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", data);
        // An empty path is an archive that is off: not open, and nothing to report.
        DrawArchive off{QString()};
        QVERIFY(!off.isOpen());
        QVERIFY(off.error().isEmpty());
        QCOMPARE(off.record(Lotto()), 0);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Only the child processes started by the writer tests carry this variable; without it the
    // test suite runs.
    const QString writer = qEnvironmentVariable("SW_ARCHIVE_WRITER");
    if (!writer.isEmpty()) {
        const QStringList parts = writer.split(u' ');
        // Split into path, first day offset and count; RunWriter's return value becomes the
        // child's exit code.
        return RunWriter(parts.value(0), parts.value(1).toInt(), parts.value(2).toInt());
    }
    TestArchive test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_archive.moc"
