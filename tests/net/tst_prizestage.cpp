#include "GuiFixture.h"
// The fixture's table of saved variables leaves their values to default member initialisers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "StandinFixture.h"
#pragma GCC diagnostic pop
#include "core/prizes/PrizeTables.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {
const QString kLottoReply = QStringLiteral("Lotto 2024-05-02\n2 000 000,00\n5 432,10\n170,50\n24,00\n");
const QString kLottoMemo =
    QStringLiteral("Lotto 2024-05-02\n\n6:\t2 000 000,00 zł\n5:\t5 432,10 zł\n4:\t170,50 zł\n3:\t24,00 zł");

QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(SW_TEST_DATA_DIR "/site/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

// The operator's reply of the built-in table's amounts: prize line m holds the m amounts of table
// row 2m - 1 (base) or 2m (Plus).
QByteArray OperatorMultiReply(const QString& heading, bool plus)
{
    QString reply = heading + u'\n';
    for (int m = 1; m <= 10; ++m) {
        QStringList fields;
        for (int k = 1; k <= m; ++k)
            fields.append(MultiPrizeTable[(plus ? 2 * m : 2 * m - 1) * 11 + k]);
        reply += fields.join(u',') + u'\n';
    }
    return reply.toUtf8();
}

// Every answer the prize stage may ask for; the Plus replies differ in their heading only.
void ServePrizes(StandinFixture& s)
{
    s.server.setOverride(QStringLiteral("/operator/wygrane/?type=ml"),
                         OperatorMultiReply("Multi Multi", false));
    s.server.setOverride(QStringLiteral("/operator/wygrane/?type=mm14plus"),
                         OperatorMultiReply("Plus 14", true));
    s.server.setOverride(QStringLiteral("/operator/wygrane/?type=mm22plus"),
                         OperatorMultiReply("Plus 22", true));
    s.server.setOverride(QStringLiteral("/operator/wygrane/?type=dl"), kLottoReply.toUtf8());
    s.server.setOverride(QStringLiteral("/site/wygrane-lotto/multi-lotek/"), Fixture("multi-lotek.html"));
    s.server.setOverride(QStringLiteral("/site/wygrane-lotto/duzy-lotek/"), Fixture("lotto.html"));
}

// The table as a reply from the statistics site puts it: amounts without spaces, no "-".
QString SiteCell(int row, int column)
{
    QString cell = MultiPrizeTable[row * 11 + column];
    if (row == 0 || column == 0)
        return cell;
    cell.remove(u' ');
    return cell == u"-" ? QString() : cell;
}

// Compares a whole grid with the built-in table (or its site form); returns the first difference.
QString GridDifference(QTableWidget* grid, bool siteForm)
{
    for (int row = 0; row < 21; ++row)
        for (int column = 0; column < 11; ++column) {
            const QString expected = siteForm ? SiteCell(row, column) : MultiPrizeTable[row * 11 + column];
            const QString actual = TForm7::Cell(grid, column, row);
            if (actual != expected)
                return QStringLiteral("column %1 row %2: \"%3\" instead of \"%4\"")
                    .arg(column)
                    .arg(row)
                    .arg(actual, expected);
        }
    return {};
}

bool GridEmpty(QTableWidget* grid)
{
    for (int row = 0; row < 21; ++row)
        for (int column = 0; column < 11; ++column)
            if (!TForm7::Cell(grid, column, row).isEmpty())
                return false;
    return true;
}

QString Memo()
{
    return Form6->Memo1->toPlainText();
}
} // namespace

class TestPrizeStage : public QObject
{
    Q_OBJECT
private slots:
    // clang-format off
    void multiMultiFromTheOperator_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("plusType");
        QTest::newRow("13:59") << QTime(13, 59) << "mm22plus";
        QTest::newRow("14:00") << QTime(14, 0) << "mm14plus";
    }
    // clang-format on
    void multiMultiFromTheOperator()
    {
        QFETCH(QTime, time);
        QFETCH(QString, plusType);
        StandinFixture s;
        ServePrizes(s);
        GuiFixture f;
        f.platform.time = time;
        s.server.clearRequests();
        Form6->LinkLabel1->setText(QStringLiteral("Kraków"));

        Form1->RunPrizeStage(QStringLiteral("ml"));
        const QString plusPath = QStringLiteral("/wygrane/?type=") + plusType;
        QCOMPARE(s.operatorRequests(), (QStringList{plusPath, QStringLiteral("/wygrane/?type=ml"),
                                                    QStringLiteral("/wygrane/?type=ml"), plusPath}));
        QVERIFY(s.siteRequests().isEmpty());
        QCOMPARE(Form1->LocalTime, time);
        QCOMPARE(Form6->LinkLabel1->text(), QString());

        const QStringList memo = Memo().split(u'\n');
        QCOMPARE(memo.size(), 12);
        QCOMPARE(memo[0], QStringLiteral("Multi Multi"));
        QCOMPARE(memo[1], QString());
        QCOMPARE(memo[2], QStringLiteral("10/10:\t250 000\t(2500000 +)"));
        QCOMPARE(memo[3], QStringLiteral("09/09:\t70 000\t(300000 +)"));
        QCOMPARE(memo[11], QStringLiteral("01/01:\t4\t(88 +)"));

        // The operator's amounts land where the built-in table has them.
        QCOMPARE(GridDifference(Form7->StringGrid1, false), QString());
        QCOMPARE(GridDifference(Form7->StringGrid2, false), QString());
        QVERIFY(!Form1->FirstMultiCheck);
        QCOMPARE(Form1->MultiPrizeCells[2 * 11 + 2], QStringLiteral("70 000"));
        QCOMPARE(Form1->MultiPlusPrizeCells[1 * 11 + 1], QStringLiteral("2 500 000"));
    }

    // Under "p" the operator is never asked: all four replies come from the site's page, whose
    // amounts have no spaces; the memo's heading is then empty. Under "p2" only the draws and other
    // games' prizes come from the site.
    // clang-format off
    void multiMultiSources_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("operatorRequests");
        QTest::addColumn<int>("siteRequests");
        QTest::addColumn<QString>("heading");
        QTest::newRow("p") << "p" << 0 << 4 << "";
        QTest::newRow("p2") << "p2" << 4 << 0 << "Multi Multi";
    }
    // clang-format on
    void multiMultiSources()
    {
        QFETCH(QString, option);
        QFETCH(int, operatorRequests);
        QFETCH(int, siteRequests);
        QFETCH(QString, heading);
        StandinFixture s;
        ServePrizes(s);
        GuiFixture f({option});
        s.server.clearRequests();

        Form1->RunPrizeStage(QStringLiteral("ml"));
        QCOMPARE(s.operatorRequests().size(), operatorRequests);
        QCOMPARE(s.siteRequests().size(), siteRequests);
        for (const QString& path : s.siteRequests())
            QCOMPARE(path, QStringLiteral("/wygrane-lotto/multi-lotek/"));
        const QStringList memo = Memo().split(u'\n');
        QCOMPARE(memo.size(), 12);
        QCOMPARE(memo[0], heading);
        QCOMPARE(GridDifference(Form7->StringGrid1, option == u"p"), QString());
    }

    // clang-format off
    void otherGameSources_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("operatorRequests");
        QTest::addColumn<QStringList>("siteRequests");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("places");
        const QString siteMemo = QStringLiteral("szóstka\t2\t3 000 000,00 zł\npiątka\t1\t5 432,10 zł\n"
                                                "czwórka\t1 021\t170,50 zł\ntrójka\t35 870\t24,00 zł");
        QTest::newRow("operator") << "" << QStringList{"/wygrane/?type=dl"} << QStringList{} << kLottoMemo << "";
        QTest::newRow("p2") << "p2" << QStringList{} << QStringList{"/wygrane-lotto/duzy-lotek/"} << siteMemo
                            << "Kraków, GdańskŁódź";
        QTest::newRow("p") << "p" << QStringList{} << QStringList{"/wygrane-lotto/duzy-lotek/"} << siteMemo
                           << "Kraków, GdańskŁódź";
    }
    // clang-format on
    void otherGameSources()
    {
        QFETCH(QString, option);
        QFETCH(QStringList, operatorRequests);
        QFETCH(QStringList, siteRequests);
        QFETCH(QString, memo);
        QFETCH(QString, places);
        StandinFixture s;
        ServePrizes(s);
        GuiFixture f(option.isEmpty() ? QStringList{} : QStringList{option});
        s.server.clearRequests();
        Form6->LinkLabel1->setText(QStringLiteral("Poprzednie miejsca"));

        Form1->RunPrizeStage(QStringLiteral("dl"));
        QCOMPARE(s.operatorRequests(), operatorRequests);
        QCOMPARE(s.siteRequests(), siteRequests);
        QCOMPARE(Memo(), memo);
        QCOMPARE(Form6->LinkLabel1->text(), places);
        // Only a Multi Multi check touches the grids.
        QVERIFY(GridEmpty(Form7->StringGrid1));
        QVERIFY(GridEmpty(Form7->StringGrid2));
        QVERIFY(Form1->FirstMultiCheck);
    }

    void serviceDown()
    {
        // A server that never answers fails each request once, at the inactivity timeout; a server
        // that breaks the connection would have the client retry and blur the count of requests.
        StandinFixture s;
        ServePrizes(s);
        GuiFixture f;
        Form1->RunPrizeStage(QStringLiteral("dl"));
        QCOMPARE(Memo(), kLottoMemo);

        s.server.setFault(StandinServer::Fault::NeverAnswer);
        StandinFixture::setRequestTimeout(300);
        s.server.clearRequests();
        Form6->LinkLabel1->setText(QStringLiteral("Kraków"));
        Form1->RunPrizeStage(QStringLiteral("dl"));
        QCOMPARE(s.operatorRequests().size(), 1);
        QCOMPARE(Memo(), kLottoMemo);
        QCOMPARE(Form6->LinkLabel1->text(), QString());

        // Each of the three Multi Multi steps still asks; the built-in grid is filled regardless.
        s.server.clearRequests();
        Form1->RunPrizeStage(QStringLiteral("ml"));
        QCOMPARE(s.operatorRequests().size(), 3);
        QCOMPARE(Memo(), kLottoMemo);
        QVERIFY(GridEmpty(Form7->StringGrid1));
        QCOMPARE(GridDifference(Form7->StringGrid2, false), QString());
        QVERIFY(!Form1->FirstMultiCheck);

        // Only the first Multi Multi check writes the built-in grid.
        TForm7::SetCell(Form7->StringGrid2, 1, 1, QStringLiteral("marked"));
        s.server.setFault(StandinServer::Fault::None);
        StandinFixture::setRequestTimeout(StandinFixture::kGuardMs);
        Form1->RunPrizeStage(QStringLiteral("ml"));
        QCOMPARE(TForm7::Cell(Form7->StringGrid2, 1, 1), QStringLiteral("marked"));
        QCOMPARE(GridDifference(Form7->StringGrid1, false), QString());
    }

    // Whatever source fails, the check run still reaches its closing beep and shows no message.
    // clang-format off
    void checkRunEndsWithTheBeep_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("memo");
        const QString earlier = QStringLiteral("poprzednie wygrane");
        QTest::newRow("lotto") << "" << "dl" << earlier;
        // The site's prize page reader empties the memo before it asks.
        QTest::newRow("lotto, site") << "p2" << "dl" << "";
        QTest::newRow("multi multi") << "" << "ml" << earlier;
        QTest::newRow("multi multi, site") << "p" << "ml" << earlier;
    }
    // clang-format on
    void checkRunEndsWithTheBeep()
    {
        QFETCH(QString, option);
        QFETCH(QString, code);
        QFETCH(QString, memo);
        StandinFixture s;
        GuiFixture f(option.isEmpty() ? QStringList{} : QStringList{option});
        Form6->Memo1->setPlainText(QStringLiteral("poprzednie wygrane"));
        s.server.setFault(StandinServer::Fault::NeverAnswer);
        StandinFixture::setRequestTimeout(300);
        s.server.clearRequests();
        const int beeps = f.platform.beeps;

        Form1->CheckBets(QStringLiteral(SW_TEST_DATA_DIR "/bets/lotto.txt"), code);
        QCOMPARE(f.platform.beeps, beeps + 1);
        QVERIFY(!s.server.requests().isEmpty());
        QCOMPARE(Memo(), memo);
        QVERIFY(f.platform.boxes.isEmpty());
        QCOMPARE(Form1->FirstMultiCheck, code != u"ml");
    }

    // A broken Plus reply stops the Plus and memo steps, yet the grid step still runs.
    void brokenPlusReply()
    {
        StandinFixture s;
        ServePrizes(s);
        GuiFixture f;
        Form1->RunPrizeStage(QStringLiteral("dl"));
        s.server.setOverride(QStringLiteral("/operator/wygrane/?type=mm22plus"), "Plus\n2500000\n300000\n");
        f.platform.time = QTime(23, 0);

        Form1->RunPrizeStage(QStringLiteral("ml"));
        QCOMPARE(Form1->PlusPrizeLines, QStringList{QStringLiteral("\t(2500000 +)")});
        QCOMPARE(Memo(), kLottoMemo);
        QCOMPARE(TForm7::Cell(Form7->StringGrid1, 1, 1), QStringLiteral("250 000"));
        QCOMPARE(TForm7::Cell(Form7->StringGrid1, 1, 2), QStringLiteral("2500000"));
        QCOMPARE(TForm7::Cell(Form7->StringGrid1, 1, 4), QStringLiteral("300000"));
        QCOMPARE(TForm7::Cell(Form7->StringGrid1, 2, 4), QString());
    }
};

QTEST_MAIN(TestPrizeStage)
#include "tst_prizestage.moc"
