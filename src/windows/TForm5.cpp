/*
 * Builds the dialog that shows the highlighted files: a fixed-size modal window with an
 * owner-drawn list, a count caption, a separator line and three buttons. The list takes its row
 * count and texts from Rows through callbacks and hands each item's painting to ListBox1DrawItem.
 * Clicks, double-clicks and selection by key reach the form's handlers through ConnectHandler.
 * Showing the window runs FormShow before QDialog's own show handling.
 */
#include "TForm5.h"

#include "app/GuiOwnerDrawList.h"
#include "app/GuiUtils.h"
#include "app/Handlers.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Pokaż wyróżnione"));
    // A fixed-size frame with a title, a system menu and a close button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(TahomaFont(8));
    setFixedSize(380, 556);
    setModal(true);

    ListBox1 = new OwnerDrawList(this, "ListBox1", 30);
    ListBox1->setGeometry(13, 14, 353, 458);
    Label1 = new QLabel(QStringLiteral("Ilość wyróżnionych plików:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(13, 478, 150, 13);
    Label1->setFont(TahomaFont(8, true));
    // Plain text, so the caption is never read as rich text.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(13, 511, 354, 2);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Button1 = new QPushButton(QStringLiteral("Wszystko do schowka"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(13, 519, 125, 25);
    Button3 = new QPushButton(QStringLiteral("Sortuj"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(144, 519, 75, 25);
    Button2 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(292, 519, 75, 25);
    // With auto-default off, a button that has focus does not become the dialog's default button.
    for (QPushButton* b : {Button1, Button3, Button2})
        b->setAutoDefault(false);

    // Centred after setFixedSize, so the size used to centre the window is the final one.
    CenterOnScreen(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, TColor(0xEBD7C3));
    setPalette(pal);
    // Auto-fill paints the form's background with the window colour set in the palette.
    setAutoFillBackground(true);
    QPalette lp = Label1->palette();
    lp.setColor(QPalette::WindowText, TColor(0x0000C8));
    Label1->setPalette(lp);

    // The count and the texts are read from Rows on each request rather than copied; Rows.value(i)
    // gives an empty string for an index out of range.
    ListBox1->rows()->count = [this] { return int(Rows.size()); };
    ListBox1->rows()->text = [this](int i) { return Rows.value(i); };
    ListBox1->setDrawItem([this](int index, const QRect& rect, bool selected, QPainter* painter) {
        RunHandler([&] { ListBox1DrawItem(index, rect, selected, painter); });
    });
    ConnectHandler(ListBox1, &QListView::clicked, this, &TForm5::ListBox1Click);
    ConnectHandler(ListBox1, &QListView::doubleClicked, this, &TForm5::ListBox1DblClick);
    // Selection by key goes to the same handler as a click.
    ConnectHandler(ListBox1, &OwnerDrawList::selectedByKey, this, &TForm5::ListBox1Click);
    ConnectHandler(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    ConnectHandler(Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
    ConnectHandler(Button3, &QPushButton::clicked, this, &TForm5::Button3Click);
}

void TForm5::showEvent(QShowEvent* event)
{
    // FormShow runs inside RunHandler before QDialog's own show handling.
    RunHandler([this] { FormShow(); });
    QDialog::showEvent(event);
}
