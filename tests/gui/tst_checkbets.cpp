/*
 * Runs the main window's bet check through Form1->CheckBets on bet files from the test data, with
 * a draw set beforehand, and reads back the two owner-drawn lists, the count label, the result
 * text of each bet, and the beeps and message boxes the fixture's platform records. Each test
 * builds a GuiFixture, fills the draw arrays on Form1, and only then calls CheckBets, because the
 * check reads the draw as it stands at that call. Small helpers turn a list into its row texts and
 * turn the AppError a check throws into its message. For the whole run, the addresses the check
 * would contact point at a closed address; initTestCase sets them and cleanupTestCase clears them.
 */
#include "ClosedAddress.h"
#include "GuiFixture.h"
#include "PaintProbe.h"
#include "TestConfig.h"
#include "core/base/Errors.h"
#include "gui/widgets/GuiOwnerDrawList.h"

#include <QLabel>
#include <QSignalSpy>

namespace {
// Joins the compile-time data directory prefix with a name, so "lotto.txt" becomes the data
// directory followed by "/bets/lotto.txt".
QString BetsFixture(const char* name)
{
    return QStringLiteral(SW_TEST_DATA_DIR "/bets/") + QString::fromLatin1(name);
}

// Writes the numbers over the start of a draw array. std::copy does no bounds check, so the caller
// must not pass more numbers than the array holds.
void SetDraw(int* target, std::initializer_list<int> numbers)
{
    std::copy(numbers.begin(), numbers.end(), target);
}

// Collects every row text of the list in order, so one QCOMPARE can check a whole list.
QStringList Rows(OwnerDrawList* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->itemText(i));
    return rows;
}

// Returns the message of the AppError the check throws, or an empty string when the check
// completes. Other exception types are not caught here.
QString CheckError(const QString& path, const QString& code)
{
    try {
        Form1->CheckBets(path, code);
    } catch (const AppError& e) {
        return e.message();
    }
    return QString();
}
} // namespace

class TestCheckBets : public QObject
{
    Q_OBJECT

    OwnerDrawList* list1() const { return GuiFixture::find<OwnerDrawList>(Form1, "ListBox1"); }
    OwnerDrawList* list2() const { return GuiFixture::find<OwnerDrawList>(Form1, "ListBox2"); }
    QLabel* label(const char* name) const { return GuiFixture::find<QLabel>(Form1, name); }

private slots:
    void initTestCase()
    {
        // Nothing answers: the start-up jackpot requests and the prize requests at the end of a
        // check fail at once instead of waiting on a name lookup.
        const QByteArray closed = ClosedAddress();
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", closed);
        qputenv("SPRAWDZ_WYNIKI_SITE_URL", closed);
    }
    // Removes both variables set in initTestCase once every test has run.
    void cleanupTestCase()
    {
        qunsetenv("SPRAWDZ_WYNIKI_OPERATOR_URL");
        qunsetenv("SPRAWDZ_WYNIKI_SITE_URL");
    }

    void lottoCheck()
    {
        GuiFixture f;
        SetDraw(Form1->LottoNumbers, {3, 11, 19, 27, 35, 49});
        const QString path = BetsFixture("lotto.txt");
        // With the draw 3,11,19,27,35,49, the four bets score 4, 2, 3 and 0 hits. Row 0, for
        // example, matches 3, 11, 19 and 27.
        Form1->CheckBets(path, QStringLiteral("dl"));

        QCOMPARE(label("Label1")->text(), QStringLiteral("Wczytanych zestawów Lotto: 4\n") + path);
        // The bets list shows every bet as written, including the note after the numbers
        // ("biuro").
        QCOMPARE(Rows(list1()), (QStringList{"3,11,19,27,1,2", "3,11,20,40,41,42", "3,11,19,40,41,42 biuro",
                                             "1,2,4,5,6,7"}));
        // The wins list keeps only the rows with 3 or more hits. Row 1, with 2 hits (3 and 11), is
        // left out.
        QCOMPARE(Rows(list2()), (QStringList{"3,11,19,27,1,2", "3,11,19,40,41,42 biuro"}));
        QCOMPARE(Form1->FormatBetResult(0), QStringLiteral("4"));
        QCOMPARE(Form1->FormatBetResult(3), QStringLiteral("0"));
        QCOMPARE(Form1->Run.GameCode, QStringLiteral("dl"));
        // A completed check beeps once and shows no message box.
        QCOMPARE(f.platform.beeps, 1);
        QVERIFY(f.platform.boxes.isEmpty());
    }

    // One file, two games: each reads its own draw and its own extra number.
    // clang-format off
    void ekstraGamesUseTheirOwnDraws_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("winRow");
        QTest::addColumn<QString>("winResult");
        QTest::addColumn<QString>("firstResult");
        // With code "ep" the file is scored only against the pensja draw. The bet 4,10,18 plus
        // extra 3 hits three numbers and the extra.
        QTest::newRow("pensja") << "ep" << "4,10,18,1,2,3" << "3    1\\1" << "3    1\\1";
        // With "epep" the winning row is scored against the premia draw (6,12,20 plus extra 2).
        // The first row, which won under "ep", then scores no hits.
        QTest::newRow("premia") << "epep" << "6,12,20,1,2,2" << "3    1\\1" << "0    0\\1";
    }
    // clang-format on
    void ekstraGamesUseTheirOwnDraws()
    {
        QFETCH(QString, code);
        QFETCH(QString, winRow);
        QFETCH(QString, winResult);
        QFETCH(QString, firstResult);
        GuiFixture f;
        SetDraw(Form1->PensjaNumbers, {4, 10, 18, 25, 31});
        Form1->PensjaExtra = 3;
        SetDraw(Form1->PremiaNumbers, {6, 12, 20, 28, 34});
        Form1->PremiaExtra = 2;
        Form1->CheckBets(BetsFixture("pensja.txt"), code);

        // All three bets of the file are loaded whatever the code, and exactly one row reaches the
        // wins list.
        QCOMPARE(list1()->count(), 3);
        QCOMPARE(Rows(list2()), QStringList{winRow});
        QCOMPARE(Form1->Run.resultText(Form1->Run.wins[0]), winResult);
        QCOMPARE(Form1->FormatBetResult(0), firstResult);
    }

    void badLineKeepsTheRowsBeforeIt()
    {
        GuiFixture f;
        SetDraw(Form1->LottoNumbers, {3, 11, 19, 27, 35, 49});
        Form1->CheckBets(BetsFixture("lotto.txt"), QStringLiteral("dl"));
        const QString before = label("Label1")->text();
        // Counts model resets during the failing check only, which is why the spy is created after
        // the first check.
        QSignalSpy resets(list1()->model(), &QAbstractItemModel::modelReset);

        const QString path = BetsFixture("bad.txt");
        // The bad token is on the file's fourth line. The message names the token, the line
        // number, the path, the line's text and how a bet line is written.
        QCOMPARE(CheckError(path, QStringLiteral("dl")),
                 QStringLiteral("Błędna liczba „x7” w wierszu 4 pliku ") + path +
                     QStringLiteral(
                         "\nWiersz 4: „3,11,x7”\nLitera w liście liczb: zakład to liczby zapisane "
                         "cyframi i oddzielone przecinkami; notatkę dopisz za nimi po spacji i średniku "
                         "(„ ;notatka”)."));
        // The views are told about the rows that were added before the bad line.
        QCOMPARE(resets.count(), 1);
        // The rows read before the bad line stay in both lists and count as loaded and checked.
        // The label keeps the text of the earlier, completed run.
        QCOMPARE(Rows(list1()), (QStringList{"3,11,19,27,1,2", "3,5,6,7,8,9"}));
        QCOMPARE(Rows(list2()), QStringList{"3,11,19,27,1,2"});
        QCOMPARE(Form1->Run.LoadedCount, 2);
        QCOMPARE(Form1->Run.CheckedCount, 2);
        QCOMPARE(label("Label1")->text(), before);
        // No banner, prize stage or beep for a run that stopped.
        QCOMPARE(f.platform.beeps, 1);
    }

    // The file's path under the count reads as a path: no gap after a "/" wider than between the
    // letters of the path's names ("/ tmp/ lotto/" is the fault this guards against).
    void pathReadsAsTyped()
    {
        GuiFixture f;
        // No file exists at this path. The check still reports a count of 0 and shows the path on
        // the label's second line.
        const QString path = QStringLiteral("/tmp/lotto/lotto/tmp/lotto.txt");
        Form1->CheckBets(path, QStringLiteral("dl"));
        QLabel* label1 = label("Label1");
        QCOMPARE(label1->text(), QStringLiteral("Wczytanych zestawów Lotto: 0\n") + path);

        const QImage image = Grab(label1);
        const QColor background = Form1->palette().color(QPalette::Window);
        const int lineHeight = label1->fontMetrics().height();
        // Covers the label's second line only, where the path is drawn below the count.
        const QRect secondLine(0, lineHeight, image.width(), lineHeight);
        // The runs of blank columns between the first and the last ink of the path's line.
        QList<int> gaps;
        int blank = -1; // -1 until the first ink
        for (int x = 0; x < image.width(); ++x) {
            // A column counts as ink when FirstInkColumn, run over a one-pixel-wide strip of that
            // line, reports that same column.
            const bool ink =
                FirstInkColumn(image, {x, secondLine.top(), 1, secondLine.height()}, background) == x;
            if (ink) {
                // A gap is recorded only when ink follows blank columns. Blank columns before the
                // first ink (while blank is -1) and after the last ink are never appended. For
                // example, ink, ink, blank, blank, ink records one gap of 2.
                if (blank > 0)
                    gaps.append(blank);
                blank = 0;
            } else if (blank >= 0) {
                ++blank;
            }
        }
        // Needing more than ten gaps makes sure the path was really drawn with separate letters,
        // so an empty line cannot pass with no gaps at all.
        QVERIFY2(gaps.size() > 10, qPrintable(QString::number(gaps.size())));
        // The size check above guarantees gaps is not empty here, so dereferencing max_element is
        // valid.
        const int widest = *std::max_element(gaps.cbegin(), gaps.cend());
        // The dot of ".txt" stands 2 blank columns from its neighbours in the regular face.
        QVERIFY2(widest <= 2, qPrintable(QStringLiteral("a gap of %1 px in the path").arg(widest)));
    }

    void missingFile()
    {
        GuiFixture f;
        // The first check of lotto.txt against this Mini draw leaves two winning rows. The next
        // check must clear them.
        SetDraw(Form1->MiniNumbers, {3, 11, 19, 27, 35});
        Form1->CheckBets(BetsFixture("lotto.txt"), QStringLiteral("el"));
        QCOMPARE(list2()->count(), 2);

        const QString path = BetsFixture("mini.txt");
        Form1->CheckBets(path, QStringLiteral("el"));
        // A missing file gives a count of 0 with the path. Both lists end up empty instead of
        // keeping the earlier run's rows.
        QCOMPARE(label("Label1")->text(), QStringLiteral("Wczytanych zestawów Mini Lotto: 0\n") + path);
        QCOMPARE(list1()->count(), 0);
        QCOMPARE(list2()->count(), 0);
        // One beep for each of the two runs, including the run over the missing file. The missing
        // file raises no message box.
        QCOMPARE(f.platform.beeps, 2);
        QVERIFY(f.platform.boxes.isEmpty());
    }

    // clang-format off
    void jackpotBanner_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("text");
        const QString lotto = QStringLiteral("Kumulacja Lotto (25 000 000)");
        const QString euro = QStringLiteral("Kumulacja Euro Jackpot (120 000 000)");
        // Per the rows below, status 0 shows the banner for both "dl" and "ej", 1 only for "ej", 2
        // only for "dl", and 3 for neither. "lp" never shows it.
        QTest::newRow("0 lotto") << 0 << "dl" << true << 261 << lotto;
        QTest::newRow("0 euro") << 0 << "ej" << true << 304 << euro;
        QTest::newRow("0 lotto plus") << 0 << "lp" << false << 0 << "";
        QTest::newRow("1 lotto") << 1 << "dl" << false << 0 << "";
        QTest::newRow("1 euro") << 1 << "ej" << true << 304 << euro;
        QTest::newRow("1 lotto plus") << 1 << "lp" << false << 0 << "";
        QTest::newRow("2 lotto") << 2 << "dl" << true << 261 << lotto;
        QTest::newRow("2 euro") << 2 << "ej" << false << 0 << "";
        QTest::newRow("2 lotto plus") << 2 << "lp" << false << 0 << "";
        QTest::newRow("3 lotto") << 3 << "dl" << false << 0 << "";
        QTest::newRow("3 euro") << 3 << "ej" << false << 0 << "";
        QTest::newRow("3 lotto plus") << 3 << "lp" << false << 0 << "";
    }
    // clang-format on
    void jackpotBanner()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(bool, visible);
        QFETCH(int, left);
        QFETCH(QString, text);
        GuiFixture f;
        // The jackpot status and both jackpot texts are set before the check, which picks the
        // banner from them.
        Form1->JackpotStatus = status;
        Form1->LottoJackpotText = QStringLiteral("Kumulacja Lotto (25 000 000)");
        Form1->EuroJackpotText = QStringLiteral("Kumulacja Euro Jackpot (120 000 000)");
        // A banner left over from the check before must not stay.
        QLabel* banner = label("Label2");
        // The banner starts with a different text, at x 100 and visible, so each case proves the
        // check repositions it, replaces its text or hides it.
        banner->setText(QStringLiteral("Kumulacja Lotto (1 000 000)"));
        banner->move(100, banner->y());
        banner->show();

        // The same fixture file serves every case, so only the status and the game code decide the
        // banner.
        Form1->CheckBets(BetsFixture("brak.txt"), code);
        QCOMPARE(banner->isVisibleTo(Form1), visible);
        // The banner's vertical position is the same in every case, shown or hidden.
        QCOMPARE(banner->y(), 683);
        if (visible) {
            QCOMPARE(banner->x(), left);
            QCOMPARE(banner->text(), text);
            // The whole text fits: the label grows with its caption.
            QVERIFY(banner->width() >= banner->fontMetrics().horizontalAdvance(text));
        }
        // Each of these checks beeps exactly once.
        QCOMPARE(f.platform.beeps, 1);
    }
};

QTEST_MAIN(TestCheckBets)
#include "tst_checkbets.moc"
