/*
 * Tests how a saved results page is read into prize text. ReadSitePrizePage scans HTML lines for
 * the table of one game and writes one tab-separated memo line per row, holding the tier name,
 * winners and prize. It also gathers the winning places into SitePrizeText. Pages come from
 * fixture files in the test data directory or from small tables built in memory. The tests also
 * check that the reader removes a table's empty lines from the list it is given, and that it
 * throws AppError when a page ends inside a table, keeping the rows already read;
 * ExtractWinningPlaces and ReplaceNbsp are tested on their own.
 */
#include "TestConfig.h"
#include "core/base/Errors.h"
#include "core/base/TextUtils.h"
#include "core/prizes/SitePrizePages.h"

#include <QFile>
#include <QTest>

namespace {
// Reads a fixture as UTF-8 and splits it into lines. A missing file stops the whole run with
// qFatal instead of failing one case.
QStringList PageFile(const char* name)
{
    QFile file(QStringLiteral(SW_TEST_DATA_DIR "/site/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return SplitLines(QString::fromUtf8(file.readAll()));
}

// A Lotto table whose first row is `row` and whose other three rows hold no cells.
QStringList OneRowPage(const QString& row)
{
    return {"<table class=\"wygrane-multi duzy\">", row, "<tr>", "<tr>", "<tr>", "</table>"};
}
} // namespace

class TestSitePrizes : public QObject
{
    Q_OBJECT
private slots:
    // clang-format off
    void readsPage_data()
    {
        // Each row gives a fixture, a game code, the expected memo lines, and the places string as
        // the reader builds it across rows.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("memo");
        QTest::addColumn<QString>("places");

        // Counts keep their thousands spaces, as in "1 021", and each field is separated by a tab.
        const QStringList lotto = {"szóstka\t2\t3 000 000,00 zł", "piątka\t1\t5 432,10 zł",
                                   "czwórka\t1 021\t170,50 zł", "trójka\t35 870\t24,00 zł"};
        // Two rows' places stand back to back; the first row's two places are joined by ", ".
        QTest::newRow("lotto") << "lotto.html" << "dl" << lotto << "Kraków, GdańskŁódź";
        // Lotto Plus reads the same page and expects the same rows and places as Lotto.
        QTest::newRow("lotto plus") << "lotto.html" << "lp" << lotto << "Kraków, GdańskŁódź";
        // Exactly three rows: the fourth row line after the marker is not read.
        QTest::newRow("mini lotto, marker in capitals") << "mini.html"
            << "el" << QStringList{"piątka\t0\t0,00 zł", "czwórka\t132\t311,30 zł", "trójka\t4 528\t22,40 zł"} << "";
        // The first table of the shared page; "wygrane-premia" elsewhere than the 15th character
        // does not count.
        QTest::newRow("ekstra pensja") << "pensja.html" << "ep" << QStringList{"5 + 1\t0\t5 000 zł przez 20 lat",
                                                      "5 + 0\t1\t100 000 zł",
                                                      "4 + 1\t0\t2 000 zł",
                                                      "4 + 0\t12\t200 zł",
                                                      "3 + 1\t21\t100 zł",
                                                      "3 + 0\t301\t20 zł",
                                                      "2 + 1\t188\t10 zł",
                                                      "2 + 0\t2 735\t4 zł"} << "";
        // The table after the premia line; empty lines are skipped, the lone "<tr>" is row 3.
        QTest::newRow("ekstra premia") << "pensja.html"
            << "epep" << QStringList{"5 + 1\t1\t100 000 zł", "5 + 0\t0\t20 000 zł", "4 + 0\t7\t300 zł",
                                     "3 + 1\t40\t50 zł",     "3 + 0\t512\t15 zł",   "2 + 1\t380\t8 zł",
                                     "2 + 0\t4 100\t2 zł"} << "Radom";
        // The Polish table, not the European one before it; "&nbsp;" becomes a space in amounts and
        // disappears from counts.
        QTest::newRow("euro jackpot") << "eurojackpot.html" << "ej"
            << QStringList{"5 + 2\t0\t0,00 zł",      "5 + 1\t1\t2 345 678,90 zł", "5 + 0\t0\t0,00 zł",
                           "4 + 2\t2\t21 004,50 zł", "4 + 1\t9\t1 140,00 zł",     "3 + 2\t14\t412,60 zł",
                           "4 + 0\t20\t380,10 zł",   "2 + 2\t203\t98,40 zł",      "3 + 1\t1123\t70,20 zł",
                           "3 + 0\t2310\t60,00 zł",  "1 + 2\t4871\t40,30 zł",     "2 + 1\t12345\t35,70 zł"}
            << "Poznań, Lublin, Opole";
        // When the wanted table is absent, both outputs stay empty and nothing is thrown.
        QTest::newRow("no table") << "no-table.html" << "dl" << QStringList{} << "";
        QTest::newRow("no polish table") << "lotto.html" << "ej" << QStringList{} << "";
        QTest::newRow("premia never announced") << "lotto.html" << "epep" << QStringList{} << "";
    }
    // clang-format on
    void readsPage()
    {
        QFETCH(QString, file);
        QFETCH(QString, code);
        QFETCH(QStringList, memo);
        QFETCH(QString, places);
        // The lines are passed as an editable list because the reader may remove lines from it.
        QStringList lines = PageFile(file.toLatin1().constData());
        SitePrizeText text;
        ReadSitePrizePage(lines, code, text);
        QCOMPARE(text.memoLines, memo);
        QCOMPARE(text.places, places);
    }

    void emptyRowLinesAreRemovedFromThePage()
    {
        QStringList lines = PageFile("pensja.html");
        const QStringList before = lines;
        SitePrizeText text;
        ReadSitePrizePage(lines, u"ep", text);
        QCOMPARE(lines, before); // a table without empty lines leaves the page as it was

        // The second read runs on the list the first read left unchanged, so any removal here
        // comes from the Premia table.
        ReadSitePrizePage(lines, u"epep", text);
        // The page's only empty lines are the three inside the Premia table.
        QStringList expected = before;
        // removeAll returns how many lines it dropped, so this also checks that the page holds
        // exactly three empty lines.
        QCOMPARE(expected.removeAll(QString()), 3);
        QCOMPARE(lines, expected);
    }

    void pageEndingInsideTheTableThrowsAfterKeepingItsRows()
    {
        // Rows read before the error stay in text, so a caller that catches AppError still sees
        // the partial memo.
        QStringList lines = PageFile("truncated.html");
        SitePrizeText text;
        QVERIFY_THROWS_EXCEPTION(AppError, ReadSitePrizePage(lines, u"dl", text));
        QCOMPARE(text.memoLines, (QStringList{"szóstka\t0\t2 000 000,00 zł", "piątka\t3\t7 000,00 zł"}));
        QCOMPARE(text.places, QString());
    }

    // clang-format off
    void rowLine_data()
    {
        // Each row becomes the first row of a Lotto page read under code dl. Its first cell, 6,
        // turns into the tier name "szóstka".
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("memo");
        QTest::addColumn<QString>("places");
        QTest::newRow("plain") << "<tr><td>6</td><td>1</td><td>2 000 000 zł</td></tr>"
                               << QStringList{"szóstka\t1\t2 000 000 zł"} << "";
        // Cell tags are matched in either case.
        QTest::newRow("cell break in capitals")
            << "<TR><TD>6</TD><TD>1</td><td>5 zł</td>" << QStringList{"szóstka\t1\t5 zł"} << "";
        QTest::newRow("prize cell runs to the line's end")
            << "<tr><td>6</td><td>1</td><td>2 000 000 zł" << QStringList{"szóstka\t1\t2 000 000 zł"} << "";
        // A cell with no closing tag takes the rest of the line, trailing space included. A
        // missing prize cell leaves the last field empty.
        QTest::newRow("winners cell runs to the line's end") << "<tr><td>6</td><td>17 " << QStringList{"szóstka\t17 \t"} << "";
        // When the places list has no closing tag of its own, it ends at the closing tag of its
        // cell.
        QTest::newRow("places list without its closing tag")
            << "<tr><td>6</td><td>1<div class=\"wygrane-miasta\">Kraków</td><td>9 zł</td>"
            << QStringList{"szóstka\t1\t9 zł"} << "Kraków";
        // A row with no winners cell adds no memo line.
        QTest::newRow("no cells") << "<tr><td>6</td></tr>" << QStringList{} << "";
    }
    // clang-format on
    void rowLine()
    {
        QFETCH(QString, row);
        QFETCH(QStringList, memo);
        QFETCH(QString, places);
        QStringList lines = OneRowPage(row);
        SitePrizeText text;
        ReadSitePrizePage(lines, u"dl", text);
        QCOMPARE(text.memoLines, memo);
        QCOMPARE(text.places, places);
    }

    // clang-format off
    void extractWinningPlaces_data()
    {
        // Scanning starts at the given position, and the text before it is ignored.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");
        // Each line break becomes ", ", and the opening and closing tags of the places div are
        // dropped.
        QTest::newRow("two places") << "2<div class=\"wygrane-miasta\">Kraków<br/>Gdańsk</div>" << 1 << "Kraków, Gdańsk";
        QTest::newRow("other tags stay") << "1<div class=\"wygrane-miasta\"><b>Łódź</b></div>" << 1 << "<b>Łódź</b>";
        // Tags are matched case-sensitively, so capitalised tags are kept as written.
        QTest::newRow("tags compared exactly") << "1<DIV class=\"wygrane-miasta\">Łódź<BR/>Opole</DIV>" << 1
                                               << "<DIV class=\"wygrane-miasta\">Łódź<BR/>Opole</DIV>";
        // Each break yields a separator even when no text stands between breaks.
        QTest::newRow("breaks in a row") << "<br/><br/>Opole" << 0 << ", , Opole";
        QTest::newRow("closing tag then break") << "A</div><br/>B" << 0 << "A, B";
        QTest::newRow("from a later position") << "<i>x</i>Kielce<br/>Sopot" << 8 << "Kielce, Sopot";
    }
    // clang-format on
    void extractWinningPlaces()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, expected);
        QCOMPARE(ExtractWinningPlaces(text, position), expected);
    }

    // clang-format off
    void replaceNbsp_data()
    {
        // Only the lowercase "&nbsp;" with its semicolon is replaced, by a space or by nothing.
        // Other spellings are left as they are.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("toSpace");
        QTest::addColumn<QString>("expected");
        QTest::newRow("to space") << "1&nbsp;234&nbsp;567" << true << "1 234 567";
        QTest::newRow("removed") << "1&nbsp;234&nbsp;567" << false << "1234567";
        QTest::newRow("adjacent to spaces") << "1&nbsp;&nbsp;2" << true << "1  2";
        QTest::newRow("adjacent removed") << "1&nbsp;&nbsp;2" << false << "12";
        QTest::newRow("other case stays") << "1&NBSP;2" << false << "1&NBSP;2";
        QTest::newRow("broken entity stays") << "1&nbsp2" << true << "1&nbsp2";
    }
    // clang-format on
    void replaceNbsp()
    {
        QFETCH(QString, text);
        QFETCH(bool, toSpace);
        QFETCH(QString, expected);
        QCOMPARE(ReplaceNbsp(text, toSpace), expected);
    }
};

// No Qt application object is created; these string and file checks need none.
QTEST_APPLESS_MAIN(TestSitePrizes)
#include "tst_siteprizes.moc"
