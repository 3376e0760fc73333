/*
 * Runs the HTTP server at SW_STANDIN_PATH as a child process and checks it only from outside: the
 * port it writes to a file, the status lines it sends back, the log it prints and its exit code.
 * start() asks for port 0 and a port file, then waits for that file. StatusOf() opens a new
 * connection for each request. The passing tests stop the server with terminate() and expect exit
 * code 0. The bad-argument rows skip start() and expect exit code 2.
 */
#include "TestConfig.h"

#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

// The stand-in executable as the run command starts it: port file, request log, clean stop.
class TestStandinProcess : public QObject
{
    Q_OBJECT

    QTemporaryDir m_temp;

    // Starts the server and returns its port (0 when it reported none).
    quint16 start(QProcess& p, const QStringList& arguments)
    {
        const QString portFile = m_temp.filePath(QStringLiteral("port"));
        // The folder is shared by every test row, so a port file left by an earlier server would
        // otherwise hand back its old port.
        QFile::remove(portFile);
        p.start(QStringLiteral(SW_STANDIN_PATH),
                arguments + QStringList{"--port", "0", "--port-file", portFile});
        if (!p.waitForStarted(10000))
            return 0;
        QFile file(portFile);
        // Waiting for a nonzero size as well as existence avoids reading a file the server has
        // created but not yet written. A timeout or open failure returns 0.
        if (!QTest::qWaitFor([&] { return file.exists() && file.size() > 0; }, 10000) ||
            !file.open(QIODevice::ReadOnly))
            return 0;
        // Text such as "41234\n" trims to 41234. Text that is not a number also gives 0.
        return quint16(file.readAll().trimmed().toUInt());
    }

    // One GET; the status line of the answer.
    static QByteArray StatusOf(quint16 port, const QByteArray& target)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(10000))
            return "not connected";
        socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray reply;
        // Stops at the first CRLF, since only the status line is wanted. With no CRLF, indexOf
        // gives -1 and left(-1) returns the whole partial reply.
        while (!reply.contains("\r\n") && socket.waitForReadyRead(10000))
            reply += socket.readAll();
        return reply.left(reply.indexOf("\r\n"));
    }

private slots:
    void initTestCase() { QVERIFY(m_temp.isValid()); }

    // clang-format off
    void servesLogsAndStops_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("sample root") << QStringList{"--root", SW_EXAMPLES_DIR "/standin"};
        // Without --root a build tree falls back to the sample replies of the sources.
        QTest::newRow("default root") << QStringList{};
    }
    // clang-format on
    void servesLogsAndStops()
    {
        QFETCH(QStringList, arguments);
        QProcess p;
        const quint16 port = start(p, arguments);
        // When no port came back, the server's standard error becomes the failure message.
        QVERIFY2(port != 0, p.readAllStandardError().constData());

        QCOMPARE(StatusOf(port, "/operator/wyniki/?type=dl"), QByteArray("HTTP/1.1 200 OK"));
        QCOMPARE(StatusOf(port, "/site/?ch=1"), QByteArray("HTTP/1.1 200 OK"));
        QCOMPARE(StatusOf(port, "/operator/nothing"), QByteArray("HTTP/1.1 404 Not Found"));
        // The log is flushed line by line, so it can be read while the server runs.
        QByteArray log;
        // Each readAllStandardOutput() call drains only new output, so the text is accumulated
        // across retries.
        QTRY_VERIFY_WITH_TIMEOUT(
            (log += p.readAllStandardOutput()).contains("GET /operator/nothing -> 404\n"), 10000);

        p.terminate();
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }

    void logsEveryRequestInOrder()
    {
        QProcess p;
        const quint16 port = start(p, {"--root", SW_EXAMPLES_DIR "/standin"});
        QVERIFY(port != 0);
        StatusOf(port, "/operator/losowania/kumulacja.txt");
        StatusOf(port, "/site/wygrane-lotto/duzy-lotek/");
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
        // Read after the process has finished, so the log is complete: the banner first, then one
        // line per request in the order sent.
        const QList<QByteArray> log = p.readAllStandardOutput().split('\n');
        QVERIFY(log.size() >= 3);
        QVERIFY2(log.at(0).contains(QByteArray::number(port)),
                 log.at(0).constData()); // the banner names the port
        QCOMPARE(log.mid(1, 2), (QList<QByteArray>{"GET /operator/losowania/kumulacja.txt -> 200",
                                                   "GET /site/wygrane-lotto/duzy-lotek/ -> 200"}));
    }

    // clang-format off
    void refusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("missing root") << QStringList{"--root", "/nonexistent/replies"};
        QTest::newRow("port not a number") << QStringList{"--port", "eighty"};
        QTest::newRow("port too large") << QStringList{"--port", "70000"};
    }
    // clang-format on
    void refusesBadArguments()
    {
        QFETCH(QStringList, arguments);
        QProcess p;
        p.start(QStringLiteral(SW_STANDIN_PATH), arguments);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        // A normal exit with code 2 tells a refused argument apart from a crash.
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(!p.readAllStandardError().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStandinProcess)
#include "tst_standinprocess.moc"
