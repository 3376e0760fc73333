#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <functional>

class QLabel;

// An owner-drawn list box: a QListView over a model that only knows how many rows there are and how
// to get a row's text, and a delegate that hands each row to the window's ...DrawItem method.
// Uniform item sizes keep a million rows cheap (the view never measures them one by one).
class RowsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    std::function<int()> count;
    std::function<QString(int)> text;
    // A row's tooltip; rows without one show none. A screen reader gets it as the row's description.
    std::function<QString(int)> toolTip;
    // What a screen reader says for a row, when the row's text alone does not say what the eye sees
    // (its colours, its result); asked only when a reader reads that row.
    std::function<QString(int)> spokenText;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Call after the data behind count/text changed.
    void reload();
};

// The item the keyboard is on, in a view that has the focus and was reached or walked by Tab: a
// dotted frame round it, drawn over what the view's own drawing painted. After a click (the
// style's rule for focus frames) nothing is drawn, so a mouse sees the items as they are painted.
void PaintKeyboardFocus(QPainter* painter, const QStyleOptionViewItem& option, const QWidget* viewport);

class OwnerDrawList : public QListView
{
    Q_OBJECT
public:
    using DrawItem = std::function<void(int index, const QRect& rect, bool selected, QPainter* painter)>;

    OwnerDrawList(QWidget* parent, const char* name, int itemHeight);

    RowsModel* rows() const { return m_model; }
    void setDrawItem(DrawItem draw) { m_draw = std::move(draw); }
    int count() const;
    // The selected row, -1 when none.
    int itemIndex() const;
    void setItemIndex(int row);
    QString itemText(int row) const;
    // Rebuilds the view after the rows changed (selection cleared, scrolled to the top).
    void reload();
    int itemHeight() const { return m_itemHeight; }
    void paintRow(int row, const QRect& rect, bool selected, QPainter* painter) const;
    // What the list paints in grey while it has no rows (what happened, what to do); never a row,
    // so counts, clicks and the keyboard see an empty list. Empty: nothing is painted.
    void setEmptyText(const QString& text);
    QString emptyText() const { return m_emptyText; }
    // Where the empty text is painted, in the viewport.
    QRect emptyTextRect() const;
    // The tooltip of the row the keyboard is on, shown at the row as the mouse would show it, until
    // the focus or the row moves; hidden (but made) once shown.
    QLabel* rowTip() const { return m_rowTip; }

signals:
    // The selected row moved by a key (arrows, Home, End, page keys, typing a row's start): the
    // list boxes run their click handler then too, so that a user can walk the bets by keyboard.
    void selectedByKey();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Shows the current row's tooltip at the row, or hides the shown one when the row has none.
    void ShowRowTip();
    void HideRowTip();

    RowsModel* m_model;
    DrawItem m_draw;
    int m_itemHeight;
    QString m_emptyText;
    QLabel* m_rowTip = nullptr;
};
