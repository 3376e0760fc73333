// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestConfig.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// --help and --version are answered before any window exists: the program runs with no display
// at all (no QT_QPA_PLATFORM, no DISPLAY), where making the application's window would fail.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // clang-format off
    void answeredWithoutWindow_data()
    {
        // Each row runs the program with these arguments; every text in the second column must
        // appear in its standard output.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expected"); // texts the output holds
        // The help is expected to name the config keys, their environment variables, config files
        // under XDG_CONFIG_HOME and XDG_CONFIG_DIRS, and a folder under the documents folder, so
        // the paths set up in answeredWithoutWindow show through in it.
        const QStringList help = {
            QStringLiteral("Użycie: sprawdz-wyniki [p | p2 | help]"),
            QStringLiteral(
                "\n  p2         jak p, ale tabelę wygranych Multi Multi bierze z serwisu operatora\n"),
            QStringLiteral("\n  help       okno z opisem parametrów\n"),
            QStringLiteral("--version"),
            QStringLiteral("operator_url=https://"),
            QStringLiteral("site_url=https://"),
            QStringLiteral("timeout_ms="),
            QStringLiteral("bets_folder="),
            QStringLiteral("SPRAWDZ_WYNIKI_OPERATOR_URL"),
            QStringLiteral("SPRAWDZ_WYNIKI_SITE_URL"),
            QStringLiteral("SPRAWDZ_WYNIKI_TIMEOUT_MS"),
            QStringLiteral("SPRAWDZ_WYNIKI_BETS_FOLDER"),
            QStringLiteral("/config/sprawdz-wyniki/sprawdz-wyniki.conf\n"),
            QStringLiteral("/etc/sprawdz-wyniki/sprawdz-wyniki.conf\n"),
            QStringLiteral("/Dokumenty/Lotto"),
        };
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << help;
        // Help that follows a mode argument must still be answered without a display.
        QTest::newRow("p --help") << QStringList{QStringLiteral("p"), QStringLiteral("--help")} << help;
        // A single expected text is also compared with the whole output, so this version line must
        // be all the program prints.
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")}
                                   << QStringList{QStringLiteral("sprawdz-wyniki " SW_PROJECT_VERSION "\n")};
    }
    // clang-format on
    void answeredWithoutWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expected);
        // A fresh home keeps the user's real settings and folders out of the output.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // The user-dirs file puts the documents folder at $HOME/Dokumenty, which the expected
        // folder path under /Dokumenty depends on.
        QFile dirs(home.filePath(QStringLiteral("config/user-dirs.dirs")));
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("config"))));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"\n");
        dirs.close();

        // With all three display variables removed, Qt has no display to connect to, so any
        // attempt to make a window would fail.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.filePath(QStringLiteral("etc")));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(SW_PROGRAM_PATH), arguments);
        QVERIFY2(p.waitForFinished(20000), "still running");
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        // Any warning on standard error fails the row, even when the exit code is 0.
        QCOMPARE(err, QString());
        for (const QString& text : expected)
            QVERIFY2(out.contains(text), qPrintable(QStringLiteral("no „%1” in:\n%2").arg(text, out)));
        // With one expected text, the output must equal it exactly.
        if (expected.size() == 1)
            QCOMPARE(out, expected.first());
    }
};

// A main without a GUI application, so the test itself also runs with no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
