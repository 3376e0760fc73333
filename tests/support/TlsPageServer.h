#pragma once

// HTTPS on 127.0.0.1 with the self-signed certificate kept in the test data (valid for 127.0.0.1 and
// localhost). Every request that gets through the handshake is answered with "secret".
#include "TestConfig.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

class TlsPageServer : public QObject
{
public:
    // Requests whose head was complete and that got an answer; failed handshakes or unfinished
    // heads never count.
    int served = 0;

    TlsPageServer()
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(Certificate());
        config.setPrivateKey(QSslKey(ReadTlsFile("selfsigned.key"), QSsl::Rsa));
        m_server.setSslConfiguration(config);
        connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
            // QSslServer hands out QSslSocket objects; the loop takes every pending one, since one
            // signal may announce several.
            while (auto* socket = qobject_cast<QSslSocket*>(m_server.nextPendingConnection()))
                connect(socket, &QSslSocket::readyRead, this, [this, socket] { Serve(socket); });
        });
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            qFatal("cannot listen");
    }
    // Static, so a client can trust this certificate before any server exists.
    static QSslCertificate Certificate() { return QSslCertificate(ReadTlsFile("selfsigned.crt")); }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/").arg(m_server.serverPort()); }

private:
    static QByteArray ReadTlsFile(const char* name)
    {
        QFile file(QStringLiteral(SW_TEST_DATA_DIR "/tls/") + QString::fromLatin1(name));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("missing %s", qPrintable(file.fileName()));
        return file.readAll();
    }
    void Serve(QSslSocket* socket)
    {
        // The partial head lives in a property of the socket, so each socket keeps its own buffer
        // between readyRead calls.
        QByteArray head = socket->property("head").toByteArray() + socket->readAll();
        socket->setProperty("head", head);
        if (!head.contains("\r\n\r\n"))
            return;
        ++served;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 6\r\n"
                      "Connection: close\r\n\r\nsecret");
        socket->disconnectFromHost();
        // Deletion waits for the disconnect so the answer is flushed first.
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    }

    QSslServer m_server;
};
