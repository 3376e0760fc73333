#pragma once

#include "core/base/Platform.h"

// The platform of the tests: it records what the program asked of the desktop and plays scripted
// answers, so that no dialog ever blocks a test.
class TestPlatform : public Platform
{
public:
    struct Box
    {
        QString caption;
        QString text;
        unsigned flags = 0;
    };

    int messageBox(const QString& caption, const QString& text, unsigned flags) override
    {
        boxes.append({caption, text, flags});
        if (!nextAnswers.isEmpty())
            return nextAnswers.takeFirst();
        return (flags & MB_YESNO) ? IDYES : IDOK;
    }
    void showMessage(const QString& text) override { boxes.append({QString(), text, MB_OK}); }
    void beep() override { ++beeps; }
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString& text) override
    {
        clipboard = text;
        ++clipboardWrites;
    }
    QString openFileName(const QString& title, const QString& filter, const QString& folder) override
    {
        dialogTitles.append(title);
        dialogFilters.append(filter);
        dialogFolders.append(folder);
        return nextFiles.isEmpty() ? QString() : nextFiles.takeFirst();
    }
    void openUrl(const QString& url) override { openedUrls.append(url); }
    QTime currentTime() override { return time; }
    QDate currentDate() override { return date; }
    QPoint cursorPos() override { return cursor; }
    QSize screenSize() override { return screen; }
    QRect workArea() override { return work.isValid() ? work : QRect(QPoint(0, 0), screen); }

    // Scripted answers, taken first in, first out; when none is queued a box answers IDOK for an
    // OK box and IDYES for a Yes/No box, and the file dialog is cancelled.
    QList<int> nextAnswers;
    QStringList nextFiles;
    // What happened.
    QList<Box> boxes;
    QStringList dialogTitles;
    QStringList dialogFilters;
    QStringList dialogFolders;
    QStringList openedUrls;
    int beeps = 0;
    int clipboardWrites = 0;
    QString clipboard;
    QTime time{12, 0};
    QDate date{2026, 12, 17};
    QPoint cursor{100, 100};
    QSize screen{1920, 1080};
    QRect work; // the whole screen unless set
};
