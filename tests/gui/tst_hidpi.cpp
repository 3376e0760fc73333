// The ball strip on a screen at a scale of 2: each ball is drawn at 80 x 80 device pixels for its
// 40 x 40 place, as sharp as the text beside it, not a 40 x 40 picture scaled up.
#include "GuiFixture.h"

#include "core/base/TextUtils.h"
#include "gui/widgets/GuiUtils.h"

#include <QLabel>

namespace {
// Pixels whose colour differs by more than a trace between two images of one size.
int Differing(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QColor p = x.pixelColor(col, row);
            const QColor q = y.pixelColor(col, row);
            if (qAbs(p.red() - q.red()) + qAbs(p.green() - q.green()) + qAbs(p.blue() - q.blue()) +
                    qAbs(p.alpha() - q.alpha()) >
                24)
                ++count;
        }
    return count;
}
} // namespace

class TestHiDpi : public QObject
{
    Q_OBJECT
private slots:
    void stripAtRatioTwo()
    {
        GuiFixture f;
        QCOMPARE(Form1->devicePixelRatioF(), 2.0);
        const int numbers[] = {7, 18, 26, 39, 48};
        Form1->ShowDrawBalls(numbers, 5, 3, 11);

        for (int p = 0; p < 7; ++p) {
            const bool blue = p >= 5;
            const QPixmap picture = Form1->img[p]->pixmap();
            QCOMPARE(picture.devicePixelRatio(), 2.0);
            QCOMPARE(picture.size(), QSize(80, 80));
            QCOMPARE(Form1->img[p]->geometry(), QRect(38 * p + 10, 670, 40, 40));

            // The same ball and number as at a scale of 1, drawn with twice the pixels: scaled down it is
            // the 1x picture, and no way of scaling the 1x picture up gives it.
            const QString text = TwoDigitText(p < 5 ? numbers[p] : (p == 5 ? 3 : 11));
            const QColor ink = TColor(blue ? 0xFAFAFA : 0x000000);
            const QImage twice = picture.toImage();
            const QImage once = BallWithNumber(MakeBallPicture(blue, 1), text, ink).toImage();
            const int ballPixels = 80 * 80 / 2;
            QVERIFY2(Differing(twice.scaled(40, 40, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), once) <
                         400,
                     qPrintable(text));
            for (const Qt::TransformationMode mode : {Qt::FastTransformation, Qt::SmoothTransformation}) {
                const QImage upscaled = once.scaled(80, 80, Qt::IgnoreAspectRatio, mode);
                QVERIFY2(Differing(twice, upscaled) > ballPixels / 20, qPrintable(text));
            }
            // Every other row of a picture doubled from 1x repeats the one above; here the outline and
            // the digits change from one device pixel row to the next.
            int repeatedRows = 0;
            for (int row = 0; row < 80; row += 2)
                repeatedRows += Differing(twice.copy(0, row, 80, 1), twice.copy(0, row + 1, 80, 1)) == 0;
            QVERIFY2(repeatedRows < 30, qPrintable(QString::number(repeatedRows)));
        }
        QCOMPARE(Form1->Image1->pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(Form1->Image2->pixmap().devicePixelRatio(), 2.0);
    }
};

int main(int argc, char** argv)
{
    // The whole application at a scale of 2, as on a HiDPI screen.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHiDpi test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_hidpi.moc"
