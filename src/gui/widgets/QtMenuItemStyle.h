#pragma once

#include <QProxyStyle>

// The style record of the owner-drawn popup menu items: set once while the main window is built.
struct MenuItemStyle
{
    int border = 0;     // inset of the inner highlight rectangle of a selected item
    int stripRight = 0; // right edge of a coloured strip at the item's left (0: no strip)
    int textLeft = 0;   // caption offset from the item's left edge
    int textTop = 0;    // caption offset from the item's top edge
    int fontSize = 0;   // 0 leaves the platform's default
    int iconLeft = 0;   // unused by this program
    int iconTop = 0;    // unused by this program
    unsigned selectedOuter = 0;
    unsigned selectedInner = 0;
    unsigned stripColour = 0;
    unsigned background = 0;
    unsigned textColour = 0;
    unsigned selectedTextColour = 0;
};

// The program-wide record.
MenuItemStyle& CurrentMenuItemStyle();
// An argument of -1 leaves its value unchanged.
void SetMenuItemMetrics(int border, int stripRight, int textLeft, int textTop, int fontSize, int iconLeft,
                        int iconTop);
void SetMenuItemColours(long long selectedOuter, long long selectedInner, long long strip,
                        long long background, long long text, long long selectedText);

class QPainter;
class QRect;
// Paints one item from the style record (the menu's DrawItem handler).
void DrawMenuItem(const QString& caption, QPainter* painter, const QRect& rect, bool selected);

// Set on PopupMenu1: items are 120 x 30 and painted by DrawMenuItem.
class MenuItemProxyStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit MenuItemProxyStyle(QObject* parent = nullptr);
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
};
