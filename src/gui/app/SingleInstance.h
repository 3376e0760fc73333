#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;
class QWidget;

// One copy of the program per user. The lock, and the socket through which a later start reaches the
// running copy, live in the user's runtime folder, never in a folder that users share: another user's
// copy, running or killed, never stops a start.

// The user's runtime folder: $XDG_RUNTIME_DIR when it names a folder of this user's that no one else
// may write to, else <temp>/runtime-<user name>, made with mode 0700 when missing (its mode is put
// back to 0700 when it is the user's but open to others). Empty when neither is the user's own: a
// folder of that name made by someone else is never used.
QString UserRuntimeFolder();

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // `name` names the lock file (name.lock) and the socket (name.socket) in `folder`.
    explicit SingleInstance(const QString& name, const QString& folder = UserRuntimeFolder(),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock for the life of this object and listens for later starts. False only when a
    // running copy of this user's holds it. A killed copy's lock and socket are taken over. Without a
    // runtime folder, or when the lock file cannot be written at all, the start goes on unguarded.
    bool claim();
    // For a later start: asks the running copy to bring its window forward, handing it `token` (the
    // start's Wayland activation token, which lets the compositor give it the focus; may be empty).
    // Waits at most `timeoutMs` for the answer; false when none came.
    bool askToComeForward(const QByteArray& token, int timeoutMs) const;

    QString lockPath() const;
    QString socketPath() const;

signals:
    // A later start asked for the window; `token` is its activation token, possibly empty.
    void comeForward(const QByteArray& token);

private:
    void serve(QLocalSocket* socket);

    QString m_name;
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

// Shows `window` as a later start wants it: no longer minimised, raised and active, as far as the
// window system allows (a window manager may refuse the focus and mark the window instead). A modal
// window open over it comes forward with it, since that is where the input goes. `token` is handed to
// the Wayland platform, which passes it to the compositor with the activation.
void BringForward(QWidget* window, const QByteArray& token);
