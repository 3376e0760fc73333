#pragma once

// A service that accepts connections and never says a word: a black-holed address, a captive portal,
// a firewall that drops packets. It counts the connections it accepts.
#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtGlobal>

class SilentServer : public QObject
{
public:
    SilentServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(this); // held open until the server goes
                ++m_connections;
            }
        });
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            qFatal("the silent server cannot listen on 127.0.0.1");
    }
    QByteArray url() const { return "http://127.0.0.1:" + QByteArray::number(m_server.serverPort()); }
    int connections() const { return m_connections; }

private:
    QTcpServer m_server;
    int m_connections = 0;
};
