/*
 * Drives the highlighted-bets window Form5 in two ways. The first goes through the main window
 * Form1: LoadRun loads a run, a filter is chosen in ComboBox1 or ComboBox2, and Button10 or
 * Button11 is pressed, after which the window's label, sort button and rows are read while it is
 * modal. The other tests skip the modal loop by filling Form1's Marked fields and showing Form5
 * directly. They then check sorting, row clicks and keys, copying, drawing and double clicks, with
 * the fixture's platform recording clipboard writes, beeps and opened URLs.
 */
#include "ClosedAddress.h"
#include "GuiFixture.h"
#include "Interact.h"
#include "PaintProbe.h"
#include "RunFixture.h"
#include "gui/widgets/GuiUtils.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {
const QString kNoWindow = QStringLiteral("no window");

// Presses a main-window button that may open the modal window; while it is open `look` runs and
// "Zamknij" closes it. Returns what `look` returned, or kNoWindow when the window never opened.
QString PressAndLook(QPushButton* button, const std::function<QString()>& look)
{
    // seen stays kNoWindow unless the timer finds Form5 visible; the timer is queued before the
    // click so that it fires inside the modal loop the click starts.
    QString seen = kNoWindow;
    QTimer::singleShot(0, Form5, [&] {
        if (!Form5->isVisible())
            return;
        seen = look();
        QTest::mouseClick(Form5->Button2, Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // When the button opens no window the click returns at once and the timer has not run yet;
    // processing events here runs it, it finds Form5 hidden and seen keeps kNoWindow.
    QCoreApplication::processEvents();
    return seen;
}

// Packs what Form5 shows into one string: the label, "S" or "-" for whether Button3 is enabled,
// then the rows joined by "/", e.g. "…Typ zakładu: 5 liczb|S|11,12,13,14,15" for the single
// 5-number bet.
QString ShownState()
{
    QStringList rows;
    for (int i = 0; i < Form5->ListBox1->count(); ++i)
        rows.append(Form5->ListBox1->itemText(i));
    return Form5->Label1->text() + u'|' + (Form5->Button3->isEnabled() ? u'S' : u'-') + u'|' +
           rows.join(u'/');
}

// A Multi Multi run with bets of 10 and 5 numbers, and a Lotto run with wins of 3 and 4 hits.
const QList<FixtureBet> kMultiBets = {
    {QStringLiteral("1,2,3,4,5,6,7,8,9,10 ;biuro"), 5, 10, 1, false},
    {QStringLiteral("11,12,13,14,15"), 5, 5, 0, true},
    {QStringLiteral("21,22,23,24,25,26,27,28,29,30"), 10, 10, 0, true},
};
// With the win list filtered to 4 hits, the second and fourth bets are picked, in that order, and
// only the second has a note ("dom").
const QList<FixtureBet> kLottoBets = {
    {QStringLiteral("1,2,3,4,5,6"), 3, 6, 0, true},
    {QStringLiteral("1,2,3,4,5,7 ;dom"), 4, 6, 0, true},
    {QStringLiteral("1,2,8,9,10,11"), 2, 6, 0, false},
    {QStringLiteral("1,2,3,4,8,9"), 4, 6, 0, true},
};
} // namespace

class TestForm5 : public QObject
{
    Q_OBJECT
private:
    GuiFixture* f = nullptr;

    // Fills the window the way the buttons do, without the modal loop.
    void ShowMarked(const QStringList& texts, const QStringList& results, const QStringList& notes, int count)
    {
        // MarkedInvalid is not set here; a test that needs it, as sortByHits does, sets it before
        // calling.
        Form1->MarkedTexts = texts;
        Form1->MarkedResults = results;
        Form1->MarkedNotes = notes;
        Form1->MarkedHitCount = count;
        Form5->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form5, 10000));
        // Lays the rows out at once so that ClickRow and Grab find row geometry straight after
        // showing.
        Form5->ListBox1->doItemsLayout();
    }

private slots:
    void initTestCase()
    {
        // The site address is the prefix that doubleClickOpensAnalyser expects in the opened URLs.
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", ClosedAddress());
        qputenv("SPRAWDZ_WYNIKI_SITE_URL", "https://stats.example");
    }
    // A new fixture for each test and each data row, so the platform's clipboard, beep and URL
    // records start empty.
    void init() { f = new GuiFixture; }
    void cleanup()
    {
        delete f;
        f = nullptr;
    }

    // clang-format off
    void openFromEitherList_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("button"); // 10: under the bets list, 11: under the win list
        // For ComboBox1 the index is the bet size (5, 10); for ComboBox2 it is the hit count minus
        // two (1 is 3 hits, 2 is 4 hits).
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QStringList>("notes");
        // The 10-number bets are the first and third of kMultiBets; their results come in file
        // order, "5\\10 +" then "10\\10", with the first's note "biuro".
        QTest::newRow("bets list, 10 numbers") << "ml" << 10 << 10
            << "Ilość wyróżnionych zakładów: 2\nTyp zakładu: 10 liczb|S|1,2,3,4,5,6,7,8,9,10/"
               "21,22,23,24,25,26,27,28,29,30" << QStringList{"5\\10 +", "10\\10"} << QStringList{"biuro", ""};
        QTest::newRow("bets list, 5 numbers")
            << "ml" << 10 << 5 << "Ilość wyróżnionych zakładów: 1\nTyp zakładu: 5 liczb|S|11,12,13,14,15"
            << QStringList{"5\\5"} << QStringList{""};
        // The win list's window shows no sort button, so Button3 ends disabled.
        QTest::newRow("win list, 4 hits") << "dl" << 11 << 2
            << "Ilość wyróżnionych zakładów: 2\nTyp zakładu: 4 liczb|-|1,2,3,4,5,7/1,2,3,4,8,9"
            << QStringList{"4", "4"} << QStringList{"dom", ""};
        QTest::newRow("win list, 3 hits")
            << "dl" << 11 << 1 << "Ilość wyróżnionych zakładów: 1\nTyp zakładu: 3 liczb|-|1,2,3,4,5,6"
            << QStringList{"3"} << QStringList{""};
    }
    // clang-format on
    void openFromEitherList()
    {
        QFETCH(QString, code);
        QFETCH(int, button);
        QFETCH(int, choice);
        QFETCH(QString, shown);
        QFETCH(QStringList, results);
        QFETCH(QStringList, notes);
        LoadRun(Form1, code, code == u"ml" ? kMultiBets : kLottoBets);
        // "Sortuj" starts in the opposite state, so the button must set it.
        Form5->Button3->setEnabled(button == 11);
        (button == 10 ? Form1->ComboBox1 : Form1->ComboBox2)->setCurrentIndex(choice);
        QCOMPARE(PressAndLook(button == 10 ? Form1->Button10 : Form1->Button11, ShownState), shown);
        QCOMPARE(Form1->MarkedResults, results);
        QCOMPARE(Form1->MarkedNotes, notes);
        // Button2, pressed by PressAndLook, has closed the window again.
        QVERIFY(!Form5->isVisible());
    }

    // clang-format off
    void nothingToShow_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("empty");
        // Choice 0 is no filter, so neither button opens the window.
        QTest::newRow("bets list, no filter") << "ml" << 10 << 0 << false;
        QTest::newRow("bets list, lotto result") << "dl" << 10 << 6 << false;
        // Index 7 asks for 7-number bets, which kMultiBets does not have.
        QTest::newRow("bets list, no bet of that size") << "ml" << 10 << 7 << false;
        // Choice 10 would match in kMultiBets, so the window stays shut only because the run is
        // empty.
        QTest::newRow("bets list, empty") << "ml" << 10 << 10 << true;
        QTest::newRow("win list, no filter") << "dl" << 11 << 0 << false;
        QTest::newRow("win list, multi result") << "ml" << 11 << 3 << false;
        QTest::newRow("win list, no win with 5 hits") << "dl" << 11 << 3 << false;
        QTest::newRow("win list, empty") << "dl" << 11 << 2 << true;
    }
    // clang-format on
    void nothingToShow()
    {
        QFETCH(QString, code);
        QFETCH(int, button);
        QFETCH(int, choice);
        QFETCH(bool, empty);
        LoadRun(Form1, code, empty ? QList<FixtureBet>{} : code == u"ml" ? kMultiBets : kLottoBets);
        (button == 10 ? Form1->ComboBox1 : Form1->ComboBox2)->setCurrentIndex(choice);
        QCOMPARE(PressAndLook(button == 10 ? Form1->Button10 : Form1->Button11, ShownState), kNoWindow);
    }

    // Largest first, equal keys in their order; the rows' texts stay in the file's order.
    void sortByHits()
    {
        // Keys from the results are 3, 5, 5 and 10; sorted down this gives 10 (c), 5 (b), 5 (d), 3
        // (a), with b before d as in the file.
        const QStringList texts = {"a", "b", "c", "d"};
        Form1->MarkedInvalid = {false, false, true, false};
        ShowMarked(texts, {"3\\10", "5\\10 +", "10\\10", "5\\10"}, {"na", "nb", "", "nd"}, 10);
        Form5->Button3->setEnabled(true);
        QTest::mouseClick(Form5->Button3, Qt::LeftButton);
        QCOMPARE(Form1->MarkedResults, (QStringList{"10\\10", "5\\10 +", "5\\10", "3\\10"}));
        QCOMPARE(Form1->MarkedNotes, (QStringList{"", "nb", "nd", "na"}));
        // The invalid bet's mark goes with it.
        QCOMPARE(Form1->MarkedInvalid, (QList<bool>{true, false, false, false}));
        // Rows follows the sort while MarkedTexts keeps the file's order.
        QCOMPARE(Form5->Rows, (QStringList{"c", "b", "d", "a"}));
        QCOMPARE(Form1->MarkedTexts, texts);
        QVERIFY(Form5->Button3->isEnabled());
        // The sort beeps once.
        QCOMPARE(f->platform.beeps, 1);
        // A click after the sort finds the moved row's note.
        ClickRow(Form5->ListBox1, 2);
        QCOMPARE(f->platform.clipboard, QStringLiteral("d"));
        QCOMPARE(Form5->Label1->text(), QStringLiteral("nd"));
    }

    // clang-format off
    void leadingHitCount_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("key");
        QTest::newRow("one digit") << "5\\10 +" << 5;
        QTest::newRow("two digits") << "10\\10" << 10;
        // A result starting with "0" gives key 0, not a failed read.
        QTest::newRow("none hit") << "0\\3" << 0;
        QTest::newRow("twenty") << "20\\20 +" << 20;
    }
    // clang-format on
    void leadingHitCount()
    {
        QFETCH(QString, result);
        QFETCH(int, key);
        QCOMPARE(LeadingHitCount(result), key);
    }

    void clickShowsNoteOrCount()
    {
        ShowMarked({"1,2,3", "4,5,6"}, {"3\\3", "2\\3"}, {"od mamy", ""}, 3);
        // The count line is built from the two rows and MarkedHitCount 3.
        const QString count = QStringLiteral("Ilość wyróżnionych zakładów: 2\nTyp zakładu: 3 liczb");
        QCOMPARE(Form5->Label1->text(), count);
        ClickRow(Form5->ListBox1, 0);
        QCOMPARE(Form5->Label1->text(), QStringLiteral("od mamy"));
        QCOMPARE(f->platform.clipboard, QStringLiteral("1,2,3"));
        ClickRow(Form5->ListBox1, 1);
        QCOMPARE(Form5->Label1->text(), count);
        QCOMPARE(f->platform.clipboard, QStringLiteral("4,5,6"));
        // Rows are 30 px high, so y 300 is below both rows; the click selects nothing and the
        // write count stays at two.
        Click(Form5->ListBox1, {50, 300});
        QCOMPARE(f->platform.clipboardWrites, 2);
    }

    void keysSelectLikeAClick()
    {
        ShowMarked({"1,2,3", "4,5,6"}, {"3\\3", "2\\3"}, {"od mamy", ""}, 3);
        const QString count = Form5->Label1->text();
        ClickRow(Form5->ListBox1, 0);
        QCOMPARE(f->platform.clipboardWrites, 1);
        QTest::keyClick(Form5->ListBox1, Qt::Key_Down);
        QCOMPARE(f->platform.clipboard, QStringLiteral("4,5,6"));
        QCOMPARE(Form5->Label1->text(), count);
        QTest::keyClick(Form5->ListBox1, Qt::Key_Up);
        QCOMPARE(f->platform.clipboard, QStringLiteral("1,2,3"));
        QCOMPARE(Form5->Label1->text(), QStringLiteral("od mamy"));
        // Three writes in all: the click and the two keys.
        QCOMPARE(f->platform.clipboardWrites, 3);
    }

    // A note of megabytes would take gigabytes to lay out in the label: its start is shown.
    void longNoteIsCut()
    {
        // 1 << 20 is 1,048,576 characters; the label keeps the first 1000 and adds an ellipsis.
        ShowMarked({"1,2,3"}, {"3\\3"}, {QString(1 << 20, u'x')}, 3);
        ClickRow(Form5->ListBox1, 0);
        QCOMPARE(f->platform.clipboard, QStringLiteral("1,2,3"));
        QCOMPARE(Form5->Label1->text(), QString(1000, u'x') + u'…');
    }

    void copyAll()
    {
        ShowMarked({"1,2,3", "4,5,6 extra"}, {"3\\3", "2\\3"}, {"", ""}, 3);
        QTest::mouseClick(Form5->Button1, Qt::LeftButton);
        // Every row ends with a newline, the last one too, and the text after the numbers is
        // copied as it is.
        QCOMPARE(f->platform.clipboard, QStringLiteral("1,2,3\n4,5,6 extra\n"));
        QCOMPARE(f->platform.beeps, 1);
    }

    void copyAllOfNothing()
    {
        ShowMarked({}, {}, {}, 3);
        f->platform.clipboard = QStringLiteral("earlier");
        QTest::mouseClick(Form5->Button1, Qt::LeftButton);
        // With no rows the copy leaves the clipboard as it was, writes nothing and does not beep.
        QCOMPARE(f->platform.clipboard, QStringLiteral("earlier"));
        QCOMPARE(f->platform.clipboardWrites, 0);
        QCOMPARE(f->platform.beeps, 0);
    }

    // Bet text in black, result text in green 60 px from the right edge; a selected row in blue.
    void rowDrawing()
    {
        ShowMarked({"1,2,3", "4,5,6"}, {"3\\3", "2\\3"}, {"", ""}, 3);
        // Selects the second row, which is drawn from y 30 to 59, so pixel (2, 32) lies in its
        // background.
        Form5->ListBox1->setItemIndex(1);
        const QImage image = Grab(Form5->ListBox1->viewport());
        const int right = Form5->ListBox1->viewport()->width();
        const QColor white = TColor(0xFFFFFF);
        const QColor selected = TColor(0xF6EEDC);
        QCOMPARE(Snapped(InkColour(image, {0, 0, 150, 30}, white), TColor(0x000000)), TColor(0x000000));
        QCOMPARE(Snapped(InkColour(image, {right - 70, 0, 70, 30}, white), TColor(0x00DC00)),
                 TColor(0x00DC00));
        const int first = FirstInkColumn(image, {150, 0, right - 150, 30}, white);
        // The result text starts 60 px from the right edge, up to 3 px later for a digit's left
        // side bearing.
        QVERIFY2(first >= right - 60 && first <= right - 57, qPrintable(QString::number(first)));
        QCOMPARE(image.pixelColor(2, 32), selected);
        QCOMPARE(Snapped(InkColour(image, {right - 70, 30, 70, 30}, selected), TColor(0x00DC00)),
                 TColor(0x00DC00));
    }

    // The window's double click opens the main window's current game, whatever the row.
    void doubleClickOpensAnalyser()
    {
        LoadRun(Form1, QStringLiteral("ml"), kMultiBets);
        ShowMarked({"1,2,3"}, {"3\\3"}, {""}, 3);
        // The run's game, Multi Multi from LoadRun, decides the URL; the row's own text plays no
        // part.
        DoubleClick(Form5->ListBox1, RowCentre(Form5->ListBox1, 0));
        QCOMPARE(f->platform.openedUrls, QStringList{"https://stats.example/analizer/multi-lotek/"});
    }
};

QTEST_MAIN(TestForm5)
#include "tst_form5.moc"
