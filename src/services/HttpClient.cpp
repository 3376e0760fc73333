/*
 * Resolves and checks the two service addresses and performs blocking GETs. Each address comes
 * from a setting and is refused unless it is https, or http to a loopback host; it is then joined
 * to a path. Get first asks Action whether the same service already failed. It then waits for the
 * reply in a local event loop, reading the body as it arrives under a size cap, and sorts the
 * outcome into a result or a NetworkError. Only failures where the service did not answer are
 * recorded. Stop, reached from an event handled inside that loop, aborts the waiting reply.
 */
#include "services/HttpClient.h"

#include "core/base/Errors.h"
#include "core/base/TextUtils.h"
#include "services/Action.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {
bool IsLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

// What the user calls the service in a message.
QString ServiceName(const Setting& base)
{
    return base.key == QLatin1String(kSiteUrlKey) ? QStringLiteral("strony ze statystykami")
                                                  : QStringLiteral("serwisu operatora");
}

void CheckServiceSetting(const Setting& base)
{
    // isDefault is the placeholder address; nothing is sent, and the message names the key and the
    // settings file to edit.
    if (base.isDefault())
        throw NetworkError(QStringLiteral("Nie ustawiono adresu %1: wpisz %2=https://… w pliku %3.")
                               .arg(ServiceName(base), base.key, UserSettingsFile()));
    const QUrl url(base.value);
    const QString scheme = url.scheme().toLower();
    const bool ok =
        url.isValid() && !url.host().isEmpty() &&
        (scheme == QLatin1String("https") || (scheme == QLatin1String("http") && IsLoopbackHost(url.host())));
    if (!ok)
        throw NetworkError(
            QStringLiteral("Nieprawidłowy adres usługi „%1” w %2: wymagany jest adres https://")
                .arg(base.value, base.origin()));
}
} // namespace

Setting OperatorServiceUrl()
{
    return ReadSetting(QString::fromLatin1(kOperatorUrlKey));
}

Setting StatisticsSiteUrl()
{
    return ReadSetting(QString::fromLatin1(kSiteUrlKey));
}

QString ServiceAddress(const Setting& base, const QString& path)
{
    CheckServiceSetting(base);
    QString joined = base.value;
    while (joined.endsWith(u'/'))
        joined.chop(1);
    return joined + path;
}

QString SettingsHint(const Setting& service)
{
    try {
        CheckServiceSetting(service);
        // Called only for its throw, so a bad timeout setting also becomes the hint.
        HttpClient::TimeoutMs();
    } catch (const AppError& e) {
        return e.message();
    }
    return QString();
}

HttpClient::HttpClient(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    setObjectName(QStringLiteral("NetHTTPClient1"));
    // Get releases each reply itself with deleteLater once it has been read.
    m_manager->setAutoDeleteReplies(false);
}

int HttpClient::TimeoutMs()
{
    try {
        // A bad setting is rethrown as NetworkError, so the timeout problem reaches callers of Get
        // as the same error type as network failures.
        return RequestTimeoutMs();
    } catch (const SettingsError& e) {
        throw NetworkError(e.message());
    }
}

void HttpClient::Stop()
{
    // Outside a wait there is no reply to abort, and m_stopped stays false.
    if (!m_waiting)
        return;
    m_stopped = true;
    m_waiting->abort();
}

QString HttpClient::Get(const QString& url, const QString& service)
{
    const QUrl address(url);
    const QString key = service.isEmpty() ? address
                                                .adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath |
                                                          QUrl::RemoveQuery | QUrl::RemoveFragment)
                                                .toString()
                                          : service;
    const QString earlier = Action::FailureOf(key);
    // A service that failed without answering earlier in this action fails at once with the same
    // message, and no request is sent.
    if (!earlier.isEmpty())
        throw NetworkError(earlier);

    QNetworkRequest request{address};
    request.setTransferTimeout(TimeoutMs());
    // Redirects are followed, except from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_manager->get(request);

    // The body is taken as it comes, so a reply over the limit is cut off without being held whole.
    QByteArray body;
    bool tooLarge = false;
    // cutOff drops what was held and aborts the reply; the abort finishes the reply, which also
    // ends the wait loop.
    const auto cutOff = [&] {
        tooLarge = true;
        body = QByteArray();
        reply->abort();
    };
    const auto take = [&] {
        if (tooLarge || !reply->isOpen())
            return;
        // Reads at most one byte past the limit. With 32 MiB already held, one more byte makes the
        // size exceed kMaxReplyBytes and calls cutOff, so an oversized body is never read in full.
        body += reply->read(kMaxReplyBytes + 1 - body.size());
        if (body.size() > kMaxReplyBytes)
            cutOff();
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        // An announced Content-Length over the cap is refused before any of the body arrives.
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > kMaxReplyBytes)
            cutOff();
    });
    connect(reply, &QNetworkReply::readyRead, reply, take);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Only a Stop during this wait can mark the outcome as stopped.
    m_stopped = false;
    // A reply can already be finished here; then there is no wait, and neither wait signal is
    // emitted.
    if (!reply->isFinished()) {
        // m_waiting is what lets Stop, called from an event handled inside the loop, reach this
        // reply.
        m_waiting = reply;
        emit waitStarted(url);
        loop.exec();
        m_waiting = nullptr;
        emit waitEnded();
    }
    // Takes the data that arrived after the last readyRead.
    take();
    // Disconnecting keeps the lambdas, which capture locals by reference, from running after Get
    // returns.
    reply->disconnect();
    // The deletion is deferred, so reply stays valid for the error and header reads below.
    reply->deleteLater();

    const QString host = address.host();
    if (tooLarge)
        throw NetworkError(QStringLiteral("Odpowiedź serwera %1 przekracza %2 MB; pobieranie przerwano")
                               .arg(host)
                               .arg(kMaxReplyBytes / (1024 * 1024)));

    const QNetworkReply::NetworkError error = reply->error();
    // HTTP error statuses still carry a body that the callers parse; only transport failures count.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    // These two ranges of QNetworkReply errors are the ones Qt reports for HTTP 4xx and 5xx
    // statuses. When a status is present they are not failures, and the body is returned.
    const bool statusOnly =
        answered &&
        ((error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
         (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError));
    QString failure;
    // A service that kept silent, or that the person gave up on, is as good as gone for this action;
    // one that answered, even brokenly, may answer the next request.
    bool gone = false;
    // Checked first because an abort from Stop also reports a cancel error; the message then names
    // Esc rather than a timeout.
    if (m_stopped) {
        failure = QStringLiteral("Przerwano oczekiwanie na serwer %1 (Esc)").arg(host);
        gone = true;
    } else if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        failure = QStringLiteral("Serwer %1 nie odpowiada (przekroczony czas oczekiwania)").arg(host);
        gone = true;
    } else if (error != QNetworkReply::NoError && !statusOnly) {
        failure = QStringLiteral("Nie udało się pobrać %1: %2").arg(url, reply->errorString());
        // An error that came with an HTTP answer leaves the service open for the next request; a
        // transport failure with no status marks it gone for the action.
        gone = !answered;
    }
    // Reset before any throw, so the next Get starts unstopped.
    m_stopped = false;
    if (!failure.isEmpty()) {
        if (gone)
            Action::RecordFailure(key, failure);
        throw NetworkError(failure);
    }
    return DecodeReplyBody(body, reply->header(QNetworkRequest::ContentTypeHeader).toByteArray());
}
