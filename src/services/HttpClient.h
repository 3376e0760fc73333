#pragma once

#include "base/Settings.h"

#include <QObject>
#include <QString>

class QNetworkAccessManager;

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
// not examined, the body decoded by the reply's charset (UTF-8 when none). While it waits the windows
// keep painting but user input is thrown away, and a wait cursor shows. Any network, TLS or protocol
// failure, or no data for the inactivity timeout (30 s, the setting timeout_ms), throws NetworkError.
class HttpClient : public QObject
{
    Q_OBJECT
public:
    explicit HttpClient(QObject* parent = nullptr);

    QString Get(const QString& url);

    // The timeout setting; a bad value throws NetworkError naming where it was set.
    static int TimeoutMs();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QNetworkAccessManager* m_manager;
};
