#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QtGlobal>

// A service address on 127.0.0.1 where nothing listens: a request to it is refused at once.
inline QByteArray ClosedAddress()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        qFatal("cannot listen");
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(probe.serverPort());
    probe.close();
    return url;
}
