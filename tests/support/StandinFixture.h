#pragma once

// The stand-in server on its sample replies, with the program pointed at it for the fixture's lifetime:
// both service addresses and the inactivity timeout are set in the environment and put back after.
// The stand-in answers at once, so the timeout is only a guard against a hang, as long as a busy
// machine needs; a test that waits on a silent service makes it short for that part alone
// (setRequestTimeout), so a healthy answer never races the clock.
#include "StandinServer.h"
#include "TestConfig.h"

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>
#include <array>

struct StandinFixture
{
    StandinServer server{QStringLiteral(SW_EXAMPLES_DIR "/standin")};

    explicit StandinFixture(int timeoutMs = kGuardMs)
    {
        if (!server.listen())
            qFatal("the stand-in server cannot listen on 127.0.0.1");
        for (Saved& s : m_saved) {
            s.wasSet = qEnvironmentVariableIsSet(s.name);
            s.value = qgetenv(s.name);
        }
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", operatorBase().toUtf8());
        qputenv("SPRAWDZ_WYNIKI_SITE_URL", siteBase().toUtf8());
        qputenv("SPRAWDZ_WYNIKI_TIMEOUT_MS", QByteArray::number(timeoutMs));
    }
    ~StandinFixture()
    {
        for (const Saved& s : m_saved) {
            if (s.wasSet)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }
    static constexpr int kGuardMs = 30000;

    // The inactivity timeout of the requests from now on, until the fixture goes or this is called
    // again: short only where a silent service is waited on.
    static void setRequestTimeout(int ms) { qputenv("SPRAWDZ_WYNIKI_TIMEOUT_MS", QByteArray::number(ms)); }

    StandinFixture(const StandinFixture&) = delete;
    StandinFixture& operator=(const StandinFixture&) = delete;

    QString operatorBase() const { return server.baseUrl() + QStringLiteral("/operator"); }
    QString siteBase() const { return server.baseUrl() + QStringLiteral("/site"); }
    // The paths the program asked of each service, in order, without the service's prefix
    // ("/wyniki/?type=dl", "/?ch=1").
    QStringList operatorRequests() const { return Under(QStringLiteral("/operator")); }
    QStringList siteRequests() const { return Under(QStringLiteral("/site")); }

private:
    QStringList Under(const QString& prefix) const
    {
        QStringList paths;
        for (const QString& target : server.requests())
            if (target.startsWith(prefix + u'/'))
                paths.append(target.mid(prefix.size()));
        return paths;
    }

    struct Saved
    {
        const char* name;
        bool wasSet = false;
        QByteArray value;
    };
    std::array<Saved, 3> m_saved{{{"SPRAWDZ_WYNIKI_OPERATOR_URL", false, {}},
                                  {"SPRAWDZ_WYNIKI_SITE_URL", false, {}},
                                  {"SPRAWDZ_WYNIKI_TIMEOUT_MS", false, {}}}};
};
