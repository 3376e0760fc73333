#pragma once

#include <QHash>
#include <QString>

// One thing the person asked for: the start-up, or one command (a game button with its check and
// prize stage, a menu item, "W"). Within an action a service that failed without an answer (refused,
// not found, TLS refused, timed out, stopped with Esc) is not waited on again: every later request to
// it fails at once with the same error, so a silent service costs one wait per action, however many
// requests the action makes. The next action tries again.
//
// An action is a scope on the stack of the one user-interface thread. A scope opened while another
// runs joins it (a menu item chosen inside the "Z pliku" command is part of that command).
class Action
{
public:
    Action();
    ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    static bool Running();
    // The message a service failed with earlier in the running action; empty when it has not failed
    // (or no action runs).
    static QString FailureOf(const QString& service);
    // Remembered until the action ends; without a running action nothing is kept.
    static void RecordFailure(const QString& service, const QString& message);

private:
    static int s_depth;
    static QHash<QString, QString> s_failures;
};
