/*
 * One program-wide MenuItemStyle record, created on first use, holds the metrics and colours of
 * owner-drawn popup items. The two setters change only the arguments that are not -1. DrawMenuItem
 * paints an item from that record. MenuItemProxyStyle routes every CE_MenuItem it draws through
 * DrawMenuItem, gives each item a fixed size, and removes the popup's panel margins so items reach
 * its edges.
 */
#include "gui/widgets/QtMenuItemStyle.h"

#include "gui/widgets/GuiUtils.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

MenuItemStyle& CurrentMenuItemStyle()
{
    // A function-local static, so the setters and every painter share one record.
    static MenuItemStyle style;
    return style;
}

namespace {
// T(value) converts the long long colour argument to the record's unsigned field.
template <class T, class V> void SetUnlessMinusOne(T& field, V value)
{
    if (value != -1)
        field = T(value);
}
} // namespace

void SetMenuItemMetrics(int border, int stripRight, int textLeft, int textTop, int fontSize, int iconLeft,
                        int iconTop)
{
    MenuItemStyle& s = CurrentMenuItemStyle();
    SetUnlessMinusOne(s.border, border);
    SetUnlessMinusOne(s.stripRight, stripRight);
    SetUnlessMinusOne(s.textLeft, textLeft);
    SetUnlessMinusOne(s.textTop, textTop);
    SetUnlessMinusOne(s.fontSize, fontSize);
    SetUnlessMinusOne(s.iconLeft, iconLeft);
    SetUnlessMinusOne(s.iconTop, iconTop);
}

// The parameters are long long so that -1 stays distinct from every 32-bit colour value.
void SetMenuItemColours(long long selectedOuter, long long selectedInner, long long strip,
                        long long background, long long text, long long selectedText)
{
    MenuItemStyle& s = CurrentMenuItemStyle();
    SetUnlessMinusOne(s.selectedOuter, selectedOuter);
    SetUnlessMinusOne(s.selectedInner, selectedInner);
    SetUnlessMinusOne(s.stripColour, strip);
    SetUnlessMinusOne(s.background, background);
    SetUnlessMinusOne(s.textColour, text);
    SetUnlessMinusOne(s.selectedTextColour, selectedText);
}

void DrawMenuItem(const QString& caption, QPainter* painter, const QRect& rect, bool selected)
{
    const MenuItemStyle& s = CurrentMenuItemStyle();
    QFont font = painter->font();
    // A fontSize of 0 keeps the painter's current font size.
    if (s.fontSize > 0)
        font.setPointSize(s.fontSize);
    painter->setFont(font);
    QColor brush = TColor(s.background);
    QColor pen = TColor(s.textColour);
    QRect inner = rect;
    // A selected item gets the outer colour over its whole rectangle, and the inner colour inset
    // by the border. A 120 x 30 item with border 2 keeps an inner 116 x 28 at (2, 2).
    if (selected) {
        painter->fillRect(rect, TColor(s.selectedOuter));
        inner = rect.adjusted(s.border, s.border, -s.border, -s.border);
        brush = TColor(s.selectedInner);
        pen = TColor(s.selectedTextColour);
    }
    painter->fillRect(inner, brush);
    painter->setPen(pen);
    // The caption is offset from the item's own top left, not from the inset rectangle, so
    // selection does not move it.
    painter->drawText(rect.adjusted(s.textLeft, s.textTop, 0, 0), Qt::AlignLeft | Qt::AlignTop, caption);
    // The strip reaches from the item's left edge to stripRight: at left 0 with stripRight 24 it
    // is 24 px wide. At the default of 0 no strip is drawn.
    if (s.stripRight > rect.left()) {
        QRect strip(rect.left(), rect.top(), s.stripRight - rect.left(), rect.height());
        painter->fillRect(strip, TColor(s.stripColour));
        // A selected strip is repainted with the selection's outer colour, then its inner colour
        // inset on the top, left and bottom.
        if (selected) {
            painter->fillRect(strip, TColor(s.selectedOuter));
            strip.adjust(s.border, s.border, 0, -s.border);
            if (strip.right() < s.border)
                strip.setRight(s.border);
            painter->fillRect(strip, TColor(s.selectedInner));
        }
    }
}

MenuItemProxyStyle::MenuItemProxyStyle(QObject* parent) : QProxyStyle()
{
    // setParent makes the parent object delete the style with itself.
    setParent(parent);
}

QSize MenuItemProxyStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                           const QWidget* widget) const
{
    // Every item is 120 x 30 whatever its caption, so a longer text is clipped rather than
    // widening the menu.
    if (type == CT_MenuItem)
        return {120, 30};
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void MenuItemProxyStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    if (element == CE_MenuItem) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            painter->save();
            // save and restore keep DrawMenuItem's font and pen changes from reaching the rest of
            // the menu's painting.
            DrawMenuItem(item->text, painter, item->rect, item->state & State_Selected);
            painter->restore();
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

int MenuItemProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                    const QWidget* widget) const
{
    // Zero panel width and margins let the painted items cover the popup's whole area.
    if (metric == PM_MenuPanelWidth || metric == PM_MenuHMargin || metric == PM_MenuVMargin)
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}
