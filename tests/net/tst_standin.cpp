#include "StandinServer.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Parent folders are made first. Any failure stops the whole run, because a half-built root would
// make every later row meaningless.
void Write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A raw client, so the request can arrive in pieces and the answer is seen byte for byte.
QByteArray Exchange(const StandinServer& server, const QList<QByteArray>& pieces)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    // Gives up after 10 s and returns marker text rather than failing, so the caller's status
    // check prints what happened.
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 10000))
        return "not connected";
    // Each piece is flushed and followed by a 20 ms pause, so the server is likely to read the
    // head in separate chunks and must put it back together.
    for (const QByteArray& piece : pieces) {
        socket.write(piece);
        socket.flush();
        QTest::qWait(20);
    }
    QByteArray reply;
    // The reply is taken as whole only once the server closes the connection. Reading on every
    // poll keeps data that arrives before the close, and the last readAll picks up bytes still
    // buffered at that moment.
    const bool closed = QTest::qWaitFor(
        [&] {
            reply += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        10000);
    // A connection still open after 10 s gets a prefix, so the caller's startsWith check on the
    // status line fails and shows the partial reply.
    return closed ? reply + socket.readAll() : "still open after: " + reply;
}

QByteArray Header(const QByteArray& reply, const QByteArray& name)
{
    // Only the head, before the blank line, is searched, and the name is matched ignoring case.
    // Lines are split on '\n', so trimmed removes the trailing '\r': "Content-Length: 6\r" gives
    // "6". A missing header gives an empty array.
    const QByteArray head = reply.left(reply.indexOf("\r\n\r\n"));
    for (const QByteArray& line : head.split('\n'))
        if (line.toLower().startsWith(name.toLower() + ':'))
            return line.mid(name.size() + 1).trimmed();
    return {};
}
} // namespace

class TestStandin : public QObject
{
    Q_OBJECT
private:
    // The root is a subfolder of m_dir, so secret.txt sits just outside it for the traversal and
    // link rows.
    QTemporaryDir m_dir;
    QString m_root;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_root = m_dir.filePath(QStringLiteral("root"));
        Write(m_root + "/index.html", "<p>home</p>\n");
        Write(m_root + "/site/index@ch=1.html", "<p>site home</p>\n");
        Write(m_root + "/operator/wyniki/index@type=dl.txt", "draws\n");
        Write(m_root + "/operator/losowania/kumulacja.txt", "jackpot\n");
        Write(m_root + "/operator/plain", "no extension\n");
        // A folder named folder.txt, so "/operator/folder" would find a match if adding .txt
        // accepted folders as well as files.
        QDir().mkpath(m_root + "/operator/folder.txt");
        Write(m_dir.filePath("secret.txt"), "outside\n");
        QVERIFY(QFile::link(m_dir.filePath("secret.txt"), m_root + "/operator/link.txt"));
    }

    // clang-format off
    void fileForTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("file"); // relative to the root; empty when none answers

        // An empty target is treated as "/". A query is folded into the index file name after '@',
        // so "/site/?ch=1" maps to site/index@ch=1.html.
        QTest::newRow("root") << "/" << "index.html";
        QTest::newRow("empty") << "" << "index.html";
        QTest::newRow("folder with query") << "/site/?ch=1" << "site/index@ch=1.html";
        QTest::newRow("draw reply") << "/operator/wyniki/?type=dl" << "operator/wyniki/index@type=dl.txt";
        // Only a file for that exact query answers; there is no fallback to another query's file.
        QTest::newRow("other query") << "/operator/wyniki/?type=el" << "";
        QTest::newRow("as is") << "/operator/losowania/kumulacja.txt" << "operator/losowania/kumulacja.txt";
        QTest::newRow("txt added") << "/operator/losowania/kumulacja" << "operator/losowania/kumulacja.txt";
        QTest::newRow("no extension") << "/operator/plain" << "operator/plain";
        QTest::newRow("fragment dropped") << "/site/?ch=1#top" << "site/index@ch=1.html";
        QTest::newRow("missing") << "/operator/nothing" << "";
        QTest::newRow("folder is no file") << "/operator/folder" << "";
        QTest::newRow("folder without index") << "/operator/" << "";
        // Every target with "..", a backslash, a NUL, a doubled leading slash or a link out of the
        // root answers nothing. This includes "/operator/../index.html", even though it would
        // resolve inside the root.
        QTest::newRow("parent") << "/../secret.txt" << "";
        QTest::newRow("parent inside") << "/operator/../../secret.txt" << "";
        QTest::newRow("parent back in") << "/operator/../index.html" << "";
        QTest::newRow("parent in query") << "/?x=/../../secret" << "";
        QTest::newRow("absolute") << "//etc/passwd" << "";
        QTest::newRow("backslash") << "/operator\\..\\..\\secret.txt" << "";
        QTest::newRow("nul") << QStringLiteral("/index.html") + QChar(u'\0') << "";
        QTest::newRow("link leading out") << "/operator/link.txt" << "";
    }
    // clang-format on
    void fileForTarget()
    {
        QFETCH(QString, target);
        QFETCH(QString, file);
        // The expected path is the root plus '/' plus the relative file, so FileForTarget must
        // return exactly this form.
        const QString expected = file.isEmpty() ? QString() : m_root + u'/' + file;
        QCOMPARE(StandinServer::FileForTarget(m_root, target), expected);
    }

    // clang-format off
    void serves_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");

        const QByteArray get = "GET /operator/wyniki/?type=dl HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        QTest::newRow("whole") << QList<QByteArray>{get} << "/operator/wyniki/?type=dl" << QByteArray("200")
                               << QByteArray("text/plain; charset=utf-8") << QByteArray("draws\n");
        // The cuts at bytes 5, 35 and 55 fall inside the target, the request line and the Host
        // header.
        QTest::newRow("head in pieces") << QList<QByteArray>{get.left(5), get.mid(5, 30), get.mid(35, 20), get.mid(55)}
            << "/operator/wyniki/?type=dl" << QByteArray("200") << QByteArray("text/plain; charset=utf-8")
            << QByteArray("draws\n");
        QTest::newRow("html") << QList<QByteArray>{"GET /site/?ch=1 HTTP/1.1\r\n\r\n"} << "/site/?ch=1"
                              << QByteArray("200") << QByteArray("text/html; charset=utf-8") << QByteArray("<p>site home</p>\n");
        QTest::newRow("not found") << QList<QByteArray>{"GET /operator/none HTTP/1.1\r\n\r\n"}
                                   << "/operator/none" << QByteArray("404") << QByteArray("text/plain; charset=utf-8")
                                   << QByteArray("404 Not Found\n");
        QTest::newRow("traversal") << QList<QByteArray>{"GET /../secret.txt HTTP/1.1\r\n\r\n"}
                                   << "/../secret.txt" << QByteArray("404") << QByteArray("text/plain; charset=utf-8")
                                   << QByteArray("404 Not Found\n");
        QTest::newRow("post") << QList<QByteArray>{"POST /site/?ch=1 HTTP/1.1\r\nContent-Length: 0\r\n\r\n"}
                              << "/site/?ch=1" << QByteArray("405") << QByteArray("text/plain; charset=utf-8")
                              << QByteArray("405 Method Not Allowed\n");
        // A request that does not parse logs no target, so its target column is empty.
        QTest::newRow("not http") << QList<QByteArray>{"hello\r\n\r\n"} << "" << QByteArray("400")
                                  << QByteArray("text/plain; charset=utf-8") << QByteArray("400 Bad Request\n");
    }
    // clang-format on
    void serves()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QString, target);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);

        StandinServer server(m_root);
        QVERIFY(server.listen());
        // The spy records requestServed emissions, so their count and argument can be compared
        // with the request log.
        QSignalSpy served(&server, &StandinServer::requestServed);
        const QByteArray reply = Exchange(server, pieces);

        QVERIFY2(reply.startsWith("HTTP/1.1 " + status + ' '), reply.constData());
        QCOMPARE(Header(reply, "Content-Type"), contentType);
        // Content-Length must equal the body size, and the body is everything after the first
        // blank line.
        QCOMPARE(Header(reply, "Content-Length"), QByteArray::number(body.size()));
        QCOMPARE(reply.mid(reply.indexOf("\r\n\r\n") + 4), body);
        // The 404, traversal and 405 replies are logged under their target too; only the
        // unparsable request is missing from the log.
        const QStringList logged = target.isEmpty() ? QStringList() : QStringList{target};
        QCOMPARE(server.requests(), logged);
        QCOMPARE(served.size(), logged.size());
        if (!logged.isEmpty())
            QCOMPARE(served.at(0).at(0).toString(), target);
    }

    void overrideWinsOverFileUntilCleared()
    {
        StandinServer server(m_root);
        QVERIFY(server.listen());
        QCOMPARE(server.baseUrl(), QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
        const QByteArray get = "GET /operator/wyniki/?type=dl HTTP/1.1\r\n\r\n";
        // The first override gives its own content type. The second gives none and is served as
        // text/html utf-8, although no file exists for that target.
        server.setOverride("/operator/wyniki/?type=dl", "changed", "text/plain; charset=windows-1250");
        server.setOverride("/operator/wyniki/?type=el", "new one");

        QByteArray reply = Exchange(server, {get});
        QCOMPARE(Header(reply, "Content-Type"), QByteArray("text/plain; charset=windows-1250"));
        QVERIFY(reply.endsWith("\r\n\r\nchanged"));
        reply = Exchange(server, {"GET /operator/wyniki/?type=el HTTP/1.1\r\n\r\n"});
        QCOMPARE(Header(reply, "Content-Type"), QByteArray("text/html; charset=utf-8"));
        QVERIFY(reply.endsWith("\r\n\r\nnew one"));
        // Only the exact target is overridden.
        QVERIFY(Exchange(server, {"GET /operator/wyniki/?type=dl&x=1 HTTP/1.1\r\n\r\n"})
                    .startsWith("HTTP/1.1 404"));

        // After clearOverrides the file answers again. The log still holds all four targets in
        // order, including the one answered with 404, until clearRequests empties it.
        server.clearOverrides();
        QVERIFY(Exchange(server, {get}).endsWith("\r\n\r\ndraws\n"));
        QCOMPARE(server.requests(),
                 (QStringList{"/operator/wyniki/?type=dl", "/operator/wyniki/?type=el",
                              "/operator/wyniki/?type=dl&x=1", "/operator/wyniki/?type=dl"}));
        server.clearRequests();
        QVERIFY(server.requests().isEmpty());
    }
};

// Runs without a GUI application, since only sockets and files are used.
QTEST_GUILESS_MAIN(TestStandin)
#include "tst_standin.moc"
