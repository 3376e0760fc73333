#include "gui/windows/TForm5.h"

#include "core/base/Platform.h"
#include "core/base/TextUtils.h"
#include "gui/mainwindow/TForm1.h"
#include "gui/widgets/GuiListRow.h"
#include "gui/widgets/GuiOwnerDrawList.h"
#include "gui/widgets/GuiUtils.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <numeric>
#include <vector>

void TForm5::FormShow()
{
    // Shared, not copied: the rows only detach from the main window's list when a sort reorders them.
    Rows = Form1->MarkedTexts;
    ListBox1->reload();
    CountCaption = QStringLiteral("Ilość wyróżnionych zakładów: %1\nTyp zakładu: %2 liczb")
                       .arg(Form1->MarkedTexts.size())
                       .arg(Form1->MarkedHitCount);
    Label1->setText(CountCaption);
    Label1->adjustSize();
}

void TForm5::ListBox1DrawItem(int index, const QRect& rect, bool selected, QPainter* painter)
{
    if (index < 0 || index >= Rows.size())
        return;
    PaintListRow(painter, rect, selected,
                 {RowTextColour(), SmallWinColour(), Rows.at(index), Form1->MarkedResults.value(index), 60,
                  Form1->MarkedInvalid.value(index)});
}

void TForm5::ListBox1Click()
{
    const int index = ListBox1->itemIndex();
    if (index < 0)
        return;
    Platform::instance().setClipboardText(Rows.at(index));
    SelectedNote = Form1->MarkedNotes.value(index);
    Label1->setText(SelectedNote.isEmpty() ? CountCaption : LabelNote(SelectedNote));
    Label1->adjustSize();
}

void TForm5::ListBox1DblClick()
{
    Form1->ShowAnalyser(ListBox1->itemIndex());
}

void TForm5::Button1Click()
{
    if (Rows.isEmpty())
        return;
    // The text form of a string list: every row followed by a line break.
    const QString text = Rows.join(u'\n') + u'\n';
    Platform::instance().setClipboardText(text);
    InfoBeep();
}

void TForm5::Button2Click()
{
    close();
}

void TForm5::Button3Click()
{
    const qsizetype count = Rows.size();
    std::vector<int> keys(size_t(count), 0);
    for (qsizetype i = 0; i < count; ++i)
        keys[size_t(i)] = LeadingHitCount(Form1->MarkedResults.value(i));
    Button3->setEnabled(false);
    // A stable sort gives the order of the swap-by-swap bubble sort (largest first, equal keys in
    // their order) without repainting after every swap, which took hours for large files.
    std::vector<qsizetype> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[size_t(a)] > keys[size_t(b)]; });
    const auto reorder = [&order]<class List>(List& list) {
        if (list.size() != qsizetype(order.size()))
            return;
        List sorted;
        sorted.reserve(list.size());
        for (const qsizetype i : order)
            sorted.append(list.at(i));
        list = std::move(sorted);
    };
    // The rows, their results, notes and invalid marks move together; MarkedTexts keeps the file's
    // order.
    reorder(Rows);
    reorder(Form1->MarkedResults);
    reorder(Form1->MarkedNotes);
    reorder(Form1->MarkedInvalid);
    ListBox1->reload();
    Button3->setEnabled(true);
    InfoBeep();
}

int LeadingHitCount(const QString& resultText)
{
    // One or two digits before the backslash: "5\10 +" gives 5, "10\10" gives 10.
    if (resultText.size() >= 2 && resultText.at(1) == u'\\')
        return ToInt(QStringView(resultText).first(1));
    return ToInt(QStringView(resultText).first(std::min<qsizetype>(2, resultText.size())));
}
