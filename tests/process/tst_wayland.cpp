#include "TestConfig.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The real program in a Wayland session: Weston's headless compositor (drawing with pixman, so that its
// screenshot shows what the program drew), the session's variables as a desktop sets them and no X
// display. The program must pick Qt's Wayland platform by itself, show its main window, and say
// nothing on standard error.
class TestWayland : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime; // the session's runtime folder: Weston's socket and the program's lock
    QTemporaryDir m_shots;
    QProcess m_weston;
    const QString m_socket = QStringLiteral("sw-test-wayland");

    QProcessEnvironment session() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "XDG_ACTIVATION_TOKEN"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
        return env;
    }

    // Pixels of the main window's colour (0xEBD7C3) on Weston's screen now.
    int WindowColourPixels()
    {
        QProcess shooter;
        shooter.setProcessEnvironment(session());
        shooter.setWorkingDirectory(m_shots.path());
        shooter.start(QStringLiteral("weston-screenshooter"), {});
        if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0)
            return -1;
        QDir shots(m_shots.path());
        const QStringList files = shots.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Time);
        if (files.isEmpty())
            return -1;
        const QImage screen(shots.filePath(files.first()));
        for (const QString& file : files)
            shots.remove(file);
        int count = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                count += screen.pixel(x, y) == qRgb(0xC3, 0xD7, 0xEB);
        return count;
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
            QSKIP("weston is missing: scripts/setup.sh installs it");
        QVERIFY(m_runtime.isValid() && m_shots.isValid());
        m_weston.setProcessEnvironment(session());
        m_weston.setProcessChannelMode(QProcess::MergedChannels);
        m_weston.start(QStringLiteral("weston"),
                       {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                        QStringLiteral("--width=1280"), QStringLiteral("--height=1024"),
                        QStringLiteral("--socket=") + m_socket, QStringLiteral("--debug"),
                        QStringLiteral("--idle-time=0")});
        QVERIFY2(m_weston.waitForStarted(10000), qPrintable(m_weston.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_runtime.filePath(m_socket)), 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(WindowColourPixels() == 0, "Weston's screen cannot be read", 20000);
    }
    void cleanupTestCase()
    {
        m_weston.terminate();
        m_weston.waitForFinished(10000);
    }

    void mainWindowWithoutAWarning()
    {
        QProcessEnvironment env = session();
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_OPERATOR_URL"), QStringLiteral("http://127.0.0.1:1"));
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_SITE_URL"), QStringLiteral("http://127.0.0.1:1"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(SW_PROGRAM_PATH), {});
        QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));

        // Most of the 810 x 723 window shows the window's colour.
        QTRY_VERIFY_WITH_TIMEOUT(WindowColourPixels() > 810 * 723 / 4, 30000);
        QCOMPARE(program.state(), QProcess::Running);
        program.terminate();
        program.waitForFinished(10000);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), QString());
    }
};

QTEST_GUILESS_MAIN(TestWayland)
#include "tst_wayland.moc"
