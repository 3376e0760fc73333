/*
 * Switches the winnings window between its layouts. The arrow button toggles the width between
 * narrow and wide, and a double-click toggles the height of the bottom strip. The other button
 * opens the Multi Multi prize grid window, centred and modal.
 */
#include "gui/windows/TForm6.h"
#include "gui/windows/TForm7.h"

#include "gui/widgets/GuiUtils.h"

#include <QPushButton>

namespace {
constexpr int kNarrowWidth = 377;
constexpr int kWideWidth = 670;
constexpr int kStripHiddenHeight = 339;
constexpr int kStripShownHeight = 370;
} // namespace

void TForm6::Button1Click()
{
    CenterOnScreen(Form7);
    Form7->exec();
}

void TForm6::Button2Click()
{
    // Only the exact narrow width counts as narrow, so from any other width the window goes back
    // to narrow.
    if (width() == kNarrowWidth) {
        SetClientSize(kWideWidth, height());
        Button2->move(642, Button2->y());
    } else {
        SetClientSize(kNarrowWidth, height());
        Button2->move(349, Button2->y());
    }
}

void TForm6::FormDblClick()
{
    // The Multi Multi layout has no strip to show.
    if (Button1->isVisibleTo(this))
        return;
    if (height() == kStripHiddenHeight) {
        SetClientSize(width(), kStripShownHeight);
    } else {
        SetClientSize(kNarrowWidth, kStripHiddenHeight);
        Button2->move(349, Button2->y());
    }
}
