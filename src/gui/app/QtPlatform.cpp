/*
 * Implements the Platform interface on Qt for the whole program: modal message boxes with Polish
 * Tak/Nie buttons, the system beep, the clipboard, the open-file dialog, the default browser, the
 * clock, the cursor and the primary screen.
 */
#include "gui/app/QtPlatform.h"

#include "gui/widgets/Handlers.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

int QtPlatform::messageBox(const QString& caption, const QString& text, unsigned flags)
{
    // The box is parented to the active window and blocks it while open. With no active window it
    // becomes a top-level box.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    // Plain text, so any markup-like characters in a message are shown as they are.
    box.setTextFormat(Qt::PlainText);
    // Only the bits under 0xF0 choose the icon. A value that matches none of the four cases leaves
    // the box without an icon.
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONWARNING:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    if (flags & MB_YESNO) {
        box.addButton(QStringLiteral("Tak"), QMessageBox::YesRole);
        QAbstractButton* no = box.addButton(QStringLiteral("Nie"), QMessageBox::NoRole);
        box.exec();
        // Only a click on Nie gives IDNO; any other way the box ends counts as IDYES.
        return box.clickedButton() == no ? IDNO : IDYES;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
}

void QtPlatform::showMessage(const QString& text)
{
    messageBox(ApplicationTitle(), text, MB_OK);
}

void QtPlatform::beep()
{
    QApplication::beep();
}

QString QtPlatform::clipboardText()
{
    return QApplication::clipboard()->text();
}

void QtPlatform::setClipboardText(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

QString QtPlatform::openFileName(const QString& title, const QString& filter, const QString& folder)
{
    // The filter is written "description|pattern"; Qt wants "description (pattern)".
    QString qtFilter = filter;
    const qsizetype bar = filter.indexOf(u'|');
    if (bar >= 0)
        qtFilter = filter.left(bar) + QStringLiteral(" (") + filter.mid(bar + 1) + QStringLiteral(")");
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, qtFilter);
}

void QtPlatform::openUrl(const QString& url)
{
    QDesktopServices::openUrl(QUrl(url));
}

QDate QtPlatform::currentDate()
{
    return QDate::currentDate();
}

QTime QtPlatform::currentTime()
{
    return QTime::currentTime();
}

QPoint QtPlatform::cursorPos()
{
    return QCursor::pos();
}

QSize QtPlatform::screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1920 × 1080 size is assumed.
    return screen ? screen->size() : QSize(1920, 1080);
}

QRect QtPlatform::workArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the work area is the assumed screen size placed at the origin.
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), screenSize());
}
