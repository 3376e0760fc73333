/*
 * Builds the Multi Multi prize window: two identical read-only grids of 21 rows by 11 columns at
 * the same place, the second hidden, and a button that swaps them. Each grid paints its cells
 * through CellDelegate. The delegate sends each cell to the form's StringGrid1DrawCell or
 * StringGrid2DrawCell, depending on which grid it serves, and then draws the keyboard-focus mark.
 * Cell and SetCell address a grid as (column, row), which is the reverse of QTableWidget's own
 * (row, column) order.
 */
#include "gui/windows/TForm7.h"

#include "gui/widgets/GuiAccessible.h"
#include "gui/widgets/GuiOwnerDrawList.h"
#include "gui/widgets/GuiUtils.h"
#include "gui/widgets/Handlers.h"

#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

// Null until it is assigned; TForm6::Button1Click dereferences it, so it must point at a window
// before that button is used.
TForm7* Form7 = nullptr;

namespace {
class CellDelegate : public QStyledItemDelegate
{
public:
    CellDelegate(TForm7* form, bool second, QObject* parent)
        : QStyledItemDelegate(parent), m_form(form), m_second(second)
    {
    }
    // The painter's state is saved around the handler, so the pen, brush and font that the handler
    // sets do not carry over into the focus mark drawn afterwards.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        RunHandler([&] {
            if (m_second)
                m_form->StringGrid2DrawCell(index.column(), index.row(), option.rect, painter);
            else
                m_form->StringGrid1DrawCell(index.column(), index.row(), option.rect, painter);
        });
        painter->restore();
        // parent() is the grid, because MakeGrid passes the grid as the delegate's parent; that is
        // what makes this cast hold.
        PaintKeyboardFocus(painter, option, static_cast<QAbstractItemView*>(parent())->viewport());
    }

private:
    TForm7* m_form;
    bool m_second;
};

QTableWidget* MakeGrid(TForm7* form, const char* name, bool second)
{
    // 11 columns of 80 px make 880 and 21 rows of 24 px make 504, both inside the 897×531
    // geometry, so with the headers hidden and the scroll bars off the grid shows as a fixed
    // table.
    auto* grid = new QTableWidget(21, 11, form);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setGeometry(8, 8, 897, 531);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultSectionSize(80);
    grid->verticalHeader()->setDefaultSectionSize(24);
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setShowGrid(true);
    // The grid owns its delegate; the flag picks which of the form's draw handlers serves this
    // grid.
    grid->setItemDelegate(new CellDelegate(form, second, grid));
    return grid;
}
} // namespace

TForm7::TForm7(QWidget* parent) : QDialog(parent)
{
    MakeDialogFrame(this, "Form7", QString());
    setFixedSize(914, 582);

    StringGrid1 = MakeGrid(this, "StringGrid1", false);
    Button1 = MakeDialogButton(this, "Button1", QStringLiteral("Wygrane w PLN"), 8, 548, 100, 25);
    // It gets the same geometry as StringGrid1, so the two occupy one place and Button1Click shows
    // one at a time.
    StringGrid2 = MakeGrid(this, "StringGrid2", true);
    StringGrid2->hide();

    PaintFormColour(this);

    ConnectHandler(Button1, &QPushButton::clicked, this, &TForm7::Button1Click);

    setAccessibleName(QStringLiteral("Tabela wygranych Multi Multi"));
    SetAccessible(StringGrid1, QStringLiteral("Wygrane z losowania"),
                  QStringLiteral("Kolumny: ile liczb skreślonych; wiersze: ile trafionych, pod nimi PLUS"));
    SetAccessible(StringGrid2, QStringLiteral("Wygrane w PLN"),
                  QStringLiteral("Tabela wbudowana. Kolumny: ile liczb skreślonych; wiersze: ile trafionych, "
                                 "pod nimi PLUS"));
    Button1->setAccessibleDescription(QStringLiteral("Przełącza między dwiema tabelami"));
    PressButtonsOnEnter(this);
}

QString TForm7::Cell(QTableWidget* grid, int column, int row)
{
    // QTableWidget::item takes the row first; a cell that was never set has no item and reads as
    // an empty string.
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void TForm7::SetCell(QTableWidget* grid, int column, int row, const QString& text)
{
    // An item is created on the first write, so a new grid needs no filling before SetCell.
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}
