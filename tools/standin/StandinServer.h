#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 that plays both outside services from a folder of files, so the
// program and its tests can run without the real services. Every request target maps to one file
// (see FileForTarget); a fault mode lets tests see how the program copes with a broken server.
// One request per connection: every answer carries "Connection: close".
class StandinServer : public QObject
{
    Q_OBJECT
public:
    enum class Fault
    {
        None,
        NeverAnswer,  // reads the request and keeps the connection open without a word
        CloseMidBody, // announces the whole body, sends half of it, then resets the connection
        SlowDrip,     // sends the body in small pieces about 200 ms apart
        Garbage,      // answers bytes that are not HTTP, then closes
        Empty,        // 200 with an empty body
        Endless, // 200 with no length, then a body that goes on while the client reads, up to kEndlessBytes
        ServerError, // 500 with the body it would have sent: an error status, yet an answer
    };

    // Where a body without end stops after all: the connection is closed there, so a client that keeps
    // no limit of its own takes the body for whole (and a test of its limit fails at once) instead of
    // filling the machine's memory. Four times the program's own limit on a reply.
    static constexpr qint64 kEndlessBytes = qint64(128) << 20;

    explicit StandinServer(const QString& rootDir, QObject* parent = nullptr);

    bool listen(quint16 port = 0); // 127.0.0.1 only; 0 picks a free port
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>"
    QString rootDir() const { return m_root; }

    // Request targets received so far, in order ("/operator/wyniki/?type=dl"), faulted ones included.
    QStringList requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

    void setFault(Fault fault) { m_fault = fault; } // applies to every following request
    // An exact target answered with this body instead of a file.
    void setOverride(const QString& target, const QByteArray& body,
                     const QByteArray& contentType = "text/html; charset=utf-8");
    void clearOverrides() { m_overrides.clear(); }

    // The file under rootDir that answers a target. The path loses its leading "/"; an empty path or one
    // ending in "/" gets "index"; a query is appended as "@" + query; the name is then tried as is, with
    // ".txt" and with ".html". So "/wyniki/?type=dl" is "wyniki/index@type=dl.txt". Empty when no such
    // file exists, and for any target that could reach outside rootDir ("..", an absolute path, a
    // backslash, NUL), even through a symbolic link.
    static QString FileForTarget(const QString& rootDir, const QString& target);

signals:
    void requestServed(const QString& target);
    // Every request, once its answer is decided: the status sent (0 when the fault mode sends none).
    void requestAnswered(const QString& method, const QString& target, int status);

private:
    struct Answer
    {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray contentType;
        QByteArray body;
    };

    void OnNewConnection();
    void OnReadyRead(QTcpSocket* socket);
    Answer AnswerFor(const QByteArray& method, const QString& target) const;
    void Send(QTcpSocket* socket, const Answer& answer, Fault fault);
    static QByteArray Head(const Answer& answer);
    static void Drip(QTcpSocket* socket, const QByteArray& body);
    static void SendWithoutEnd(QTcpSocket* socket);
    static void WhenWritten(QTcpSocket* socket, void (*then)(QTcpSocket*));

    QString m_root;
    QTcpServer m_server;
    QStringList m_requests;
    Fault m_fault = Fault::None;
    struct Override
    {
        QByteArray body;
        QByteArray contentType;
    };
    QHash<QString, Override> m_overrides;
};
