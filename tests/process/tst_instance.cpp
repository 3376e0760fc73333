#include "TestConfig.h"

#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// One copy per user, with the real executable. Its lock and socket live in the user's runtime folder:
// each test gives the program one of its own (XDG_RUNTIME_DIR), or a temporary folder of its own for
// the per-user fallback (TMPDIR), away from a real session's. The services are pointed at a closed
// local port so that start-up does not wait on the network.
namespace {
const QString kLock = QStringLiteral("KORVANE2023.lock");
const QString kSocket = QStringLiteral("KORVANE2023.socket");

template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply> Owned<Reply> Own(Reply* reply)
{
    return Owned<Reply>(reply, &std::free);
}

// The process id a lock file names: its first line.
qint64 LockHolder(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed().toLongLong() : 0;
}

// What a later start sends, answered by a running copy with "ok".
QByteArray AskRunningCopy(const QString& socketPath)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(10000))
        return "<no connection: " + socket.errorString().toUtf8() + '>';
    socket.write("\n");
    QByteArray answer;
    while (!answer.endsWith('\n') && socket.waitForReadyRead(10000))
        answer += socket.readAll();
    return answer;
}
} // namespace

class TestInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime; // the user's runtime folder of these starts

    QProcessEnvironment environment(const QString& runtime)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (runtime.isEmpty())
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        else
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_OPERATOR_URL"), QStringLiteral("http://127.0.0.1:1"));
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_SITE_URL"), QStringLiteral("http://127.0.0.1:1"));
        return env;
    }

    void start(QProcess& p, const QProcessEnvironment& env, const QStringList& prefix = {})
    {
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (prefix.isEmpty())
            p.start(QStringLiteral(SW_PROGRAM_PATH), {});
        else
            p.start(prefix.first(), prefix.mid(1) + QStringList{QStringLiteral(SW_PROGRAM_PATH)});
        QVERIFY2(p.waitForStarted(10000), qPrintable(p.errorString()));
    }

    // A copy has the lock, and serves later starts, once its lock file names it and it answers at its
    // socket. A killed copy's socket file stays until the next copy listens in its place, so the file
    // being there says nothing yet.
    void waitUntilRunning(const QProcess& p, const QString& folder)
    {
        QTRY_COMPARE_WITH_TIMEOUT(LockHolder(QDir(folder).filePath(kLock)), p.processId(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(AskRunningCopy(QDir(folder).filePath(kSocket)), QByteArray("ok\n"), 20000);
    }

    static void stop(QProcess& p)
    {
        p.kill();
        p.waitForFinished(10000);
    }

private slots:
    void initTestCase() { QVERIFY(m_runtime.isValid()); }

    // The second start asks the first to come forward and ends with status 0 without a window; the
    // first runs on, and its lock and socket stay its own.
    void secondStartEndsWithStatusZero()
    {
        QProcess first;
        start(first, environment(m_runtime.path()));
        waitUntilRunning(first, m_runtime.path());

        QProcess second;
        start(second, environment(m_runtime.path()));
        QVERIFY2(second.waitForFinished(20000), "the second start kept running");
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);

        QCOMPARE(first.state(), QProcess::Running);
        QCOMPARE(LockHolder(m_runtime.filePath(kLock)), first.processId());
        QCOMPARE(AskRunningCopy(m_runtime.filePath(kSocket)), QByteArray("ok\n"));
        stop(first);
    }

    // A killed copy leaves its lock file and its socket behind: the next start takes both over and
    // answers later starts itself.
    void killedCopyLeavesNothingInTheWay()
    {
        QProcess first;
        start(first, environment(m_runtime.path()));
        waitUntilRunning(first, m_runtime.path());
        ::kill(pid_t(first.processId()), SIGKILL);
        QVERIFY(first.waitForFinished(10000));
        QVERIFY(QFile::exists(m_runtime.filePath(kLock)));
        QVERIFY(QFile::exists(m_runtime.filePath(kSocket)));
        QVERIFY(AskRunningCopy(m_runtime.filePath(kSocket)).startsWith("<no connection"));

        QProcess next;
        start(next, environment(m_runtime.path()));
        waitUntilRunning(next, m_runtime.path());
        QCOMPARE(AskRunningCopy(m_runtime.filePath(kSocket)), QByteArray("ok\n"));
        QCOMPARE(next.state(), QProcess::Running);
        stop(next);
    }

    // Two users on one machine, neither with a session folder (both fall back to a folder of their own
    // in the shared temporary folder), or the other user with this user's session folder in its
    // environment: each gets a copy of its own, whether this user's copy runs or was killed.
    void twoUsersEachGetTheirOwnCopy_data()
    {
        QTest::addColumn<bool>("inheritSession");
        QTest::addColumn<bool>("killFirst");
        QTest::newRow("no session folders") << false << false;
        QTest::newRow("no session folders, first killed") << false << true;
        QTest::newRow("the first user's session folder") << true << false;
    }
    void twoUsersEachGetTheirOwnCopy()
    {
        QFETCH(bool, inheritSession);
        QFETCH(bool, killFirst);
        if (::geteuid() != 0)
            QSKIP("needs root to start a copy as another user (setpriv)");
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("setpriv (util-linux) is missing");

        // The shared temporary folder, as /tmp is: everyone may write, only owners remove.
        QTemporaryDir shared;
        QVERIFY(shared.isValid());
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
        QProcessEnvironment mine = environment(inheritSession ? m_runtime.path() : QString());
        mine.insert(QStringLiteral("TMPDIR"), shared.path());
        QProcess first;
        start(first, mine);
        const QString myFolder =
            inheritSession ? m_runtime.path() : shared.filePath(QStringLiteral("runtime-root"));
        waitUntilRunning(first, myFolder);
        if (killFirst) {
            ::kill(pid_t(first.processId()), SIGKILL);
            QVERIFY(first.waitForFinished(10000));
        }

        QProcessEnvironment theirs = mine;
        theirs.insert(QStringLiteral("HOME"), shared.path());
        QProcess other;
        start(other, theirs,
              {QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
               QStringLiteral("--clear-groups"), QStringLiteral("--")});
        const QString theirFolder = shared.filePath(QStringLiteral("runtime-nobody"));
        waitUntilRunning(other, theirFolder);
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(theirFolder).constData(), &st), 0);
        QCOMPARE(st.st_uid, uid_t(65534));
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
        if (!killFirst)
            QCOMPARE(first.state(), QProcess::Running);
        stop(other);
        stop(first);
    }

    // On a real X server, the second start brings the first copy's window back above a window that
    // covers it: also when the first copy took over from a killed one, whose socket it replaced.
    void secondStartRaisesTheWindow_data()
    {
        QTest::addColumn<bool>("afterKilledCopy");
        QTest::newRow("first copy") << false;
        QTest::newRow("first copy after a killed one") << true;
    }
    void secondStartRaisesTheWindow()
    {
        QFETCH(bool, afterKilledCopy);
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        if (afterKilledCopy) {
            QProcess killed;
            start(killed, environment(runtime.path()));
            waitUntilRunning(killed, runtime.path());
            ::kill(pid_t(killed.processId()), SIGKILL);
            QVERIFY(killed.waitForFinished(10000));
            QVERIFY(QFile::exists(runtime.filePath(kSocket)));
        }

        QProcess xvfb;
        xvfb.start(QStringLiteral("Xvfb"),
                   {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        QVERIFY2(xvfb.waitForStarted(10000), "Xvfb is missing: scripts/setup.sh installs it");
        QByteArray display;
        QTRY_VERIFY_WITH_TIMEOUT((display += xvfb.readAllStandardOutput()).endsWith('\n'), 15000);
        display = ':' + display.trimmed();
        xcb_connection_t* x = xcb_connect(display.constData(), nullptr);
        QVERIFY(x && !xcb_connection_has_error(x));
        const auto cleanup = qScopeGuard([&] {
            xcb_disconnect(x);
            xvfb.terminate();
            xvfb.waitForFinished(10000);
        });
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;

        // The mapped top-level windows, bottom first.
        const auto stacking = [&] {
            QList<xcb_window_t> mapped;
            auto tree = Own(xcb_query_tree_reply(x, xcb_query_tree(x, screen->root), nullptr));
            if (!tree)
                return mapped;
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
                auto attributes = Own(
                    xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, children[i]), nullptr));
                if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                    mapped.append(children[i]);
            }
            return mapped;
        };

        QProcessEnvironment env = environment(runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        // libxkbcommon-x11 hands strndup a length past its buffer end (see tst_silentstart).
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":intercept_strndup=0"));
        QProcess first;
        start(first, env);
        waitUntilRunning(first, runtime.path());
        QTRY_VERIFY_WITH_TIMEOUT(!stacking().isEmpty(), 20000);
        const QList<xcb_window_t> before = stacking();

        // A window of another program over the whole screen.
        const xcb_window_t cover = xcb_generate_id(x);
        xcb_create_window(x, XCB_COPY_FROM_PARENT, cover, screen->root, 0, 0, 1280, 1024, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(x, cover);
        xcb_flush(x);
        QTRY_COMPARE_WITH_TIMEOUT(stacking().last(), cover, 10000);

        QProcess second;
        start(second, env);
        QVERIFY2(second.waitForFinished(20000), "the second start kept running");
        QCOMPARE(second.exitCode(), 0);
        // The first copy's window is on top again, and the second start left no window.
        QTRY_VERIFY_WITH_TIMEOUT(before.contains(stacking().last()), 10000);
        QCOMPARE(stacking().size(), before.size() + 1);
        stop(first);
    }
};

QTEST_GUILESS_MAIN(TestInstance)
#include "tst_instance.moc"
