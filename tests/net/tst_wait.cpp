#include "ClosedAddress.h"
#include "GuiFixture.h"
#include "SilentServer.h"
#include "StandinFixture.h"
#include "TestConfig.h"
#include "core/base/Errors.h"
#include "core/prizes/PrizeTables.h"
#include "gui/widgets/GuiOwnerDrawList.h"
#include "services/Action.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTimer>
#include <QUrl>

// How long a person can be made to wait: the window comes first, a service that does not answer is
// waited on once per action, Escape stops a wait, and a click during an action starts nothing inside it.
namespace {
const QString kFailureCaption = QStringLiteral("Coś poszło nie tak !");
const QString kEarlierMemo = QStringLiteral("poprzednie wygrane");
const QString kLottoBets = QStringLiteral(SW_TEST_DATA_DIR "/bets/lotto.txt");
const QString kMultiBets = QStringLiteral(SW_EXAMPLES_DIR "/bets/multi.txt");

enum class Step
{
    StartUp,
    LottoCheck, // a file chosen from the menu for Lotto: the draw, the check, one prize step
    MultiCheck, // the same for Multi Multi: the draw, the check, four prize requests
};

QStringList Captions(const QList<TestPlatform::Box>& boxes)
{
    QStringList captions;
    for (const TestPlatform::Box& box : boxes)
        captions.append(box.caption);
    return captions;
}

// Chooses a bets file for a game from the "Z pliku" menu, as a person does.
void CheckFromMenu(TestPlatform& platform, const char* item, const QString& file)
{
    platform.nextFiles = {file};
    Form1->PopupMenu1->findChild<QAction*>(QString::fromLatin1(item))->trigger();
}

QStringList GridCells(QTableWidget* grid)
{
    QStringList cells;
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            cells.append(grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return cells;
}

// A click on a widget as the window system delivers it, once the events posted so far are handled.
void PostClick(QWidget* widget)
{
    const QPointF at = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(at);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            widget, new QMouseEvent(type, at, global, Qt::LeftButton,
                                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                    Qt::NoModifier));
}

// The window takes input again: no wait cursor, no wait line, a key lands in the field.
void VerifyAcceptsInput()
{
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(!Form1->findChild<QLabel*>(QStringLiteral("WaitLabel"))->isVisible());
    Form1->Edit1->clear();
    QTest::keyClicks(Form1->Edit1, QStringLiteral("12"));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("12"));
    Form1->Edit1->clear();
}
} // namespace

Q_DECLARE_METATYPE(Step)

class TestWait : public QObject
{
    Q_OBJECT
private slots:
    // Each service that keeps silent costs one connection, so one timeout, per action, whatever the
    // action asks of it; what the person then sees is what any failure of those requests shows.
    // clang-format off
    void oneWaitPerService_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("operatorConnections");
        QTest::addColumn<int>("siteConnections");

        QTest::newRow("start-up") << "" << Step::StartUp << 1 << 0;
        QTest::newRow("start-up, p") << "p" << Step::StartUp << 0 << 1;
        QTest::newRow("lotto") << "" << Step::LottoCheck << 1 << 0;
        QTest::newRow("lotto, p2") << "p2" << Step::LottoCheck << 0 << 1;
        QTest::newRow("multi") << "" << Step::MultiCheck << 1 << 0;
        QTest::newRow("multi, p") << "p" << Step::MultiCheck << 0 << 1;
        // The draw from the site, the prizes from the operator: two services, one wait each.
        QTest::newRow("multi, p2") << "p2" << Step::MultiCheck << 1 << 1;
    }
    // clang-format on
    void oneWaitPerService()
    {
        QFETCH(QString, option);
        QFETCH(Step, step);
        QFETCH(int, operatorConnections);
        QFETCH(int, siteConnections);
        const QStringList arguments = option.isEmpty() ? QStringList{} : QStringList{option};

        StandinFixture standin; // a healthy start where the step is a check; puts the addresses back
        SilentServer silentOperator;
        SilentServer silentSite;
        const auto silence = [&] {
            qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", silentOperator.url());
            qputenv("SPRAWDZ_WYNIKI_SITE_URL", silentSite.url());
            StandinFixture::setRequestTimeout(400);
        };

        if (step == Step::StartUp) {
            silence();
            TestPlatform platform;
            Platform::setInstance(&platform);
            if (option.isEmpty()) {
                CreateForms(arguments);
                QCOMPARE(Form1->JackpotStatus, 3);
            } else {
                QVERIFY_THROWS_EXCEPTION(NetworkError, CreateForms(arguments));
            }
            QVERIFY(Form1->isVisible());
            QCOMPARE(Captions(platform.boxes), QStringList{});
            DestroyForms();
            Platform::setInstance(nullptr);
        } else {
            GuiFixture f(arguments);
            Form6->Memo1->setPlainText(kEarlierMemo);
            silence();
            const int beeps = f.platform.beeps;
            const bool multi = step == Step::MultiCheck;
            CheckFromMenu(f.platform, multi ? "MultiMulti1" : "Lotto1", multi ? kMultiBets : kLottoBets);

            QCOMPARE(Captions(f.platform.boxes), QStringList{kFailureCaption});
            QCOMPARE(Form1->Label1->text(),
                     multi ? QStringLiteral("Wczytanych zestawów Multi Multi: 16\n") + kMultiBets
                           : QStringLiteral("Wczytanych zestawów Lotto: 4\n") + kLottoBets);
            QCOMPARE(f.platform.beeps, beeps + 1);
            // Every prize step failed and was swallowed: the earlier memo stays, but the site's prize page
            // empties it before it asks.
            const bool sitePrizes = !multi && !option.isEmpty();
            QCOMPARE(Form6->Memo1->toPlainText(), sitePrizes ? QString() : kEarlierMemo);
            if (multi) // the built-in grid is copied at the first Multi Multi check whatever failed
                QCOMPARE(Form7->StringGrid2->item(1, 1)->text(), MultiPrizeTable[1 * 11 + 1]);
            VerifyAcceptsInput();
        }
        QCOMPARE(silentOperator.connections(), operatorConnections);
        QCOMPARE(silentSite.connections(), siteConnections);
    }

    // A service that refused the connection gave no answer, as a silent one gives none: the later
    // requests of the action fail at once with the same error, and are not sent even once something
    // listens at the address.
    void refusedServiceIsNotAskedAgain()
    {
        StandinFixture standin;
        GuiFixture f;
        const QByteArray closed = ClosedAddress();
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", closed);
        // With the fault, the listening port below takes the request and never answers.
        StandinFixture::setRequestTimeout(300);
        const auto fetch = [](const QString& path) {
            try {
                Form1->GetOperator(path);
            } catch (const NetworkError& e) {
                return e.message();
            }
            return QString();
        };
        Action action;
        const QString refused = fetch(QStringLiteral("/wyniki/?type=dl"));
        QVERIFY(!refused.isEmpty());
        QTcpServer listening;
        QVERIFY(listening.listen(QHostAddress::LocalHost, quint16(QUrl(QString::fromLatin1(closed)).port())));
        QCOMPARE(fetch(QStringLiteral("/wygrane/?type=dl")), refused);
        QVERIFY(!listening.hasPendingConnections());
    }

    // The next action tries the service again: the wait is per action, not for the rest of the run.
    void nextActionTriesAgain()
    {
        StandinFixture standin;
        GuiFixture f;
        SilentServer silent;
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", silent.url());
        StandinFixture::setRequestTimeout(300);
        CheckFromMenu(f.platform, "Lotto1", kLottoBets);
        CheckFromMenu(f.platform, "Lotto1", kLottoBets);
        QCOMPARE(silent.connections(), 2);
    }

    // Escape ends a wait at once as a failure of that service; the rest of the action does not wait
    // on it again, and the window takes input afterwards.
    void escapeStopsTheWait()
    {
        StandinFixture s(60000);
        GuiFixture f;
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1, 10000));
        s.server.setFault(StandinServer::Fault::NeverAnswer);
        auto* waitLabel = Form1->findChild<QLabel*>(QStringLiteral("WaitLabel"));
        bool toldMeanwhile = false;
        connect(&s.server, &StandinServer::requestServed, Form1, [&] {
            toldMeanwhile = waitLabel->isVisible() && waitLabel->text().contains(QStringLiteral("Esc"));
            QTimer::singleShot(0, Form1, [] { QTest::keyClick(Form1->windowHandle(), Qt::Key_Escape); });
        });

        s.server.clearRequests();
        {
            Action action;
            QString stopped;
            try {
                Form1->GetOperator(QStringLiteral("/wyniki/?type=dl"));
            } catch (const NetworkError& e) {
                stopped = e.message();
            }
            QVERIFY2(stopped.startsWith(QStringLiteral("Przerwano oczekiwanie")), qPrintable(stopped));
            QVERIFY(toldMeanwhile);
            // The same service again within the action: the same error, without asking.
            QString again;
            try {
                Form1->GetOperator(QStringLiteral("/wygrane/?type=dl"));
            } catch (const NetworkError& e) {
                again = e.message();
            }
            QCOMPARE(again, stopped);
            QCOMPARE(s.operatorRequests(), QStringList{"/wyniki/?type=dl"});
        }
        VerifyAcceptsInput();

        // As a person meets it: Esc during the draw of a check. The failure box, the check anyway, and
        // the prize step fails without a second wait.
        s.server.clearRequests();
        const int beeps = f.platform.beeps;
        CheckFromMenu(f.platform, "Lotto1", kLottoBets);
        QCOMPARE(Captions(f.platform.boxes), QStringList{kFailureCaption});
        QCOMPARE(Form1->Label1->text(), QStringLiteral("Wczytanych zestawów Lotto: 4\n") + kLottoBets);
        QCOMPARE(f.platform.beeps, beeps + 1);
        QCOMPARE(s.operatorRequests(), QStringList{"/wyniki/?type=dl"});
        VerifyAcceptsInput();
    }

    // The pump between the two prize grid downloads lets the window repaint, but a click that lands
    // there is thrown away: the Multi Multi run stays whole and no Lotto check starts inside it or after.
    void clickDuringTheGridPumpStartsNothing()
    {
        StandinFixture s;
        GuiFixture f;
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1, 10000));
        const auto state = [] {
            return QStringList{Form1->Label1->text(), Form6->Memo1->toPlainText(), Form1->Run.GameCode,
                               QString::number(Form1->ListBox1->model()->rowCount()),
                               QString::number(Form1->ListBox2->model()->rowCount())} +
                   GridCells(Form7->StringGrid1);
        };

        s.server.clearRequests();
        CheckFromMenu(f.platform, "MultiMulti1", kMultiBets);
        const QStringList alone = state();
        const QStringList asked = s.operatorRequests();
        QCOMPARE(asked.count(QStringLiteral("/wygrane/?type=ml")), 2);

        // The heading row is written after the first grid download, right before the pump.
        bool clicked = false;
        connect(Form7->StringGrid1->model(), &QAbstractItemModel::dataChanged, Form1,
                [&](const QModelIndex& index) {
                    if (!clicked && index.row() == 0 && index.column() == 1 &&
                        index.data().toString() == u"10") {
                        clicked = true;
                        PostClick(Form1->Button2);
                    }
                });
        s.server.clearRequests();
        CheckFromMenu(f.platform, "MultiMulti1", kMultiBets);
        QVERIFY(clicked);
        QCoreApplication::processEvents();
        QCOMPARE(s.operatorRequests(), asked);
        QCOMPARE(state(), alone);

        // The same click outside an action does start the Lotto check: the click above was real.
        Form7->StringGrid1->model()->disconnect(Form1);
        PostClick(Form1->Button2);
        QTRY_VERIFY_WITH_TIMEOUT(s.operatorRequests().contains(QStringLiteral("/wyniki/?type=dl")), 10000);
    }
};

QTEST_MAIN(TestWait)
#include "tst_wait.moc"
