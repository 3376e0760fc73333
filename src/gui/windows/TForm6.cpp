#include "gui/windows/TForm6.h"

#include "gui/widgets/GuiAccessible.h"
#include "gui/widgets/GuiUtils.h"
#include "gui/widgets/Handlers.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

TForm6* Form6 = nullptr;

TForm6::TForm6(QWidget* parent) : QDialog(parent)
{
    MakeDialogFrame(this, "Form6", QString());
    SetClientSize(377, 370);

    Memo1 = Place(this, new QPlainTextEdit, "Memo1", 8, 8, 361, 321);
    Memo1->setReadOnly(true);
    // The memo takes no input and no mouse (a double click on it reaches the window, as on a free
    // place), but the keyboard reaches it: Tab moves in, the arrows walk its lines with a caret, so a
    // screen reader reads every line of it. Its scroll bars stay as a disabled memo's.
    Memo1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Memo1->setFocusPolicy(Qt::TabFocus);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    Memo1->setContextMenuPolicy(Qt::NoContextMenu);
    Memo1->verticalScrollBar()->setEnabled(false);
    Memo1->horizontalScrollBar()->setEnabled(false);
    Memo1->setFont(TahomaFont(12, true));
    Memo1->setTabStopDistance(8 * QFontMetrics(Memo1->font()).horizontalAdvance(u' '));
    {
        // Black on white in every state, never the style's greyed-out colours.
        QPalette p = Memo1->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        p.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
        Memo1->setPalette(p);
    }
    Button1 = MakeDialogButton(this, "Button1", QStringLiteral("Pozostałe wygrane"), 8, 337, 125, 25);
    Button1->hide();
    LinkLabel1 = Place(this, new QLabel(QStringLiteral("LinkLabel1")), "LinkLabel1", 8, 338, 92, 23);
    LinkLabel1->setFont(TahomaFont(12, true));
    LinkLabel1->setTextFormat(Qt::PlainText);
    Button2 = MakeDialogButton(this, "Button2", QStringLiteral(">"), 349, 339, 20, 25);
    Button2->setCursor(Qt::PointingHandCursor);
    Button2->hide();

    PaintFormColour(this);

    ConnectHandler(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
    ConnectHandler(Button2, &QPushButton::clicked, this, &TForm6::Button2Click);

    setAccessibleName(QStringLiteral("Wygrane"));
    SetAccessible(Memo1, QStringLiteral("Wygrane"),
                  QStringLiteral("Kwoty wygranych dla gry ostatniego sprawdzenia i podsumowanie"));
    Button1->setAccessibleDescription(QStringLiteral("Tabela wygranych Multi Multi"));
    SetAccessible(Button2, QStringLiteral("Poszerz okno"), QStringLiteral("Poszerza lub zwęża okno"));
    LinkLabel1->setAccessibleDescription(QStringLiteral("Miejsca wygranych"));
    PressButtonsOnEnter(this);
}

void TForm6::SetLinkCaption(const QString& text)
{
    LinkLabel1->setText(text);
    LinkLabel1->resize(LinkLabel1->sizeHint().width(), LinkLabel1->height());
}

void TForm6::SetClientSize(int width, int height)
{
    setFixedSize(width, height);
}

void TForm6::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (OnFreeArea(this, event->position().toPoint()))
        RunHandler([this] { FormDblClick(); });
    QDialog::mouseDoubleClickEvent(event);
}
