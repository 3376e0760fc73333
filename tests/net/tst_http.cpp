#include "ClosedAddress.h"
#include "StandinFixture.h"
#include "TestConfig.h"
#include "TlsPageServer.h"
#include "core/base/Errors.h"
#include "services/HttpClient.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTest>

using Fault = StandinServer::Fault;
Q_DECLARE_METATYPE(StandinServer::Fault)

namespace {
// Runs one GET; the message of the NetworkError it threw, or "" with the body when it returned.
QString Get(const QString& url, QString* body = nullptr)
{
    // Each call builds its own client, so no row depends on an earlier row's client.
    HttpClient client;
    try {
        const QString text = client.Get(url);
        if (body)
            *body = text;
        return {};
    } catch (const NetworkError& e) {
        // A failure always yields a non-empty string, so callers tell failure from success by
        // isEmpty alone.
        return e.message().isEmpty() ? QStringLiteral("(empty message)") : e.message();
    }
}
} // namespace

class TestHttp : public QObject
{
    Q_OBJECT
private slots:
    // clang-format off
    void body_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("override"); // null: the sample file, or 404 when there is none
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("expected");

        // Every non-sample row below expects its bytes to decode to text; only the charset named
        // in contentType decides how.
        const QByteArray utf8 = "Kraków, Łódź: 1 200 000 zł\n";
        const QByteArray cp1250 = "Krak\xf3w, \xa3\xf3"
                                  "d\x9f: 1 200 000 z\xb3\n";
        const QString text = QStringLiteral("Kraków, Łódź: 1 200 000 zł\n");
        // With no override, the server answers from its own file for the path, and the expected
        // value is that file's content.
        QTest::newRow("sample file") << "/operator/losowania/kumulacja.txt" << QByteArray() << QByteArray()
                                     << Fault::None << "LT 17.12.26: 15";
        QTest::newRow("utf-8") << "/t" << utf8 << QByteArray("text/plain; charset=utf-8") << Fault::None << text;
        // A missing charset falls back to UTF-8 even for text/html.
        QTest::newRow("no charset is utf-8") << "/t" << utf8 << QByteArray("text/html") << Fault::None << text;
        // A byte-order mark is no part of the text, whether the charset is named or not.
        QTest::newRow("utf-8 with BOM") << "/t"
            << "\xef\xbb\xbf" + utf8 << QByteArray("text/plain; charset=utf-8") << Fault::None << text;
        QTest::newRow("BOM, no charset") << "/t" << "\xef\xbb\xbf" + utf8 << QByteArray("text/plain") << Fault::None << text;
        QTest::newRow("windows-1250") << "/t" << cp1250 << QByteArray("text/html; charset=windows-1250") << Fault::None << text;
        // The charset parameter's name and value match regardless of case, and the quotes around
        // the value are dropped.
        QTest::newRow("windows-1250 quoted, capitals")
            << "/t" << cp1250 << QByteArray("text/html; Charset=\"Windows-1250\"") << Fault::None << text;
        // The server's 404 page comes back as an ordinary body: Get must return no error.
        QTest::newRow("status not examined")
            << "/operator/nothing-here" << QByteArray() << QByteArray() << Fault::None << "404 Not Found\n";
        QTest::newRow("empty body") << "/operator/losowania/kumulacja.txt" << QByteArray() << QByteArray() << Fault::Empty << "";
        // Twenty copies dripped in pieces still finish under the fixture's default timeout.
        QTest::newRow("slow drip within the timeout")
            << "/t" << utf8.repeated(20) << QByteArray("text/plain; charset=utf-8") << Fault::SlowDrip << text.repeated(20);
    }
    // clang-format on
    void body()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, override);
        QFETCH(QByteArray, contentType);
        QFETCH(Fault, fault);
        QFETCH(QString, expected);

        StandinFixture f;
        // Only a null override (QByteArray()) skips setOverride, leaving the server's own file or
        // its 404 in place.
        if (!override.isNull())
            f.server.setOverride(target, override, contentType);
        f.server.setFault(fault);
        QString body;
        QCOMPARE(Get(f.server.baseUrl() + target, &body), QString());
        QCOMPARE(body, expected);
        // Exactly one request reached the server, so the client neither retried nor followed
        // anything.
        QCOMPARE(f.server.requests(), QStringList{target});
    }

    // A reply is read whole up to the limit, the limit itself included; one byte more is refused
    // (here the server announces its length, so the refusal comes before the body).
    void largeBody_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("20 MB") << qint64(20 * 1024 * 1024) << true;
        QTest::newRow("exactly the limit") << HttpClient::kMaxReplyBytes << true;
        QTest::newRow("a byte over the limit") << HttpClient::kMaxReplyBytes + 1 << false;
    }
    void largeBody()
    {
        QFETCH(qint64, size);
        QFETCH(bool, read);
        StandinFixture f;
        QByteArray big;
        // The loop can overshoot by up to one line before truncate cuts big to exactly size, so a
        // little slack is reserved.
        big.reserve(size + 64);
        // Every line is ASCII, so the byte count equals the character count and the Latin-1
        // comparison below matches a UTF-8 decoding.
        for (int line = 0; big.size() < size; ++line)
            big += "wiersz " + QByteArray::number(line) + ": 1,2,3,4,5,6 ;notatka\n";
        big.truncate(size);
        f.server.setOverride(QStringLiteral("/big"), big, "text/plain; charset=utf-8");
        QString body;
        const QString error = Get(f.server.baseUrl() + QStringLiteral("/big"), &body);
        if (!read) {
            // The message states the limit in MB: >> 20 turns bytes into mebibytes, so a limit of
            // 67108864 would read "przekracza 64 MB".
            QVERIFY2(error.contains(QStringLiteral("przekracza %1 MB").arg(HttpClient::kMaxReplyBytes >> 20)),
                     qPrintable(error));
            return;
        }
        QCOMPARE(error, QString());
        // Sizes are compared with QCOMPARE for a short report; the full comparison uses QVERIFY,
        // which prints no contents on failure.
        QCOMPARE(body.size(), big.size());
        QVERIFY(body == QString::fromLatin1(big));
    }

    // clang-format off
    void failures_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<QString>("says"); // what the message tells the person

        // These strings are matched as substrings of the client's message, not as whole messages.
        const QString timedOut = QStringLiteral("nie odpowiada (przekroczony czas oczekiwania)");
        const QString failed = QStringLiteral("Nie udało się pobrać");
        // A short 300 ms timeout keeps the rows that end by timeout quick.
        QTest::newRow("never answers") << Fault::NeverAnswer << 300 << timedOut;
        // Each piece comes 200 ms after the last: an inactivity timeout shorter than that must end it.
        QTest::newRow("slow drip past the timeout") << Fault::SlowDrip << 80 << timedOut;
        // Rows that must end for a reason other than the timeout use the fixture's guard timeout.
        QTest::newRow("closed mid-body") << Fault::CloseMidBody << StandinFixture::kGuardMs << failed;
        QTest::newRow("garbage") << Fault::Garbage << StandinFixture::kGuardMs << failed;
        // Data never stops, so no timeout could end it: only the limit does.
        QTest::newRow("body without end")
            << Fault::Endless << StandinFixture::kGuardMs << QStringLiteral("przekracza %1 MB").arg(HttpClient::kMaxReplyBytes >> 20);
    }
    // clang-format on
    void failures()
    {
        QFETCH(Fault, fault);
        QFETCH(int, timeoutMs);
        QFETCH(QString, says);

        StandinFixture f(timeoutMs);
        f.server.setFault(fault);
        // The request goes under the operator base, so operatorRequests reports it without that
        // prefix.
        const QString error = Get(f.operatorBase() + QStringLiteral("/wyniki/?type=dl"));
        QVERIFY2(error.contains(says), qPrintable(error));
        // Qt sends the request again when a connection ends before any answer; never another one.
        const QStringList asked = f.operatorRequests();
        QVERIFY(!asked.isEmpty());
        // Compared as a set: Qt may repeat the same request, so repeats pass but any other path
        // fails.
        QCOMPARE(QSet<QString>(asked.begin(), asked.end()), QSet<QString>{"/wyniki/?type=dl"});
    }

    void refusedPort()
    {
        const QString error = Get(QString::fromLatin1(ClosedAddress()));
        QVERIFY2(!error.isEmpty(), "no NetworkError");
        // A refused connection must not be reported as an unanswered, timed-out request.
        QVERIFY(!error.contains(QStringLiteral("nie odpowiada")));
    }

    void selfSignedCertificateRefused()
    {
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS backend");
        TlsPageServer server;
        QVERIFY(!Get(server.url()).isEmpty());
        // Nothing was served, so the client refused the connection before sending the request.
        QCOMPARE(server.served, 0);

        // The same server once its certificate is trusted: the refusal above was about trust alone.
        const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = saved;
        trusting.addCaCertificate(TlsPageServer::Certificate());
        // The default configuration applies to sockets created afterwards, and Get builds its
        // client after this line.
        QSslConfiguration::setDefaultConfiguration(trusting);
        QString body;
        const QString error = Get(server.url(), &body);
        // Restored before the checks, because a failing QCOMPARE returns early and would otherwise
        // leave the trust in place for later tests.
        QSslConfiguration::setDefaultConfiguration(saved);
        QCOMPARE(error, QString());
        QCOMPARE(body, QStringLiteral("secret"));
        QCOMPARE(server.served, 1);
    }

    // clang-format off
    void serviceAddress_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("expected"); // empty: NetworkError

        QTest::newRow("https") << "https://operator.example" << "https://operator.example/wyniki/?type=dl";
        // Trailing slashes on the base are collapsed to one before the path, and the base's
        // capitals are kept.
        QTest::newRow("https, slash") << "https://operator.example/" << "https://operator.example/wyniki/?type=dl";
        QTest::newRow("https, folder") << "https://host.example/api//" << "https://host.example/api/wyniki/?type=dl";
        QTest::newRow("https, capitals") << "HTTPS://Host.Example" << "HTTPS://Host.Example/wyniki/?type=dl";
        QTest::newRow("127.0.0.1") << "http://127.0.0.1:8080/operator" << "http://127.0.0.1:8080/operator/wyniki/?type=dl";
        QTest::newRow("localhost") << "http://localhost:8080" << "http://localhost:8080/wyniki/?type=dl";
        QTest::newRow("LOCALHOST") << "http://LOCALHOST" << "http://LOCALHOST/wyniki/?type=dl";
        QTest::newRow("[::1]") << "http://[::1]:8080" << "http://[::1]:8080/wyniki/?type=dl";
        // Plain http to any other host is refused with a NetworkError.
        QTest::newRow("http elsewhere") << "http://example.com" << "";
        QTest::newRow("http to another IPv4 address") << "http://192.0.2.7:8080" << "";
        QTest::newRow("http to another IPv6 address") << "http://[2001:db8::7]" << "";
        // The host is judged as a whole, so names that merely begin with loopback text are
        // refused.
        QTest::newRow("loopback-looking name") << "http://127.0.0.1.example.com" << "";
        QTest::newRow("localhost subdomain") << "http://localhost.example.com" << "";
        // Text before "@" is user info; the actual host here is example.com.
        QTest::newRow("loopback as user name") << "http://127.0.0.1@example.com" << "";
        QTest::newRow("other scheme") << "ftp://127.0.0.1" << "";
        QTest::newRow("no host") << "https://" << "";
        QTest::newRow("garbage") << "not an address" << "";
        QTest::newRow("empty") << "" << "";
    }
    // clang-format on
    void serviceAddress()
    {
        QFETCH(QString, base);
        QFETCH(QString, expected);
        // The setting is shaped as if it came from the environment, so a refusal must name both
        // its value and its variable.
        Setting setting;
        setting.key = QStringLiteral("operator_url");
        setting.variable = QStringLiteral("SPRAWDZ_WYNIKI_OPERATOR_URL");
        setting.value = base;
        setting.source = Setting::Source::Environment;
        try {
            QCOMPARE(ServiceAddress(setting, QStringLiteral("/wyniki/?type=dl")), expected);
            // Reached only when no exception was thrown; an empty expected means a throw was due.
            QVERIFY2(!expected.isEmpty(), "accepted");
        } catch (const NetworkError& e) {
            QVERIFY2(expected.isEmpty(), qPrintable(e.message()));
            QVERIFY(e.message().contains(base));
            QVERIFY(e.message().contains(setting.variable));
        }
    }
};

// No widgets are involved, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestHttp)
#include "tst_http.moc"
