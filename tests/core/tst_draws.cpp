/*
 * Checks how draw numbers from the operator's reply, the statistics site's page and numbers typed
 * on the site become a comma list and are stored into DrawFields, read back through Stored(draw,
 * code) as a GameDraw of main and extra numbers. Rows fix, per game code, which positions a list
 * overwrites, when the result is sorted, which inputs throw ConversionError and what a failed
 * store leaves behind. The storing rows first seed an earlier draw as typed site input, then apply
 * their own source over it. The site rows read a fixture page or inline HTML with
 * ReadSiteDrawList, whose list and Plus value then feed StoreSiteDraw.
 */
#include "DrawState.h"
#include "TestConfig.h"
#include "core/base/Errors.h"
#include "core/base/TextUtils.h"
#include "core/draws/DrawLists.h"
#include "core/draws/SiteDraws.h"

#include <QTest>

namespace {
using Numbers = QList<int>;

// Splits the fixture page into lines, the form ReadSiteDrawList takes; every fixture row of
// sitePage_data reads this same page.
QStringList HomePage()
{
    return SplitLines(QString::fromUtf8(DrawFixture("home.html")));
}

// The rows of storing_data carry this as an int column, and storing casts it back with
// Source(source).
enum Source
{
    Operator,
    Page,
    Typed
};

// Operator lists go to StoreOperatorDraw and never see plus. Page and Typed lists both go to
// StoreSiteDraw, which is told the list was typed only for Typed and is given the page's Plus
// value either way.
void StoreFrom(Source source, const QString& list, const QString& code, std::optional<int> plus,
               DrawFields& d)
{
    if (source == Operator)
        StoreOperatorDraw(list, code, d);
    else
        StoreSiteDraw(list, code, source == Typed, plus, d);
}
} // namespace

class TestDraws : public QObject
{
    Q_OBJECT
private slots:
    // The reply of the operator's service, through to the stored draw.
    // clang-format off
    void operatorReply_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<GameDraw>("stored");

        // A fresh DrawFields reads back as five zeros and no extras for these codes, so rows
        // expecting this failed before any value was written.
        const GameDraw nothing{{0, 0, 0, 0, 0}, {}};
        QTest::newRow("mini, final LF") << "el" << "2024-05-04\n33\n3\n41\n17\n25\n"
                                        << false << GameDraw{{3, 17, 25, 33, 41}, {}};
        // A missing final LF changes nothing: the same five numbers are stored, sorted.
        QTest::newRow("mini, no final LF") << "el"
            << "2024-05-04\n33\n3\n41\n17\n25" << false << GameDraw{{3, 17, 25, 33, 41}, {}};
        // A CR LF reply is rejected with nothing stored, so only LF line ends are accepted here.
        QTest::newRow("CR LF") << "el" << "2024-05-04\r\n33\r\n3\r\n41\r\n17\r\n25\r\n" << true << nothing;
        // The empty value after the second LF is not a sixth number: the five are stored, unsorted,
        // and the empty one fails.
        QTest::newRow("two final LFs") << "el" << "2024-05-04\n33\n3\n41\n17\n25\n\n"
                                       << true << GameDraw{{33, 3, 41, 17, 25}, {}};
        // For "ep" the extra number comes from the last field, which is the empty one here, so the
        // 4 is never stored and the extra stays 0 beside the five unsorted main values.
        QTest::newRow("two final LFs, pensja") << "ep" << "2024-05-04\n9\n2\n30\n14\n7\n4\n\n"
                                               << true << GameDraw{{9, 2, 30, 14, 7}, {0}};
        // A date line with no numbers after it fails before writing anything.
        QTest::newRow("first line only") << "el" << "2024-05-04\n" << true << nothing;
        QTest::newRow("too short") << "el" << "404" << true << nothing;
        QTest::newRow("empty") << "el" << "" << true << nothing;
        // Whatever was reached stays, unsorted.
        QTest::newRow("bad value midway") << "el" << "2024-05-04\n33\n3\nx\n17\n25\n" << true << GameDraw{{33, 3, 0, 0, 0}, {}};
        // Storing stops at the empty second value, so only 33 is kept.
        QTest::newRow("empty value midway") << "el" << "2024-05-04\n33\n\n41\n17\n25\n" << true << GameDraw{{33, 0, 0, 0, 0}, {}};
        // Six values for a five-number game fail before any is written, unlike a bad value, which
        // keeps what came before it.
        QTest::newRow("over capacity") << "el" << "2024-05-04\n1\n2\n3\n4\n5\n6\n" << true << nothing;
        // The sixth value becomes the only extra number; the five main ones are sorted.
        QTest::newRow("pensja") << "ep" << "2024-05-04\n9\n2\n30\n14\n7\n4\n" << false << GameDraw{{2, 7, 9, 14, 30}, {4}};
        QTest::newRow("premia") << "epep" << "2024-05-04\n9\n2\n30\n14\n7\n4\n" << false << GameDraw{{2, 7, 9, 14, 30}, {4}};
        // Both parts are sorted: the main 50,10,40,20,30 and the extras 9,2 become 2,9.
        QTest::newRow("euro") << "ej" << "2024-05-03\n50\n10\n40\n20\n30\n9\n2\n"
                              << false << GameDraw{{10, 20, 30, 40, 50}, {2, 9}};
        QTest::newRow("lotto plus") << "lp" << "2024-05-04\n49\n1\n25\n7\n13\n38\n"
                                    << false << GameDraw{{1, 7, 13, 25, 38, 49}, {}};
        // Twenty values 61..80, reordered by two swaps, with the last one replaced by 17 so 61 is
        // gone. The last value is the Plus number and also stays among the main numbers, so the
        // sorted main list is 17 followed by 62..80 and the extra is 17.
        Numbers multi = Range(61, 80);
        multi.swapItemsAt(0, 19);
        multi.swapItemsAt(5, 12);
        multi.last() = 17;
        Numbers sorted = Range(62, 80);
        sorted.prepend(17);
        // The comma join is turned back into one value per line, the shape of an operator reply.
        QTest::newRow("multi, Plus last") << "ml" << "2024-05-04\n" + Joined(multi).replace(u',', u'\n') + "\n"
                                          << false << GameDraw{sorted, {17}};
    }
    // clang-format on
    void operatorReply()
    {
        QFETCH(QString, code);
        QFETCH(QString, reply);
        QFETCH(bool, fails);
        QFETCH(GameDraw, stored);

        DrawFields draw;
        // Each row goes through both steps: the reply is first turned into the comma list that
        // StoreOperatorDraw takes.
        const QString list = OperatorReplyToDrawList(reply);
        // The stored draw is compared after a throw as well, which is how the failing rows pin
        // what is left behind.
        if (fails)
            QVERIFY_THROWS_EXCEPTION(ConversionError, StoreOperatorDraw(list, code, draw));
        else
            StoreOperatorDraw(list, code, draw);
        QCOMPARE(Stored(draw, code), stored);
    }

    // A second list over an earlier draw of the game: which positions change, what is sorted, and
    // where each source differs.
    // clang-format off
    void storing_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("pagePlus"); // -1: the page had no Plus ball
        QTest::addColumn<bool>("fails");
        QTest::addColumn<GameDraw>("stored");

        // Runs 80 down to 61, a full Multi Multi list that is not yet sorted.
        Numbers descending = Range(61, 80);
        std::reverse(descending.begin(), descending.end());
        // Each row in this loop is added once per source, and operator and typed input must give
        // the same result; the rows after the loop cover where they differ.
        for (int source : {Operator, Typed}) {
            const char* name = source == Operator ? "operator" : "typed";
            // Five values over a six-number draw replace the first five positions, 45 stays in the
            // sixth, and all six are sorted together.
            QTest::addRow("%s: lotto, five values", name) << source << "dl" << "40,41,42,43,44,45"
                << "5,1,30,12,7" << -1 << false << GameDraw{{1, 5, 7, 12, 30, 45}, {}};
            // The fifth main place keeps its old value and is sorted in with the four new ones.
            QTest::addRow("%s: pensja, five values", name) << source << "ep" << "10,20,30,40,50,6"
                << "9,2,33,14,4" << -1 << false << GameDraw{{2, 9, 14, 33, 50}, {4}};
            // The sixth value becomes the first extra; the old second extra, 12, is kept.
            QTest::addRow("%s: euro, six values", name) << source << "ej" << "1,2,3,4,5,8,12"
                << "50,10,40,20,30,9" << -1 << false << GameDraw{{10, 20, 30, 40, 50}, {9, 12}};
            // Seven values fail before any write, so the earlier draw stays whole.
            QTest::addRow("%s: lotto, over capacity", name) << source << "dl" << "40,41,42,43,44,45"
                << "1,2,3,4,5,6,7" << -1 << true << GameDraw{{40, 41, 42, 43, 44, 45}, {}};
            QTest::addRow("%s: euro, over capacity", name) << source << "ej" << "1,2,3,4,5,8,12"
                << "1,2,3,4,5,6,7,8" << -1 << true << GameDraw{{1, 2, 3, 4, 5}, {8, 12}};
            // Twenty-one values fail; the seeded draw keeps 1..20 and its Plus, 20, which the
            // typed seed took from its last number.
            QTest::addRow("%s: multi, over capacity", name)
                << source << "ml" << Joined(Range(1, 20)) << Joined(Range(31, 51)) << -1 << true << GameDraw{Range(1, 20), {20}};
            // Of eight values the five main and the last are used; 60 and 70 between them are
            // dropped.
            QTest::addRow("%s: pensja, surplus dropped", name) << source << "ep" << "10,20,30,40,50,6"
                << "9,2,33,14,7,60,70,4" << -1 << false << GameDraw{{2, 7, 9, 14, 33}, {4}};
            // Four values are written and the empty fifth field fails, so the old 50 stays and
            // nothing is sorted.
            QTest::addRow("%s: comma at the end", name) << source << "el" << "10,20,30,40,50"
                << "5,1,30,12," << -1 << true << GameDraw{{5, 1, 30, 12, 50}, {}};
            QTest::addRow("%s: full draw, comma at the end", name) << source << "el" << "10,20,30,40,50"
                << "5,1,30,12,7," << -1 << true << GameDraw{{5, 1, 30, 12, 7}, {}};
            // All twenty values are written unsorted before the empty field fails, and the seeded
            // Plus 20 is kept.
            QTest::addRow("%s: full multi, comma at the end", name)
                << source << "ml" << Joined(Range(1, 20)) << Joined(descending) + "," << -1 << true << GameDraw{descending, {20}};
            // The count is checked before the empty field is reached, so nothing is written.
            QTest::addRow("%s: over capacity, comma at the end", name) << source << "dl" << "40,41,42,43,44,45"
                << "1,2,3,4,5,6,7," << -1 << true << GameDraw{{40, 41, 42, 43, 44, 45}, {}};
            // " 1" does not convert, so only the first position has changed when the store fails.
            QTest::addRow("%s: space after a number", name) << source << "el" << "10,20,30,40,50"
                << "5, 1,30,12,7" << -1 << true << GameDraw{{5, 20, 30, 40, 50}, {}};
        }
        // The operator's surplus Ekstra values are dropped unread; the site's are read.
        QTest::newRow("operator: pensja, bad surplus value") << int(Operator) << "ep" << "10,20,30,40,50,6"
            << "9,2,33,14,7,x,4" << -1 << false << GameDraw{{2, 7, 9, 14, 33}, {4}};
        // Typed input converts the surplus "x" and fails there, after the five main values were
        // written unsorted and before the extra, which keeps the old 6.
        QTest::newRow("typed on site: pensja, bad surplus value") << int(Typed) << "ep" << "10,20,30,40,50,6"
            << "9,2,33,14,7,x,4" << -1 << true << GameDraw{{9, 2, 33, 14, 7}, {6}};

        // Page numbers keep the page's order; only reached positions change.
        QTest::newRow("page: mini, unsorted") << int(Page) << "el" << "1,2,3,4,5"
            << "31,05,22,13,40" << -1 << false << GameDraw{{31, 5, 22, 13, 40}, {}};
        // With five balls for "ep" the last one is the extra, so only four main positions change
        // and the fifth keeps 50; leading zeros read as numbers, "09" as 9.
        QTest::newRow("page: pensja, five balls") << int(Page) << "ep" << "10,20,30,40,50,6"
            << "33,09,14,02,04" << -1 << false << GameDraw{{33, 9, 14, 2, 50}, {4}};
        // The extras keep page order too: 11 then 3.
        QTest::newRow("page: euro") << int(Page) << "ej" << "1,2,3,4,5,8,12" << "48,07,26,39,18,11,03" << -1 << false
                                    << GameDraw{{48, 7, 26, 39, 18}, {11, 3}};
        // An empty page list fails and leaves the earlier draw as it was.
        QTest::newRow("page: empty list") << int(Page) << "dl" << "40,41,42,43,44,45"
                                          << "" << -1 << true << GameDraw{{40, 41, 42, 43, 44, 45}, {}};
        Numbers shuffled = Range(1, 20);
        std::reverse(shuffled.begin(), shuffled.end());
        // The page's Plus value is stored as the extra as given.
        QTest::newRow("page: multi, Plus ball") << int(Page) << "ml" << Joined(Range(41, 60))
                                                << Joined(shuffled) << 7 << false << GameDraw{shuffled, {7}};
        // Without a page Plus value the extra is stored as 0.
        QTest::newRow("page: multi, no Plus ball")
            << int(Page) << "ml" << Joined(Range(41, 60)) << Joined(shuffled) << -1 << false << GameDraw{shuffled, {0}};
        // Typed over the page: the last typed number is the Plus number, whatever the page said.
        QTest::newRow("typed on site: multi") << int(Typed) << "ml" << Joined(Range(41, 60)) << Joined(shuffled) << 7 << false
            << GameDraw{Range(1, 20), {1}};
    }
    // clang-format on
    void storing()
    {
        QFETCH(int, source);
        QFETCH(QString, code);
        QFETCH(QString, previous);
        QFETCH(QString, list);
        QFETCH(int, pagePlus);
        QFETCH(bool, fails);
        QFETCH(GameDraw, stored);

        DrawFields draw;
        // Every row starts from `previous` stored as typed site input with no page Plus value, so
        // the `stored` column shows which old values a row leaves in place.
        StoreSiteDraw(previous, code, true, std::nullopt, draw);
        // The column uses -1 for "no Plus ball" because an int column cannot hold an empty
        // optional.
        const std::optional<int> plus = pagePlus < 0 ? std::optional<int>() : pagePlus;
        if (fails)
            QVERIFY_THROWS_EXCEPTION(ConversionError, StoreFrom(Source(source), list, code, plus, draw));
        else
            StoreFrom(Source(source), list, code, plus, draw);
        QCOMPARE(Stored(draw, code), stored);
    }

    // The statistics site's home page: which line is the block and which balls it gives.
    // clang-format off
    void sitePage_data()
    {
        QTest::addColumn<QStringList>("page");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("plus"); // -1: none

        const QStringList home = HomePage();
        QTest::newRow("mini") << home << "el" << "31,05,22,13,40" << -1;
        QTest::newRow("lotto") << home << "dl" << "04,11,19,23,38,45" << -1;
        QTest::newRow("lotto plus") << home << "lp" << "02,09,17,28,33,41" << -1;
        QTest::newRow("pensja") << home << "ep" << "03,08,15,27,34,02" << -1;
        QTest::newRow("premia") << home << "epep" << "06,12,20,29,35,04" << -1;
        QTest::newRow("euro") << home << "ej" << "07,18,26,39,48,03,11" << -1;
        // Among the fixture rows only Multi Multi gets a Plus value from the page.
        QTest::newRow("multi") << home << "ml" << "01,06,09,14,17,21,25,30,33,36,41,44,50,53,57,61,66,70,75,79" << 41;

        // Tag names are matched in any letter case, and an LI with attributes still counts as a
        // ball.
        QTest::newRow("capitals")
            << QStringList{"<H4>MINI LOTTO</H4><UL><LI>01</LI><Li>02</lI><LI CLASS=\"X123\">03</LI>"} << "el" << "01,02,03" << -1;
        QTest::newRow("lotto plus line first") << QStringList{"<h4>Lotto Plus</h4><li>02</li><li>09</li>",
                                                              "<h4>Lotto</h4><li>04</li><li>11</li>"} << "dl" << "02,09" << -1;
        // Only the heading's own line is read, so balls on the following line give an empty list.
        QTest::newRow("balls on the next line") << QStringList{"<h4>Lotto</h4>", "<ul><li>04</li><li>11</li></ul>"} << "dl"
            << "" << -1;
        // A page with no heading for the code gives an empty list rather than a throw.
        QTest::newRow("no block") << QStringList{"<h4>Lotto</h4><li>04</li>"} << "ej" << "" << -1;
        // Both games' balls, in order of position, from the first character of the line.
        QTest::newRow("two headings on one line")
            << QStringList{"<li>99</li><h4>Mini Lotto</h4><li>01</li><li>02</li><h4>Lotto</h4><li>03</li>"} << "dl"
            << "99,01,02,03" << -1;
        // The short ball's fixed stride lands past the next ball's "<", so that ball is lost too.
        QTest::newRow("one-digit ball") << QStringList{"<h4>Mini Lotto</h4><li>7</li><li>12</li><li>30</li>"} << "el"
            << "7<,30" << -1;
        // With no class ball, Multi Multi has no Plus value.
        QTest::newRow("multi, no Plus ball") << QStringList{"<h4>Multi Multi</h4><li>01</li><li>02</li>"} << "ml"
            << "01,02" << -1;
        // Class balls stay in the list; when there are several, the last one sets the Plus value.
        QTest::newRow("multi, last class ball wins")
            << QStringList{"<h4>Multi Multi</h4><li class=\"plus\">05</li><li>06</li><li "
                           "class=\"plus\">07</li>"} << "ml" << "05,06,07" << 7;
        // Only Multi Multi reads the class balls as numbers on the spot.
        QTest::newRow("euro, bad class ball") << QStringList{"<h4>Eurojackpot</h4><li>01</li><li class=\"extr\">x1</li>"} << "ej"
            << "01,x1" << -1;
        // A ball cut off by the end of the line is kept as the part that is there.
        QTest::newRow("ball cut by the line's end") << QStringList{"<h4>Lotto</h4><li>04</li><li>1"} << "dl" << "04,1" << -1;
    }
    // clang-format on
    void sitePage()
    {
        QFETCH(QStringList, page);
        QFETCH(QString, code);
        QFETCH(QString, list);
        QFETCH(int, plus);

        const SiteDrawList read = ReadSiteDrawList(page, code);
        QCOMPARE(read.list, list);
        // An absent Plus value is compared as -1, matching the column's convention.
        QCOMPARE(read.plus.value_or(-1), plus);
    }

    // For Multi Multi the class ball is converted while the page is read, so a ball that does not
    // convert makes ReadSiteDrawList itself throw, before any storing.
    void multiPageWithBadPlusBall()
    {
        const QStringList page{"<h4>Multi Multi</h4><li>01</li><li class=\"plus\">4<</li><li>09</li>"};
        QVERIFY_THROWS_EXCEPTION(ConversionError, ReadSiteDrawList(page, u"ml"));
    }

    // A page whose block cannot be read leaves the stored draw as it was.
    // clang-format off
    void unreadablePageStoresNothing_data()
    {
        // Both pages read without a throw but yield lists that storing then rejects.
        QTest::addColumn<QStringList>("page");
        QTest::newRow("balls on the next line") << QStringList{"<h4>Mini Lotto</h4>", "<li>01</li><li>02</li>"};
        QTest::newRow("one-digit ball") << QStringList{"<h4>Mini Lotto</h4><li>7</li><li>12</li>"};
    }
    // clang-format on
    void unreadablePageStoresNothing()
    {
        QFETCH(QStringList, page);
        DrawFields draw;
        // The earlier draw is stored as page input, not typed, as it would be after an earlier
        // page fetch.
        StoreSiteDraw(u"10,20,30,40,50", u"el", false, std::nullopt, draw);
        const SiteDrawList read = ReadSiteDrawList(page, u"el");
        // The read list and Plus value are stored exactly as after a real page fetch; the store
        // must throw.
        QVERIFY_THROWS_EXCEPTION(ConversionError, StoreSiteDraw(read.list, u"el", false, read.plus, draw));
        // The earlier five numbers must still be there after the failed store.
        QCOMPARE(Stored(draw, "el"), (GameDraw{{10, 20, 30, 40, 50}, {}}));
    }
};

// No application object is created; the tests need no event loop.
QTEST_APPLESS_MAIN(TestDraws)
#include "tst_draws.moc"
