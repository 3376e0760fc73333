#include "gui/widgets/GuiOwnerDrawList.h"

#include <QPainter>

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
    m_model->reload();
    scrollToTop();
}

void OwnerDrawList::keyPressEvent(QKeyEvent* event)
{
    // A mouse click is reported by clicked() alone; only a move made here is reported again.
    const int before = itemIndex();
    QListView::keyPressEvent(event);
    const int after = itemIndex();
    if (after >= 0 && after != before)
        emit selectedByKey();
}

void OwnerDrawList::paintRow(int row, const QRect& rect, bool selected, QPainter* painter) const
{
    if (m_draw)
        m_draw(row, rect, selected, painter);
}
