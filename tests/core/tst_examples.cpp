// The sample replies and bets files are what the run command shows a new user and what the network
// tests are served: they must stay readable by the program's own readers and agree with each other.
#include "TestConfig.h"
#include "core/base/TextUtils.h"
#include "core/prizes/Jackpots.h"
#include "core/prizes/SitePrizePages.h"

#include <QFile>
#include <QTest>

namespace {
// Reads a file below SW_EXAMPLES_DIR as UTF-8; a missing sample stops the whole run through qFatal
// instead of failing one case.
QString Sample(const QString& relative)
{
    QFile file(QStringLiteral(SW_EXAMPLES_DIR "/") + relative);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing sample %s", qPrintable(relative));
    return QString::fromUtf8(file.readAll());
}
} // namespace

class TestExamples : public QObject
{
    Q_OBJECT
private slots:
    // clang-format off
    void sitePrizePages_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<QString>("places");

        // Each row gives the number of memo lines, the first memo line with its tab-separated
        // fields, and the places text exactly as the reader joins it.
        QTest::newRow("el") << "el" << 3 << "piątka\t1\t218 407,30 zł" << "Siedlce";
        QTest::newRow("dl") << "dl" << 4 << "szóstka\t1\t4 125 309,60 zł" << "OlsztynTarnów, Gniezno, Elbląg";
        QTest::newRow("lp") << "lp" << 4 << "szóstka\t0\t0,00 zł" << "Zamość";
        QTest::newRow("ep") << "ep" << 8 << "5 + 1\t0\t1 200 000,00 zł" << "Bydgoszcz";
        QTest::newRow("epep") << "epep" << 8 << "5 + 1\t1\t100 000,00 zł" << "KaliszPłock, Sopot";
        QTest::newRow("ej") << "ej" << 12 << "5 + 2\t0\t0,00 zł" << "Wrocław, Rzeszów, Koszalin";
    }
    // clang-format on
    void sitePrizePages()
    {
        QFETCH(QString, code);
        QFETCH(int, rows);
        QFETCH(QString, firstRow);
        QFETCH(QString, places);

        // The path is built from the same SitePrizePagePath the program uses, so the sample tree
        // has to follow that layout.
        QStringList page = SplitLines(
            Sample(QStringLiteral("standin/site") + SitePrizePagePath(code).toString() + "index.html"));
        SitePrizeText out;
        ReadSitePrizePage(page, code, out);
        QCOMPARE(out.memoLines.size(), rows);
        QCOMPARE(out.memoLines.first(), firstRow);
        QCOMPARE(out.places, places);
    }

    void jackpotsAgree()
    {
        const OperatorJackpots fromOperator =
            ReadOperatorJackpots(Sample(QStringLiteral("standin/operator/losowania/kumulacja.txt")),
                                 Sample(QStringLiteral("standin/operator/losowania/pula.txt")));
        // Status 0 means both operator files were read.
        QCOMPARE(fromOperator.status, 0);
        QCOMPARE(fromOperator.lottoText, QStringLiteral("Kumulacja Lotto (15 000 000)"));
        QCOMPARE(fromOperator.euroText, QStringLiteral("Kumulacja Euro Jackpot (120 000 000)"));

        QString lotto;
        QString euro;
        ReadSiteJackpots(SplitLines(Sample(QStringLiteral("standin/site/index@ch=1.html"))), lotto, euro);
        // The site text keeps the amount as the page words it, while the operator text spells the
        // number out; both samples must name the same two jackpots.
        QCOMPARE(lotto, QStringLiteral("Kumulacja Lotto (15 mln)"));
        QCOMPARE(euro, QStringLiteral("Kumulacja Euro Jackpot (120 mln)"));
    }
};

// Creates a QCoreApplication but no GUI.
QTEST_GUILESS_MAIN(TestExamples)
#include "tst_examples.moc"
