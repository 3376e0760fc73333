#pragma once

#include <QByteArray>
#include <QTcpServer>

// An address on 127.0.0.1 where nothing listens: a request there fails at once, the way a service
// that is down fails. The port was free a moment ago and is let go again.
inline QByteArray ClosedLoopbackAddress()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        qFatal("cannot listen on 127.0.0.1");
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(probe.serverPort());
    probe.close();
    return url;
}
