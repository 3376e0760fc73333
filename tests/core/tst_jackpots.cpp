/*
 * Checks the two jackpot readers. ReadOperatorJackpots takes the Lotto and Euro Jackpot file
 * bodies, each empty when that file was not read, and returns a status with one banner text per
 * game. ReadSiteJackpots scans the site's page lines for a Lotto marker and a Euro Jackpot marker
 * and overwrites the string it was given only for a marker it finds. The home page rows start both
 * strings with visible old values so that "left alone" can be told apart from "set to empty".
 */
#include "core/base/TextUtils.h"
#include "core/prizes/Jackpots.h"

#include <QTest>

class TestJackpots : public QObject
{
    Q_OBJECT
private slots:
    // clang-format off
    void operatorFiles_data()
    {
        QTest::addColumn<bool>("lottoRead");
        QTest::addColumn<QString>("lottoBody");
        QTest::addColumn<bool>("euroRead");
        QTest::addColumn<QString>("euroBody");
        // 0 when both files were read, 1 when only the Lotto file failed, 2 when only the Euro
        // file failed, 3 when both did.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("lottoText");
        QTest::addColumn<QString>("euroText");
        // The banner of a failed file is never shown, so its text is not checked (empty below).
        QTest::newRow("both read") << true << "Kumulacja 01:25" << true << "Pula EJ 2024:120" << 0
                                   << "Kumulacja Lotto (25 000 000)" << "Kumulacja Euro Jackpot (120 000 000)";
        // The amount is taken from the fourteenth character on, whatever the first thirteen are,
        // and shown with " 000 000" after it: "25" gives "(25 000 000)".
        QTest::newRow("13 arbitrary characters") << true << "§§§§§§§§§§§§§25" << true << "\t\t\t\t\t\t\t\t\t\t\t\t\t7" << 0
            << "Kumulacja Lotto (25 000 000)" << "Kumulacja Euro Jackpot (7 000 000)";
        // A body of thirteen characters or fewer leaves an empty amount, still wrapped in the
        // banner.
        QTest::newRow("13 characters or fewer")
            << true << "Kumulacja 1:" << true << "Kumulacja 12:" << 0 << "Kumulacja Lotto ( 000 000)"
            << "Kumulacja Euro Jackpot ( 000 000)";
        // An empty optional stands for a file that could not be read.
        QTest::newRow("lotto failed") << false << "" << true << "Pula EJ 2024:120" << 1 << ""
                                      << "Kumulacja Euro Jackpot (120 000 000)";
        QTest::newRow("euro failed") << true << "Kumulacja 01:25" << false << "" << 2 << "Kumulacja Lotto (25 000 000)" << "";
        QTest::newRow("both failed") << false << "" << false << "" << 3 << "" << "";
    }
    // clang-format on
    void operatorFiles()
    {
        QFETCH(bool, lottoRead);
        QFETCH(QString, lottoBody);
        QFETCH(bool, euroRead);
        QFETCH(QString, euroBody);
        QFETCH(int, status);
        QFETCH(QString, lottoText);
        QFETCH(QString, euroText);
        const OperatorJackpots jackpots =
            ReadOperatorJackpots(lottoRead ? std::optional(lottoBody) : std::nullopt,
                                 euroRead ? std::optional(euroBody) : std::nullopt);
        QCOMPARE(jackpots.status, status);
        // Banner texts are checked only for files that were read.
        if (lottoRead)
            QCOMPARE(jackpots.lottoText, lottoText);
        if (euroRead)
            QCOMPARE(jackpots.euroText, euroText);
    }

    // clang-format off
    void homePage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("lottoText");
        QTest::addColumn<QString>("euroText");
        QTest::newRow("both") << "<p>Kumulacja Lotto: <span>15 mln zł</span></p>\n"
                                 "<p>Eurojackpot: <span>120 mln zł</span></p>" << "Kumulacja Lotto (15 mln)"
                              << "Kumulacja Euro Jackpot (120 mln)";
        // The marker is found in any letter case; with no Euro marker the euro string keeps its
        // old value.
        QTest::newRow("marker in capitals") << "<b>KUMULACJA LOTTO: <SPAN>15 milionów zł</SPAN></b>"
                                            << "Kumulacja Lotto (15 milionów)" << "(was euro)";
        // Both markers can sit on one line, and each amount ends at its own " z".
        QTest::newRow("both on one line") << "kumulacja lotto: <span>4 mln zł</span> eurojackpot: <span>50 mln zł</span>"
            << "Kumulacja Lotto (4 mln)" << "Kumulacja Euro Jackpot (50 mln)";
        // Without " z" the amount runs to the end of the line, so "</span>" is copied with it.
        QTest::newRow("no \" z\" on the line") << "Kumulacja Lotto: <span>15 mln</span>\n eurojackpot: <span>9"
            << "Kumulacja Lotto (15 mln</span>)" << "Kumulacja Euro Jackpot (9)";
        // A marker at the end of a line gives an empty amount; the next line is not read for it.
        QTest::newRow("marker at the line's end") << "kumulacja lotto: <span>\nx" << "Kumulacja Lotto ()" << "(was euro)";
        // Each Lotto marker replaces the text until the first Euro Jackpot marker ends the search.
        QTest::newRow("later markers") << "kumulacja lotto: <span>2 mln zł\n"
                                          "kumulacja lotto: <span>4 mln zł eurojackpot: <span>50 mln zł "
                                          "kumulacja lotto: <span>9 mln zł\n"
                                          "eurojackpot: <span>70 mln zł" << "Kumulacja Lotto (4 mln)"
                                       << "Kumulacja Euro Jackpot (50 mln)";
        // The Lotto amount is copied whole, even when it holds the other marker.
        QTest::newRow("euro marker inside the lotto amount") << "kumulacja lotto: <span>1 eurojackpot: <span>5 zł"
            << "Kumulacja Lotto (1 eurojackpot: <span>5)" << "(was euro)";
        // "Kumulacja:" alone is not a marker, so both strings keep their old values.
        QTest::newRow("no markers") << "<html>\n<p>Kumulacja: 5 mln zł</p>" << "(was lotto)" << "(was euro)";
    }
    // clang-format on
    void homePage()
    {
        QFETCH(QString, page);
        QFETCH(QString, lottoText);
        QFETCH(QString, euroText);
        // Distinct starting values show which strings the reader overwrote.
        QString lotto = QStringLiteral("(was lotto)");
        QString euro = QStringLiteral("(was euro)");
        ReadSiteJackpots(SplitLines(page), lotto, euro);
        QCOMPARE(lotto, lottoText);
        QCOMPARE(euro, euroText);
    }
};

QTEST_APPLESS_MAIN(TestJackpots)
#include "tst_jackpots.moc"
