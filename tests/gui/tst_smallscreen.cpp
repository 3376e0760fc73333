// The main window on a screen whose work area is smaller than the window with its frame (a 1366 x 768
// laptop with a panel): placed inside the work area, its content scrolling, every component reachable.
// Wherever it fits, it keeps its size and place.
#include "GuiFixture.h"

#include "gui/widgets/GuiOwnerDrawList.h"
#include "gui/widgets/WorkAreaFit.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>

Q_DECLARE_METATYPE(QMargins)

class TestSmallScreen : public QObject
{
    Q_OBJECT
private slots:
    // clang-format off
    void fit_data()
    {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QPoint>("wanted");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<int>("clientHeight");
        QTest::addColumn<bool>("scrolls");

        const QMargins none;
        const QMargins titleBar(1, 20, 1, 1);
        QTest::newRow("1920x1080: as asked") << QRect(0, 0, 1920, 1080) << QPoint(555, 179) << titleBar << QPoint(555, 179) << 723 << false;
        QTest::newRow("1024x768, no frame: as asked") << QRect(0, 0, 1024, 768) << QPoint(107, 23) << none << QPoint(107, 23) << 723 << false;
        QTest::newRow("1280x800, bottom panel: moved up") << QRect(0, 0, 1280, 768) << QPoint(235, 39) << titleBar << QPoint(235, 24) << 723 << false;
        QTest::newRow("exact fit: moved into the corner") << QRect(0, 0, 812, 744) << QPoint(5, 10) << titleBar << QPoint(0, 0) << 723 << false;
        QTest::newRow("top panel: moved down") << QRect(0, 30, 1920, 1050) << QPoint(555, 10) << titleBar << QPoint(555, 30) << 723 << false;
        QTest::newRow("1366x768, panel: scrolls") << QRect(0, 0, 1366, 736) << QPoint(278, 23) << titleBar << QPoint(278, 0) << 715 << true;
        QTest::newRow("1366x768, top bar: scrolls") << QRect(0, 27, 1366, 741) << QPoint(278, 23) << QMargins(0, 37, 0, 0) << QPoint(278, 27) << 704 << true;
        QTest::newRow("800x600") << QRect(0, 0, 800, 600) << QPoint(-5, -61) << none << QPoint(0, 0) << 600 << true;
    }
    // clang-format on
    void fit()
    {
        QFETCH(QRect, workArea);
        QFETCH(QPoint, wanted);
        QFETCH(QMargins, frame);
        QFETCH(QPoint, position);
        QFETCH(int, clientHeight);
        QFETCH(bool, scrolls);
        const WindowFit fit = FitToWorkArea(workArea, wanted, QSize(810, 723), frame, 15);
        QCOMPARE(fit.position, position);
        QCOMPARE(fit.clientHeight, clientHeight);
        QCOMPARE(fit.scrolls, scrolls);
    }

    void describedSizeWhereItFits()
    {
        GuiFixture f;
        QCOMPARE(Form1->size(), QSize(810, 723));
        QCOMPARE(Form1->pos(), QPoint(555, 179));
        auto* bar = GuiFixture::find<QScrollBar>(Form1, "WorkAreaScrollBar");
        QVERIFY(bar);
        QVERIFY(bar->isHidden());
    }

    // Scrolled down (by the wheel on the free area, or by the keyboard focus), the ball strip and the
    // buttons at the bottom come into sight; scrolled back, every component is where it was.
    void everyComponentReachable()
    {
        TestPlatform platform;
        platform.screen = QSize(1366, 768);
        platform.work = QRect(0, 0, 1366, 600);
        Platform::setInstance(&platform);
        CreateForms({});
        const auto cleanup = qScopeGuard([] {
            DestroyForms();
            Platform::setInstance(nullptr);
        });
        auto* bar = GuiFixture::find<QScrollBar>(Form1, "WorkAreaScrollBar");
        QVERIFY(bar && bar->isVisible());
        // The window with its frame fills the work area's height.
        QCOMPARE(Form1->frameGeometry().top(), 0);
        QCOMPARE(Form1->frameGeometry().height(), 600);
        QCOMPARE(bar->maximum(), 723 - Form1->height());
        const int numbers[] = {1, 2, 3, 44, 45, 49};
        Form1->ShowDrawBalls(numbers, 6, 0, 0);
        const QRect visible = Form1->rect();
        QVERIFY(!visible.contains(Form1->img[0]->geometry()));

        Form1->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(Form1->isActiveWindow(), 10000);
        Form1->Button7->setFocus(Qt::TabFocusReason);
        QVERIFY(visible.contains(Form1->Button7->geometry()));

        QWheelEvent wheel(QPointF(500, 300), Form1->mapToGlobal(QPointF(500, 300)), {}, QPoint(0, -120 * 10),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Form1, &wheel);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(visible.contains(Form1->img[0]->geometry()));
        QVERIFY(visible.contains(Form1->Label1->geometry()));
        QCOMPARE(bar->geometry(), QRect(810, 0, bar->width(), Form1->height()));

        bar->setValue(0);
        QCOMPARE(Form1->img[0]->geometry(), QRect(10, 670, 40, 40));
        QCOMPARE(Form1->ListBox2->geometry(), QRect(8, 8, 394, 489));
    }

    // A change of the work area (a panel added or taken away) fits the window's height to it again,
    // but never takes the window back from where the user moved it.
    void workAreaChangeKeepsTheUsersPlace()
    {
        TestPlatform platform;
        platform.screen = QSize(1366, 768);
        platform.work = QRect(0, 0, 1366, 600);
        Platform::setInstance(&platform);
        CreateForms({});
        const auto cleanup = qScopeGuard([] {
            DestroyForms();
            Platform::setInstance(nullptr);
        });
        // Moved down by hand, past the work area's bottom: a placing fit would take it back up.
        const QPoint moved(300, 50);
        Form1->move(moved);
        QCOMPARE(Form1->frameGeometry().topLeft(), moved);

        platform.work = QRect(0, 0, 1366, 650);
        emit QGuiApplication::primaryScreen()->availableGeometryChanged(platform.work);
        QCOMPARE(Form1->frameGeometry().height(), 650);
        QCOMPARE(Form1->frameGeometry().topLeft(), moved);
    }
};

QTEST_MAIN(TestSmallScreen)
#include "tst_smallscreen.moc"
