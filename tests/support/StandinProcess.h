#pragma once

// The stand-in executable started on the sample replies, for process tests: the programs they start
// reach it at the address returned.
#include "TestConfig.h"

#include <QFile>
#include <QProcess>
#include <QTest>

// Starts `standin` on a free port, telling it to write the port to `portFile`, and returns its base
// address ("http://127.0.0.1:PORT"), or an empty text when it did not start or report a port.
inline QString StartStandin(QProcess& standin, const QString& portFile)
{
    standin.start(QStringLiteral(SW_STANDIN_PATH),
                  {QStringLiteral("--root"), QStringLiteral(SW_EXAMPLES_DIR "/standin"),
                   QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--port-file"), portFile});
    if (!standin.waitForStarted(10000))
        return {};
    QFile file(portFile);
    if (!QTest::qWaitFor([&] { return file.exists() && file.size() > 0; }, 10000) ||
        !file.open(QIODevice::ReadOnly))
        return {};
    return QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(file.readAll().trimmed());
}
