// The titles as the window system gets them. Qt may change a title on its way to the X server (it
// appends an application display name, and replaces an empty title with the application's name), so
// windowTitle() proves nothing: each window is shown on a real X server and its _NET_WM_NAME is read
// back with xprop. The program's real platform shows the message boxes.
#include "ClosedAddress.h"
#include "gui/app/QtPlatform.h"
#include "gui/app/WinMain.h"
#include "gui/mainwindow/TForm1.h"
#include "gui/windows/TForm5.h"
#include "gui/windows/TForm6.h"
#include "gui/windows/TForm7.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace {
// The window's _NET_WM_NAME as xprop prints it: _NET_WM_NAME(UTF8_STRING) = "text".
QString WindowSystemTitle(const QWidget* window)
{
    QProcess xprop;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    xprop.setProcessEnvironment(env);
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(10000))
        return QStringLiteral("<xprop did not finish>");
    const QString out = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const QString marker = QStringLiteral(" = \"");
    const qsizetype at = out.indexOf(marker);
    if (at < 0 || !out.endsWith(u'"'))
        return QStringLiteral("<no title: %1%2>").arg(out, QString::fromUtf8(xprop.readAllStandardError()));
    return out.sliced(at + marker.size()).chopped(1);
}

// Runs `open`, which shows a message box modally, and returns the box's title as the window system has
// it; the box is then answered with its first button.
template <class F> QString BoxTitle(F&& open)
{
    QString title = QStringLiteral("<no box>");
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        QCoreApplication::processEvents();
        title = WindowSystemTitle(box);
        box->buttons().first()->click();
    });
    poll.start();
    open();
    return title;
}

enum Opened
{
    Shown,
    HelpBox,
    CloseQuestion,
    FetchFailure
};
} // namespace

class TestTitles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // No request may leave the machine while the windows are built.
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", ClosedAddress());
        qputenv("SPRAWDZ_WYNIKI_SITE_URL", ClosedAddress());
        Platform::setInstance(&m_platform);
    }
    void cleanupTestCase()
    {
        DestroyForms();
        Platform::setInstance(nullptr);
    }

    // clang-format off
    void titles_data()
    {
        QTest::addColumn<int>("opened");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title"); // empty: the title bar shows nothing

        QTest::newRow("main window") << int(Shown) << "Form1" << "Sprawdź wyniki lotto";
        QTest::newRow("highlighted bets") << int(Shown) << "Form5" << "Pokaż wyróżnione";
        QTest::newRow("winnings, no caption") << int(Shown) << "Form6" << "";
        QTest::newRow("prize grid, no caption") << int(Shown) << "Form7" << "";
        QTest::newRow("help box") << int(HelpBox) << "" << "Informacje o parametrach";
        QTest::newRow("close question") << int(CloseQuestion) << "" << "Potwierdź zamknięcie programu";
        QTest::newRow("download failure") << int(FetchFailure) << "" << "Coś poszło nie tak !";
    }
    // clang-format on
    void titles()
    {
        QFETCH(int, opened);
        QFETCH(QString, window);
        QFETCH(QString, title);

        QString shown;
        if (opened == HelpBox) {
            shown = BoxTitle([] { CreateForms({QStringLiteral("help")}); });
        } else {
            CreateForms({});
            if (opened == CloseQuestion) {
                shown = BoxTitle([] { Form1->ConfirmClose(); });
            } else if (opened == FetchFailure) {
                shown = BoxTitle([] { Form1->ShowFetchFailure(); });
            } else {
                QWidget* forms[] = {Form1, Form5, Form6, Form7};
                QWidget* form = *std::find_if(std::begin(forms), std::end(forms),
                                              [&](QWidget* f) { return f->objectName() == window; });
                form->show();
                QVERIFY(QTest::qWaitForWindowExposed(form, 10000));
                shown = WindowSystemTitle(form);
                form->hide();
            }
        }
        // A blank title may be spaces; anything visible must be the caption exactly.
        if (title.isEmpty())
            QVERIFY2(shown.trimmed().isEmpty(), qPrintable(shown));
        else
            QCOMPARE(shown, title);
    }

private:
    QtPlatform m_platform;
};

QTEST_MAIN(TestTitles)
#include "tst_titles.moc"
