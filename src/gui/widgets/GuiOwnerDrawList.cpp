#include "gui/widgets/GuiOwnerDrawList.h"

#include "gui/widgets/GuiUtils.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPainter>
#include <QTextOption>
#include <QToolTip>

int RowsModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !count)
        return 0;
    return count();
}

QVariant RowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !text)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row());
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
        const QString tip = toolTip ? toolTip(index.row()) : QString();
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case Qt::AccessibleTextRole:
        return spokenText ? QVariant(spokenText(index.row())) : QVariant();
    default:
        return {};
    }
}

void RowsModel::reload()
{
    beginResetModel();
    endResetModel();
}

void PaintKeyboardFocus(QPainter* painter, const QStyleOptionViewItem& option, const QWidget* viewport)
{
    const QStyle::State focus = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    if ((option.state & focus) != focus)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
    // A row may reach under the scroll bar: the frame keeps to what shows.
    const QRect shown = option.rect.intersected(viewport->rect());
    painter->drawRect(shown.adjusted(0, 0, -1, -1));
    painter->restore();
}

namespace {
class OwnerDrawDelegate : public QStyledItemDelegate
{
public:
    explicit OwnerDrawDelegate(OwnerDrawList* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The list prepares a white background; the window's handler paints the rest.
        painter->save();
        painter->fillRect(option.rect, Qt::white);
        m_list->paintRow(index.row(), option.rect, option.state & QStyle::State_Selected, painter);
        painter->restore();
        PaintKeyboardFocus(painter, option, m_list->viewport());
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {m_list->viewport()->width(), m_list->itemHeight()};
    }

private:
    OwnerDrawList* m_list;
};
} // namespace

OwnerDrawList::OwnerDrawList(QWidget* parent, const char* name, int itemHeight)
    : QListView(parent), m_model(new RowsModel), m_itemHeight(itemHeight)
{
    setObjectName(QString::fromLatin1(name));
    m_model->setParent(this);
    setModel(m_model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setItemDelegate(new OwnerDrawDelegate(this));
}

int OwnerDrawList::count() const
{
    return m_model->rowCount();
}

int OwnerDrawList::itemIndex() const
{
    const QModelIndex i = currentIndex();
    return (i.isValid() && selectionModel()->isSelected(i)) ? i.row() : -1;
}

void OwnerDrawList::setItemIndex(int row)
{
    if (row < 0 || row >= count()) {
        clearSelection();
        setCurrentIndex({});
        return;
    }
    setCurrentIndex(m_model->index(row));
}

QString OwnerDrawList::itemText(int row) const
{
    return m_model->text ? m_model->text(row) : QString();
}

void OwnerDrawList::reload()
{
    HideRowTip();
    m_model->reload();
    scrollToTop();
}

void OwnerDrawList::keyPressEvent(QKeyEvent* event)
{
    // A mouse click is reported by clicked() alone; only a move made here is reported again.
    const int before = itemIndex();
    const QModelIndex current = currentIndex();
    QListView::keyPressEvent(event);
    const int after = itemIndex();
    if (currentIndex() != current)
        ShowRowTip();
    if (after >= 0 && after != before)
        emit selectedByKey();
}

void OwnerDrawList::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        ShowRowTip();
    // The focus frame of an empty list (paintEvent).
    viewport()->update();
}

void OwnerDrawList::focusOutEvent(QFocusEvent* event)
{
    HideRowTip();
    QListView::focusOutEvent(event);
    viewport()->update();
}

void OwnerDrawList::mousePressEvent(QMouseEvent* event)
{
    // The mouse shows its own tooltips.
    HideRowTip();
    QListView::mousePressEvent(event);
}

void OwnerDrawList::hideEvent(QHideEvent* event)
{
    HideRowTip();
    QListView::hideEvent(event);
}

void OwnerDrawList::scrollContentsBy(int dx, int dy)
{
    // The tip would stand beside another row; a key that scrolls shows it again at its row.
    HideRowTip();
    QListView::scrollContentsBy(dx, dy);
}

void OwnerDrawList::ShowRowTip()
{
    const QModelIndex current = currentIndex();
    const QString tip =
        current.isValid() && hasFocus() ? current.data(Qt::ToolTipRole).toString() : QString();
    if (tip.isEmpty()) {
        HideRowTip();
        return;
    }
    if (!m_rowTip) {
        // Looks as the mouse's tooltip does; Qt's own hides at the next key, and this one must stay
        // while the keyboard reads the row.
        m_rowTip = new QLabel(this, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
        m_rowTip->setObjectName(QStringLiteral("RowTip"));
        m_rowTip->setPalette(QToolTip::palette());
        m_rowTip->setFont(QToolTip::font());
        m_rowTip->setBackgroundRole(QPalette::ToolTipBase);
        m_rowTip->setForegroundRole(QPalette::ToolTipText);
        m_rowTip->setAutoFillBackground(true);
        m_rowTip->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_rowTip->setMargin(3);
        m_rowTip->setTextFormat(Qt::PlainText);
        m_rowTip->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    m_rowTip->setText(tip);
    m_rowTip->adjustSize();
    // Under the row's text, where the mouse's tooltip would stand for a pointer at the row.
    const QRect row = visualRect(current);
    m_rowTip->move(viewport()->mapToGlobal(QPoint(row.left() + 10, row.bottom() + 2)));
    m_rowTip->show();
}

void OwnerDrawList::HideRowTip()
{
    if (m_rowTip)
        m_rowTip->hide();
}

void OwnerDrawList::paintRow(int row, const QRect& rect, bool selected, QPainter* painter) const
{
    if (m_draw)
        m_draw(row, rect, selected, painter);
}

void OwnerDrawList::setEmptyText(const QString& text)
{
    if (text == m_emptyText)
        return;
    m_emptyText = text;
    viewport()->update();
}

QRect OwnerDrawList::emptyTextRect() const
{
    // The margins of a row's text, so that the hint stands where the bets would.
    return viewport()->rect().adjusted(10, 8, -10, -8);
}

void OwnerDrawList::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    if (hasFocus() && count() == 0) {
        // No row to carry the focus frame: the list carries it, so that the keyboard's place shows.
        QPainter frame(viewport());
        frame.setPen(QPen(Qt::black, 1, Qt::DotLine));
        frame.drawRect(viewport()->rect().adjusted(1, 1, -2, -2));
    }
    if (count() > 0 || m_emptyText.isEmpty())
        return;
    QPainter painter(viewport());
    // Grey, apart from the bets' black, yet readable on white (contrast above 4.5:1).
    painter.setPen(QColor(0x5F, 0x5F, 0x5F));
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    // A long path has no space to break at.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The first line says what happened, in bold; the rest what to do.
    const qsizetype lineEnd = m_emptyText.indexOf(u'\n');
    // The rows' face, so that the hint reads as part of the window.
    painter.setFont(TahomaFont(9, true));
    QRectF area = emptyTextRect();
    const QString head = m_emptyText.first(lineEnd < 0 ? m_emptyText.size() : lineEnd);
    const QRectF used = painter.boundingRect(area, head, option);
    painter.drawText(area, head, option);
    if (lineEnd < 0)
        return;
    painter.setFont(TahomaFont(9, false));
    area.setTop(used.bottom() + 4);
    painter.drawText(area, m_emptyText.sliced(lineEnd + 1), option);
}
