#include "gui/widgets/WorkAreaFit.h"

#include "core/base/Platform.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {
// The least the content shows while it scrolls, whatever the work area.
constexpr int kMinClientHeight = 120;
// Room kept around a component that gets the keyboard focus while out of sight.
constexpr int kFocusMargin = 8;
} // namespace

WindowFit FitToWorkArea(const QRect& workArea, const QPoint& wanted, const QSize& design,
                        const QMargins& frame, int scrollBarWidth)
{
    const int frameHeight = frame.top() + frame.bottom();
    WindowFit fit{wanted, design.height(), false};
    int width = design.width() + frame.left() + frame.right();
    if (design.height() + frameHeight > workArea.height()) {
        fit.scrolls = true;
        fit.clientHeight = std::max(kMinClientHeight, workArea.height() - frameHeight);
        width += scrollBarWidth;
    }
    const int height = fit.clientHeight + frameHeight;
    // Moved only as far as needed; a window larger than the work area keeps to its top left.
    fit.position.setX(std::max(workArea.left(), std::min(wanted.x(), workArea.right() + 1 - width)));
    fit.position.setY(std::max(workArea.top(), std::min(wanted.y(), workArea.bottom() + 1 - height)));
    return fit;
}

WorkAreaFit::WorkAreaFit(QWidget* form, const QSize& design) : QObject(form), m_form(form), m_design(design)
{
    m_bar = new QScrollBar(Qt::Vertical, form);
    m_bar->setObjectName(QStringLiteral("WorkAreaScrollBar"));
    m_bar->setAccessibleName(QStringLiteral("Przewijanie okna"));
    // The keyboard reaches every component by Tab, which scrolls it into sight; the bar is for the mouse.
    m_bar->setFocusPolicy(Qt::NoFocus);
    m_bar->setSingleStep(20);
    m_bar->hide();
    connect(m_bar, &QScrollBar::valueChanged, this, &WorkAreaFit::scrollTo);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* focused) { showFocused(focused); });
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::availableGeometryChanged, this, [this] { refit(false); });
    form->installEventFilter(this);
    // Until the window system frames the window, the frame is taken as none: a window that fits
    // stays exactly where it was asked to be.
    refit(true);
}

QMargins WorkAreaFit::frame() const
{
    const QRect inner = m_form->geometry();
    const QRect outer = m_form->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

void WorkAreaFit::refit(bool place)
{
    const int barWidth = m_bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_bar);
    apply(FitToWorkArea(Platform::instance().workArea(), m_form->frameGeometry().topLeft(), m_design, frame(),
                        barWidth),
          place);
}

void WorkAreaFit::apply(const WindowFit& fit, bool place)
{
    if (fit.scrolls) {
        const int barWidth = m_bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_bar);
        m_form->setFixedSize(m_design.width() + barWidth, fit.clientHeight);
        m_bar->setGeometry(m_design.width(), 0, barWidth, fit.clientHeight);
        m_bar->setPageStep(fit.clientHeight);
        m_bar->setRange(0, m_design.height() - fit.clientHeight);
        m_bar->show();
        m_bar->raise();
    } else {
        m_bar->setValue(0);
        m_bar->hide();
        m_form->setFixedSize(m_design);
    }
    if (place && m_form->frameGeometry().topLeft() != fit.position)
        m_form->move(fit.position);
}

void WorkAreaFit::scrollTo(int offset)
{
    if (offset == m_offset)
        return;
    // Moves every component (the bar too, which goes back to its place).
    m_form->scroll(0, m_offset - offset);
    m_offset = offset;
    m_bar->move(m_design.width(), 0);
}

void WorkAreaFit::showFocused(QWidget* focused)
{
    if (!focused || !m_bar->isVisible() || focused->window() != m_form || focused == m_form)
        return;
    const int top = focused->mapTo(m_form, QPoint(0, 0)).y();
    const int bottom = top + focused->height();
    if (top < 0)
        m_bar->setValue(m_offset + top - kFocusMargin);
    else if (bottom > m_form->height())
        m_bar->setValue(m_offset + bottom - m_form->height() + kFocusMargin);
}

bool WorkAreaFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_form)
        return false;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
        // The first time the window system's frame shows, the window is placed with it.
        if (!m_framed && !frame().isNull()) {
            m_framed = true;
            refit(true);
        }
        break;
    case QEvent::Wheel:
        // A wheel turned over the window's free area scrolls the content; lists keep their own wheel.
        if (m_bar->isVisible()) {
            QCoreApplication::sendEvent(m_bar, event);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}
