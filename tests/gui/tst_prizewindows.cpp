/*
 * Tests the two prize windows through what they show. Form7 holds two grids that Button1 swaps and
 * that its own cell routines paint; Form6 is opened from Form1's Button12, and its height and
 * width change on double clicks and Button2 presses. Each test builds a GuiFixture before touching
 * the global forms. Modal windows are driven through RunModal, which takes an opener and a
 * checking callback and whose boolean result the tests read as whether the window opened.
 * PaintCell renders one cell off-screen and sums up its pixels, so colours and centring can be
 * checked.
 */
#include "GuiFixture.h"
#include "Interact.h"
#include "gui/widgets/GuiUtils.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {
struct CellPixels
{
    // Colour at (0,0), taken as the cell's background: every pixel of another colour counts toward
    // inkBox.
    QColor corner;
    bool hasInk = false; // some pixel has exactly the expected font colour
    // Bounding box of all non-background pixels; it stays empty when nothing is drawn, and its
    // centre gives the text's position.
    QRect inkBox;
};

// One cell of a grid painted by the window's own cell routine into an image of the cell's size.
CellPixels PaintCell(QTableWidget* grid, int column, int row, const QColor& font)
{
    // An 80 by 24 image puts the cell centre at (40, 12), the point the centring checks use. The
    // green fill stays at the corner only if the routine paints no background, so the brush
    // comparison then fails.
    QImage image(80, 24, QImage::Format_RGB32);
    image.fill(Qt::green);
    {
        // The painter is scoped so painting ends before the pixels are read.
        QPainter painter(&image);
        // Any grid other than StringGrid1 is painted by StringGrid2's routine.
        if (grid == Form7->StringGrid1)
            Form7->StringGrid1DrawCell(column, row, image.rect(), &painter);
        else
            Form7->StringGrid2DrawCell(column, row, image.rect(), &painter);
    }
    CellPixels out;
    out.corner = image.pixelColor(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == out.corner)
                continue;
            out.inkBox |= QRect(x, y, 1, 1);
            // Only an exact match sets hasInk; blended edge pixels widen inkBox without setting
            // it.
            if (c == font)
                out.hasInk = true;
        }
    return out;
}
} // namespace

class TestPrizeWindows : public QObject
{
    Q_OBJECT
private slots:
    void prizeGridToggle()
    {
        GuiFixture f;
        // Button1 starts with this text, and StringGrid1 is the one shown; isVisibleTo works while
        // Form7 itself is hidden.
        QCOMPARE(Form7->Button1->text(), QStringLiteral("Wygrane w PLN"));
        QVERIFY(Form7->StringGrid1->isVisibleTo(Form7));
        QVERIFY(!Form7->StringGrid2->isVisibleTo(Form7));

        const bool opened = RunModal(
            Form7, [] { Form7->exec(); },
            [] {
                // The window is shown here, so plain isVisible reflects the swap.
                QTest::mouseClick(Form7->Button1, Qt::LeftButton);
                QVERIFY(!Form7->StringGrid1->isVisible());
                QVERIFY(Form7->StringGrid2->isVisible());
            });
        QVERIFY(opened);
        // The choice outlives the window's closing; a second press returns to the first grid.
        QVERIFY(Form7->StringGrid2->isVisibleTo(Form7));
        // Calling the handler directly needs no open window; after a second swap the button text
        // is back to its starting value.
        Form7->Button1Click();
        QVERIFY(Form7->StringGrid1->isVisibleTo(Form7));
        QVERIFY(!Form7->StringGrid2->isVisibleTo(Form7));
        QCOMPARE(Form7->Button1->text(), QStringLiteral("Wygrane w PLN"));
    }

    // clang-format off
    void prizeGridColours_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("brush");
        QTest::addColumn<QColor>("font");
        // Grey and white are the two backgrounds expected below; darkRed is the font for PLUS
        // cells.
        const QColor white = TColor(0xFFFFFF);
        const QColor grey = TColor(0xFAFAFA);
        const QColor black = TColor(0x000000);
        const QColor darkRed = TColor(0x000096);
        // Columns are column, row, text, expected background and expected font: heading cells are
        // white with black text, numbered rows grey with black text, PLUS cells white with darkRed
        // text.
        QTest::newRow("heading") << 3 << 0 << "8" << white << black;
        // Empty text must leave no ink at all, since hasInk is compared with !text.isEmpty().
        QTest::newRow("corner") << 0 << 0 << "" << white << black;
        QTest::newRow("hit label") << 0 << 1 << "10" << grey << black;
        QTest::newRow("base amount") << 2 << 3 << "70 000" << grey << black;
        QTest::newRow("PLUS label") << 0 << 2 << "PLUS" << white << darkRed;
        QTest::newRow("Plus amount") << 1 << 20 << "10" << white << darkRed;
    }
    // clang-format on
    void prizeGridColours()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QColor, brush);
        QFETCH(QColor, font);
        GuiFixture f;
        // The same expectations hold for both grids.
        for (QTableWidget* grid : {Form7->StringGrid1, Form7->StringGrid2}) {
            // The text is written first because the draw routine paints what the cell holds.
            TForm7::SetCell(grid, column, row, text);
            const CellPixels cell = PaintCell(grid, column, row, font);
            QCOMPARE(cell.corner, brush);
            QCOMPARE(cell.hasInk, !text.isEmpty());
            if (!text.isEmpty()) {
                // Centred: the text's middle lies within a few pixels of the cell's.
                QVERIFY2(qAbs(cell.inkBox.center().x() - 40) <= 3,
                         qPrintable(QString::number(cell.inkBox.center().x())));
                // The vertical tolerance is one pixel wider than the horizontal one. For example,
                // ink spanning x 30..49 gives a centre of 39, which is within 3 of 40.
                QVERIFY2(qAbs(cell.inkBox.center().y() - 12) <= 4,
                         qPrintable(QString::number(cell.inkBox.center().y())));
            }
        }
    }

    // The grid's delegate paints through the window's cell routine.
    void prizeGridShown()
    {
        GuiFixture f;
        // Fills StringGrid2; three sample cells confirm the fill before painting is checked.
        Form1->FillBuiltInMultiGrid();
        QCOMPARE(TForm7::Cell(Form7->StringGrid2, 1, 1), QStringLiteral("250 000"));
        QCOMPARE(TForm7::Cell(Form7->StringGrid2, 0, 20), QStringLiteral("PLUS"));
        QCOMPARE(TForm7::Cell(Form7->StringGrid2, 10, 19), QStringLiteral("4"));
        // Swaps to StringGrid2 before showing, so the viewport grab captures it.
        Form7->Button1Click();
        Form7->show();
        const QImage shot = Form7->StringGrid2->viewport()->grab().toImage();
        // model()->index takes row first, so base is row 1, column 1 and plus is row 2, column 1;
        // sampling at (2, 2) inside each rectangle keeps clear of the text.
        const QRect base = Form7->StringGrid2->visualRect(Form7->StringGrid2->model()->index(1, 1));
        const QRect plus = Form7->StringGrid2->visualRect(Form7->StringGrid2->model()->index(2, 1));
        QCOMPARE(shot.pixelColor(base.topLeft() + QPoint(2, 2)), TColor(0xFAFAFA));
        QCOMPARE(shot.pixelColor(plus.topLeft() + QPoint(2, 2)), TColor(0xFFFFFF));
        Form7->hide();
    }

    void winningsButtonBeforeAnyCheck()
    {
        GuiFixture f;
        const bool opened = RunModal(
            Form6, [] { QTest::mouseClick(Form1->Button12, Qt::LeftButton); }, [] {});
        // Pending events are processed before the result is checked, so any late opening would
        // have happened.
        QTest::qWait(0);
        QVERIFY(!opened);
    }

    void winningsWindowMultiLayout()
    {
        GuiFixture f;
        // With game code "ml" the window opens at 370 high, with Button1 shown and the link label
        // and Button2 hidden.
        Form1->Run.GameCode = QStringLiteral("ml");
        const bool opened = RunModal(
            Form6, [] { QTest::mouseClick(Form1->Button12, Qt::LeftButton); },
            [] {
                QCOMPARE(Form6->size(), QSize(377, 370));
                QVERIFY(Form6->Button1->isVisible());
                QCOMPARE(Form6->Button1->text(), QStringLiteral("Pozostałe wygrane"));
                QVERIFY(!Form6->LinkLabel1->isVisible());
                QVERIFY(!Form6->Button2->isVisible());
                // In this layout a double click on the free area leaves the size unchanged.
                QTest::mouseDClick(Form6, Qt::LeftButton, {}, QPoint(200, 333));
                QCOMPARE(Form6->size(), QSize(377, 370));
                // "Pozostałe wygrane" opens the prize grid on top.
                QVERIFY(RunModal(
                    Form7, [] { QTest::mouseClick(Form6->Button1, Qt::LeftButton); }, [] {}));
            });
        QVERIFY(opened);
    }

    // Where a double click shows or hides the bottom strip of the winnings window: on the window's
    // free area, and on the memo, which lets the mouse through to the window; not on the link label,
    // which keeps it.
    // clang-format off
    void stripDoubleClick_data()
    {
        QTest::addColumn<QString>("component"); // empty: the free area below the memo
        QTest::addColumn<bool>("toggles");
        // The free area is hit at a fixed point; named children are hit at their centres.
        QTest::newRow("free area") << "" << true;
        QTest::newRow("memo") << "Memo1" << true;
        QTest::newRow("link label") << "LinkLabel1" << false;
    }
    // clang-format on
    void stripDoubleClick()
    {
        QFETCH(QString, component);
        QFETCH(bool, toggles);
        GuiFixture f;
        // With "dl" the window opens at height 339, so the first double click shows the strip.
        Form1->Run.GameCode = QStringLiteral("dl");
        QVERIFY(RunModal(
            Form6, [] { Form1->Button12Click(); },
            [&] {
                QTest::mouseDClick(Form6, Qt::LeftButton, {}, QPoint(200, 333));
                QCOMPARE(Form6->size(), QSize(377, 370)); // the strip shows: the link label can be reached
                // The child is looked up by object name; a null result fails the following check.
                QWidget* target = component.isEmpty() ? Form6 : Form6->findChild<QWidget*>(component);
                QVERIFY(target && target->isVisible());
                const QPoint at = component.isEmpty() ? QPoint(200, 333) : target->rect().center();
                QTest::mouseDClick(target, Qt::LeftButton, {}, at);
                // Hiding the strip returns the height to 339; a double click the child keeps
                // leaves 370.
                QCOMPARE(Form6->size(), QSize(377, toggles ? 339 : 370));
            }));
    }

    void winningsWindowOtherGames()
    {
        GuiFixture f;
        // An "ml" opening comes first, to check that the "dl" layout is built anew on its own
        // opening.
        Form1->Run.GameCode = QStringLiteral("ml");
        QVERIFY(RunModal(
            Form6, [] { Form1->Button12Click(); }, [] {}));

        Form1->Run.GameCode = QStringLiteral("dl");
        QVERIFY(RunModal(
            Form6, [] { Form1->Button12Click(); },
            [] {
                QCOMPARE(Form6->size(), QSize(377, 339));
                QVERIFY(!Form6->Button1->isVisibleTo(Form6));
                QVERIFY(Form6->LinkLabel1->isVisibleTo(Form6));
                QVERIFY(Form6->Button2->isVisibleTo(Form6));
                QTest::mouseDClick(Form6, Qt::LeftButton, {}, QPoint(200, 333));
                QCOMPARE(Form6->size(), QSize(377, 370));
                // The link label keeps a double click; only the window's free area toggles the strip.
                QTest::mouseDClick(Form6->LinkLabel1, Qt::LeftButton, {}, QPoint(5, 5));
                QCOMPARE(Form6->size(), QSize(377, 370));
                // Widening adds 293 pixels to both the window width (377 to 670) and Button2's x
                // (349 to 642).
                QTest::mouseClick(Form6->Button2, Qt::LeftButton);
                QCOMPARE(Form6->size(), QSize(670, 370));
                QCOMPARE(Form6->Button2->x(), 642);
                // Hiding the strip also restores the narrow width and the button's position.
                QTest::mouseDClick(Form6, Qt::LeftButton, {}, QPoint(200, 333));
                QCOMPARE(Form6->size(), QSize(377, 339));
                QCOMPARE(Form6->Button2->x(), 349);
                // Widened once more: the width is kept for the next opening.
                QTest::mouseDClick(Form6, Qt::LeftButton, {}, QPoint(200, 333));
                QTest::mouseClick(Form6->Button2, Qt::LeftButton);
                // Two presses widen and then narrow, ending at 377 wide with the strip shown.
                QTest::mouseClick(Form6->Button2, Qt::LeftButton);
                QCOMPARE(Form6->size(), QSize(377, 370));
                QCOMPARE(Form6->Button2->x(), 349);
                // Leaves the window wide as it closes.
                QTest::mouseClick(Form6->Button2, Qt::LeftButton);
            }));
        // The next opening keeps the width of 670 but starts again with the strip hidden, at 339.
        QVERIFY(RunModal(
            Form6, [] { Form1->Button12Click(); }, [] { QCOMPARE(Form6->size(), QSize(670, 339)); }));
    }
};

// Generates main, which creates the application object and runs every private slot in order.
QTEST_MAIN(TestPrizeWindows)
#include "tst_prizewindows.moc"
