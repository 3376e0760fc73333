#include "GuiFixture.h"
#include "StandinFixture.h"
#include "TestConfig.h"
#include "gui/widgets/GuiOwnerDrawList.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

namespace {
// What a player sees on hovering row `row` of a list: the tooltip the list itself shows.
QString HoverText(OwnerDrawList* list, int row)
{
    list->scrollTo(list->model()->index(row, 0));
    const QPoint pos = list->visualRect(list->model()->index(row, 0)).center();
    QHelpEvent hover(QEvent::ToolTip, pos, list->viewport()->mapToGlobal(pos));
    QCoreApplication::sendEvent(list->viewport(), &hover);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}
} // namespace

class TestWinnings : public QObject
{
    Q_OBJECT
private slots:
    // A check of a sample bets file against the stand-in: each win row names its prize, and "W"
    // shows the prize text as the prize stage wrote it, an empty line and the summary of the check.
    // clang-format off
    void checkShowsWhatWasWon_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("firstWinTip");
        QTest::addColumn<int>("betRow"); // a row of the bets list with a prize
        QTest::addColumn<QString>("betTip");
        QTest::addColumn<QString>("summary");
        // What the tooltip of a win adds when the draw's reply named its date (the stand-in's is 15.12.2026).
        QTest::addColumn<QString>("deadline");

        QTest::newRow("Lotto, operator") << QStringList{} << "Lotto1" << "lotto.txt" << "Wygrana: 5 – 6 472,35 zł" << 18
                                         << "Wygrana: system 8 liczb: 3 × 5, 15 × 4, 10 × 3 – 22 400,55 zł"
                                         << "Twoje wygrane: 7 zakładów, razem 40 239,65 zł" << "\nodbierz do 13.02.2027 (zostało 58 dni)";
        QTest::newRow("Euro Jackpot, statistics site") << QStringList{"p2"} << "EuroJackpot1" << "jack.txt"
            << "Wygrana: 5 + 2 – kwota nieznana" << 3 << "Wygrana: 2 + 1 – 33,50 zł"
            << "Twoje wygrane: 9 zakładów, razem 2 005,80 zł; 1 bez znanej kwoty" << "";
        QTest::newRow("Multi Multi, operator") << QStringList{} << "MultiMulti1" << "multi.txt"
            << "Wygrana: 10/10 + – 2 500 000,00 zł" << 1 << "Wygrana: 05/10 – 4,00 zł"
            << "Twoje wygrane: 10 zakładów, razem 2 502 270,00 zł" << "\nodbierz do 13.02.2027 (zostało 58 dni)";
    }
    // clang-format on
    void checkShowsWhatWasWon()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, menuItem);
        QFETCH(QString, file);
        QFETCH(QString, firstWinTip);
        QFETCH(int, betRow);
        QFETCH(QString, betTip);
        QFETCH(QString, summary);
        QFETCH(QString, deadline);
        StandinFixture s;
        GuiFixture f(arguments);
        f.platform.time = QTime(22, 30);
        f.platform.nextFiles = {QStringLiteral(SW_EXAMPLES_DIR "/bets/") + file};
        Form1->PopupMenu1->findChild<QAction*>(menuItem)->trigger();
        QVERIFY(f.platform.boxes.isEmpty());
        QVERIFY(Form1->ListBox2->count() > 0);

        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1, 10000));
        QCOMPARE(HoverText(Form1->ListBox2, 0), firstWinTip + deadline);
        // The bets list names the prize too, also of a bet that won without reaching the win list.
        QCOMPARE(HoverText(Form1->ListBox1, betRow), betTip + deadline);
        // A bet that did not win has no tooltip.
        int losing = 0;
        while (losing < Form1->ListBox1->count() && Form1->BetPrizeOf(losing).won())
            ++losing;
        QVERIFY(losing < Form1->ListBox1->count());
        QCOMPARE(Form1->ListBox1->model()->data(Form1->ListBox1->model()->index(losing, 0), Qt::ToolTipRole),
                 QVariant());

        const QString prizeText = Form6->Memo1->toPlainText();
        QVERIFY(!prizeText.isEmpty());
        QString shown;
        QTimer::singleShot(0, Form6, [&] {
            shown = Form6->Memo1->toPlainText();
            Form6->reject();
        });
        QTest::mouseClick(Form1->Button12, Qt::LeftButton);
        // (The memo's plain text reads the no-break spaces that keep an amount on one line as spaces.)
        QCOMPARE(shown, prizeText + QStringLiteral("\n\n") + summary);
        // Closed, the memo holds the prize text alone again, for a failed prize stage to keep.
        QCOMPARE(Form6->Memo1->toPlainText(), prizeText);
    }

    // Bets that cannot be Lotto bets keep their rows, results and places in the win list, but say
    // why they are invalid where a prize would stand, to the eye and to a screen reader; the total
    // leaves them out and says so. (The stand-in's draw: 3, 9, 17, 24, 36, 45.)
    // clang-format off
    void invalidBetsShownNeverPaid_data()
    {
        QTest::addColumn<int>("bet");
        QTest::addColumn<int>("winRow"); // -1: not in the win list
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("spoken");

        QTest::newRow("a number twice") << 0 << 0 << "6" << "Zakład nieprawidłowy: liczba 36 dwa razy"
            << "3, 9, 17, 24, 36, 36; 6 trafień; Zakład nieprawidłowy: liczba 36 dwa razy; notatka: dwa razy";
        QTest::newRow("valid") << 1 << 1 << "3" << "Wygrana: 3 – 24,00 zł\nodbierz do 13.02.2027 (zostało 58 dni)" << "3, 9, 17, 1, 2, 4; 3 trafienia; Wygrana: 3 – 24,00 zł";
        QTest::newRow("five numbers") << 2 << 2 << "5" << "Zakład nieprawidłowy: 5 liczb, a zakład Lotto ma 6"
            << "3, 9, 17, 24, 36; 5 trafień; Zakład nieprawidłowy: 5 liczb, a zakład Lotto ma 6";
        QTest::newRow("out of range") << 3 << 3 << "5" << "Zakład nieprawidłowy: 50 spoza zakresu 1–49"
            << "3, 9, 17, 24, 36, 50; 5 trafień; Zakład nieprawidłowy: 50 spoza zakresu 1–49";
        QTest::newRow("not a win") << 4 << -1 << "0" << "Zakład nieprawidłowy: liczba 7 dwa razy"
            << "1, 2, 4, 5, 6, 7, 7; 0 trafień; Zakład nieprawidłowy: liczba 7 dwa razy; notatka: nic";
    }
    // clang-format on
    void invalidBetsShownNeverPaid()
    {
        QFETCH(int, bet);
        QFETCH(int, winRow);
        QFETCH(QString, result);
        QFETCH(QString, toolTip);
        QFETCH(QString, spoken);
        StandinFixture s;
        GuiFixture f;
        f.platform.nextFiles = {QStringLiteral(SW_TEST_DATA_DIR "/bets/lotto-invalid.txt")};
        Form1->PopupMenu1->findChild<QAction*>(QStringLiteral("Lotto1"))->trigger();
        QVERIFY(f.platform.boxes.isEmpty());
        QCOMPARE(Form1->ListBox1->count(), 5);
        QCOMPARE(Form1->ListBox2->count(), 4);

        QCOMPARE(Form1->FormatBetResult(bet), result);
        QAbstractItemModel* bets = Form1->ListBox1->model();
        QCOMPARE(bets->data(bets->index(bet, 0), Qt::ToolTipRole), QVariant(toolTip));
        QCOMPARE(bets->data(bets->index(bet, 0), Qt::AccessibleTextRole), QVariant(spoken));
        if (winRow >= 0) {
            QAbstractItemModel* wins = Form1->ListBox2->model();
            QCOMPARE(Form1->Run.wins[size_t(winRow)], bet);
            QCOMPARE(wins->data(wins->index(winRow, 0), Qt::ToolTipRole), QVariant(toolTip));
            QCOMPARE(wins->data(wins->index(winRow, 0), Qt::AccessibleTextRole), QVariant(spoken));
        }
        QCOMPARE(
            Form1->PrizeSummary(),
            QStringLiteral("Twoje wygrane: 1 zakład, razem 24,00 zł\n"
                           "Pominięto 4 nieprawidłowe zakłady (pierwszy w wierszu 2: liczba 36 dwa razy)"));
    }

    // A check whose prize stage fails knows no amount: never the amounts of the check before it.
    void failedStageForgetsEarlierAmounts()
    {
        StandinFixture s;
        GuiFixture f;
        f.platform.nextFiles = {QStringLiteral(SW_EXAMPLES_DIR "/bets/lotto.txt")};
        Form1->PopupMenu1->findChild<QAction*>(QStringLiteral("Lotto1"))->trigger();
        QCOMPARE(Form1->PrizeSummary(), QStringLiteral("Twoje wygrane: 7 zakładów, razem 40 239,65 zł"));

        s.server.setFault(StandinServer::Fault::Garbage);
        const QString keptMemo = Form6->Memo1->toPlainText();
        Form1->CheckBets(QStringLiteral(SW_EXAMPLES_DIR "/bets/lotto.txt"), QStringLiteral("dl"));
        QCOMPARE(Form6->Memo1->toPlainText(), keptMemo);
        QCOMPARE(Form1->PrizeSummary(), QStringLiteral("Twoje wygrane: 7 zakładów; 7 bez znanej kwoty"));
        QCOMPARE(
            Form1->ListBox2->model()->data(Form1->ListBox2->model()->index(0, 0), Qt::ToolTipRole),
            QVariant(QStringLiteral("Wygrana: 5 – kwota nieznana\nodbierz do 13.02.2027 (zostało 58 dni)")));
    }
};

QTEST_MAIN(TestWinnings)
#include "tst_winnings.moc"
