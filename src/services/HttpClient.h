#pragma once

#include <QObject>
#include <QString>

class QNetworkAccessManager;

// The addresses of the two outside services: settings, read from the environment
// (SPRAWDZ_WYNIKI_OPERATOR_URL, SPRAWDZ_WYNIKI_SITE_URL). The defaults lie under the reserved
// .invalid domain, so nothing leaves the machine until a user sets them.
QString OperatorServiceUrl();
QString StatisticsSiteUrl();
// Joins a base address and a path; throws NetworkError when the base is not https:// (plain http://
// is accepted for a loopback host only).
QString ServiceAddress(const QString& base, const QString& path);

// One synchronous GET, as the program's HTTP client component did it: no added headers, HTTP status
// not examined, the body decoded by the reply's charset (UTF-8 when none). While it waits the windows
// keep painting but user input is thrown away, and a wait cursor shows. Any network, TLS or protocol
// failure, or no data for the inactivity timeout (30 s, SPRAWDZ_WYNIKI_TIMEOUT_MS), throws NetworkError.
class HttpClient : public QObject
{
    Q_OBJECT
public:
    explicit HttpClient(QObject* parent = nullptr);

    QString Get(const QString& url);

    static int TimeoutMs();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QNetworkAccessManager* m_manager;
};
