#include "StandinProcess.h"
#include "TestConfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The program as a screen reader gets it: started on an X server of its own inside a D-Bus session of
// its own, with the desktop's accessibility bus, and read over AT-SPI by a small reader
// (support/atspi_reader.py, Python with the AT-SPI bindings) that also presses "Lotto" through its
// accessible action. The draw, the prize amounts and the bets come from the stand-in and the samples.
class TestAtspi : public QObject
{
    Q_OBJECT

private slots:
    // The lists' names, the combo boxes' labels and the ball strip before and after a check, and
    // the first winning row read as its bet, hits and prize, with the prize's tooltip as its
    // description.
    void readerGetsNamesAndWinningRow()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        QProcess standin; // killed when the test ends
        const QString base = StartStandin(standin, temp.filePath(QStringLiteral("port")));
        QVERIFY(!base.isEmpty());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_OPERATOR_URL"), base + QStringLiteral("/operator"));
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_SITE_URL"), base + QStringLiteral("/site"));
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_TIMEOUT_MS"), QStringLiteral("10000"));
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_BETS_FOLDER"), QStringLiteral(SW_EXAMPLES_DIR "/bets"));
        // The single-instance lock of this program alone; a window system of its own.
        env.insert(QStringLiteral("TMPDIR"), temp.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // Qt publishes on the bus only when a reader is said to run; no desktop says so here.
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

        QProcess reader;
        reader.setProcessEnvironment(env);
        reader.start(QStringLiteral("dbus-run-session"),
                     {QStringLiteral("--"), QStringLiteral("xvfb-run"), QStringLiteral("-a"),
                      QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                      QStringLiteral("/usr/bin/python3"), QStringLiteral(SW_ATSPI_READER),
                      QStringLiteral(SW_PROGRAM_PATH)});
        QVERIFY2(reader.waitForStarted(10000), "dbus-run-session (package dbus) is not installed");
        QVERIFY(reader.waitForFinished(120000));
        const QByteArray out = reader.readAllStandardOutput();
        const QByteArray err = reader.readAllStandardError();
        QVERIFY2(reader.exitCode() == 0, (out + err).constData());
        // The bus's own daemons may print lines of their own first: the reader's is the last.
        const QByteArray last = out.trimmed().split('\n').last();
        QJsonParseError error;
        const QJsonObject read = QJsonDocument::fromJson(last, &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, last.constData());

        QCOMPARE(read.value(u"frame").toString(), QStringLiteral("Sprawdź wyniki lotto"));
        const QJsonArray lists = read.value(u"lists").toArray();
        QVERIFY(lists.contains(QStringLiteral("Wygrane zakłady")));
        QVERIFY(lists.contains(QStringLiteral("Wszystkie zakłady")));
        QCOMPARE(read.value(u"combos").toArray(),
                 QJsonArray({QStringLiteral("Wyróżnij wygrane"), QStringLiteral("Wyróżnij zakłady")}));
        QVERIFY(read.value(u"stripBefore").toArray().contains(QStringLiteral("Brak wylosowanych liczb.")));
        QVERIFY(read.value(u"stripAfter")
                    .toArray()
                    .contains(
                        QStringLiteral("Wylosowane liczby: 3, 9, 17, 24, 36, 45. Losowanie z 15.12.2026.")));
        QCOMPARE(read.value(u"firstWin").toString(),
                 QStringLiteral(
                     "3, 9, 17, 24, 36, 44; 5 trafień; Wygrana: 5 – 6 472,35 zł; notatka: stałe od 2015"));
        // The prize, then the claim deadline of the sample draw of 15.12.2026, told from the real day.
        const QStringList description = read.value(u"firstWinDescription").toString().split(u'\n');
        QCOMPARE(description.size(), 2);
        QCOMPARE(description[0], QStringLiteral("Wygrana: 5 – 6 472,35 zł"));
        const QRegularExpression deadline(QStringLiteral(
            "^(odbierz do 13\\.02\\.2027 \\((zostało|zostały|został) \\d+ (dni|dzień)\\)|"
            "odbierz do 13\\.02\\.2027 \\(dziś ostatni dzień\\)|termin odbioru minął 13\\.02\\.2027)$"));
        QVERIFY2(deadline.match(description[1]).hasMatch(), qPrintable(description[1]));
        standin.terminate();
        standin.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(TestAtspi)
#include "tst_atspi.moc"
