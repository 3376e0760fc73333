#pragma once

#include "core/base/Platform.h"

// The real desktop: message boxes, the beep, the clipboard, the file dialog, the browser, the clock.
class QtPlatform : public Platform
{
public:
    int messageBox(const QString& caption, const QString& text, unsigned flags) override;
    void showMessage(const QString& text) override;
    void beep() override;
    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    QString openFileName(const QString& title, const QString& filter, const QString& folder) override;
    void openUrl(const QString& url) override;
    QTime currentTime() override;
    QDate currentDate() override;
    QPoint cursorPos() override;
    QSize screenSize() override;
    QRect workArea() override;
};
