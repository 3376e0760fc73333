/*
 * Keeps one process-wide pointer to the installed Platform; the free helpers forward through it.
 */
#include "core/base/Platform.h"

namespace {
Platform* g_platform = nullptr;
}

Platform::~Platform() = default;

Platform& Platform::instance()
{
    // The check runs only in debug builds.
    Q_ASSERT_X(g_platform, "Platform::instance", "no platform installed");
    return *g_platform;
}

void Platform::setInstance(Platform* platform)
{
    g_platform = platform;
}

void ShowMessageBox(const QString& caption, const QString& text, unsigned flags)
{
    Platform::instance().messageBox(caption, text, flags);
}

void InfoBeep()
{
    Platform::instance().beep();
}
