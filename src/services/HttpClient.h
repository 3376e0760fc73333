#pragma once

#include "core/base/Settings.h"

#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// The addresses of the two outside services: settings (operator_url, site_url), read from the
// environment (SPRAWDZ_WYNIKI_OPERATOR_URL, SPRAWDZ_WYNIKI_SITE_URL) or the settings files. The
// defaults lie under the reserved .invalid domain, so nothing leaves the machine until a user sets them.
Setting OperatorServiceUrl();
Setting StatisticsSiteUrl();
// Joins a base address and a path. Throws NetworkError, naming the setting and where it was set, when
// the address is still the placeholder (nothing is sent) or is not https:// (plain http:// is accepted
// for a loopback host only).
QString ServiceAddress(const Setting& base, const QString& path);
// When a request to the service cannot be sent because of the settings (its address still the
// placeholder or not usable, or a bad timeout), the line that tells the user what to set where;
// otherwise empty.
QString SettingsHint(const Setting& service);

// One synchronous GET, as the program's HTTP client component did it: no added headers, HTTP status
// not examined, the body decoded by the reply's charset (UTF-8 when none). It waits in a local event
// loop, so windows keep painting; what a window does meanwhile (a wait cursor, input thrown away, Esc)
// is the window's business, told by waitStarted and waitEnded. Any network, TLS or protocol failure,
// no data for the inactivity timeout (30 s, the setting timeout_ms), a stop (Stop) or a body over
// kMaxReplyBytes throws NetworkError with a Polish message.
//
// Within an Action a service that failed without an answer is not asked again (see Action.h). The
// service is named by its base address; a bare URL stands for its own origin.
class HttpClient : public QObject
{
    Q_OBJECT
public:
    // No real reply comes near it: the largest page of the statistics site is well under a megabyte.
    // It keeps a server that sends without end from filling the memory.
    static constexpr qint64 kMaxReplyBytes = 32 * 1024 * 1024;

    explicit HttpClient(QObject* parent = nullptr);

    QString Get(const QString& url, const QString& service = QString());

    // The timeout setting; a bad value throws NetworkError naming where it was set.
    static int TimeoutMs();

public slots:
    // Ends the request that waits now as a failure, as if its service had not answered.
    void Stop();

signals:
    void waitStarted(const QString& url);
    void waitEnded();

private:
    QNetworkAccessManager* m_manager;
    QNetworkReply* m_waiting = nullptr;
    bool m_stopped = false;
};
