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
    // The save dialog takes its answer from the same queue as the open dialog; its path is recorded
    // with the folders.
    QString saveFileName(const QString& title, const QString& filter, const QString& path) override
    {
        return openFileName(title, filter, path);
    }
    int choiceBox(const QString& caption, const QString& text, unsigned flags,
                  const QStringList& buttons) override
    {
        boxes.append({caption, text, flags});
        boxButtons.append(buttons);
        return nextChoices.isEmpty() ? -1 : nextChoices.takeFirst();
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
    // The buttons pressed in choice boxes, by index; none queued closes the box (-1).
    QList<int> nextChoices;
    QStringList nextFiles;
    // What happened.
    QList<Box> boxes;
    QList<QStringList> boxButtons; // of each choice box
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
