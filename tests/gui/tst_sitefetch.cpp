/*
 * Checks the start-up and on-demand fetches from the operator service and the statistics site
 * against a local PageServer whose URL is put into SPRAWDZ_WYNIKI_OPERATOR_URL and
 * SPRAWDZ_WYNIKI_SITE_URL before the forms are built. Each test fills the server's page table,
 * sets the variables, builds the forms through GuiFixture or CreateForms, and compares the
 * window's jackpot fields or Form6's memo and label with its data row. It then reads
 * server.requests to see which paths were asked for and in what order. Any path missing from the
 * table gets a cut-off answer, so a failed fetch is produced while the server still answers, and
 * cleanup removes both variables after every row.
 */
#include "GuiFixture.h"
#include "TestConfig.h"
#include "core/base/Errors.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
// Reads a saved page from the site folder of the test data; a missing file ends the whole test run
// through qFatal instead of failing one row.
QByteArray Fixture(const QString& name)
{
    QFile file(QStringLiteral(SW_TEST_DATA_DIR "/site/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// A small HTTP server on 127.0.0.1 that answers GETs from a table of paths. A request for a path
// it does not know gets a head and the start of a body, then the connection closes: a failed request
// from a service that answers, so it fails alone and later requests to the service are still made.
class PageServer : public QObject
{
public:
    // Keyed by the request path including any query, such as "/?ch=1"; each test fills it before
    // the forms are built.
    QHash<QByteArray, QByteArray> pages;
    QList<QByteArray> requests;

    // Listens on port 0 so the system picks a free port, which url() reads back. Every accepted
    // socket is served on each readyRead, since one request may arrive in several pieces.
    PageServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
        });
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            qFatal("cannot listen");
    }
    QByteArray url() const { return "http://127.0.0.1:" + QByteArray::number(m_server.serverPort()); }

private:
    void Serve(QTcpSocket* socket)
    {
        // The bytes read so far are kept on the socket as a dynamic property, so a request split
        // over several readyRead calls is joined; nothing is answered until the blank line ending
        // the head has arrived.
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n"))
            return;
        // The path is the second space-separated word of the request line, e.g. "GET /?ch=1
        // HTTP/1.1" gives "/?ch=1"; every path, known or not, is recorded in arrival order.
        const QByteArray path = request.split(' ').value(1);
        requests.append(path);
        if (!pages.contains(path)) {
            // The head promises 1000 bytes but only 9 follow before the close, so the client sees
            // a body cut short, not a refused connection.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\nprzerwane");
            socket->disconnectFromHost();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            return;
        }
        const QByteArray body = pages.value(path);
        // Content-Length matches the body exactly, so a page from the table arrives whole.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
        // The socket deletes itself once the client has gone, after the answer is written.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
};

// Home page served for siteJackpotsAtStartUp: two spans with amounts in "mln zł", which the window
// is expected to show as "15 mln" and "120 mln".
const QByteArray kHomePage = "<html><body>\n"
                             "<div class=\"kumulacje\"><p>Kumulacja Lotto: <span>15 mln zł</span></p>\n"
                             "<p>Eurojackpot: <span>120 mln zł</span></p></div>\n"
                             "</body></html>\n";
} // namespace

class TestSiteFetch : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every row, so a row never inherits the previous row's server address.
    void cleanup()
    {
        qunsetenv("SPRAWDZ_WYNIKI_OPERATOR_URL");
        qunsetenv("SPRAWDZ_WYNIKI_SITE_URL");
    }

    // clang-format off
    void operatorJackpotsAtStartUp_data()
    {
        QTest::addColumn<bool>("lottoServed");
        QTest::addColumn<bool>("euroServed");
        QTest::addColumn<int>("status");
        // Status is 0 with both served, 1 when only the Lotto file fails, 2 when only the Euro
        // file fails and 3 when both do: one bit per failed service in these rows.
        QTest::newRow("both") << true << true << 0;
        QTest::newRow("lotto failed") << false << true << 1;
        QTest::newRow("euro failed") << true << false << 2;
        QTest::newRow("both failed") << false << false << 3;
    }
    // clang-format on
    void operatorJackpotsAtStartUp()
    {
        QFETCH(bool, lottoServed);
        QFETCH(bool, euroServed);
        QFETCH(int, status);
        PageServer server;
        // Only served paths go into the table; a path left out gets the cut-off answer.
        if (lottoServed)
            server.pages["/losowania/kumulacja.txt"] = "Kumulacja 01:25";
        if (euroServed)
            server.pages["/losowania/pula.txt"] = "Pula EJ 2024:120";
        // Both variables are set before GuiFixture is made, because the fetch runs while the forms
        // are built.
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", server.url());
        qputenv("SPRAWDZ_WYNIKI_SITE_URL", server.url());

        GuiFixture f;
        // The rows expect "Kumulacja 01:25" to appear as 25 000 000 and "Pula EJ 2024:120" as 120
        // 000 000.
        QCOMPARE(Form1->JackpotStatus, status);
        if (lottoServed)
            QCOMPARE(Form1->LottoJackpotText, QStringLiteral("Kumulacja Lotto (25 000 000)"));
        if (euroServed)
            QCOMPARE(Form1->EuroJackpotText, QStringLiteral("Kumulacja Euro Jackpot (120 000 000)"));
        // A failed first request does not stop the second; the site is not asked.
        QVERIFY(server.requests.contains("/losowania/kumulacja.txt"));
        QVERIFY(server.requests.contains("/losowania/pula.txt"));
        QVERIFY(!server.requests.contains("/?ch=1"));
        QVERIFY(f.platform.boxes.isEmpty());
    }

    // clang-format off
    void siteJackpotsAtStartUp_data()
    {
        QTest::addColumn<QString>("option");
        // With either option the jackpots come from the site's home page instead of the operator
        // service.
        QTest::newRow("p") << "p";
        QTest::newRow("p2") << "p2";
    }
    // clang-format on
    void siteJackpotsAtStartUp()
    {
        QFETCH(QString, option);
        PageServer server;
        server.pages["/?ch=1"] = kHomePage;
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", server.url());
        qputenv("SPRAWDZ_WYNIKI_SITE_URL", server.url());

        GuiFixture f({option});
        QCOMPARE(Form1->JackpotStatus, 0);
        QCOMPARE(Form1->LottoJackpotText, QStringLiteral("Kumulacja Lotto (15 mln)"));
        QCOMPARE(Form1->EuroJackpotText, QStringLiteral("Kumulacja Euro Jackpot (120 mln)"));
        // Exactly one request, the home page: under these options the operator service is never
        // asked.
        QCOMPARE(server.requests, QList<QByteArray>{"/?ch=1"});
    }

    // clang-format off
    void startUpWithServicesUnreachable_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("fails");
        QTest::newRow("p") << "p" << true;
        QTest::newRow("p2") << "p2" << true;
        QTest::newRow("no option") << "" << false;
    }
    // clang-format on
    void startUpWithServicesUnreachable()
    {
        QFETCH(QString, option);
        QFETCH(bool, fails);
        // Both services point at ClosedAddress(), so every request is refused.
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", ClosedAddress());
        qputenv("SPRAWDZ_WYNIKI_SITE_URL", ClosedAddress());
        // The forms are built by hand instead of through GuiFixture because CreateForms may throw;
        // the platform is reset by hand at the end.
        TestPlatform platform;
        Platform::setInstance(&platform);
        const QStringList arguments = option.isEmpty() ? QStringList{} : QStringList{option};
        // Only "p" and "p2" let the error out of CreateForms; without an option both failures end
        // up as JackpotStatus 3.
        if (fails) {
            // The error leaves the start-up once the window shows; the program then ends with the box.
            QVERIFY_THROWS_EXCEPTION(NetworkError, CreateForms(arguments));
            QVERIFY(Form1 && Form1->isVisible());
        } else {
            CreateForms(arguments);
            QVERIFY(Form1);
            QCOMPARE(Form1->JackpotStatus, 3);
        }
        // Start-up itself shows no message box in any of the three rows.
        QVERIFY(platform.boxes.isEmpty());
        DestroyForms();
        Platform::setInstance(nullptr);
    }

    // clang-format off
    void sitePrizesInTheWinningsWindow_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("places");
        // Memo rows are tab-separated: tier, number of winners, prize; the last column is the
        // expected label text.
        QTest::newRow("lotto") << "dl" << QByteArray("/wygrane-lotto/duzy-lotek/") << "lotto.html"
            << "szóstka\t2\t3 000 000,00 zł\npiątka\t1\t5 432,10 zł\nczwórka\t1 021\t170,50 zł\n"
               "trójka\t35 870\t24,00 zł" << "Kraków, GdańskŁódź";
        QTest::newRow("mini lotto") << "el" << QByteArray("/wygrane-lotto/express-lotek/") << "mini.html"
                                    << "piątka\t0\t0,00 zł\nczwórka\t132\t311,30 zł\ntrójka\t4 528\t22,40 zł" << "";
        QTest::newRow("ekstra premia") << "epep" << QByteArray("/wygrane-lotto/ekstra-pensja/") << "pensja.html"
            << "5 + 1\t1\t100 000 zł\n5 + 0\t0\t20 000 zł\n4 + 0\t7\t300 zł\n"
               "3 + 1\t40\t50 zł\n3 + 0\t512\t15 zł\n2 + 1\t380\t8 zł\n2 + 0\t4 100\t2 zł" << "Radom";
        QTest::newRow("euro jackpot") << "ej" << QByteArray("/wygrane-lotto/eurojackpot/") << "eurojackpot.html"
            << "5 + 2\t0\t0,00 zł\n5 + 1\t1\t2 345 678,90 zł\n5 + 0\t0\t0,00 zł\n4 + 2\t2\t21 004,50 zł\n"
               "4 + 1\t9\t1 140,00 zł\n3 + 2\t14\t412,60 zł\n4 + 0\t20\t380,10 zł\n2 + 2\t203\t98,40 zł\n"
               "3 + 1\t1123\t70,20 zł\n3 + 0\t2310\t60,00 zł\n1 + 2\t4871\t40,30 zł\n2 + 1\t12345\t35,70 zł"
            << "Poznań, Lublin, Opole";
    }
    // clang-format on
    void sitePrizesInTheWinningsWindow()
    {
        QFETCH(QString, code);
        QFETCH(QByteArray, path);
        QFETCH(QString, file);
        QFETCH(QString, memo);
        QFETCH(QString, places);
        PageServer server;
        // Only the prize page is in the table; any other path start-up asks for gets the cut-off
        // answer.
        server.pages[path] = Fixture(file);
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", server.url());
        qputenv("SPRAWDZ_WYNIKI_SITE_URL", server.url());
        GuiFixture f;
        // Filled beforehand so the comparison shows the memo's text is replaced, not added to.
        Form6->Memo1->setPlainText(QStringLiteral("poprzednie wygrane"));

        Form1->FetchSitePrizes(code);
        QCOMPARE(Form6->Memo1->toPlainText(), memo);
        QCOMPARE(Form6->LinkLabel1->text(), places);
        // The label grows with the places, so none of them is cut off.
        QVERIFY(Form6->LinkLabel1->width() >=
                QFontMetrics(Form6->LinkLabel1->font()).horizontalAdvance(places));
        // The prize page is the last request made, after whatever start-up asked for.
        QCOMPARE(server.requests.last(), path);
    }

    // clang-format off
    void sitePrizesFailing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("memo");
        QTest::newRow("page ends inside the table") << "truncated.html" << "szóstka\t0\t2 000 000,00 zł\npiątka\t3\t7 000,00 zł";
        // No page is served, so the request gets the cut-off answer, no row is read and the memo
        // ends empty.
        QTest::newRow("request failed") << "" << "";
    }
    // clang-format on
    void sitePrizesFailing()
    {
        QFETCH(QString, file);
        QFETCH(QString, memo);
        PageServer server;
        if (!file.isEmpty())
            server.pages["/wygrane-lotto/duzy-lotek/"] = Fixture(file);
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", server.url());
        qputenv("SPRAWDZ_WYNIKI_SITE_URL", server.url());
        GuiFixture f;
        Form6->Memo1->setPlainText(QStringLiteral("poprzednie wygrane"));

        // Both rows throw AppError out of FetchSitePrizes; the memo is compared only afterwards.
        QVERIFY_THROWS_EXCEPTION(AppError, Form1->FetchSitePrizes(QStringLiteral("dl")));
        // The rows read before the failure stay; nothing of the earlier check does.
        QCOMPARE(Form6->Memo1->toPlainText(), memo);
    }
};

QTEST_MAIN(TestSiteFetch)
#include "tst_sitefetch.moc"
