#include "ClosedAddress.h"
#include "GuiFixture.h"
#include "StandinFixture.h"
#include "TestConfig.h"
#include "TlsPageServer.h"
#include "core/base/Errors.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>

namespace {
enum class Fault
{
    Refused,
    Unresolvable,
    SelfSigned,
    NeverAnswer,
    SlowDrip,
    ResetMidBody,
    NotHttp,
    Endless,
    Huge,
    Windows1250,
    Empty,
    ServerError,
};

// Where the program meets the broken service; each place handles a failure its own way.
enum class Path
{
    DrawButton,      // the "Lotto" button: the failure box, then the check anyway
    PrizeStep,       // a check's prize stage: swallowed, the beep still comes
    JackpotsAtStart, // start-up with the operator: a status, no word
    SiteAtStart,     // start-up under "p": the error leaves the main window's construction
};

const QString kFailureCaption = QStringLiteral("Coś poszło nie tak !");
const QString kEarlierMemo = QStringLiteral("poprzednie wygrane");

QString BesideProgram(const QString& name)
{
    return QDir(TForm1::ProgramFolder()).filePath(name);
}

QStringList Captions(const QList<TestPlatform::Box>& boxes)
{
    QStringList captions;
    for (const TestPlatform::Box& box : boxes)
        captions.append(box.caption);
    return captions;
}

// Both services broken the same way for the fixture's lifetime; the addresses are put back after.
struct BrokenServices
{
    // Generous for every answer, the slow drip's pieces 200 ms apart among them; short only for the
    // server that never answers.
    StandinFixture standin;
    std::optional<TlsPageServer> tls;

    void Apply(Fault fault)
    {
        using StandinFault = StandinServer::Fault;
        const auto pointBothAt = [](const QByteArray& url) {
            qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", url);
            qputenv("SPRAWDZ_WYNIKI_SITE_URL", url);
        };
        switch (fault) {
        case Fault::Refused:
            pointBothAt(ClosedAddress());
            break;
        case Fault::Unresolvable:
            pointBothAt("https://sprawdz-wyniki.invalid");
            break;
        case Fault::SelfSigned:
            tls.emplace();
            pointBothAt(tls->url().toUtf8());
            break;
        case Fault::NeverAnswer:
            standin.server.setFault(StandinFault::NeverAnswer);
            StandinFixture::setRequestTimeout(700);
            break;
        case Fault::SlowDrip:
            standin.server.setFault(StandinFault::SlowDrip);
            break;
        case Fault::ResetMidBody:
            standin.server.setFault(StandinFault::CloseMidBody);
            break;
        case Fault::NotHttp:
            standin.server.setFault(StandinFault::Garbage);
            break;
        case Fault::Empty:
            standin.server.setFault(StandinFault::Empty);
            break;
        case Fault::Endless:
            standin.server.setFault(StandinFault::Endless);
            break;
        case Fault::ServerError:
            standin.server.setFault(StandinFault::ServerError);
            break;
        case Fault::Huge:
        case Fault::Windows1250:
            break; // the path serves its own body
        }
    }
};

// A home page of some 20 MB whose jackpot lines come last.
QByteArray HugeHomePage()
{
    const QByteArray filler = "<p class=\"archiwum\">1, 2, 3, 4, 5, 6 &nbsp; 7, 8, 9, 10, 11, 12</p>\n";
    QByteArray page = "<html><body>\n";
    page.reserve(20 * 1024 * 1024 + 1024);
    while (page.size() < 20 * 1024 * 1024)
        page += filler;
    page += "<p>Kumulacja Lotto: <span>15 mln zł</span></p>\n<p>Eurojackpot: <span>120 mln zł</span></p>\n"
            "</body></html>\n";
    return page;
}

// The window takes input again: the input-eating filter is gone and the wait cursor restored.
void VerifyAcceptsInput()
{
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    if (!Form1) {
        QLineEdit probe;
        QTest::keyClicks(&probe, QStringLiteral("12"));
        QCOMPARE(probe.text(), QStringLiteral("12"));
        return;
    }
    Form1->Edit1->clear();
    QTest::keyClicks(Form1->Edit1, QStringLiteral("12"));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("12"));
    QTest::mouseClick(Form1->Button9, Qt::LeftButton);
    QCOMPARE(Form1->Edit1->text(), QString());
}
} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Path)

class TestFaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // This program runs from a folder of its own, so the file cannot meet another test's.
        QFile file(BesideProgram(QStringLiteral("lotto.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("1,2,3,4,5,6\n7,8,9,10,11,12 ;drugi\n") > 0);
    }
    void cleanupTestCase() { QFile::remove(BesideProgram(QStringLiteral("lotto.txt"))); }

    // clang-format off
    void faultMatrix_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<Path>("path");
        QTest::addColumn<bool>("fails"); // the place reports, swallows or dies of it, as it would any failure

        const std::pair<const char*, Fault> failing[] = {
            {"refused", Fault::Refused},
            {"unresolvable", Fault::Unresolvable},
            {"self-signed", Fault::SelfSigned},
            {"never answers", Fault::NeverAnswer},
            {"reset mid-body", Fault::ResetMidBody},
            {"not HTTP", Fault::NotHttp},
            {"body without end", Fault::Endless},
        };
        const std::pair<const char*, Path> paths[] = {
            {"draw button", Path::DrawButton},
            {"prize step", Path::PrizeStep},
            {"jackpots at start", Path::JackpotsAtStart},
            {"site at start", Path::SiteAtStart},
        };
        for (const auto& [faultName, fault] : failing)
            for (const auto& [pathName, path] : paths)
                QTest::addRow("%s, %s", faultName, pathName) << fault << path << true;

        // An empty reply is no network failure: only the draw, which cannot be read off nothing, fails.
        for (const auto& [pathName, path] : paths)
            QTest::addRow("empty, %s", pathName) << Fault::Empty << path << (path == Path::DrawButton);

        // An error status is an answer: its body is read as any other, on every path.
        for (const auto& [pathName, path] : paths)
            QTest::addRow("500 with a body, %s", pathName) << Fault::ServerError << path << false;

        // Bodies that must come through whole, each where its content is checked.
        QTest::newRow("slow drip, draw button") << Fault::SlowDrip << Path::DrawButton << false;
        QTest::newRow("windows-1250, prize step") << Fault::Windows1250 << Path::PrizeStep << false;
        QTest::newRow("20 MB, site at start") << Fault::Huge << Path::SiteAtStart << false;
    }
    // clang-format on
    void faultMatrix()
    {
        QFETCH(Fault, fault);
        QFETCH(Path, path);
        QFETCH(bool, fails);
        BrokenServices services;

        switch (path) {
        case Path::DrawButton: {
            GuiFixture f;
            Form1->show();
            QVERIFY(QTest::qWaitForWindowExposed(Form1, 10000));
            services.Apply(fault);
            const int beeps = f.platform.beeps;
            const int earlier[6] = {1, 2, 3, 4, 5, 6};
            std::copy(earlier, earlier + 6, Form1->LottoNumbers);
            const QList<int> before(earlier, earlier + 6);

            QTest::mouseClick(Form1->Button2, Qt::LeftButton);
            QCOMPARE(Captions(f.platform.boxes), fails ? QStringList{kFailureCaption} : QStringList{});
            // A failed fetch leaves the stored draw as it was.
            const QList<int> drawn = fails ? before : QList<int>{3, 9, 17, 24, 36, 45};
            QCOMPARE(QList<int>(Form1->LottoNumbers, Form1->LottoNumbers + 6), drawn);
            // The check ran to its end either way.
            QCOMPARE(Form1->Label1->text(), QStringLiteral("Wczytanych zestawów Lotto: 2\n") +
                                                BesideProgram(QStringLiteral("lotto.txt")));
            QCOMPARE(f.platform.beeps, beeps + 1);
            VerifyAcceptsInput();
            break;
        }
        case Path::PrizeStep: {
            GuiFixture f;
            Form6->Memo1->setPlainText(kEarlierMemo);
            services.Apply(fault);
            if (fault == Fault::Windows1250)
                services.standin.server.setOverride(
                    QStringLiteral("/operator/wygrane/?type=dl"),
                    "Lotto, \x9c"
                    "roda 2024-05-02\n2 000 000,00\n5 432,10\n170,50\n24,00\n",
                    "text/plain; charset=windows-1250");
            const int beeps = f.platform.beeps;

            Form1->CheckBets(QStringLiteral(SW_TEST_DATA_DIR "/bets/lotto.txt"), QStringLiteral("dl"));
            QCOMPARE(f.platform.beeps, beeps + 1);
            QCOMPARE(Captions(f.platform.boxes), QStringList{});
            // The memo's first line is the prize reply's heading.
            const QString heading = Form6->Memo1->toPlainText().section(u'\n', 0, 0);
            if (fails)
                QCOMPARE(Form6->Memo1->toPlainText(), kEarlierMemo);
            else if (fault == Fault::Windows1250)
                QCOMPARE(heading, QStringLiteral("Lotto, środa 2024-05-02"));
            else if (fault != Fault::Empty)
                QCOMPARE(heading, QStringLiteral("Lotto, losowanie z 15.12.2026"));
            VerifyAcceptsInput();
            break;
        }
        case Path::JackpotsAtStart: {
            services.Apply(fault);
            GuiFixture f;
            // Both files fail alike: 1 for Lotto's plus 2 for Euro Jackpot's.
            QCOMPARE(Form1->JackpotStatus, fails ? 3 : 0);
            QCOMPARE(Captions(f.platform.boxes), QStringList{});
            VerifyAcceptsInput();
            break;
        }
        case Path::SiteAtStart: {
            services.Apply(fault);
            if (fault == Fault::Huge)
                services.standin.server.setOverride(QStringLiteral("/site/?ch=1"), HugeHomePage());
            TestPlatform platform;
            Platform::setInstance(&platform);
            if (fails) {
                QVERIFY_THROWS_EXCEPTION(NetworkError, CreateForms({QStringLiteral("p")}));
                QVERIFY(Form1 && Form1->isVisible()); // the window came first
            } else {
                CreateForms({QStringLiteral("p")});
                QVERIFY(Form1);
                QCOMPARE(Form1->JackpotStatus, 0);
                if (fault == Fault::Huge) {
                    QCOMPARE(Form1->LottoJackpotText, QStringLiteral("Kumulacja Lotto (15 mln)"));
                    QCOMPARE(Form1->EuroJackpotText, QStringLiteral("Kumulacja Euro Jackpot (120 mln)"));
                }
            }
            QCOMPARE(Captions(platform.boxes), QStringList{});
            VerifyAcceptsInput();
            DestroyForms();
            Platform::setInstance(nullptr);
            break;
        }
        }
    }

    // Keys pressed while a request waits are thrown away, not kept for later: one posted to the field,
    // one typed into the window the way the window system delivers it.
    void inputDuringRequestIsDiscarded()
    {
        StandinFixture s;
        GuiFixture f;
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1, 10000));
        Form1->activateWindow();
        Form1->Edit1->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(Form1, 10000));
        s.server.setFault(StandinServer::Fault::NeverAnswer);
        StandinFixture::setRequestTimeout(700);
        const auto press = [] {
            QCoreApplication::postEvent(Form1->Edit1, new QKeyEvent(QEvent::KeyPress, Qt::Key_7,
                                                                    Qt::NoModifier, QStringLiteral("7")));
            QTest::keyClick(Form1->windowHandle(), Qt::Key_8);
        };
        // The request is on the wire once the server has it; the wait cursor shows meanwhile.
        std::optional<Qt::CursorShape> cursorMeanwhile;
        connect(&s.server, &StandinServer::requestServed, Form1, [&] {
            const QCursor* cursor = QApplication::overrideCursor();
            cursorMeanwhile = cursor ? cursor->shape() : Qt::ArrowCursor;
            press();
        });

        QVERIFY_THROWS_EXCEPTION(NetworkError, Form1->GetOperator(QStringLiteral("/wyniki/?type=dl")));
        QCoreApplication::processEvents();
        QCOMPARE(Form1->Edit1->text(), QString());
        QCOMPARE(cursorMeanwhile, std::optional(Qt::WaitCursor));
        VerifyAcceptsInput();

        // The same keys outside a request land.
        s.server.disconnect(Form1);
        Form1->Edit1->setFocus();
        press();
        QCoreApplication::processEvents();
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("87"));
    }
};

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
