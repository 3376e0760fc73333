// One copy per user: where the lock lives, and what a later start's request does to the running copy's
// window. The processes themselves are tst_instance.
#include "GuiFixture.h"

#include "gui/app/SingleInstance.h"

#include <QDialog>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {
mode_t Mode(const QString& path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A later start's request, made as a later start makes it (blocking), from a thread of its own while
// this thread's event loop lets the running copy answer.
bool AskFromAnotherStart(const QString& folder, const QByteArray& token)
{
    std::atomic<bool> done = false;
    bool answered = false;
    std::thread start([&] {
        answered = SingleInstance(QStringLiteral("KORVANE2023"), folder).askToComeForward(token, 10000);
        done = true;
    });
    const bool finished = QTest::qWaitFor([&] { return done.load(); }, 20000);
    start.join();
    return finished && answered;
}

QString UserName()
{
    const passwd* entry = ::getpwuid(::geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}
} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_temp;

private slots:
    void initTestCase() { QVERIFY(m_temp.isValid()); }
    void cleanup()
    {
        qunsetenv("XDG_RUNTIME_DIR");
        qunsetenv("TMPDIR");
    }

    // clang-format off
    void runtimeFolder_data()
    {
        QTest::addColumn<QString>("session");    // XDG_RUNTIME_DIR: "" unset, else a folder under the test's
                                                 // ("link": a symbolic link to a folder of sessionMode)
        QTest::addColumn<int>("sessionMode");    // the session folder's mode (made when not 0)
        QTest::addColumn<int>("fallbackMode");   // the fallback folder's mode before the start, 0 for none
        QTest::addColumn<bool>("fallbackOwned"); // the fallback belongs to this user (else to nobody)
        QTest::addColumn<QString>("expected");   // "session", "fallback" or "" for no folder
        QTest::addColumn<int>("expectedMode");   // of the folder used

        QTest::newRow("session folder") << "run" << 0700 << 0 << true << "session" << 0700;
        QTest::newRow("unset: fallback made private") << "" << 0 << 0 << true << "fallback" << 0700;
        QTest::newRow("relative session folder") << "relative" << 0 << 0 << true << "fallback" << 0700;
        QTest::newRow("session folder missing") << "missing" << 0 << 0 << true << "fallback" << 0700;
        QTest::newRow("session folder others may write") << "shared" << 01777 << 0 << true << "fallback" << 0700;
        QTest::newRow("session folder the group may write") << "group" << 0770 << 0 << true << "fallback" << 0700;
        QTest::newRow("session folder a symbolic link") << "link" << 0700 << 0 << true << "fallback" << 0700;
        QTest::newRow("own fallback open to others") << "" << 0 << 0755 << true << "fallback" << 0700;
        QTest::newRow("fallback of another user") << "" << 0 << 0700 << false << "" << 0;
    }
    // clang-format on
    void runtimeFolder()
    {
        QFETCH(QString, session);
        QFETCH(int, sessionMode);
        QFETCH(int, fallbackMode);
        QFETCH(bool, fallbackOwned);
        QFETCH(QString, expected);
        QFETCH(int, expectedMode);
        if (!fallbackOwned && ::geteuid() != 0)
            QSKIP("needs root to give a folder to another user");

        QTemporaryDir root(m_temp.filePath(QStringLiteral("XXXXXX")));
        QVERIFY(root.isValid());
        const QString tmp = root.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(tmp));
        qputenv("TMPDIR", QFile::encodeName(tmp));
        QString sessionPath = session == QLatin1String("relative") ? session : root.filePath(session);
        if (sessionMode) {
            // A link leads to a folder that would do itself: only the link is refused.
            const QString made =
                session == QLatin1String("link") ? root.filePath(QStringLiteral("target")) : sessionPath;
            QVERIFY(QDir().mkpath(made));
            QCOMPARE(::chmod(QFile::encodeName(made).constData(), mode_t(sessionMode)), 0);
            if (made != sessionPath)
                QVERIFY(QFile::link(made, sessionPath));
        }
        if (!session.isEmpty())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(sessionPath));
        const QString fallback = QDir(tmp).filePath(QStringLiteral("runtime-") + UserName());
        if (fallbackMode) {
            QVERIFY(QDir().mkpath(fallback));
            QCOMPARE(::chmod(QFile::encodeName(fallback).constData(), mode_t(fallbackMode)), 0);
            if (!fallbackOwned)
                QCOMPARE(::chown(QFile::encodeName(fallback).constData(), 65534, 65534), 0);
        }

        const QString folder = UserRuntimeFolder();
        if (expected.isEmpty()) {
            QCOMPARE(folder, QString());
            // Without a folder of the user's own the start goes on, unguarded.
            QVERIFY(SingleInstance(QStringLiteral("KORVANE2023"), folder).claim());
            return;
        }
        QCOMPARE(folder, expected == QLatin1String("session") ? sessionPath : fallback);
        QCOMPARE(int(Mode(folder)), expectedMode);
    }

    // A later start's request brings a minimised window back, raised and active, and hands it the
    // start's activation token; a token that is no token is dropped.
    void laterStartBringsWindowForward_data()
    {
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<QByteArray>("received");
        QTest::newRow("no token") << QByteArray() << QByteArray();
        QTest::newRow("activation token") << QByteArray("kwin-42_ab.c") << QByteArray("kwin-42_ab.c");
        QTest::newRow("not a token") << QByteArray("two words") << QByteArray();
    }
    void laterStartBringsWindowForward()
    {
        QFETCH(QByteArray, token);
        QFETCH(QByteArray, received);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        GuiFixture f;
        SingleInstance first(QStringLiteral("KORVANE2023"), folder.path());
        QVERIFY(first.claim());
        QVERIFY(!SingleInstance(QStringLiteral("KORVANE2023"), folder.path()).claim());
        QByteArray tokenAtActivation = "<not activated>";
        connect(&first, &SingleInstance::comeForward, Form1, [&](const QByteArray& t) {
            BringForward(Form1, t);
            tokenAtActivation = t;
        });

        // Minimised first, then another window active: each settled before the next.
        Form1->showMinimized();
        QTRY_VERIFY_WITH_TIMEOUT(Form1->isMinimized(), 10000);
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(other.isActiveWindow(), 10000);

        QVERIFY(AskFromAnotherStart(folder.path(), token));
        QTRY_VERIFY_WITH_TIMEOUT(Form1->isActiveWindow(), 10000);
        QVERIFY(!Form1->isMinimized());
        QVERIFY(Form1->isVisible());
        QCOMPARE(tokenAtActivation, received);
        // The token was for that activation only.
        QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
    }

    // With a modal window open over the main window, that window is the one made active.
    void modalWindowComesForwardWithIt()
    {
        GuiFixture f;
        Form1->show();
        QDialog box(Form1);
        box.setModal(true);
        box.show();
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(other.isActiveWindow(), 10000);

        BringForward(Form1, {});
        QTRY_VERIFY_WITH_TIMEOUT(box.isActiveWindow(), 10000);
    }

    // Without an answer (no copy listens) a later start gives up within its time.
    void noAnswerWithoutARunningCopy()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(!SingleInstance(QStringLiteral("KORVANE2023"), folder.path()).askToComeForward("t", 300));
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
