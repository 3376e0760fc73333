#include "gui/app/WinMain.h"

#include "gui/app/QtPlatform.h"
#include "gui/app/SingleInstance.h"
#include "gui/mainwindow/TForm1.h"
#include "gui/widgets/GuiAction.h"
#include "gui/widgets/GuiUtils.h"
#include "gui/widgets/Handlers.h"
#include "gui/windows/TForm5.h"
#include "gui/windows/TForm6.h"
#include "gui/windows/TForm7.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {
// How long a second start waits for the running copy to answer. A copy busy with a long check answers
// later all the same: the request waits in its socket.
constexpr int kComeForwardWaitMs = 5000;

// Takes the single-instance lock of this user's for the life of the application object; false when
// another instance of the same user holds it. Taking it again in the same process succeeds. While it
// is held, a later start of the same user's brings the main window forward.
bool TakeInstanceLock(const QString& name)
{
    // The lock lives as long as the application object; a killed instance's stale lock is taken over.
    static QPointer<SingleInstance> instance;
    if (instance)
        return true;
    auto* candidate = new SingleInstance(name, UserRuntimeFolder(), QCoreApplication::instance());
    if (!candidate->claim()) {
        delete candidate;
        return false;
    }
    instance = candidate;
    QObject::connect(instance, &SingleInstance::comeForward, instance, [](const QByteArray& token) {
        if (Form1)
            BringForward(Form1, token);
    });
    return true;
}

// No display name is set: Qt would append it to every title ("Informacje o parametrach — …"), and
// each window and box carries its own caption exactly.
void PrepareApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("sprawdz-wyniki"));
    // The menu entry's file name (without .desktop): the Wayland app id and the X11 window's desktop
    // file, by which docks and task bars put the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.sprawdz_wyniki.SprawdzWyniki"));
    // The installed icon theme's sizes, one picked for each size and pixel ratio; none in a build tree.
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("sprawdz-wyniki")));
}

// Qt's own texts (file dialog, an edit field's context menu, standard buttons, network errors) in
// Polish whatever the user's locale, like every text of the program. Debian ships them in
// qt6-translations-l10n; without that package Qt's English texts stay.
void InstallPolishQtTexts()
{
    // Owned by the application object: a later application installs its own.
    static QPointer<QTranslator> translator;
    if (translator)
        return;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}
} // namespace

void DestroyForms()
{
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
    PrepareApplication();
    LoadTahomaFonts();
    InstallPolishQtTexts();
    // The secondary windows are made after the main window and owned by it; the main window's
    // constructor must not touch them.
    Form1 = new TForm1(arguments);
    Form5 = new TForm5(Form1);
    Form6 = new TForm6(Form1);
    Form7 = new TForm7(Form1);

    // The window first: a person sees the program at once, however long the services take to answer
    // (the requests wait with the window painting, and Esc stops them). The start-up is one action.
    MainWindowAction startUp(Form1);
    Form1->show();
    QCoreApplication::processEvents();
    Form1->FetchJackpotTexts();
}

int WinMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    QtPlatform platform;
    Platform::setInstance(&platform);
    int status = 0;
    try {
        // A second instance ends before it shows a window or asks anything of the services: it brings
        // the running copy's window forward instead.
        const QString name = QString::fromUtf16(TForm1::kInstanceName);
        if (TakeInstanceLock(name)) {
            QStringList arguments = QApplication::arguments();
            arguments.removeFirst();
            CreateForms(arguments);
            Form1->TakeInstanceLock = TakeInstanceLock;
            Form1->FormCreate();
            if (!Form1->TerminateRequested())
                QApplication::exec();
        } else {
            SingleInstance(name).askToComeForward(qgetenv("XDG_ACTIVATION_TOKEN"), kComeForwardWaitMs);
        }
    } catch (const std::exception& e) {
        ShowError(e);
    } catch (...) {
        ShowMessageBox(ApplicationTitle(), QString(), MB_ICONERROR | MB_OK);
    }
    DestroyForms();
    Platform::setInstance(nullptr);
    return status;
}
