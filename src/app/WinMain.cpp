/*
 * Starts the windowed program: it installs the Qt platform, builds the main window and the three
 * secondary windows it owns, runs the event loop unless the main window asked to end during
 * FormCreate, then tears everything down. Any exception ends the run with an error box.
 */
#include "WinMain.h"

#include "GuiUtils.h"
#include "Handlers.h"
#include "QtPlatform.h"
#include "TForm1.h"
#include "windows/TForm5.h"
#include "windows/TForm6.h"
#include "windows/TForm7.h"

#include <QApplication>

void DestroyForms()
{
    // The secondary windows are deleted before the main window that owns them, and each pointer is
    // nulled so that a later call, such as the one at the start of CreateForms, deletes nothing
    // twice.
    delete Form7;
    Form7 = nullptr;
    delete Form6;
    Form6 = nullptr;
    delete Form5;
    Form5 = nullptr;
    delete Form1;
    Form1 = nullptr;
}

void CreateForms(const QStringList& arguments)
{
    DestroyForms();
    LoadTahomaFonts();
    // The secondary windows are made after the main window and owned by it; the main window's
    // constructor must not touch them.
    Form1 = new TForm1(arguments);
    Form5 = new TForm5(Form1);
    Form6 = new TForm6(Form1);
    Form7 = new TForm7(Form1);
}

int WinMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sprawdz-wyniki"));
    QApplication::setApplicationDisplayName(ApplicationTitle());
    QtPlatform platform;
    Platform::setInstance(&platform);
    int status = 0;
    try {
        QStringList arguments = QApplication::arguments();
        // The first argument is the program's path; only the words after it reach the main window.
        arguments.removeFirst();
        CreateForms(arguments);
        Form1->FormCreate();
        if (!Form1->TerminateRequested()) {
            Form1->show();
            QApplication::exec();
        }
    } catch (const std::exception& e) {
        ShowError(e);
    } catch (...) {
        ShowMessageBox(ApplicationTitle(), QString(), MB_ICONERROR | MB_OK);
    }
    DestroyForms();
    // The platform object lives in this stack frame, so the global pointer is cleared before the
    // object goes away.
    Platform::setInstance(nullptr);
    return status;
}
