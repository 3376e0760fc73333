/*
 * Builds the winnings window: a disabled read-only text area for the prize text and a label whose
 * caption resizes it. It also holds a hidden button that opens the Multi Multi prize grid and a
 * hidden arrow button that widens the window. SetClientSize fixes the window size, and the layout
 * handlers change it by comparing the current width and height with exact values. A double-click
 * reaches FormDblClick only on the form's free area.
 */
#include "TForm6.h"

#include "app/GuiUtils.h"
#include "app/Handlers.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

TForm6* Form6 = nullptr;

TForm6::TForm6(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form6"));
    SetCaption(this, QString());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(TahomaFont(8));
    setModal(true);
    // Starts at 377×370, the narrow width with the strip shown; the handlers' exact comparisons
    // depend on these numbers.
    SetClientSize(377, 370);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 361, 321);
    Memo1->setReadOnly(true);
    Memo1->setEnabled(false);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setFont(TahomaFont(12, true));
    // Tab stops are eight spaces wide in the memo's own font.
    Memo1->setTabStopDistance(8 * QFontMetrics(Memo1->font()).horizontalAdvance(u' '));
    {
        // The memo is disabled so that it takes no input, yet its text must stay readable: black on
        // white, not the style's greyed-out colours.
        QPalette p = Memo1->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        p.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
        Memo1->setPalette(p);
    }
    Button1 = new QPushButton(QStringLiteral("Pozostałe wygrane"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(8, 337, 125, 25);
    Button1->setAutoDefault(false);
    // Hidden at first; FormDblClick tests whether Button1 is visible to tell the Multi Multi
    // layout apart.
    Button1->hide();
    LinkLabel1 = new QLabel(QStringLiteral("LinkLabel1"), this);
    LinkLabel1->setObjectName(QStringLiteral("LinkLabel1"));
    LinkLabel1->setGeometry(8, 338, 92, 23);
    LinkLabel1->setFont(TahomaFont(12, true));
    LinkLabel1->setTextFormat(Qt::PlainText);
    Button2 = new QPushButton(QStringLiteral(">"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // At x 349 the 20 px button ends at 369, 8 px from the 377 width; the wide layout moves it to
    // 642, which is 8 px from 670.
    Button2->setGeometry(349, 339, 20, 25);
    Button2->setCursor(Qt::PointingHandCursor);
    Button2->setAutoDefault(false);
    Button2->hide();

    QPalette pal = palette();
    pal.setColor(QPalette::Window, TColor(0xEBD7C3));
    setPalette(pal);
    setAutoFillBackground(true);

    ConnectHandler(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
    ConnectHandler(Button2, &QPushButton::clicked, this, &TForm6::Button2Click);
}

void TForm6::SetLinkCaption(const QString& text)
{
    LinkLabel1->setText(text);
    // Only the width follows the text; the 23 px height is kept.
    LinkLabel1->resize(LinkLabel1->sizeHint().width(), LinkLabel1->height());
}

void TForm6::SetClientSize(int width, int height)
{
    // setFixedSize both resizes the window and pins its minimum and maximum size, so the user
    // cannot drag it to another size between layout switches.
    setFixedSize(width, height);
}

void TForm6::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double-click on a child widget does not toggle the strip; the base handler runs either
    // way.
    if (OnFreeArea(this, event->position().toPoint()))
        RunHandler([this] { FormDblClick(); });
    QDialog::mouseDoubleClickEvent(event);
}
