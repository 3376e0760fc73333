/*
 * Builds the fixed-size "Pokaż wyróżnione" dialog: an owner-drawn list of Rows, a caption label,
 * and buttons to copy all, sort and close. The list asks this window for its row count, row text
 * and spoken text through callbacks, so each reload reflects Rows as they stand. Drawing, clicks
 * and the buttons go to the handler methods. showEvent runs FormShow before the dialog's own show
 * handling, so Rows and the caption are refilled each time the window appears.
 */
#include "gui/windows/TForm5.h"

#include "core/prizes/SpokenTexts.h"
#include "gui/mainwindow/TForm1.h"
#include "gui/widgets/GuiAccessible.h"
#include "gui/widgets/GuiOwnerDrawList.h"
#include "gui/widgets/GuiUtils.h"
#include "gui/widgets/Handlers.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* parent) : QDialog(parent)
{
    MakeDialogFrame(this, "Form5", QStringLiteral("Pokaż wyróżnione"));
    setFixedSize(380, 556);

    ListBox1 = new OwnerDrawList(this, "ListBox1", 30);
    ListBox1->setGeometry(13, 14, 353, 458);
    Label1 = MakeLabel(this, "Label1", QStringLiteral("Ilość wyróżnionych plików:"), 13, 478, 150, 13);
    Label1->setTextFormat(Qt::PlainText);
    Bevel1 = Place(this, new QFrame, "Bevel1", 13, 511, 354, 2);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Button1 = MakeDialogButton(this, "Button1", QStringLiteral("Wszystko do schowka"), 13, 519, 125, 25);
    Button3 = MakeDialogButton(this, "Button3", QStringLiteral("Sortuj"), 144, 519, 75, 25);
    Button2 = MakeDialogButton(this, "Button2", QStringLiteral("Zamknij"), 292, 519, 75, 25);

    CenterOnScreen(this);
    PaintFormColour(this);
    SetFontColour(Label1, TColor(0x0000C8));

    // These callbacks read Rows when they are called, so sorting or refilling Rows followed by
    // reload is all the list needs.
    ListBox1->rows()->count = [this] { return int(Rows.size()); };
    ListBox1->rows()->text = [this](int i) { return Rows.value(i); };
    ListBox1->rows()->spokenText = [this](int i) { return SpokenRowText(i); };
    // Every row is painted by ListBox1DrawItem, which ignores indexes outside Rows.
    ListBox1->setDrawItem([this](int index, const QRect& rect, bool selected, QPainter* painter) {
        RunHandler([&] { ListBox1DrawItem(index, rect, selected, painter); });
    });
    ConnectHandler(ListBox1, &QListView::clicked, this, &TForm5::ListBox1Click);
    ConnectHandler(ListBox1, &QListView::doubleClicked, this, &TForm5::ListBox1DblClick);
    // Picking a row with the keyboard does the same as clicking it.
    ConnectHandler(ListBox1, &OwnerDrawList::selectedByKey, this, &TForm5::ListBox1Click);
    ConnectHandler(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    ConnectHandler(Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
    ConnectHandler(Button3, &QPushButton::clicked, this, &TForm5::Button3Click);

    SetAccessible(ListBox1, QStringLiteral("Wyróżnione zakłady"),
                  QStringLiteral("Zakłady wyróżnione w oknie głównym, z wynikami"));
    Button1->setAccessibleDescription(QStringLiteral("Kopiuje wszystkie wyróżnione zakłady"));
    Button3->setAccessibleDescription(QStringLiteral("Układa zakłady od największej liczby trafień"));
    PressButtonsOnEnter(this);
}

QString TForm5::SpokenRowText(int row) const
{
    // The window keeps each row's result text alone; the game is the main window's last check's.
    const GameInfo* game = Form1->Run.game();
    // MarkedResults is indexed like Rows, because sorting reorders both together; value gives an
    // empty text for a row past its end.
    const QString result = Form1->MarkedResults.value(row);
    return SpokenBetText(Rows.value(row)) + QStringLiteral("; ") +
           SpokenResult(game, ScoreOfResultText(game, result));
}

void TForm5::showEvent(QShowEvent* event)
{
    // FormShow fills Rows and the caption before the dialog itself is shown.
    RunHandler([this] { FormShow(); });
    QDialog::showEvent(event);
}
