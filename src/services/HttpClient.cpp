#include "HttpClient.h"

#include "base/Errors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QCursor>
#include <QGuiApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

namespace {
QString FromEnvironment(const char* name, const char* fallback)
{
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? QString::fromLatin1(fallback) : QString::fromUtf8(value);
}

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
} // namespace

QString OperatorServiceUrl()
{
    return FromEnvironment("SPRAWDZ_WYNIKI_OPERATOR_URL", "https://operator.invalid");
}

QString StatisticsSiteUrl()
{
    return FromEnvironment("SPRAWDZ_WYNIKI_SITE_URL", "https://statystyki.invalid");
}

QString ServiceAddress(const QString& base, const QString& path)
{
    const QUrl url(base);
    const QString scheme = url.scheme().toLower();
    const bool ok = url.isValid() && !url.host().isEmpty()
                    && (scheme == QLatin1String("https") || (scheme == QLatin1String("http") && IsLoopbackHost(url.host())));
    if (!ok)
        throw NetworkError(QStringLiteral("Nieprawidłowy adres usługi „%1”: wymagany jest adres https://").arg(base));
    QString joined = base;
    while (joined.endsWith(u'/'))
        joined.chop(1);
    return joined + path;
}

HttpClient::HttpClient(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    setObjectName(QStringLiteral("NetHTTPClient1"));
    m_manager->setAutoDeleteReplies(false);
}

int HttpClient::TimeoutMs()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("SPRAWDZ_WYNIKI_TIMEOUT_MS", &ok);
    return ok && value > 0 ? value : 30000;
}

bool HttpClient::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
        return true; // thrown away while the request runs, not deferred
    default:
        return QObject::eventFilter(watched, event);
    }
}

QString HttpClient::Get(const QString& url)
{
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(TimeoutMs());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QCoreApplication::instance()->installEventFilter(this);

    QNetworkReply* reply = m_manager->get(request);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();

    QCoreApplication::instance()->removeEventFilter(this);
    if (gui)
        QGuiApplication::restoreOverrideCursor();

    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    // An aborted reply (the timeout) is closed: nothing to read.
    const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
    const QByteArray contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    reply->deleteLater();

    // HTTP error statuses still carry a body that the callers parse; only transport failures count.
    const bool httpStatusOnly = error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError
                                && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    const bool serverStatusOnly = error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError
                                  && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (error != QNetworkReply::NoError && !httpStatusOnly && !serverStatusOnly) {
        if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
            throw NetworkError(QStringLiteral("Serwer %1 nie odpowiada (przekroczony czas oczekiwania)").arg(QUrl(url).host()));
        throw NetworkError(QStringLiteral("Nie udało się pobrać %1: %2").arg(url, errorText));
    }
    return DecodeBody(body, contentType);
}
