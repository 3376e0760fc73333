#pragma once

#include <QDate>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTime>

// Everything the program asks of the desktop goes through here, so that tests can answer dialogs,
// set the clock and read what was beeped, copied or opened. The Qt implementation lives in the gui
// library (QtPlatform); the tests' TestPlatform records and plays scripted answers.

// Message-box flags and answers have the values and names of the Windows constants, so that a
// caller states a box the way its rule is written (MB_ICONERROR | MB_OK).
enum : unsigned
{
    MB_OK = 0x0,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};
enum : int
{
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7
};

class Platform
{
public:
    virtual ~Platform();

    virtual int messageBox(const QString& caption, const QString& text, unsigned flags) = 0;
    // The plain box with the application's title as caption.
    virtual void showMessage(const QString& text) = 0;
    virtual void beep() = 0;
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString& text) = 0;
    // Shows the open dialog in the folder; returns the chosen file, or an empty text when the user
    // cancelled.
    virtual QString openFileName(const QString& title, const QString& filter, const QString& folder) = 0;
    virtual void openUrl(const QString& url) = 0;
    virtual QTime currentTime() = 0;
    // Today, for the prize claim deadlines.
    virtual QDate currentDate() = 0;
    virtual QPoint cursorPos() = 0;
    virtual QSize screenSize() = 0;
    // The part of the primary screen that windows may cover: the screen less its panels and docks.
    virtual QRect workArea() = 0;

    // The platform in force; the Qt one unless a test installed another. Not owned.
    static Platform& instance();
    static void setInstance(Platform* platform);
};

// Shows a modal box and waits until the user closes it; the answer is not returned.
void ShowMessageBox(const QString& caption, const QString& text, unsigned flags);
// The system's information sound.
void InfoBeep();
