#include "HttpClient.h"

#include "Action.h"
#include "base/Errors.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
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

// Decoder for the charset named in a Content-Type header; UTF-8 when none or unknown.
QString DecodeBody(const QByteArray& body, const QByteArray& contentType)
{
    QByteArray charset;
    const qsizetype at = contentType.toLower().indexOf("charset=");
    if (at >= 0) {
        charset = contentType.mid(at + 8).trimmed();
        const qsizetype end = charset.indexOf(';');
        if (end >= 0)
            charset = charset.left(end);
        charset = charset.trimmed();
        if (charset.startsWith('"') && charset.endsWith('"') && charset.size() >= 2)
            charset = charset.mid(1, charset.size() - 2);
    }
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(body);
        // Windows code pages that Qt's decoder may not know without ICU.
        if (charset.toLower() == "windows-1250" || charset.toLower() == "cp1250") {
            static const char16_t high[128] = {
                0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160,
                0x2039, 0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                0x2013, 0x2014, 0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0,
                0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB,
                0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6,
                0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1,
                0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A,
                0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
                0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2,
                0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED,
                0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159,
                0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};
            QString out;
            out.resize(body.size());
            for (qsizetype i = 0; i < body.size(); ++i) {
                const auto c = static_cast<unsigned char>(body[i]);
                out[i] = QChar(c < 0x80 ? char16_t(c) : high[c - 0x80]);
            }
            return out;
        }
    }
    return QString::fromUtf8(body);
}

// What the user calls the service in a message.
QString ServiceName(const Setting& base)
{
    return base.key == QLatin1String(kSiteUrlKey) ? QStringLiteral("strony ze statystykami")
                                                  : QStringLiteral("serwisu operatora");
}

void CheckServiceSetting(const Setting& base)
{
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
        HttpClient::TimeoutMs();
    } catch (const AppError& e) {
        return e.message();
    }
    return QString();
}

HttpClient::HttpClient(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    setObjectName(QStringLiteral("NetHTTPClient1"));
    m_manager->setAutoDeleteReplies(false);
}

int HttpClient::TimeoutMs()
{
    try {
        return RequestTimeoutMs();
    } catch (const SettingsError& e) {
        throw NetworkError(e.message());
    }
}

void HttpClient::Stop()
{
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
    if (!earlier.isEmpty())
        throw NetworkError(earlier);

    QNetworkRequest request{address};
    request.setTransferTimeout(TimeoutMs());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_manager->get(request);

    // The body is taken as it comes, so a reply over the limit is cut off without being held whole.
    QByteArray body;
    bool tooLarge = false;
    const auto cutOff = [&] {
        tooLarge = true;
        body = QByteArray();
        reply->abort();
    };
    const auto take = [&] {
        if (tooLarge || !reply->isOpen())
            return;
        body += reply->read(kMaxReplyBytes + 1 - body.size());
        if (body.size() > kMaxReplyBytes)
            cutOff();
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > kMaxReplyBytes)
            cutOff();
    });
    connect(reply, &QNetworkReply::readyRead, reply, take);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    m_stopped = false;
    if (!reply->isFinished()) {
        m_waiting = reply;
        emit waitStarted(url);
        loop.exec();
        m_waiting = nullptr;
        emit waitEnded();
    }
    take();
    reply->disconnect();
    reply->deleteLater();

    const QString host = address.host();
    if (tooLarge)
        throw NetworkError(QStringLiteral("Odpowiedź serwera %1 przekracza %2 MB; pobieranie przerwano")
                               .arg(host)
                               .arg(kMaxReplyBytes / (1024 * 1024)));

    const QNetworkReply::NetworkError error = reply->error();
    // HTTP error statuses still carry a body that the callers parse; only transport failures count.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    const bool statusOnly =
        answered &&
        ((error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
         (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError));
    QString failure;
    // A service that kept silent, or that the person gave up on, is as good as gone for this action;
    // one that answered, even brokenly, may answer the next request.
    bool gone = false;
    if (m_stopped) {
        failure = QStringLiteral("Przerwano oczekiwanie na serwer %1 (Esc)").arg(host);
        gone = true;
    } else if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        failure = QStringLiteral("Serwer %1 nie odpowiada (przekroczony czas oczekiwania)").arg(host);
        gone = true;
    } else if (error != QNetworkReply::NoError && !statusOnly) {
        failure = QStringLiteral("Nie udało się pobrać %1: %2").arg(url, reply->errorString());
        gone = !answered;
    }
    m_stopped = false;
    if (!failure.isEmpty()) {
        if (gone)
            Action::RecordFailure(key, failure);
        throw NetworkError(failure);
    }
    return DecodeBody(body, reply->header(QNetworkRequest::ContentTypeHeader).toByteArray());
}
