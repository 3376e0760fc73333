#pragma once

// Acting on the windows as a user does: clicks on list rows, and a modal window driven while it
// is open.
#include "gui/widgets/GuiOwnerDrawList.h"

#include <QDialog>
#include <QTest>
#include <QTimer>

// The middle of row `row` of a list's viewport, for clicks.
inline QPoint RowCentre(OwnerDrawList* list, int row)
{
    return list->visualRect(list->rows()->index(row)).center();
}

inline void Click(OwnerDrawList* list, const QPoint& at)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

inline void ClickRow(OwnerDrawList* list, int row)
{
    Click(list, RowCentre(list, row));
}

// A double click as a user makes it: a click first, which the view needs to accept the second.
inline void DoubleClick(OwnerDrawList* list, const QPoint& at)
{
    Click(list, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Runs `whileOpen` once `dialog` has opened modally from `open`, then closes it. Returns whether
// the dialog opened; `whileOpen` runs only then.
template <class Open, class WhileOpen> bool RunModal(QDialog* dialog, Open open, WhileOpen whileOpen)
{
    bool opened = false;
    // A timer of this frame: when the dialog never opens, it dies here unfired instead of firing
    // later into a frame that has returned.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, dialog, [&] {
        opened = dialog->isVisible();
        if (!opened)
            return;
        whileOpen();
        dialog->reject();
    });
    timer.start(0);
    open();
    return opened;
}
