#include "gui/mainwindow/TForm1.h"

#include "core/base/Games.h"
#include "core/base/Platform.h"
#include "core/base/TextUtils.h"
#include "core/draws/DrawArchive.h"
#include "core/draws/DrawLists.h"
#include "core/draws/SiteDraws.h"
#include "core/prizes/SpokenTexts.h"
#include "gui/widgets/GuiUtils.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// The ball strip's geometry: neighbouring balls overlap by 2 pixels.
constexpr int kBallStep = 38;
constexpr int kBallLeft = 10;
constexpr int kBallTop = 670;
// The entry field takes the clipboard through a 90-character buffer, terminator included.
constexpr int kPasteLimit = 89;

const QColor kBallText = TColor(0x000000);
const QColor kExtraBallText = TColor(0xFAFAFA);

// The entry field's text, when there is one, stands in for the online draw: no request is made.
void FetchOperatorDraw(TForm1& form, const QString& code)
{
    QString list = form.Edit1->text();
    const bool typed = !list.isEmpty();
    QString reply;
    if (!typed) {
        reply = form.GetOperator(QStringLiteral("/wyniki/?type=") + code);
        list = OperatorReplyToDrawList(reply);
    }
    StoreOperatorDraw(list, code, form);
    form.NoteDraw(code, typed ? QStringView() : u"operator", FirstLine(reply));
    const DrawBalls balls = BallsOf(code, form);
    form.ShowDrawBalls(balls.numbers, balls.count, balls.extra1, balls.extra2);
}

// The home page is downloaded (and a Multi Multi Plus ball read) even when the entry field's text
// replaces what it holds, so a site that cannot be reached fails the fetch either way.
void FetchHomePageDraw(TForm1& form, const QString& code)
{
    form.PageLines.clear();
    form.PageLines = SplitLines(form.GetSite(QStringLiteral("/?ch=1")));
    const SiteDrawList page = ReadSiteDrawList(form.PageLines, code);
    const QString typed = form.Edit1->text();
    StoreSiteDraw(typed.isEmpty() ? page.list : typed, code, !typed.isEmpty(), page.plus, form);
    form.NoteDraw(code, typed.isEmpty() ? u"site" : QStringView(), QStringView());
    const DrawBalls balls = BallsOf(code, form);
    form.ShowDrawBalls(balls.numbers, balls.count, balls.extra1, balls.extra2);
}

void PlaceBall(QLabel* image, int position, const QPixmap& picture)
{
    image->setPixmap(picture);
    image->move(kBallStep * position + kBallLeft, kBallTop);
}
} // namespace

void TForm1::FetchDraw(const QString& code)
{
    FetchOperatorDraw(*this, code);
}

void TForm1::FetchLottoDraw(const QString& code)
{
    FetchOperatorDraw(*this, code);
}

void TForm1::FetchMultiDraw()
{
    FetchOperatorDraw(*this, kMultiMulti.toString());
}

void TForm1::FetchSiteDraw(const QString& code)
{
    FetchHomePageDraw(*this, code);
}

void TForm1::FetchSiteLottoDraw(const QString& code)
{
    FetchHomePageDraw(*this, code);
}

void TForm1::FetchSiteMultiDraw()
{
    FetchHomePageDraw(*this, kMultiMulti.toString());
}

void TForm1::ShowDrawBalls(const int* numbers, int count, int extra1, int extra2)
{
    for (QLabel* image : img)
        image->clear();
    count = qBound(0, count, 20);
    m_strip = {QList<int>(numbers, numbers + count), extra1, extra2};
    for (int p = 0; p < count; ++p) {
        // Multi Multi has no separate extra ball: the Plus number's own ball turns blue.
        const bool plus = count == 20 && numbers[p] == extra1;
        const QPixmap& ball = plus ? Image2->pixmap() : Image1->pixmap();
        PlaceBall(img[p], p,
                  BallWithNumber(ball, TwoDigitText(numbers[p]), plus ? kExtraBallText : kBallText));
    }
    if (count == 5 && extra1 != 0)
        ShowExtraBall(5, extra1);
    if (extra2 != 0)
        ShowExtraBall(count + 1, extra2);
    SpeakStrip();
}

void TForm1::SpeakStrip()
{
    // The draw's date is heard after the numbers, as it is read after the balls.
    const QString date = DrawDateLabel->text();
    BallStrip->setAccessibleName(
        SpokenDraw(m_strip.numbers.constData(), int(m_strip.numbers.size()), m_strip.extra1, m_strip.extra2) +
        (date.isEmpty() ? QString() : u' ' + date + u'.'));
}

void TForm1::ShowExtraBall(int position, int number)
{
    if (position < 0 || position >= 20)
        return;
    PlaceBall(img[position], position,
              BallWithNumber(Image2->pixmap(), TwoDigitText(number), kExtraBallText));
}

void TForm1::RedrawBallsForScreen()
{
    const qreal ratio = devicePixelRatioF();
    if (qFuzzyCompare(Image1->pixmap().devicePixelRatio(), ratio))
        return;
    Image1->setPixmap(MakeBallPicture(false, ratio));
    Image2->setPixmap(MakeBallPicture(true, ratio));
    const auto strip = m_strip;
    ShowDrawBalls(strip.numbers.constData(), int(strip.numbers.size()), strip.extra1, strip.extra2);
}

void TForm1::FormDblClick()
{
    Edit1->setText(Platform::instance().clipboardText().left(kPasteLimit));
    InfoBeep();
}
