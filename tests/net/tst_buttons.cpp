#include "ClosedAddress.h"
#include "DrawState.h"
#include "GuiFixture.h"
#include "PaintProbe.h"
#include "StandinFixture.h"
#include "TestConfig.h"
#include "gui/widgets/GuiOwnerDrawList.h"
#include "gui/widgets/GuiUtils.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {
const QString kFailureCaption = QStringLiteral("Coś poszło nie tak !");
const QString kFilter = QStringLiteral("Pliki tekstowe z zestawami|*.txt");

// The default bets files lie beside the executable; the test puts its own there for the run.
QString BesideProgram(const QString& name)
{
    return QDir(TForm1::ProgramFolder()).filePath(name);
}

void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

QAction* MenuItem(const char* name)
{
    return Form1->PopupMenu1->findChild<QAction*>(QString::fromLatin1(name));
}

QStringList Captions(const QList<TestPlatform::Box>& boxes)
{
    QStringList captions;
    for (const TestPlatform::Box& box : boxes)
        captions.append(box.caption);
    return captions;
}
} // namespace

class TestButtons : public QObject
{
    Q_OBJECT
private:
    QStringList m_written;

private slots:
    void initTestCase()
    {
        // Only these two files lie beside the test program (its build folder), so the other games
        // find none; Lotto and Lotto Plus share one, so do both Ekstra games.
        for (const char* name : {"mini.txt", "jack.txt", "multi.txt"})
            QVERIFY2(!QFile::exists(BesideProgram(QString::fromLatin1(name))), name);
        WriteFile(BesideProgram(QStringLiteral("lotto.txt")), "1,2,3,4,5,6\n7,8,9,10,11,12 ;drugi\n");
        WriteFile(BesideProgram(QStringLiteral("pensja.txt")), "Ekstra\n1,2,3,4,5,6\n");
        m_written = {BesideProgram(QStringLiteral("lotto.txt")), BesideProgram(QStringLiteral("pensja.txt"))};
    }
    void cleanupTestCase()
    {
        for (const QString& path : std::as_const(m_written))
            QFile::remove(path);
    }

    // With the service down every button reports the failure once and still checks its default file
    // against the draw stored before: Lotto's draw is set, Lotto Plus's is not; likewise Pensja and Premia.
    // clang-format off
    void buttonWithServiceDown_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("game");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<int>("wins");
        QTest::newRow("Mini Lotto") << "Button1" << "el" << "mini.txt" << "Mini Lotto" << 0 << 0;
        QTest::newRow("Lotto") << "Button2" << "dl" << "lotto.txt" << "Lotto" << 2 << 1;
        QTest::newRow("Lotto Plus") << "Button3" << "lp" << "lotto.txt" << "Lotto Plus" << 2 << 0;
        QTest::newRow("Ekstra Pensja") << "Button4" << "ep" << "pensja.txt" << "Ekstra Pensja" << 1 << 1;
        QTest::newRow("Ekstra Premia") << "Button5" << "epep" << "pensja.txt" << "Ekstra Premia" << 1 << 0;
        QTest::newRow("Euro Jackpot") << "Button6" << "ej" << "jack.txt" << "Euro Jackpot" << 0 << 0;
        QTest::newRow("Multi Multi") << "Button7" << "ml" << "multi.txt" << "Multi Multi" << 0 << 0;
    }
    // clang-format on
    void buttonWithServiceDown()
    {
        QFETCH(QString, button);
        QFETCH(QString, code);
        QFETCH(QString, file);
        QFETCH(QString, game);
        QFETCH(int, loaded);
        QFETCH(int, wins);
        const QByteArray down = ClosedAddress();
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", down);
        qputenv("SPRAWDZ_WYNIKI_SITE_URL", down);
        GuiFixture f;
        const int lotto[6] = {1, 2, 3, 4, 5, 6};
        std::copy(lotto, lotto + 6, Form1->LottoNumbers);
        std::copy(lotto, lotto + 5, Form1->PensjaNumbers);
        Form1->PensjaExtra = 6;

        QTest::mouseClick(GuiFixture::find<QPushButton>(Form1, qPrintable(button)), Qt::LeftButton);
        QCOMPARE(Captions(f.platform.boxes), QStringList{kFailureCaption});
        QCOMPARE(f.platform.boxes[0].flags, unsigned(MB_ICONERROR | MB_OK));
        QCOMPARE(Form1->Run.GameCode, code);
        QCOMPARE(
            Form1->Label1->text(),
            QStringLiteral("Wczytanych zestawów %1: %2\n%3").arg(game).arg(loaded).arg(BesideProgram(file)));
        QCOMPARE(Form1->ListBox1->count(), loaded);
        QCOMPARE(Form1->ListBox2->count(), wins);
    }

    // A typed draw that is not a whole draw of the game: the failure message once, its last line the
    // reason with what to type; the draw is stored as it always is (the Lotto draw was 1..6 before),
    // the file is checked against it, and its wins name no amount. A whole draw shows no message.
    // clang-format off
    void typedDrawCheckedWhole_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason"); // empty: no message
        QTest::addColumn<GameDraw>("stored");
        QTest::addColumn<QString>("firstWinTip");

        const QString lotto = QStringLiteral(": wpisz 6 liczb od 1 do 49 oddzielone przecinkami, np. 3,9,17,24,36,45.");
        const QString multi = QStringLiteral(": wpisz 20 liczb od 1 do 80 oddzielone przecinkami (ostatnia to liczba Plus), "
                                             "np. 2,5,9,14,18,23,27,31,36,40,44,49,53,58,62,66,71,74,77,80.");
        const QString unknown = QStringLiteral(" – kwota nieznana (nie wczytano losowania)");
        QTest::newRow("whole draw") << "Button2" << "6,5,4,3,2,1" << "" << GameDraw{Range(1, 6), {}} << "Wygrana: 6 – 4 125 309,60 zł";
        QTest::newRow("short") << "Button2" << "1,2,3,4,5" << "Wpisano 5 liczb, a losowanie Lotto ma 6" + lotto
                               << GameDraw{{1, 2, 3, 4, 5, 6}, {}} << "Wygrana: 6" + unknown;
        QTest::newRow("short, fresh place") << "Button2" << "7,8,9,10,11" << "Wpisano 5 liczb, a losowanie Lotto ma 6" + lotto
                                            << GameDraw{{6, 7, 8, 9, 10, 11}, {}} << "Wygrana: 5" + unknown;
        QTest::newRow("long") << "Button2" << "11,12,13,14,15,16,17" << "Wpisano 7 liczb, a losowanie Lotto ma 6" + lotto
                              << GameDraw{Range(1, 6), {}} << "Wygrana: 6" + unknown;
        QTest::newRow("repeated") << "Button2" << "1,2,3,4,5,5" << "Liczba 5 wpisana dwa razy" + lotto
                                  << GameDraw{{1, 2, 3, 4, 5, 5}, {}} << "Wygrana: 6" + unknown;
        QTest::newRow("out of range") << "Button2" << "1,2,3,4,5,50" << "Liczba 50 spoza zakresu 1–49" + lotto
                                      << GameDraw{{1, 2, 3, 4, 5, 50}, {}} << "Wygrana: 5" + unknown;
        QTest::newRow("spaces") << "Button2" << "11 12 13 14 15 16" << "Liczby oddzielono spacjami, a nie przecinkami" + lotto
                                << GameDraw{Range(1, 6), {}} << "Wygrana: 6" + unknown;
        QTest::newRow("space after a comma") << "Button2" << "11, 12,13,14,15,16" << "Po przecinku stoi spacja" + lotto
                                             << GameDraw{{11, 2, 3, 4, 5, 6}, {}} << "Wygrana: 5" + unknown;
        QTest::newRow("Multi Multi, Plus missing") << "Button7" << Joined(Range(1, 19))
            << "Wpisano 19 liczb, a losowanie Multi Multi ma 20" + multi << GameDraw{Range(0, 19), {19}} << "";
        QTest::newRow("Multi Multi, Plus twice") << "Button7" << Joined(Range(1, 19)) + ",7"
            << "Liczba 7 wpisana dwa razy" + multi << GameDraw{Range(1, 7) << Range(7, 19), {7}} << "";
    }
    // clang-format on
    void typedDrawCheckedWhole()
    {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        QFETCH(GameDraw, stored);
        QFETCH(QString, firstWinTip);
        StandinFixture standin;
        GuiFixture f;
        const int lotto[6] = {1, 2, 3, 4, 5, 6};
        std::copy(lotto, lotto + 6, Form1->LottoNumbers);
        Form1->Edit1->setText(typed);

        QTest::mouseClick(GuiFixture::find<QPushButton>(Form1, qPrintable(button)), Qt::LeftButton);
        if (reason.isEmpty()) {
            QVERIFY(f.platform.boxes.isEmpty());
        } else {
            QCOMPARE(Captions(f.platform.boxes), QStringList{kFailureCaption});
            QCOMPARE(f.platform.boxes[0].flags, unsigned(MB_ICONERROR | MB_OK));
            const QString text = f.platform.boxes[0].text;
            QVERIFY2(text.startsWith(QStringLiteral("Wczytywane wyniki online")), qPrintable(text));
            QCOMPARE(text.section(QStringLiteral("\n\n"), -1), reason);
        }
        const QString code = Form1->Run.GameCode;
        QCOMPARE(Stored(*Form1, code), stored);
        QCOMPARE(Form1->Edit1->text(), typed);
        if (code == u"dl") {
            QCOMPARE(Form1->ListBox1->count(), 2);
            QCOMPARE(Form1->ListBox2->count(), 1);
            QCOMPARE(Form1->ListBox2->model()->data(Form1->ListBox2->model()->index(0, 0), Qt::ToolTipRole),
                     QVariant(firstWinTip));
            QCOMPARE(
                Form1->PrizeSummary().section(u'\n', 1),
                reason.isEmpty()
                    ? QString()
                    : QStringLiteral("Nie wczytano losowania tej gry, więc kwoty wygranych są nieznane."));
        }
        // The next check, with the field emptied, is priced again.
        Form1->Edit1->clear();
        f.platform.boxes.clear();
        QTest::mouseClick(Form1->Button2, Qt::LeftButton);
        QVERIFY(f.platform.boxes.isEmpty());
        QVERIFY(!Form1->StageAmounts.drawNotRead);
        QVERIFY(!Form1->DrawNotRead);
    }

    // A game button that finds no file says so in the empty bets list: where it looked, in its
    // order, and which file to write, in the bets folder (made first while it does not exist). The
    // list stays an empty list: no row, and a click on the hint copies nothing.
    // clang-format off
    void missingFileHint_data()
    {
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("bets folder there") << true;
        QTest::newRow("bets folder not made yet") << false;
    }
    // clang-format on
    void missingFileHint()
    {
        QFETCH(bool, folderExists);
        const QByteArray down = ClosedAddress();
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", down);
        qputenv("SPRAWDZ_WYNIKI_SITE_URL", down);
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("Dokumenty/Lotto"));
        if (folderExists)
            QVERIFY(QDir().mkpath(folder));
        qputenv("SPRAWDZ_WYNIKI_BETS_FOLDER", folder.toUtf8());
        GuiFixture f;
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1, 10000));

        QTest::mouseClick(GuiFixture::find<QPushButton>(Form1, "Button1"), Qt::LeftButton);
        qunsetenv("SPRAWDZ_WYNIKI_BETS_FOLDER");
        const QString own = folder + QStringLiteral("/mini.txt");
        const QString hint =
            QStringLiteral(
                "Brak pliku mini.txt.\nProgram szukał go:\n1. obok programu: %1\n"
                "2. w folderze z zakładami: %2\n\nZapisz swoje zakłady w pliku %2%3: jeden zakład w "
                "wierszu, liczby oddzielone przecinkami, np. 5,13,22,28,34.\n\n"
                "Zakład dodasz bez edytora: prawy przycisk myszy na liście → „Nowy plik zakładów…”")
                .arg(BesideProgram(QStringLiteral("mini.txt")), own,
                     folderExists ? QString() : QStringLiteral(" (najpierw utwórz folder %1)").arg(folder));
        OwnerDrawList* list = Form1->ListBox1;
        QCOMPARE(list->emptyText(), hint);
        QCOMPARE(list->accessibleDescription(),
                 QStringLiteral("Każdy zakład ostatnio sprawdzonego pliku z jego wynikiem\n") + hint);
        QCOMPARE(list->count(), 0);
        QCOMPARE(Form1->Run.CheckedCount, 0);
        // Grey text where the rows would be.
        const QImage image = Grab(list->viewport());
        QCOMPARE(Snapped(InkColour(image, list->emptyTextRect(), Qt::white), QColor(0x5F, 0x5F, 0x5F)),
                 QColor(0x5F, 0x5F, 0x5F));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->emptyTextRect().topLeft() + QPoint(20, 10));
        QCOMPARE(f.platform.clipboard, QString());
        QCOMPARE(list->itemIndex(), -1);
        // The win list, which a screen reader reaches first, points to the hint.
        const QString pointer = QStringLiteral(
            "Brak zakładów do sprawdzenia.\nCo zrobić, mówi lista wszystkich zakładów po prawej.");
        QCOMPARE(Form1->ListBox2->emptyText(), pointer);
        QCOMPARE(Form1->ListBox2->accessibleDescription(),
                 QStringLiteral("Zakłady, które wygrały w ostatnim sprawdzeniu\n") + pointer);
        QVERIFY(InkColour(Grab(Form1->ListBox2->viewport()), Form1->ListBox2->emptyTextRect(), Qt::white)
                    .isValid());

        // A check that reads bets takes the hint away: the rows speak for themselves.
        const QString bets = BesideProgram(QStringLiteral("lotto.txt"));
        Form1->CheckBets(bets, QStringLiteral("dl"));
        QCOMPARE(list->emptyText(), QString());
        QCOMPARE(list->accessibleDescription(),
                 QStringLiteral("Każdy zakład ostatnio sprawdzonego pliku z jego wynikiem"));
        QCOMPARE(Form1->ListBox2->emptyText(), QString());
    }

    // Each button asks the chosen service for its own game's draw, before anything else.
    // clang-format off
    void buttonAsksForItsDraw_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("site");
        QTest::addColumn<QString>("request");
        QTest::newRow("Mini Lotto") << "Button1" << false << "/wyniki/?type=el";
        QTest::newRow("Lotto") << "Button2" << false << "/wyniki/?type=dl";
        QTest::newRow("Lotto Plus") << "Button3" << false << "/wyniki/?type=lp";
        QTest::newRow("Ekstra Pensja") << "Button4" << false << "/wyniki/?type=ep";
        QTest::newRow("Ekstra Premia") << "Button5" << false << "/wyniki/?type=epep";
        QTest::newRow("Euro Jackpot") << "Button6" << false << "/wyniki/?type=ej";
        QTest::newRow("Multi Multi") << "Button7" << false << "/wyniki/?type=ml";
        QTest::newRow("Lotto, site") << "Button2" << true << "/?ch=1";
        QTest::newRow("Multi Multi, site") << "Button7" << true << "/?ch=1";
    }
    // clang-format on
    void buttonAsksForItsDraw()
    {
        QFETCH(QString, button);
        QFETCH(bool, site);
        QFETCH(QString, request);
        StandinFixture standin;
        GuiFixture f;
        Form1->UseStatisticsSite = site;
        standin.server.clearRequests();
        QTest::mouseClick(GuiFixture::find<QPushButton>(Form1, qPrintable(button)), Qt::LeftButton);
        // The draw is the first thing asked of anyone; the prize stage comes after it.
        QVERIFY(!standin.server.requests().isEmpty());
        QCOMPARE(standin.server.requests().first(),
                 QString::fromUtf16(site ? u"/site" : u"/operator") + request);
    }

    // A menu item asks for a file under the game's title; the file is checked as that game, whatever its
    // name.
    // clang-format off
    void menuChecksChosenFile_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("game");
        QTest::newRow("Multi Multi") << "MultiMulti1" << "ml" << "Otwórz plik z zestawami do Multi Multi ...." << "Multi Multi";
        QTest::newRow("Ekstra Premia") << "EkstraPremia1" << "epep" << "Otwórz plik z zestawami do Ekstra Premia ...."
                                       << "Ekstra Premia";
        QTest::newRow("Mini Lotto") << "MiniLotto1" << "el" << "Otwórz plik z zestawami do Mini Lotto ...." << "Mini Lotto";
    }
    // clang-format on
    void menuChecksChosenFile()
    {
        QFETCH(QString, item);
        QFETCH(QString, code);
        QFETCH(QString, title);
        QFETCH(QString, game);
        StandinFixture standin;
        GuiFixture f;
        standin.server.clearRequests();
        const QString path = QStringLiteral(SW_TEST_DATA_DIR "/lists/wybrane.txt");
        f.platform.nextFiles = {path};
        MenuItem(qPrintable(item))->trigger();
        QCOMPARE(f.platform.dialogTitles, QStringList{title});
        QCOMPARE(f.platform.dialogFilters, QStringList{kFilter});
        QVERIFY(!standin.operatorRequests().isEmpty());
        QCOMPARE(standin.operatorRequests().first(), QStringLiteral("/wyniki/?type=") + code);
        QCOMPARE(Form1->Run.GameCode, code);
        QCOMPARE(Form1->Label1->text(), QStringLiteral("Wczytanych zestawów %1: 2\n%2").arg(game, path));
        QCOMPARE(Form1->ListBox1->itemText(0), QStringLiteral("1,2,3,4,5"));
    }

    // A cancelled dialog, or a chosen file that is gone, ends the menu path: no fetch, no box, lists kept.
    // clang-format off
    void menuWithoutFile_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("cancelled") << "";
        QTest::newRow("file gone") << SW_TEST_DATA_DIR "/lists/no-such-file.txt";
    }
    // clang-format on
    void menuWithoutFile()
    {
        QFETCH(QString, chosen);
        StandinFixture standin;
        GuiFixture f;
        Form1->CheckBets(QStringLiteral(SW_TEST_DATA_DIR "/lists/wybrane.txt"), QStringLiteral("ml"));
        const QString summary = Form1->Label1->text();
        standin.server.clearRequests();
        f.platform.boxes.clear();
        if (!chosen.isEmpty())
            f.platform.nextFiles = {chosen};
        MenuItem("EuroJackpot1")->trigger();
        QCOMPARE(f.platform.dialogTitles, QStringList{"Otwórz plik z zestawami do Euro Jackpot ...."});
        QCOMPARE(standin.server.requests(), QStringList{});
        QVERIFY(f.platform.boxes.isEmpty());
        QCOMPARE(Form1->Run.GameCode, QStringLiteral("ml"));
        QCOMPARE(Form1->ListBox1->count(), 2);
        QCOMPARE(Form1->Label1->text(), summary);
    }

    // "Z pliku" opens the menu where the mouse is; a click on an item leads to its dialog.
    void fileButtonPopsMenuAtCursor()
    {
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", ClosedAddress());
        GuiFixture f;
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1, 10000));
        f.platform.cursor = QPoint(321, 234);
        QPoint shownAt;
        QTimer::singleShot(0, Form1, [&] {
            QMenu* menu = Form1->PopupMenu1;
            if (!menu->isVisible())
                return;
            shownAt = menu->pos();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(MenuItem("Lotto1")).center());
        });
        QTest::mouseClick(Form1->Button8, Qt::LeftButton);
        QCOMPARE(Form1->PopupPoint, QPoint(321, 234));
        QCOMPARE(shownAt, QPoint(321, 234));
        QCOMPARE(f.platform.dialogTitles, QStringList{"Otwórz plik z zestawami do Lotto ...."});
    }

    // Items of 120 x 30 on light grey with black captions 15 px in; the item under the mouse in blue
    // with a white caption.
    void menuItemsAreOwnerPainted()
    {
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", ClosedAddress());
        GuiFixture f;
        QMenu* menu = Form1->PopupMenu1;
        const QList<QAction*> items = menu->actions();
        QCOMPARE(items.size(), 7);
        menu->ensurePolished();
        menu->adjustSize();
        for (int i = 0; i < 7; ++i)
            QCOMPARE(menu->actionGeometry(items[i]), QRect(0, 30 * i, 120, 30));
        QCOMPARE(menu->size(), QSize(120, 210));

        menu->setActiveAction(items[2]);
        const QImage image = Grab(menu);
        const QColor grey = TColor(0xF0F0F0);
        const QColor blue = TColor(0xF7C991);
        QCOMPARE(image.pixelColor(2, 2), grey);
        QCOMPARE(image.pixelColor(2, 62), blue);
        QCOMPARE(image.pixelColor(117, 87), blue);
        QCOMPARE(image.pixelColor(2, 92), grey);
        QCOMPARE(Snapped(InkColour(image, {0, 0, 120, 30}, grey), TColor(0x000000)), TColor(0x000000));
        QCOMPARE(Snapped(InkColour(image, {0, 60, 120, 30}, blue), TColor(0xFFFFFF)), TColor(0xFFFFFF));
        const int captionLeft = FirstInkColumn(image, {0, 0, 120, 30}, grey);
        QVERIFY2(captionLeft >= 15 && captionLeft <= 17, qPrintable(QString::number(captionLeft)));
    }
};

QTEST_MAIN(TestButtons)
#include "tst_buttons.moc"
