#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScrollBar;
class QWidget;

// A window of fixed design size on a screen whose work area (the screen less its panels) is smaller
// than the window with its frame, as on a 1366 x 768 laptop with a panel. Wherever the window fits it
// keeps its size and is only moved as far as needed to lie inside the work area; where it is too tall
// it is placed at the top of the work area, as tall as the work area allows, and its content scrolls
// under a vertical scroll bar added at its right edge, so every component can still be reached.

struct WindowFit
{
    QPoint position;      // of the frame's top left
    int clientHeight = 0; // the design's height, or less when the content scrolls
    bool scrolls = false;

    bool operator==(const WindowFit&) const = default;
};

// Where a window of client size `design` with `frame` around it goes, when it asks for `wanted`
// (the frame's top left) in `workArea`. `scrollBarWidth` is added to the width when the content scrolls.
WindowFit FitToWorkArea(const QRect& workArea, const QPoint& wanted, const QSize& design,
                        const QMargins& frame, int scrollBarWidth);

// Keeps `form` (a top-level window of fixed size, components at fixed places) fitted to the platform's
// work area: before it is first shown (with a typical frame, as the real one is not known yet), once
// more when the window system has framed it, and whenever the work area changes. The window is moved
// only at those first two moments, never after the user has moved it.
class WorkAreaFit : public QObject
{
    Q_OBJECT
public:
    WorkAreaFit(QWidget* form, const QSize& design);

    // Fits the form again to the platform's work area; moves it too when `place`.
    void refit(bool place);
    // The content's scroll bar; hidden while the design size fits.
    QScrollBar* scrollBar() const { return m_bar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(const WindowFit& fit, bool place);
    void scrollTo(int offset);
    void showFocused(QWidget* focused);
    QMargins frame() const;

    QWidget* m_form;
    QSize m_design;
    QScrollBar* m_bar;     // a component of the form, as long-lived as this
    int m_offset = 0;      // how far the content is scrolled up
    bool m_framed = false; // the window system's frame has been seen
};
