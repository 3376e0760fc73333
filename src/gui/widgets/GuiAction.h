#pragma once

#include "gui/widgets/Handlers.h"
#include "services/Action.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <utility>

class HttpClient;
class QLabel;
class QWidget;

// Mouse, keyboard, wheel, touch, shortcut and close events: what a person does to a window.
bool IsUserInput(const QEvent* event);

// A command of the main window, or its start-up, run as one Action. While it runs the main window
// takes no input: a click that lands in one of the action's pumps (between a draw fetch and the
// check, between the two prize grid downloads) is thrown away, so it cannot start another action
// inside the running one and mix two runs' data. The action's own windows (message boxes, the file
// dialog, the popup menu, the secondary windows) take input as usual. Scopes nest like Action's.
class MainWindowAction
{
public:
    explicit MainWindowAction(QWidget* window);
    ~MainWindowAction();
    MainWindowAction(const MainWindowAction&) = delete;
    MainWindowAction& operator=(const MainWindowAction&) = delete;

private:
    Action m_action;
    std::unique_ptr<QObject> m_blocker; // the outermost scope's only
};

// Runs an event handler of the main window as one command: see MainWindowAction and RunHandler.
template <class F> void RunCommand(QWidget* window, F&& handler) noexcept
{
    MainWindowAction action(window);
    RunHandler(std::forward<F>(handler));
}

// What the main window does while a request of its HTTP client waits: a wait cursor, every input
// thrown away (not deferred) except Escape, which stops the wait as a failure, and a line in the
// window that says so ("WaitLabel", in a place the window's design leaves empty). Once the wait ends
// the window is as it was.
class RequestWaitFeedback : public QObject
{
    Q_OBJECT
public:
    RequestWaitFeedback(HttpClient* client, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Started();
    void Ended();

    HttpClient* m_client;
    QLabel* m_label;
};
