/*
 * Blocks input to the main window while a command runs, and gives feedback while an HTTP request
 * waits. MainWindowAction counts nesting in g_depth, and only the outermost scope installs an
 * application-wide filter. That filter swallows user input aimed at any widget whose top-level
 * window is the main window, or at its QWindow. RequestWaitFeedback follows the client's
 * waitStarted and waitEnded signals and is an application filter between them: it drops all user
 * input and turns Escape into Stop.
 */
#include "gui/widgets/GuiAction.h"

#include "gui/widgets/GuiUtils.h"
#include "services/HttpClient.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>
#include <QWindow>

namespace {
class MainWindowInputBlocker : public QObject
{
public:
    explicit MainWindowInputBlocker(QWidget* window) : m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // m_window is a QPointer, so once the window is destroyed every event passes.
        if (!m_window || !IsUserInput(event))
            return false;
        if (watched->isWidgetType())
            return static_cast<QWidget*>(watched)->window() == m_window;
        // Events sent to the native QWindow rather than to a widget are caught here.
        return watched->isWindowType() && watched == m_window->windowHandle();
    }

private:
    QPointer<QWidget> m_window;
};

int g_depth = 0; // main-window actions running, the outermost first
} // namespace

bool IsUserInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

MainWindowAction::MainWindowAction(QWidget* window)
{
    // An outer scope has the blocker in place already.
    if (g_depth++ == 0 && window && QCoreApplication::instance()) {
        m_blocker = std::make_unique<MainWindowInputBlocker>(window);
        QCoreApplication::instance()->installEventFilter(m_blocker.get());
    }
}

MainWindowAction::~MainWindowAction()
{
    --g_depth;
    if (m_blocker && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(m_blocker.get());
}

RequestWaitFeedback::RequestWaitFeedback(HttpClient* client, QWidget* window)
    : QObject(window), m_client(client), m_label(new QLabel(window))
{
    m_label->setObjectName(QStringLiteral("WaitLabel"));
    m_label->setGeometry(513, 548, 289, 13);
    m_label->setFont(TahomaFont(8, true));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(QStringLiteral("Czekam na odpowiedź serwera… Esc przerywa"));
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, TColor(0x0000C8));
    m_label->setPalette(palette);
    m_label->hide();
    connect(client, &HttpClient::waitStarted, this, &RequestWaitFeedback::Started);
    connect(client, &HttpClient::waitEnded, this, &RequestWaitFeedback::Ended);
}

void RequestWaitFeedback::Started()
{
    // Override cursors stack, so each waitStarted must be matched by one waitEnded to restore the
    // arrow.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QCoreApplication::instance()->installEventFilter(this);
    m_label->show();
}

void RequestWaitFeedback::Ended()
{
    m_label->hide();
    QCoreApplication::instance()->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
}

bool RequestWaitFeedback::eventFilter(QObject* watched, QEvent* event)
{
    if (!IsUserInput(event))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        m_client->Stop();
    return true; // thrown away while the request runs, not deferred
}
