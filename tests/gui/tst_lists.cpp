#include "ClosedAddress.h"
#include "FileBytes.h"
#include "GuiFixture.h"
#include "Interact.h"
#include "PaintProbe.h"
#include "RunFixture.h"
#include "gui/widgets/GuiUtils.h"
#include "gui/windows/TForm5.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

namespace {
const QColor kBlack = TColor(0x000000);
const QColor kGreen = TColor(0x00DC00);
const QColor kRed = TColor(0x0000FA);
const QColor kGrey = TColor(0xDCDCDC);
const QColor kWhite = TColor(0xFFFFFF);
const QColor kSelected = TColor(0xF6EEDC);

// Counts the paint events a widget receives.
struct PaintCounter : QObject
{
    int count = 0;
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Pixels of the warning sign's yellow in `area`.
int SignPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += ColourDistance(image.pixel(x, y), qRgb(0xFF, 0xC1, 0x07)) < 40;
    return count;
}

// The first column of the sign in `area`, or the area's right edge when there is none.
int SignLeft(const QImage& image, const QRect& area)
{
    for (int x = area.left(); x <= area.right(); ++x)
        if (SignPixels(image, {x, area.top(), 1, area.height()}) > 0)
            return x;
    return area.right();
}

// True when one line of pixels runs dark through nine tenths of the text in `area`: a strike-through.
// Digits and commas leave gaps on every line of their own.
bool StruckThrough(const QImage& image, const QRect& area)
{
    const int left = FirstInkColumn(image, area, kWhite);
    int right = -1;
    for (int x = area.right(); x >= area.left() && right < 0; --x)
        if (FirstInkColumn(image, {x, area.top(), 1, area.height()}, kWhite) >= 0)
            right = x;
    if (left < 0 || right <= left)
        return false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int dark = 0;
        for (int x = left; x <= right; ++x)
            dark += ColourDistance(image.pixel(x, y), kWhite.rgb()) > 200;
        if (dark * 10 >= (right - left + 1) * 9)
            return true;
    }
    return false;
}

// Checks a Lotto file of `bets` against the draw 3,9,17,24,36,44, without the prize stage.
void CheckLottoFile(const QTemporaryDir& dir, const char* bets)
{
    const QString file = dir.filePath(QStringLiteral("lotto.txt"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bets);
    out.close();
    std::copy_n(std::begin({3, 9, 17, 24, 36, 44}), 6, Form1->LottoNumbers);
    Form1->ReadBets(file, QStringLiteral("dl"));
    Form1->ListBox1->doItemsLayout();
    Form1->ListBox2->doItemsLayout();
}

// An invalid bet first (36 twice, six hits), then valid bets of 6, 4 and 0 hits.
void CheckFileWithInvalidBet(const QTemporaryDir& dir)
{
    CheckLottoFile(dir, "3,9,17,24,36,36 ;dwa razy\n3,9,17,24,36,44\n3,9,17,24,40,41\n1,2,4,5,6,7\n");
    QCOMPARE(Form1->ListBox1->count(), 4);
    QCOMPARE(Form1->ListBox2->count(), 3);
}
} // namespace

class TestLists : public QObject
{
    Q_OBJECT
private:
    GuiFixture* f = nullptr;

    OwnerDrawList* List(int which) const { return which == 1 ? Form1->ListBox1 : Form1->ListBox2; }

private slots:
    void initTestCase()
    {
        // The start-up jackpot request fails at once instead of waiting for a name lookup.
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", ClosedAddress());
        qputenv("SPRAWDZ_WYNIKI_SITE_URL", "https://stats.example");
    }
    void init()
    {
        f = new GuiFixture;
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1, 10000));
    }
    void cleanup()
    {
        delete f;
        f = nullptr;
    }

    // Text colour of one row by game, hits, size and the two filters; row 0 is the bet under test.
    // clang-format off
    void rowColour_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("sizeFilter"); // ComboBox1
        QTest::addColumn<int>("hitFilter");  // ComboBox2
        QTest::addColumn<int>("list");
        QTest::addColumn<QColor>("colour");

        QTest::newRow("lotto 2 hits") << "dl" << 2 << 6 << 0 << 0 << 1 << kBlack;
        QTest::newRow("lotto 3 hits") << "dl" << 3 << 6 << 0 << 0 << 1 << kGreen;
        QTest::newRow("lotto 4 hits") << "dl" << 4 << 6 << 0 << 0 << 1 << kGreen;
        QTest::newRow("lotto 5 hits") << "dl" << 5 << 6 << 0 << 0 << 1 << kRed;
        QTest::newRow("lotto 6 hits") << "dl" << 6 << 6 << 0 << 0 << 1 << kRed;
        QTest::newRow("lotto 4 hits, win list") << "dl" << 4 << 6 << 0 << 0 << 2 << kBlack;
        QTest::newRow("euro 4 hits") << "ej" << 4 << 7 << 0 << 0 << 1 << kGreen;
        QTest::newRow("multi 5 of 5") << "ml" << 5 << 5 << 0 << 0 << 1 << kRed;
        QTest::newRow("multi 6 of 10") << "ml" << 6 << 10 << 0 << 0 << 1 << kBlack;
        QTest::newRow("multi 7 of 10") << "ml" << 7 << 10 << 0 << 0 << 1 << kGreen;
        QTest::newRow("multi 8 of 10") << "ml" << 8 << 10 << 0 << 0 << 1 << kGreen;
        QTest::newRow("multi 9 of 10") << "ml" << 9 << 10 << 0 << 0 << 1 << kRed;
        QTest::newRow("multi 3 hits, lotto colours do not apply") << "ml" << 3 << 10 << 0 << 0 << 1 << kBlack;
        QTest::newRow("multi 10 of 10, win list") << "ml" << 10 << 10 << 0 << 0 << 2 << kBlack;
        // ComboBox1 singles out Multi Multi bets of a size, on the bets list only.
        QTest::newRow("size filter, other size") << "ml" << 3 << 10 << 5 << 0 << 1 << kGrey;
        QTest::newRow("size filter, that size") << "ml" << 3 << 5 << 5 << 0 << 1 << kBlack;
        QTest::newRow("size filter, win colour stays") << "ml" << 8 << 10 << 5 << 0 << 1 << kGreen;
        QTest::newRow("size filter, lotto result") << "dl" << 2 << 6 << 5 << 0 << 1 << kBlack;
        QTest::newRow("size filter, win list") << "ml" << 10 << 10 << 5 << 0 << 2 << kBlack;
        // ComboBox2 singles out other games' bets by hits, on the win list only.
        QTest::newRow("hit filter 4, 3 hits") << "dl" << 3 << 6 << 0 << 2 << 2 << kGrey;
        QTest::newRow("hit filter 4, 4 hits") << "dl" << 4 << 6 << 0 << 2 << 2 << kBlack;
        QTest::newRow("hit filter 4, 5 hits") << "dl" << 5 << 6 << 0 << 2 << 2 << kGrey;
        QTest::newRow("hit filter 6, 6 hits") << "lp" << 6 << 6 << 0 << 4 << 2 << kBlack;
        QTest::newRow("hit filter, bets list") << "dl" << 3 << 6 << 0 << 2 << 1 << kGreen;
        QTest::newRow("hit filter, multi result") << "ml" << 7 << 10 << 0 << 1 << 2 << kBlack;
    }
    // clang-format on
    void rowColour()
    {
        QFETCH(QString, code);
        QFETCH(int, hits);
        QFETCH(int, size);
        QFETCH(int, sizeFilter);
        QFETCH(int, hitFilter);
        QFETCH(int, list);
        QFETCH(QColor, colour);

        LoadRun(Form1, code, {{QStringLiteral("1,2,3,4,5,6"), hits, size, 0, true}});
        Form1->ComboBox1->setCurrentIndex(sizeFilter);
        Form1->ComboBox2->setCurrentIndex(hitFilter);
        const QImage row = Grab(List(list)->viewport());
        QCOMPARE(Snapped(InkColour(row, {0, 0, 150, 30}, kWhite), colour), colour);
        QCOMPARE(Snapped(InkColour(row, {250, 0, row.width() - 250, 30}, kWhite), colour), colour);
    }

    // A new choice repaints the list at once; "Nie wyróżniaj zakładów" brings the normal colours back.
    // clang-format off
    void filtersRepaintAndSwitchBack_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("choice");
        QTest::newRow("hits, win list") << "dl" << 2 << 2;
        QTest::newRow("size, bets list") << "ml" << 1 << 5;
    }
    // clang-format on
    void filtersRepaintAndSwitchBack()
    {
        QFETCH(QString, code);
        QFETCH(int, list);
        QFETCH(int, choice);
        LoadRun(Form1, code, {{QStringLiteral("1,2,3,4,5,6"), 3, 6, 0, true}});
        OwnerDrawList* view = List(list);
        QComboBox* box = list == 1 ? Form1->ComboBox1 : Form1->ComboBox2;
        PaintCounter paints(view->viewport());
        const auto ink = [view] { return InkColour(Grab(view->viewport()), {0, 0, 200, 30}, kWhite); };

        box->setCurrentIndex(choice);
        QTRY_VERIFY_WITH_TIMEOUT(paints.count > 0, 10000);
        QCOMPARE(Snapped(ink(), kGrey), kGrey);
        paints.count = 0;
        box->setCurrentIndex(0);
        QTRY_VERIFY_WITH_TIMEOUT(paints.count > 0, 10000);
        QCOMPARE(Snapped(ink(), kBlack), kBlack);
    }

    // Where the result text starts: 40 px from the right edge, further left for the longer texts.
    // clang-format off
    void resultTextPlace_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("extraHits");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("shift");
        QTest::newRow("lotto") << "dl" << 6 << 0 << 1 << 0;
        QTest::newRow("lotto, win list") << "dl" << 6 << 0 << 2 << 0;
        QTest::newRow("mini lotto") << "el" << 5 << 0 << 1 << 0;
        QTest::newRow("euro jackpot") << "ej" << 7 << 2 << 1 << 30;
        QTest::newRow("ekstra pensja, win list") << "ep" << 6 << 1 << 2 << 30;
        QTest::newRow("ekstra premia") << "epep" << 6 << 0 << 1 << 30;
        QTest::newRow("multi multi") << "ml" << 10 << 1 << 1 << 20;
    }
    // clang-format on
    void resultTextPlace()
    {
        QFETCH(QString, code);
        QFETCH(int, size);
        QFETCH(int, extraHits);
        QFETCH(int, list);
        QFETCH(int, shift);
        LoadRun(Form1, code, {{QStringLiteral("1"), 4, size, extraHits, true}});
        const QImage image = Grab(List(list)->viewport());
        const int right = List(list)->viewport()->width();
        const int first = FirstInkColumn(image, {60, 0, right - 60, 30}, kWhite);
        // A digit's left side bearing is a pixel or two.
        QVERIFY2(first >= right - 40 - shift && first <= right - 40 - shift + 3,
                 qPrintable(QStringLiteral("result text starts at %1 of %2").arg(first).arg(right)));
    }

    // The result text stays at its place from the right edge of what the list shows while the
    // scroll bar comes and goes: a real check whose lists need the scroll bar, then one whose lists
    // no longer do, in both lists and in the highlighted bets window.
    void resultTextFollowsTheScrollBar()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 20; ++i)
            Form1->MultiNumbers[i] = i + 1;
        Form1->MultiPlus = 5;
        const auto resultStart = [](OwnerDrawList* list, int shift) {
            const QImage image = Grab(list->viewport());
            const int right = list->viewport()->width();
            const int first = FirstInkColumn(image, {200, 0, right - 200, 30}, kWhite);
            // A digit's left side bearing is a pixel or two.
            return first >= right - shift && first <= right - shift + 3
                       ? QStringLiteral("in place")
                       : QStringLiteral("starts at %1 of %2").arg(first).arg(right);
        };
        for (int bets : {30, 3}) {
            const QString path = dir.filePath(QStringLiteral("multi%1.txt").arg(bets));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            for (int i = 0; i < bets; ++i)
                file.write("1,2,3,4,5,6,7,8,9,10\n");
            file.close();
            Form1->CheckBets(path, QStringLiteral("ml"));
            for (OwnerDrawList* list : {Form1->ListBox1, Form1->ListBox2}) {
                QCOMPARE(list->count(), bets);
                QTRY_COMPARE_WITH_TIMEOUT(list->verticalScrollBar()->isVisible(), bets == 30, 10000);
                QCOMPARE(resultStart(list, 40 + 20), QStringLiteral("in place"));
            }

            Form1->ComboBox1->setCurrentIndex(10);
            QString inForm5 = QStringLiteral("no window");
            QTimer::singleShot(0, Form5, [&] {
                if (!QTest::qWaitForWindowExposed(Form5, 10000))
                    return;
                QCoreApplication::processEvents();
                inForm5 = resultStart(Form5->ListBox1, 60);
                Form5->close();
            });
            QTest::mouseClick(Form1->Button10, Qt::LeftButton);
            QCOMPARE(inForm5, QStringLiteral("in place"));
        }
    }

    void selectedRowBackground()
    {
        LoadRun(
            Form1, QStringLiteral("dl"),
            {{QStringLiteral("1,2,3,4,5,6"), 3, 6, 0, true}, {QStringLiteral("1,2,3,4,5,7"), 3, 6, 0, true}});
        Form1->ListBox2->setItemIndex(1);
        const QImage image = Grab(Form1->ListBox2->viewport());
        QCOMPARE(image.pixelColor(2, 2), kWhite);
        QCOMPARE(image.pixelColor(2, 32), kSelected);
        QCOMPARE(Snapped(InkColour(image, {0, 30, 150, 30}, kSelected), kBlack), kBlack);
    }

    // The empty lists' hints after a check that read no bet: the first line, in bold, stands alone;
    // the rest is painted below it, never over it. The first line painted alone is what the whole
    // hint shows down to that line's last row of ink.
    void emptyHintBodyBelowItsFirstLine()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("puste.txt"));
        Write(file, "# same nagłówki\n");
        Form1->CheckBets(file, QStringLiteral("dl"));
        for (OwnerDrawList* list : {Form1->ListBox1, Form1->ListBox2}) {
            const QString hint = list->emptyText();
            QVERIFY2(hint.contains(u'\n'), qPrintable(hint));
            const QImage whole = Grab(list->viewport());
            list->setEmptyText(hint.section(u'\n', 0, 0));
            const QImage head = Grab(list->viewport());
            list->setEmptyText(hint);
            // Ink is looked for where the hint stands: a focused empty list also draws its focus frame
            // along its edges.
            const QRect area = list->emptyTextRect();
            int last = -1;
            for (int y = area.top(); y <= area.bottom(); ++y)
                if (FirstInkColumn(head, {area.left(), y, area.width(), 1}, kWhite) >= 0)
                    last = y;
            QVERIFY2(last > 0, "the first line painted nothing");
            QVERIFY2(
                whole.copy(0, 0, whole.width(), last + 2) == head.copy(0, 0, head.width(), last + 2),
                qPrintable(list->objectName() + QStringLiteral(": the rest painted over the first line")));
            QVERIFY2(FirstInkColumn(whole, {area.left(), last + 2, area.width(), area.bottom() - last - 2},
                                    kWhite) >= 0,
                     qPrintable(list->objectName() + QStringLiteral(": nothing below the first line")));
        }
    }

    // A click copies the row as shown and puts its note (or nothing) into Label3 and its hint.
    // clang-format off
    void clickCopiesRowAndShowsNote_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("note");
        QTest::newRow("bets list, with note") << 1 << 1 << "1,2,3,4,5,7" << "z pracy ; wspólny";
        QTest::newRow("bets list, no note") << 1 << 2 << "1,2,3,4,5,8 extra" << "";
        QTest::newRow("win list, with note") << 2 << 0 << "1,2,3,4,5,7" << "z pracy ; wspólny";
        QTest::newRow("win list, no note") << 2 << 1 << "1,2,3,4,5,8 extra" << "";
    }
    // clang-format on
    void clickCopiesRowAndShowsNote()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(QString, copied);
        QFETCH(QString, note);
        LoadRun(Form1, QStringLiteral("dl"),
                {{QStringLiteral("1,2,3 ;pierwszy"), 1, 3, 0, false},
                 {QStringLiteral("1,2,3,4,5,7 ;z pracy ; wspólny"), 5, 6, 0, true},
                 {QStringLiteral("1,2,3,4,5,8 extra"), 5, 6, 0, true}});
        // A note from an earlier click, which a row without one must clear.
        Click(List(1), RowCentre(List(1), 0));
        QCOMPARE(Form1->Label3->text(), QStringLiteral("pierwszy"));

        Click(List(list), RowCentre(List(list), row));
        QCOMPARE(f->platform.clipboard, copied);
        QCOMPARE(Form1->Label3->text(), note);
        QCOMPARE(Form1->Label3->toolTip(), note);
    }

    // A row paints at most 512 characters and a note label shows at most 1000; where that limit
    // falls inside a character outside the Basic Multilingual Plane (an emoji, two UTF-16 units),
    // the cut comes before the character, never half-way through it.
    // clang-format off
    void longRowAndNoteCutBeforeAnEmoji_data()
    {
        QTest::addColumn<int>("list");
        QTest::newRow("bets list") << 1;
        QTest::newRow("win list") << 2;
    }
    // clang-format on
    void longRowAndNoteCutBeforeAnEmoji()
    {
        QFETCH(int, list);
        const QString emoji = QStringLiteral("\U0001F600");
        const QString shown = QStringLiteral("1,2,3,4,5,7 ") + QString(499, u'x'); // 511 units
        const QString note = QString(999, u'n');
        LoadRun(Form1, QStringLiteral("dl"),
                {{shown + emoji + " ;" + note + emoji + "koniec", 5, 6, 0, true}});

        TextRecorder recorder(List(list)->size());
        List(list)->render(&recorder);
        // The row's text, then its result text "5": the emoji is neither drawn whole nor in half.
        QVERIFY2(recorder.texts().contains(shown + u'5'), qPrintable(recorder.texts().right(40)));

        Click(List(list), RowCentre(List(list), 0));
        QCOMPARE(Form1->Label3->text(), note + u'…');
    }

    // Moving through the rows by keyboard copies each row and shows its note as a click does; a
    // mouse click still runs the handler once, and a key that moves nothing runs it not at all.
    // clang-format off
    void keysSelectLikeAClick_data()
    {
        QTest::addColumn<int>("list");
        QTest::newRow("bets list") << 1;
        QTest::newRow("win list") << 2;
    }
    // clang-format on
    void keysSelectLikeAClick()
    {
        QFETCH(int, list);
        LoadRun(Form1, QStringLiteral("dl"),
                {{QStringLiteral("1,2,3 ;pierwszy"), 3, 3, 0, true},
                 {QStringLiteral("1,2,3,4,5,7 ;z pracy"), 5, 6, 0, true},
                 {QStringLiteral("1,2,3,4,5,8 extra"), 5, 6, 0, true}});
        OwnerDrawList* box = List(list);
        Click(box, RowCentre(box, 0));
        QCOMPARE(f->platform.clipboardWrites, 1);

        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(f->platform.clipboard, QStringLiteral("1,2,3,4,5,7"));
        QCOMPARE(Form1->Label3->text(), QStringLiteral("z pracy"));
        QTest::keyClick(box, Qt::Key_End);
        QCOMPARE(f->platform.clipboard, QStringLiteral("1,2,3,4,5,8 extra"));
        QCOMPARE(Form1->Label3->text(), QString());
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(f->platform.clipboardWrites, 3);
    }

    // An invalid bet keeps its row, text and colour, and adds a strike-through and a warning sign;
    // the valid rows stay as they were painted.
    void invalidBetMarked_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QList<QColor>>("colours"); // each row's text colour
        QTest::newRow("bets list") << 1 << QList<QColor>{kRed, kRed, kGreen, kBlack};
        QTest::newRow("win list") << 2 << QList<QColor>{kBlack, kBlack, kBlack};
    }
    void invalidBetMarked()
    {
        QFETCH(int, list);
        QFETCH(QList<QColor>, colours);
        QTemporaryDir dir;
        CheckFileWithInvalidBet(dir);
        const QImage image = Grab(List(list)->viewport());
        for (int row = 0; row < colours.size(); ++row) {
            const QRect rect(0, row * 30, image.width(), 30);
            const int textEnd = SignLeft(image, rect.adjusted(0, 0, -image.width() + 250, 0)) - 2;
            const QRect text(0, rect.top(), textEnd, 30);
            QCOMPARE(Snapped(InkColour(image, text, kWhite), colours[row]), colours[row]);
            if (row == 0) // the result keeps its colour beside the mark
                QCOMPARE(Snapped(InkColour(image, {250, 0, image.width() - 250, 30}, kWhite), colours[0]),
                         colours[0]);
            QCOMPARE(SignPixels(image, rect) > 20, row == 0);
            QCOMPARE(StruckThrough(image, text), row == 0);
        }
        QCOMPARE(List(list)->itemText(0), QStringLiteral("3,9,17,24,36,36"));
    }

    void invalidBetMarkedInHighlightedWindow()
    {
        QTemporaryDir dir;
        CheckFileWithInvalidBet(dir);
        Form1->ComboBox2->setCurrentIndex(4); // six hits
        QImage image;
        QTimer::singleShot(0, Form5, [&] {
            Form5->ListBox1->doItemsLayout();
            image = Grab(Form5->ListBox1->viewport());
            Form5->close();
        });
        QTest::mouseClick(Form1->Button11, Qt::LeftButton);
        QVERIFY(!image.isNull());
        QCOMPARE(Form5->ListBox1->count(), 2);
        for (int row = 0; row < 2; ++row) {
            const QRect rect(0, row * 30, image.width(), 30);
            const QRect text(0, rect.top(), SignLeft(image, rect.adjusted(0, 0, -image.width() + 250, 0)) - 2,
                             30);
            QCOMPARE(Snapped(InkColour(image, text, kWhite), kBlack), kBlack);
            QCOMPARE(SignPixels(image, rect) > 20, row == 0);
            QCOMPARE(StruckThrough(image, text), row == 0);
        }
    }

    // The keyboard sees a row's tooltip as the mouse does, until the focus leaves the list.
    void keyboardShowsRowTip()
    {
        QTemporaryDir dir;
        CheckFileWithInvalidBet(dir);
        QApplication::setActiveWindow(Form1);
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        OwnerDrawList* box = Form1->ListBox2;
        Form1->ComboBox2->setFocus(Qt::TabFocusReason);
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(box->rowTip());
        QTRY_VERIFY_WITH_TIMEOUT(box->rowTip()->isVisible(), 10000);
        QCOMPARE(box->rowTip()->text(), QStringLiteral("Zakład nieprawidłowy: liczba 36 dwa razy"));
        QTest::keyClick(box, Qt::Key_Down);
        const QString tip = box->model()->index(1, 0).data(Qt::ToolTipRole).toString();
        QVERIFY(!tip.isEmpty());
        QVERIFY(box->rowTip()->isVisible());
        QCOMPARE(box->rowTip()->text(), tip);
        // At the row, under its text.
        const QRect row = box->visualRect(box->model()->index(1, 0));
        const QPoint at = box->viewport()->mapFromGlobal(box->rowTip()->pos());
        QVERIFY2(at.y() > row.top() && at.y() <= row.bottom() + 4, qPrintable(QString::number(at.y())));
        Form1->ComboBox2->setFocus(Qt::TabFocusReason);
        QVERIFY(!box->rowTip()->isVisible());
    }

    // Rows scrolled by the wheel or the scroll bar take the tip away; a key that scrolls brings it
    // back at its row.
    void rowTipFollowsScrolling()
    {
        QList<FixtureBet> bets;
        for (int i = 0; i < 40; ++i)
            bets.append({QStringLiteral("1,2,3,4,5,%1").arg(10 + i), 3, 6, 0, true});
        LoadRun(Form1, QStringLiteral("dl"), bets);
        QApplication::setActiveWindow(Form1);
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        OwnerDrawList* box = Form1->ListBox2;
        Form1->ComboBox2->setFocus(Qt::TabFocusReason);
        box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(box->rowTip() && box->rowTip()->isVisible(), 10000);
        box->verticalScrollBar()->setValue(5);
        QVERIFY(!box->rowTip()->isVisible());
        QTest::keyClick(box, Qt::Key_End);
        QVERIFY(box->rowTip()->isVisible());
        const QRect row = box->visualRect(box->currentIndex());
        const QPoint at = box->viewport()->mapFromGlobal(box->rowTip()->pos());
        QVERIFY2(at.y() > row.top() && at.y() <= row.bottom() + 4, qPrintable(QString::number(at.y())));
    }

    void startHintUntilFirstCheck()
    {
        const QString hint = QStringLiteral(
            "Naciśnij przycisk gry (np. „Lotto”), by sprawdzić swoje zakłady z ostatnim losowaniem.\n"
            "Nie masz jeszcze pliku z zakładami? Prawy przycisk myszy na liście → „Nowy plik zakładów…”.");
        OwnerDrawList* wins = Form1->ListBox2;
        QCOMPARE(wins->emptyText(), hint);
        QCOMPARE(wins->accessibleDescription(),
                 QStringLiteral("Zakłady, które wygrały w ostatnim sprawdzeniu\n") + hint);
        const QColor grey(0x5F, 0x5F, 0x5F);
        const QImage before = Grab(wins->viewport());
        QCOMPARE(Snapped(InkColour(before, wins->emptyTextRect(), kWhite), grey), grey);
        // Both sentences: ink on the lines below the first.
        QVERIFY(InkColour(before, wins->emptyTextRect().adjusted(0, 40, 0, 0), kWhite).isValid());

        // A check with no win leaves the list empty, and the hint goes.
        QTemporaryDir dir;
        CheckLottoFile(dir, "1,2,4,5,6,7\n");
        QCOMPARE(wins->count(), 0);
        QCOMPARE(wins->emptyText(), QString());
        QCOMPARE(wins->accessibleDescription(),
                 QStringLiteral("Zakłady, które wygrały w ostatnim sprawdzeniu"));
        QVERIFY(!InkColour(Grab(wins->viewport()), wins->emptyTextRect(), kWhite).isValid());
    }

    // A focused list with no row to show the focus shows it on itself.
    void emptyListShowsFocus()
    {
        QApplication::setActiveWindow(Form1);
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        OwnerDrawList* bets = Form1->ListBox1;
        const auto frameDots = [bets] {
            const QImage image = Grab(bets->viewport());
            int dots = 0;
            for (int x = 0; x < image.width(); ++x)
                dots += ColourDistance(image.pixel(x, 1), kBlack.rgb()) < 60;
            return dots;
        };
        Form1->ComboBox2->setFocus(Qt::TabFocusReason);
        QCOMPARE(frameDots(), 0);
        bets->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(frameDots() > bets->viewport()->width() / 4, 10000);
    }

    void clickOutsideRowsChangesNothing()
    {
        LoadRun(Form1, QStringLiteral("dl"), {{QStringLiteral("1,2,3 ;note"), 3, 3, 0, false}});
        Click(Form1->ListBox2, {50, 10});
        Click(Form1->ListBox1, {50, 200});
        QCOMPARE(f->platform.clipboardWrites, 0);
        QCOMPARE(Form1->Label3->text(), QString());
    }

    // clang-format off
    void doubleClickOpensAnalyser_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("url");
        QTest::newRow("mini lotto") << "el" << 1 << "https://stats.example/analizer/express-lotek/";
        QTest::newRow("lotto") << "dl" << 1 << "https://stats.example/analizer/duzy-lotek/";
        QTest::newRow("lotto plus") << "lp" << 1 << "https://stats.example/analizer/lotto-plus/";
        QTest::newRow("ekstra pensja") << "ep" << 1 << "https://stats.example/analizer/ekstra-pensja/";
        QTest::newRow("ekstra premia") << "epep" << 2 << "https://stats.example/analizer/ekstra-premia/";
        QTest::newRow("euro jackpot, bets list") << "ej" << 1 << "https://stats.example/analizer/eurojackpot/";
        QTest::newRow("euro jackpot, win list") << "ej" << 2 << "https://stats.example/analizer/eurojackpot/";
        QTest::newRow("multi multi") << "ml" << 2 << "https://stats.example/analizer/multi-lotek/";
        QTest::newRow("no check yet") << "" << 1 << "";
    }
    // clang-format on
    void doubleClickOpensAnalyser()
    {
        QFETCH(QString, code);
        QFETCH(int, list);
        QFETCH(QString, url);
        LoadRun(Form1, code,
                {{QStringLiteral("1,2,3,4,5,6"), 6, 6, 0, true}, {QStringLiteral("1,2"), 0, 2, 0, false}});
        DoubleClick(List(list), RowCentre(List(list), 0));
        QCOMPARE(f->platform.openedUrls, url.isEmpty() ? QStringList{} : QStringList{url});
    }

    void doubleClickBelowRowsOpensNothing()
    {
        LoadRun(Form1, QStringLiteral("dl"), {{QStringLiteral("1,2,3,4,5,6"), 6, 6, 0, true}});
        DoubleClick(Form1->ListBox1, {50, 200});
        DoubleClick(Form1->ListBox2, {50, 200});
        LoadRun(Form1, QStringLiteral("dl"), {});
        DoubleClick(Form1->ListBox1, {50, 10});
        QCOMPARE(f->platform.openedUrls, QStringList{});
        Form1->ShowAnalyser(-1);
        QCOMPARE(f->platform.openedUrls, QStringList{});
    }

    // Label3 shows a long note in a box on a double click; "C" empties the draw entry field.
    void noteBoxAndClearButton()
    {
        QTest::mouseDClick(Form1->Label3, Qt::LeftButton);
        QVERIFY(f->platform.boxes.isEmpty());
        LoadRun(Form1, QStringLiteral("dl"),
                {{QStringLiteral("1,2,3 ;kupon od babci na urodziny"), 3, 3, 0, false}});
        Click(Form1->ListBox1, RowCentre(Form1->ListBox1, 0));
        QTest::mouseDClick(Form1->Label3, Qt::LeftButton);
        QCOMPARE(f->platform.boxes.size(), 1);
        QCOMPARE(f->platform.boxes[0].text, QStringLiteral("kupon od babci na urodziny"));

        Form1->Edit1->setText(QStringLiteral("1,2,3,4,5,6"));
        QTest::mouseClick(GuiFixture::find<QPushButton>(Form1, "Button9"), Qt::LeftButton);
        QCOMPARE(Form1->Edit1->text(), QString());
        QCOMPARE(f->platform.beeps, 1);
    }
};

QTEST_MAIN(TestLists)
#include "tst_lists.moc"
