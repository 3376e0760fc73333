#include "StandinServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {
// A request head larger than this is no client of ours; it gets 400 instead of an ever-growing buffer.
constexpr qsizetype kMaxHead = 64 * 1024;
// A dripped body goes out in ten pieces, one per 200 ms, so the whole body takes about two seconds
// after the head.
constexpr int kDripPieces = 10;
constexpr int kDripIntervalMs = 200;

// Judged on the found file's path, which may carry a ".txt" or ".html" that the request target
// lacked.
QByteArray ContentTypeOf(const QString& path)
{
    if (path.endsWith(QLatin1String(".txt")))
        return "text/plain; charset=utf-8";
    if (path.endsWith(QLatin1String(".html")))
        return "text/html; charset=utf-8";
    return "application/octet-stream";
}
} // namespace

StandinServer::StandinServer(const QString& rootDir, QObject* parent) : QObject(parent), m_root(rootDir)
{
    connect(&m_server, &QTcpServer::newConnection, this, &StandinServer::OnNewConnection);
}

bool StandinServer::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

quint16 StandinServer::port() const
{
    return m_server.serverPort();
}

QString StandinServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

// Keyed on the exact target, query included; a later call for the same target replaces the earlier
// body.
void StandinServer::setOverride(const QString& target, const QByteArray& body, const QByteArray& contentType)
{
    m_overrides.insert(target, Override{body, contentType});
}

// Example: "/wyniki/?type=dl" becomes "wyniki/index@type=dl", tried as is, then with ".txt", then
// with ".html". Returns empty for any rejected or missing target.
QString StandinServer::FileForTarget(const QString& rootDir, const QString& target)
{
    if (target.contains(u'\\') || target.contains(QChar(u'\0')))
        return {};
    // With no '#', indexOf gives -1 and left(-1) keeps the whole string.
    QString path = target.left(target.indexOf(u'#'));
    QString query;
    const qsizetype q = path.indexOf(u'?');
    if (q >= 0) {
        query = path.mid(q + 1);
        path.truncate(q);
    }
    if (path.startsWith(u'/'))
        path.remove(0, 1);
    // A second leading slash would make the joined path absolute, so it is refused.
    if (path.startsWith(u'/'))
        return {};
    if (path.isEmpty() || path.endsWith(u'/'))
        path += QLatin1String("index");
    if (!query.isEmpty())
        path += u'@' + query;
    // Parent steps are refused before the file system is asked.
    if (path.split(u'/').contains(QLatin1String("..")))
        return {};

    // Symbolic links inside the folder may not lead out of it either.
    const QString root = QFileInfo(rootDir).canonicalFilePath();
    // A root that does not exist has no canonical path, and nothing can be served from it.
    if (root.isEmpty())
        return {};
    for (const QLatin1String suffix : {QLatin1String(""), QLatin1String(".txt"), QLatin1String(".html")}) {
        const QString candidate = QDir::cleanPath(rootDir + u'/' + path + suffix);
        const QFileInfo info(candidate);
        // Comparing against root plus '/' keeps out a sibling folder that merely shares the root's
        // name as a prefix.
        if (info.isFile() && info.canonicalFilePath().startsWith(root + u'/'))
            return candidate;
    }
    return {};
}

void StandinServer::OnNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        // Sockets still open when the server goes are freed with it as their parent.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    }
}

void StandinServer::OnReadyRead(QTcpSocket* socket)
{
    // Extra bytes are drained so they do not pile up in the socket buffer.
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    // The head may arrive in pieces: keep what came until the blank line that ends it.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    qsizetype end = head.indexOf("\r\n\r\n");
    // Also accepts heads ended by bare newlines.
    if (end < 0)
        end = head.indexOf("\n\n");
    // A head past kMaxHead with no end falls through and, lacking an end, is answered 400.
    if (end < 0 && head.size() <= kMaxHead) {
        socket->setProperty("head", head);
        return;
    }
    socket->setProperty("answered", true);
    socket->setProperty("head", QVariant());

    // trimmed drops the '\r' of the request line; with no newline at all, the whole head is taken.
    const QByteArray requestLine = head.left(head.indexOf('\n')).trimmed();
    const QList<QByteArray> parts = requestLine.split(' ');
    // Example: "GET /site/?ch=1 HTTP/1.1" splits into the three parts this needs.
    const bool wellFormed =
        end >= 0 && parts.size() == 3 && parts.at(1).startsWith('/') && parts.at(2).startsWith("HTTP/1.");
    const QByteArray method = parts.value(0);
    const QString target = QString::fromUtf8(parts.value(1));
    // Recorded even for malformed requests, in arrival order.
    if (!target.isEmpty())
        m_requests.append(target);

    Answer answer;
    if (!wellFormed)
        answer = Answer{400, "Bad Request", "text/plain; charset=utf-8", "400 Bad Request\n"};
    else
        answer = AnswerFor(method, target);

    // A malformed request always gets a plain 400, whatever fault is set.
    const Fault fault = wellFormed ? m_fault : Fault::None;
    Send(socket, answer, fault);
    // Faults that send no status line report 0.
    const int status = fault == Fault::NeverAnswer || fault == Fault::Garbage ? 0
                       : fault == Fault::ServerError                          ? 500
                                                                              : answer.status;
    emit requestAnswered(QString::fromLatin1(method), target, status);
    if (!target.isEmpty())
        emit requestServed(target);
}

StandinServer::Answer StandinServer::AnswerFor(const QByteArray& method, const QString& target) const
{
    // Anything but GET gets 405, and Head adds an Allow line for it.
    if (method != "GET")
        return Answer{405, "Method Not Allowed", "text/plain; charset=utf-8", "405 Method Not Allowed\n"};
    const auto found = m_overrides.constFind(target);
    if (found != m_overrides.constEnd())
        return Answer{200, "OK", found->contentType, found->body};
    const QString path = FileForTarget(m_root, target);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return Answer{404, "Not Found", "text/plain; charset=utf-8", "404 Not Found\n"};
    return Answer{200, "OK", ContentTypeOf(path), file.readAll()};
}

QByteArray StandinServer::Head(const Answer& answer)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + answer.reason + "\r\n";
    if (!answer.contentType.isEmpty())
        head += "Content-Type: " + answer.contentType + "\r\n";
    if (answer.status == 405)
        head += "Allow: GET\r\n";
    // Length comes from the body actually given, so a cleared body announces 0.
    head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
    return head;
}

void StandinServer::Send(QTcpSocket* socket, const Answer& answer, Fault fault)
{
    switch (fault) {
    case Fault::NeverAnswer:
        return;
    case Fault::Garbage:
        // The length is given explicitly because the bytes hold a zero byte that would otherwise
        // end the text.
        socket->write(QByteArray("\x16\x03\x01\x00 not a web server\r\n\xff\xfe\r\n\r\n", 28));
        socket->disconnectFromHost();
        return;
    case Fault::Empty: {
        Answer empty = answer;
        empty.status = 200;
        empty.reason = "OK";
        empty.body.clear();
        socket->write(Head(empty));
        socket->disconnectFromHost();
        return;
    }
    case Fault::CloseMidBody:
        // The head promises the full length but only half follows: with a 100-byte body, it
        // announces 100 and sends 50, then aborts once those are written.
        socket->write(Head(answer) + answer.body.left(answer.body.size() / 2));
        WhenWritten(socket, [](QTcpSocket* s) {
            s->abort();
            s->deleteLater();
        });
        return;
    case Fault::SlowDrip:
        socket->write(Head(answer));
        Drip(socket, answer.body);
        return;
    case Fault::ServerError: {
        // Keeps the body and content type of the real answer under a 500 status.
        Answer failed = answer;
        failed.status = 500;
        failed.reason = "Internal Server Error";
        socket->write(Head(failed) + failed.body);
        socket->disconnectFromHost();
        return;
    }
    case Fault::Endless:
        // No Content-Length, so a client can find the end only by the connection closing.
        socket->write(
            "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n\r\n");
        SendWithoutEnd(socket);
        return;
    case Fault::None:
        break;
    }
    socket->write(Head(answer) + answer.body);
    socket->disconnectFromHost();
}

void StandinServer::Drip(QTcpSocket* socket, const QByteArray& body)
{
    // Rounds up: a 95-byte body goes in pieces of 10, the last of 5; an empty body gets pieces of
    // 1, and the first tick writes nothing and closes.
    const qsizetype piece = std::max<qsizetype>(1, (body.size() + kDripPieces - 1) / kDripPieces);
    auto* timer = new QTimer(socket);
    timer->setInterval(kDripIntervalMs);
    // Shared, so every copy of the handler advances the same counter.
    auto sent = std::make_shared<qsizetype>(0);
    // The timer is a child of the socket and the handler's context is the socket, so both stop
    // with it.
    connect(timer, &QTimer::timeout, socket, [socket, timer, body, piece, sent] {
        socket->write(body.mid(*sent, piece));
        *sent += piece;
        if (*sent >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
        }
    });
    timer->start();
}

void StandinServer::SendWithoutEnd(QTcpSocket* socket)
{
    // A piece more whenever the last has left, so the server's own memory stays small.
    static const QByteArray piece = QByteArray("<p>bez końca</p>\n").repeated(4096);
    const auto sent = std::make_shared<qint64>(0);
    const auto more = [socket, sent] {
        // Writes only while connected and while less than one piece waits in the buffer.
        if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() >= piece.size())
            return;
        // Past kEndlessBytes the stream ends with a close.
        if (*sent >= kEndlessBytes) {
            socket->disconnectFromHost();
            return;
        }
        *sent += socket->write(piece);
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    // The first call starts the stream; later pieces follow from bytesWritten.
    more();
}

void StandinServer::WhenWritten(QTcpSocket* socket, void (*then)(QTcpSocket*))
{
    // Runs at once when nothing is left to write; otherwise waits for the write buffer to empty.
    if (socket->bytesToWrite() == 0) {
        then(socket);
        return;
    }
    connect(socket, &QTcpSocket::bytesWritten, socket, [socket, then] {
        if (socket->bytesToWrite() == 0)
            then(socket);
    });
}
