#include "TestConfig.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// Starts the real executable, offscreen, with the services pointed at a closed local port so that
// start-up does not wait on the network.
class TestInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_temp; // the single-instance lock lives here, away from a real session's

    void start(QProcess& p, const QStringList& arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TMPDIR"), m_temp.path());
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_OPERATOR_URL"), QStringLiteral("http://127.0.0.1:1"));
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_SITE_URL"), QStringLiteral("http://127.0.0.1:1"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(SW_PROGRAM_PATH), arguments);
        QVERIFY2(p.waitForStarted(10000), qPrintable(p.errorString()));
    }

    // The first instance has taken the lock once its lock file exists.
    void waitForLock()
    {
        const QString lock = m_temp.filePath(QStringLiteral("KORVANE2023.lock"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 15000);
    }

private slots:
    void initTestCase() { QVERIFY(m_temp.isValid()); }

    void secondInstanceEndsQuietly()
    {
        QProcess first;
        start(first);
        waitForLock();

        QProcess second;
        start(second);
        QVERIFY2(second.waitForFinished(10000), "the second instance kept running");
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);

        // The first instance is unaffected.
        QCOMPARE(first.state(), QProcess::Running);
        first.kill();
        first.waitForFinished(5000);
    }

    void killedInstanceDoesNotBlockTheNext()
    {
        QProcess first;
        start(first);
        waitForLock();
        ::kill(pid_t(first.processId()), SIGKILL);
        QVERIFY(first.waitForFinished(5000));

        QProcess next;
        start(next);
        // Still running after a while means it took the lock and opened its window.
        QVERIFY2(!next.waitForFinished(3000), qPrintable(QString::fromLocal8Bit(next.readAll())));
        next.kill();
        next.waitForFinished(5000);
    }
};

QTEST_GUILESS_MAIN(TestInstance)
#include "tst_instance.moc"
