/*
 * Keeps one process-wide Platform pointer behind instance(), set and cleared by setInstance, and a
 * test platform that records each message box and file dialog and answers from queued replies.
 */
#include "Platform.h"

namespace {
Platform* g_platform = nullptr;
}

Platform::~Platform() = default;

Platform& Platform::instance()
{
    Q_ASSERT_X(g_platform, "Platform::instance", "no platform installed");
    return *g_platform;
}

void Platform::setInstance(Platform* platform)
{
    g_platform = platform;
}

int TestPlatform::messageBox(const QString& caption, const QString& text, unsigned flags)
{
    boxes.append({caption, text, flags});
    // Queued answers are used in order; once they run out, boxes with MB_YESNO answer IDYES and
    // all others IDOK.
    if (!nextAnswers.isEmpty())
        return nextAnswers.takeFirst();
    return (flags & MB_YESNO) ? IDYES : IDOK;
}

void TestPlatform::showMessage(const QString& text)
{
    boxes.append({QString(), text, MB_OK});
}

QString TestPlatform::openFileName(const QString& title, const QString& filter, const QString& folder)
{
    dialogTitles.append(title);
    dialogFilters.append(filter);
    dialogFolders.append(folder);
    // Each call records its title, filter and folder, then returns the next queued file name, or
    // an empty name when none is queued.
    return nextFiles.isEmpty() ? QString() : nextFiles.takeFirst();
}

void ShowMessageBox(const QString& caption, const QString& text, unsigned flags)
{
    Platform::instance().messageBox(caption, text, flags);
}

void InfoBeep()
{
    Platform::instance().beep();
}
