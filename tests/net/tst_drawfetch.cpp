#include "BallStrip.h"
#include "ClosedAddress.h"
#include "DrawState.h"
#include "GuiFixture.h"
#include "StandinFixture.h"
#include "core/base/Errors.h"
#include "core/base/TextUtils.h"

#include <QLineEdit>

namespace {
// The home page fixture, served at "/site/?ch=1" whenever a test needs the site to answer.
QByteArray HomePage()
{
    return DrawFixture("home.html");
}

// The fetch a game button makes for `code` from either source.
void Fetch(const QString& code, bool site)
{
    // "dl" and "lp" share the Lotto fetchers, which take the code, and "ml" has fetchers of its
    // own without one; every other code goes to the generic pair.
    if (code == u"dl" || code == u"lp")
        site ? Form1->FetchSiteLottoDraw(code) : Form1->FetchLottoDraw(code);
    else if (code == u"ml")
        site ? Form1->FetchSiteMultiDraw() : Form1->FetchMultiDraw();
    else
        site ? Form1->FetchSiteDraw(code) : Form1->FetchDraw(code);
}

// The operator's text format is a date line, then one number per line; Joined's commas become line
// breaks, so {33, 3} gives "2024-05-04\n33\n3\n".
QByteArray OperatorReply(const QList<int>& values)
{
    return "2024-05-04\n" + Joined(values).replace(u',', u'\n').toLatin1() + "\n";
}

// Twenty numbers in ascending order, the main Multi draw that both sources are expected to store;
// 41, among them, is the expected Plus number.
const QList<int> kMultiPage = {1, 6, 9, 14, 17, 21, 25, 30, 33, 36, 41, 44, 50, 53, 57, 61, 66, 70, 75, 79};
} // namespace

class TestDrawFetch : public QObject
{
    Q_OBJECT
private slots:
    // Each game from each source: the one request, the stored draw and the strip.
    // clang-format off
    void fetchPerGame_data()
    {
        QTest::addColumn<bool>("site");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("reply"); // the operator's; the site serves the home page fixture
        QTest::addColumn<GameDraw>("stored");
        QTest::addColumn<QString>("colours");

        // Each colour string has 20 places, one per ball: 'o' a main ball, 'b' an extra ball, '.'
        // an empty place; mini is 5 balls + "." + 14 dots = 20, euro is 7 balls + 13 dots.
        const QString blank(14, u'.');
        QTest::newRow("operator: mini") << false << "el" << OperatorReply({33, 3, 41, 17, 25})
                                        << GameDraw{{3, 17, 25, 33, 41}, {}} << "ooooo." + blank;
        QTest::newRow("operator: lotto") << false << "dl" << OperatorReply({45, 4, 38, 11, 23, 19})
                                         << GameDraw{{4, 11, 19, 23, 38, 45}, {}} << "oooooo" + blank;
        QTest::newRow("operator: lotto plus") << false << "lp" << OperatorReply({41, 2, 33, 9, 28, 17})
                                              << GameDraw{{2, 9, 17, 28, 33, 41}, {}} << "oooooo" + blank;
        // The last value of the reply (2) becomes the extra number and the first five are stored
        // sorted: 27, 3, 34, 8, 15 gives 3, 8, 15, 27, 34.
        QTest::newRow("operator: pensja") << false << "ep" << OperatorReply({27, 3, 34, 8, 15, 2})
                                          << GameDraw{{3, 8, 15, 27, 34}, {2}} << "ooooob" + blank;
        QTest::newRow("operator: premia") << false << "epep" << OperatorReply({35, 6, 29, 12, 20, 4})
                                          << GameDraw{{6, 12, 20, 29, 35}, {4}} << "ooooob" + blank;
        // Euro's last two values (11, 3) are stored sorted as the extra numbers {3, 11}.
        QTest::newRow("operator: euro") << false << "ej" << OperatorReply({48, 7, 39, 18, 26, 11, 3})
            << GameDraw{{7, 18, 26, 39, 48}, {3, 11}} << "ooooobb" + blank.left(13);
        // The reply lists the twenty numbers in descending order with 41 moved to the end (index
        // 19), so the last value sent is the Plus number. The main numbers are stored sorted, and
        // 41's ball, at index 10 of kMultiPage, is the one 'b' in the eleventh place.
        QList<int> multiReply = kMultiPage;
        std::reverse(multiReply.begin(), multiReply.end());
        multiReply.move(multiReply.indexOf(41), 19);
        QTest::newRow("operator: multi") << false << "ml" << OperatorReply(multiReply)
                                         << GameDraw{kMultiPage, {41}} << "oooooooooobooooooooo";

        // The site's numbers keep the page's order.
        QTest::newRow("site: mini") << true << "el" << QByteArray() << GameDraw{{31, 5, 22, 13, 40}, {}} << "ooooo." + blank;
        QTest::newRow("site: lotto") << true << "dl" << QByteArray() << GameDraw{{4, 11, 19, 23, 38, 45}, {}} << "oooooo" + blank;
        QTest::newRow("site: lotto plus")
            << true << "lp" << QByteArray() << GameDraw{{2, 9, 17, 28, 33, 41}, {}} << "oooooo" + blank;
        QTest::newRow("site: pensja") << true << "ep" << QByteArray() << GameDraw{{3, 8, 15, 27, 34}, {2}} << "ooooob" + blank;
        QTest::newRow("site: premia") << true << "epep" << QByteArray() << GameDraw{{6, 12, 20, 29, 35}, {4}} << "ooooob" + blank;
        QTest::newRow("site: euro") << true << "ej" << QByteArray() << GameDraw{{7, 18, 26, 39, 48}, {3, 11}}
                                    << "ooooobb" + blank.left(13);
        QTest::newRow("site: multi") << true << "ml" << QByteArray() << GameDraw{kMultiPage, {41}} << "oooooooooobooooooooo";
    }
    // clang-format on
    void fetchPerGame()
    {
        QFETCH(bool, site);
        QFETCH(QString, code);
        QFETCH(QByteArray, reply);
        QFETCH(GameDraw, stored);
        QFETCH(QString, colours);

        StandinFixture s;
        // Both overrides are set before the window is built, since starting with "p" can already
        // read the site.
        s.server.setOverride(QStringLiteral("/site/?ch=1"), HomePage());
        s.server.setOverride(QStringLiteral("/operator/wyniki/?type=") + code, reply,
                             "text/plain; charset=utf-8");
        GuiFixture f(site ? QStringList{QStringLiteral("p")} : QStringList{});
        // Drops whatever the window's construction requested, so the comparisons below see only
        // the fetch's requests.
        s.server.clearRequests();

        Fetch(code, site);
        QCOMPARE(Stored(*Form1, code), stored);
        QCOMPARE(BallColours(*Form1), colours);
        if (site) {
            QCOMPARE(s.siteRequests(), QStringList{QStringLiteral("/?ch=1")});
            QCOMPARE(s.operatorRequests(), QStringList());
            // The site fetch keeps the whole page, split into lines, in PageLines.
            QCOMPARE(Form1->PageLines, SplitLines(QString::fromUtf8(HomePage())));
        } else {
            QCOMPARE(s.operatorRequests(), QStringList{QStringLiteral("/wyniki/?type=") + code});
            QCOMPARE(s.siteRequests(), QStringList());
        }
        // A successful fetch opens no message box.
        QVERIFY(f.platform.boxes.isEmpty());
    }

    // A typed draw: the operator is not asked at all, the site's page is still read.
    // clang-format off
    void typedEntry_data()
    {
        QTest::addColumn<bool>("site");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<GameDraw>("stored");

        // Typed from 60 down to 41: the main numbers are stored sorted as 41..60, and the last one
        // typed, 41, becomes the Plus number.
        QList<int> typedMulti = Range(41, 60);
        std::reverse(typedMulti.begin(), typedMulti.end());
        for (bool site : {false, true}) {
            const char* source = site ? "site" : "operator";
            // Typed numbers are stored sorted: "5,1,30,12,7" gives 1, 5, 7, 12, 30.
            QTest::addRow("%s: mini", source) << site << "el" << "5,1,30,12,7" << GameDraw{{1, 5, 7, 12, 30}, {}};
            // Five numbers for Lotto: the sixth place keeps its 0.
            QTest::addRow("%s: lotto", source) << site << "dl" << "5,1,30,12,7" << GameDraw{{0, 1, 5, 7, 12, 30}, {}};
            // The last number typed is the Plus number, even over the page's Plus ball.
            QTest::addRow("%s: multi", source) << site << "ml" << Joined(typedMulti) << GameDraw{Range(41, 60), {41}};
        }
    }
    // clang-format on
    void typedEntry()
    {
        QFETCH(bool, site);
        QFETCH(QString, code);
        QFETCH(QString, typed);
        QFETCH(GameDraw, stored);

        StandinFixture s;
        s.server.setOverride(QStringLiteral("/site/?ch=1"), HomePage());
        // The operator would answer with 1..20, so a request would show in the stored draw as well
        // as in the request list.
        s.server.setOverride(QStringLiteral("/operator/wyniki/?type=") + code, OperatorReply(Range(1, 20)));
        GuiFixture f(site ? QStringList{QStringLiteral("p")} : QStringList{});
        s.server.clearRequests();
        Form1->Edit1->setText(typed);

        Fetch(code, site);
        QCOMPARE(Stored(*Form1, code), stored);
        QCOMPARE(s.operatorRequests(), QStringList());
        QCOMPARE(s.siteRequests(), site ? QStringList{QStringLiteral("/?ch=1")} : QStringList());
        // The fetch leaves the typed text in the field.
        QCOMPARE(Form1->Edit1->text(), typed);
        // Lotto's kept 0 still takes a ball place: six stored values leave 20 - 6 = 14 dots.
        QCOMPARE(BallColours(*Form1).count(u'.'), 20 - stored.main.size());
    }

    // A failed fetch throws for the caller to report, and leaves the draw and the strip alone (a
    // conversion failure keeps what it stored before the bad value; these cases store nothing).
    // clang-format off
    void failures_data()
    {
        QTest::addColumn<bool>("site");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("body"); // served for the request; empty: nothing listens
        QTest::addColumn<bool>("network");    // NetworkError, else ConversionError

        // An empty body means nothing listens: the service's address is pointed at a closed port
        // below.
        QTest::newRow("operator: refused port") << false << "el" << "" << QByteArray() << true;
        QTest::newRow("site: refused port, typed draw") << true << "el" << "5,1,30,12,7" << QByteArray() << true;
        // Line ends of CR LF are not accepted and fail as a conversion, not as a network error.
        QTest::newRow("operator: CR LF reply") << false << "el" << "" << QByteArray("2024-05-04\r\n33\r\n3\r\n41\r\n") << false;
        // Six numbers are one too many for mini's five places.
        QTest::newRow("operator: too many numbers") << false << "el" << "" << OperatorReply({1, 2, 3, 4, 5, 6}) << false;
        // Twenty-one typed numbers are over Multi's twenty; the operator is not asked for a typed
        // draw, so the "x" body is never read.
        QTest::newRow("operator: typed over capacity") << false << "ml" << Joined(Range(1, 21)) << QByteArray("x") << false;
        // The site's balls must be on the heading's own line; on the next line they are not found.
        QTest::newRow("site: balls on the next line") << true << "dl"
            << "" << QByteArray("<h4>Lotto</h4>\n<li>04</li><li>11</li>\n") << false;
        // The Plus ball is read off the page before the typed draw replaces it.
        QTest::newRow("site: bad Plus ball, typed draw") << true << "ml" << Joined(Range(1, 20))
            << QByteArray("<h4>Multi Multi</h4><li class=\"plus\">4</li>\n") << false;
    }
    // clang-format on
    void failures()
    {
        QFETCH(bool, site);
        QFETCH(QString, code);
        QFETCH(QString, typed);
        QFETCH(QByteArray, body);
        QFETCH(bool, network);

        StandinFixture s;
        GuiFixture f(site ? QStringList{QStringLiteral("p")} : QStringList{});
        s.server.setOverride(QStringLiteral("/site/?ch=1"), body);
        s.server.setOverride(QStringLiteral("/operator/wyniki/?type=") + code, body);
        // The URL variable for the source in use is redirected to a closed address, so the request
        // is refused.
        if (body.isEmpty())
            qputenv(site ? "SPRAWDZ_WYNIKI_SITE_URL" : "SPRAWDZ_WYNIKI_OPERATOR_URL", ClosedAddress());
        // Six balls are shown before the fetch, so the strip check at the end shows whether the
        // fetch touched it.
        const QList<int> shown{9, 8, 7, 6, 5, 4};
        Form1->ShowDrawBalls(shown.constData(), 6, 0, 0);
        const GameDraw before = Stored(*Form1, code);
        Form1->Edit1->setText(typed);

        if (network)
            QVERIFY_THROWS_EXCEPTION(NetworkError, Fetch(code, site));
        else
            QVERIFY_THROWS_EXCEPTION(ConversionError, Fetch(code, site));
        QCOMPARE(Stored(*Form1, code), before);
        QCOMPARE(BallColours(*Form1), QStringLiteral("oooooo") + QString(14, u'.'));
    }

    // The stand-in's own sample replies, which the run command serves, read for every game.
    // clang-format off
    void sampleReplies_data()
    {
        QTest::addColumn<bool>("site");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("colours");

        const QStringList codes = {"el", "dl", "lp", "ep", "epep", "ej", "ml"};
        // Multi's strip is left empty and only its colour counts are checked, because the Plus
        // ball's place depends on the sample reply.
        const QStringList strips = {"ooooo", "oooooo", "oooooo", "ooooob", "ooooob", "ooooobb", ""};
        for (bool site : {false, true})
            for (qsizetype i = 0; i < codes.size(); ++i)
                QTest::addRow("%s: %s", site ? "site" : "operator", qPrintable(codes[i]))
                    << site << codes[i] << strips[i].leftJustified(20, u'.');
    }
    // clang-format on
    void sampleReplies()
    {
        QFETCH(bool, site);
        QFETCH(QString, code);
        QFETCH(QString, colours);

        StandinFixture s;
        GuiFixture f(site ? QStringList{QStringLiteral("p")} : QStringList{});
        Fetch(code, site);
        // In the Multi draw the Plus ball's position depends on the sample's order, so only the
        // colour counts are compared.
        if (code == u"ml") {
            // The Plus number is one of the twenty: its ball is the one blue ball.
            QCOMPARE(BallColours(*Form1).count(u'b'), 1);
            QCOMPARE(BallColours(*Form1).count(u'o'), 19);
        } else {
            QCOMPARE(BallColours(*Form1), colours);
        }
    }

    // A server that breaks off mid-reply is a failed request, not a short draw.
    void replyCutOff()
    {
        StandinFixture s;
        GuiFixture f;
        s.server.setOverride(QStringLiteral("/operator/wyniki/?type=dl"),
                             OperatorReply({45, 4, 38, 11, 23, 19}));
        s.server.setFault(StandinServer::Fault::CloseMidBody);
        QVERIFY_THROWS_EXCEPTION(NetworkError, Form1->FetchLottoDraw(QStringLiteral("dl")));
        // Nothing from the partial body is stored: the Lotto draw keeps its six zeros.
        QCOMPARE(Stored(*Form1, QStringLiteral("dl")), (GameDraw{{0, 0, 0, 0, 0, 0}, {}}));
    }
};

QTEST_MAIN(TestDrawFetch)
#include "tst_drawfetch.moc"
