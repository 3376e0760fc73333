/*
 * Checks the main window's strip of twenty ball labels and its paste by double click. Each test
 * builds a GuiFixture and drives Form1 directly. For the strip, ShowDrawBalls fills labels img0 to
 * img19, and each label's pixmap is compared with BallWithNumber drawn on Image1 or Image2, along
 * with its place and its ink. For the paste tests, the fixture's clipboard is set, the window or
 * one of its parts is double-clicked, and Edit1 and the beep count are checked. initTestCase must
 * run first, so that the service addresses are set before any window is built.
 */
#include "BallStrip.h"
#include "ClosedAddress.h"
#include "GuiFixture.h"
#include "core/base/TextUtils.h"
#include "gui/widgets/GuiUtils.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// The windows fetch the operator's jackpots while they are built; point them at a port where nothing
// listens so that the failure is immediate.
void PointServicesNowhere()
{
    // The operator and site variables share one closed address, so neither fetch made while
    // building can reach a server.
    const QByteArray url = ClosedAddress();
    qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", url);
    qputenv("SPRAWDZ_WYNIKI_SITE_URL", url);
}

// True when the number's area holds a pixel close to `colour` that is drawn (not the transparent white).
bool HasTextPixel(const QPixmap& picture, const QColor& colour)
{
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    // Only columns 10 to 31 and rows 10 to 29 are scanned. A pixel matches when it is fully opaque
    // and every channel is within 11 of `colour`; for example, (245, 250, 250) matches 0xFAFAFA.
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 32; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 255 && qAbs(c.red() - colour.red()) < 12 &&
                qAbs(c.green() - colour.green()) < 12 && qAbs(c.blue() - colour.blue()) < 12)
                return true;
        }
    return false;
}
} // namespace

class TestDrawStrip : public QObject
{
    Q_OBJECT
private slots:
    // This runs once before every row of every test, so each GuiFixture already sees the closed
    // address.
    void initTestCase() { PointServicesNowhere(); }

    // clang-format off
    void showDrawBalls_data()
    {
        QTest::addColumn<QList<int>>("before"); // a strip shown first (20 numbers, Plus 0)
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("extra1");
        QTest::addColumn<int>("extra2");
        QTest::addColumn<QString>("colours"); // per position: o orange, b blue, . no picture
        QTest::addColumn<QStringList>("texts");

        // The strip holds 4, 8, …, 80 with texts "04" to "80". 44 is the eleventh, at index 10,
        // and 3 is not in it.
        QList<int> twenty;
        QStringList twentyTexts;
        for (int n = 1; n <= 20; ++n) {
            twenty.append(n * 4);
            twentyTexts.append(TwoDigitText(n * 4));
        }
        const QStringList none(20, QString());
        // The list is padded to twenty with empty texts for the positions that show no picture.
        const auto texts = [&](const QStringList& first) {
            QStringList out = first;
            while (out.size() < 20)
                out.append(QString());
            return out;
        };

        // Only five balls keep pictures here, so drawing a shorter draw must clear the fifteen
        // left by the earlier strip.
        QTest::newRow("mini after multi") << twenty << QList<int>{7, 12, 25, 33, 41} << 0 << 0
                                          << "ooooo..............." << texts({"07", "12", "25", "33", "41"});
        QTest::newRow("lotto") << QList<int>{} << QList<int>{1, 2, 3, 44, 45, 49} << 0 << 0
                               << "oooooo.............." << texts({"01", "02", "03", "44", "45", "49"});
        // The extra number takes the position right after the drawn ones and is blue.
        QTest::newRow("pensja") << QList<int>{} << QList<int>{3, 8, 15, 27, 34} << 2 << 0
                                << "ooooob.............." << texts({"03", "08", "15", "27", "34", "02"});
        QTest::newRow("pensja, extra 0") << twenty << QList<int>{3, 8, 15, 27, 34} << 0 << 0
                                         << "ooooo..............." << texts({"03", "08", "15", "27", "34"});
        QTest::newRow("euro") << QList<int>{} << QList<int>{7, 18, 26, 39, 48} << 3 << 11
                              << "ooooobb............." << texts({"07", "18", "26", "39", "48", "03", "11"});
        // A first extra of 0 leaves position 5 empty, yet the second still lands at position 6.
        QTest::newRow("euro, first extra 0") << twenty << QList<int>{7, 18, 26, 39, 48} << 0 << 11 << "ooooo.b............."
            << texts({"07", "18", "26", "39", "48", "", "11"});
        QStringList multiTexts = twentyTexts;
        // Plus 44 is already among the twenty, so the ball at index 10 turns blue in place and no
        // ball is added.
        QTest::newRow("multi") << QList<int>{} << twenty << 44 << 0 << "oooooooooobooooooooo" << multiTexts;
        QList<int> twice = twenty;
        // With 44 at index 3 as well, both of its balls are blue.
        twice[3] = 44;
        multiTexts[3] = "44";
        QTest::newRow("multi, Plus twice") << QList<int>{} << twice << 44 << 0 << "ooob"
                                              "oooooo"
                                              "b"
                                              "ooooooooo" << multiTexts;
        // Plus 3 is not among the drawn numbers, so nothing is blue and no ball is added.
        QTest::newRow("multi, Plus not drawn") << QList<int>{} << twenty << 3 << 0 << QString(20, 'o') << twentyTexts;
        QTest::newRow("nothing") << twenty << QList<int>{} << 0 << 0 << QString(20, '.') << none;
    }
    // clang-format on
    void showDrawBalls()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, numbers);
        QFETCH(int, extra1);
        QFETCH(int, extra2);
        QFETCH(QString, colours);
        QFETCH(QStringList, texts);

        GuiFixture f;
        // The earlier strip is drawn with both extras 0.
        if (!before.isEmpty())
            Form1->ShowDrawBalls(before.constData(), int(before.size()), 0, 0);
        Form1->ShowDrawBalls(numbers.constData(), int(numbers.size()), extra1, extra2);

        for (int p = 0; p < 20; ++p) {
            const QLabel* ball = GuiFixture::find<QLabel>(Form1, qPrintable(QStringLiteral("img%1").arg(p)));
            QVERIFY(ball);
            const QPixmap picture = ball->pixmap();
            QCOMPARE(BallColour(picture), colours[p].toLatin1());
            if (picture.isNull())
                continue;
            // Balls are 40 pixels wide but 38 apart, so neighbours overlap by 2; for p = 2, x is
            // 86.
            QCOMPARE(ball->geometry(), QRect(38 * p + 10, 670, 40, 40));
            const bool blue = colours[p] == u'b';
            // The ink is near-white on blue balls and black on orange ones, and the same ink is
            // used to build the expected picture.
            const QColor ink = blue ? TColor(0xFAFAFA) : TColor(0x000000);
            QVERIFY(HasTextPixel(picture, ink));
            const QPixmap expected =
                BallWithNumber((blue ? Form1->Image2 : Form1->Image1)->pixmap(), texts[p], ink);
            QCOMPARE(picture.toImage(), expected.toImage());
            // The white around the ball is not drawn.
            QCOMPARE(picture.toImage().pixelColor(0, 0).alpha(), 0);
            // The corner is transparent, while (20, 33) lies inside the ball and is opaque.
            QCOMPARE(picture.toImage().pixelColor(20, 33).alpha(), 255);
        }
    }

    // clang-format off
    void pasteFromClipboard_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("entry");

        // This is 10 characters plus 90 nines, 100 in all; the entry keeps only the first 89.
        const QString hundred = QStringLiteral("1,2,3,4,5,") + QString(90, u'9');
        QTest::newRow("100 characters") << hundred << hundred.left(89);
        QTest::newRow("89 characters") << hundred.left(89) << hundred.left(89);
        QTest::newRow("a draw") << "5,1,30,12,7" << "5,1,30,12,7";
        // An empty clipboard still replaces the earlier text and beeps.
        QTest::newRow("no text") << "" << "";
    }
    // clang-format on
    void pasteFromClipboard()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, entry);

        GuiFixture f;
        Form1->Edit1->setText(QStringLiteral("earlier text"));
        f.platform.clipboard = clipboard;
        // A double click on the window's free area, below the buttons.
        QTest::mouseDClick(Form1, Qt::LeftButton, {}, QPoint(500, 650));
        QCOMPARE(Form1->Edit1->text(), entry);
        // Every row expects exactly one beep, whether or not the text was cut.
        QCOMPARE(f.platform.beeps, 1);
    }

    // Only the free area pastes: a double click on a label, an image or the bevel reaches the window
    // through the component, which keeps it.
    // clang-format off
    void doubleClickOnAComponent_data()
    {
        QTest::addColumn<QString>("component");
        for (const char* name : {"Label1", "Label2", "img0", "Bevel1"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // clang-format on
    void doubleClickOnAComponent()
    {
        QFETCH(QString, component);

        GuiFixture f;
        // Both the window and the part are shown so that the double click lands on the part
        // itself.
        Form1->show();
        auto* target = Form1->findChild<QWidget*>(component);
        QVERIFY(target);
        target->show();
        Form1->Edit1->setText(QStringLiteral("earlier text"));
        f.platform.clipboard = QStringLiteral("5,1,30,12,7");
        QTest::mouseDClick(target, Qt::LeftButton, {}, target->rect().center());
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("earlier text"));
        // The unchanged text and zero beeps show that no paste ran.
        QCOMPARE(f.platform.beeps, 0);
    }
};

QTEST_MAIN(TestDrawStrip)
#include "tst_drawstrip.moc"
