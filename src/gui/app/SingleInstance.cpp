#include "gui/app/SingleInstance.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QWidget>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// What a later start sends: its activation token and a line feed. The running copy answers kAnswer.
constexpr qsizetype kMaxRequest = 1024;
const char kAnswer[] = "ok\n";

// A folder only this user may change: a real directory (not a link), owned by the effective user,
// not writable by group or others. With `tighten`, a folder of the user's that is open to others is
// made private first.
bool IsPrivateFolder(const QString& path, bool tighten)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st = {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) == 0 && (!tighten || (st.st_mode & 077) == 0))
        return true;
    return tighten && ::chmod(native.constData(), 0700) == 0;
}

QString UserName()
{
    const passwd* entry = ::getpwuid(::geteuid());
    return entry && entry->pw_name ? QFile::decodeName(entry->pw_name) : QString::number(::geteuid());
}

// An activation token is an opaque word of printable ASCII.
bool IsToken(const QByteArray& token)
{
    return std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7F; });
}
} // namespace

QString UserRuntimeFolder()
{
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(session) && IsPrivateFolder(session, false))
        return QDir::cleanPath(session);
    const QString fallback = QDir::tempPath() + QStringLiteral("/runtime-") + UserName();
    ::mkdir(QFile::encodeName(fallback).constData(), 0700);
    return IsPrivateFolder(fallback, true) ? fallback : QString();
}

SingleInstance::SingleInstance(const QString& name, const QString& folder, QObject* parent)
    : QObject(parent), m_name(name), m_folder(folder)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockPath() const
{
    return m_folder + u'/' + m_name + QStringLiteral(".lock");
}

QString SingleInstance::socketPath() const
{
    return m_folder + u'/' + m_name + QStringLiteral(".socket");
}

bool SingleInstance::claim()
{
    if (m_folder.isEmpty())
        return true;
    m_lock = std::make_unique<QLockFile>(lockPath());
    // The holder's process is asked, not the file's age: a lock whose process is gone is stale at once.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0))
        return m_lock->error() != QLockFile::LockFailedError;

    // The lock is ours, so a socket left in the folder is a killed copy's.
    QLocalServer::removeServer(socketPath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(socketPath()))
        return true; // guarded all the same; only a later start cannot reach this one
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
    return true;
}

void SingleInstance::serve(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    const auto read = [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > kMaxRequest)
                socket->abort();
            return;
        }
        const QByteArray token = socket->readLine(kMaxRequest + 1).trimmed();
        socket->write(kAnswer);
        socket->flush();
        socket->disconnectFromServer();
        emit comeForward(IsToken(token) ? token : QByteArray());
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    read();
}

bool SingleInstance::askToComeForward(const QByteArray& token, int timeoutMs) const
{
    if (m_folder.isEmpty())
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The running copy listens a moment after it took the lock; a start in that moment tries again.
    for (;;) {
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    socket.write((IsToken(token) && token.size() < kMaxRequest ? token : QByteArray()) + '\n');
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    QByteArray answer;
    while (!answer.endsWith('\n') && socket.waitForReadyRead(int(deadline.remainingTime())))
        answer += socket.readAll();
    return answer == kAnswer;
}

void BringForward(QWidget* window, const QByteArray& token)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    QWidget* target = QApplication::activeModalWidget();
    if (target && target != window) {
        target->raise();
    } else {
        target = window;
    }
    // The Wayland platform reads the token from the environment when it asks for the activation.
    if (!token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token);
    target->activateWindow();
    if (!token.isEmpty())
        qunsetenv("XDG_ACTIVATION_TOKEN");
}
