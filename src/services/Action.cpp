/*
 * Counts the open Action scopes in a static depth. A failure is recorded only while the depth is
 * above zero, and the end of the outermost scope clears every failure.
 */
#include "services/Action.h"

int Action::s_depth = 0;
QHash<QString, QString> Action::s_failures;

Action::Action()
{
    ++s_depth;
}

Action::~Action()
{
    // Only the outermost scope clears the failures, so nested scopes share one list.
    if (--s_depth == 0)
        s_failures.clear();
}

bool Action::Running()
{
    return s_depth > 0;
}

QString Action::FailureOf(const QString& service)
{
    return s_failures.value(service);
}

void Action::RecordFailure(const QString& service, const QString& message)
{
    if (Running() && !s_failures.contains(service))
        s_failures.insert(service, message);
}
