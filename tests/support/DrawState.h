#pragma once

// The stored draw of one game as two lists, read from the fields by name, so that a test sees where
// each value went without going through the program's own mapping of games to fields.
#include "TestConfig.h"
#include "core/draws/DrawFields.h"

#include <QFile>
#include <QList>
#include <QMetaType>
#include <QStringList>
#include <QTest>

struct GameDraw
{
    QList<int> main;
    QList<int> extras; // Ekstra: the extra number; Euro Jackpot: both; Multi Multi: the Plus number
    bool operator==(const GameDraw&) const = default;
};
Q_DECLARE_METATYPE(GameDraw)

// "3,17,25" and the like: a draw list, or a value list in a failure message.
inline QString Joined(const QList<int>& values)
{
    QStringList parts;
    for (int v : values)
        parts.append(QString::number(v));
    return parts.join(u',');
}

inline QList<int> Range(int from, int to)
{
    QList<int> out;
    for (int v = from; v <= to; ++v)
        out.append(v);
    return out;
}

inline char* toString(const GameDraw& d)
{
    return qstrdup(qPrintable(Joined(d.main) + QStringLiteral(" | ") + Joined(d.extras)));
}

inline GameDraw Stored(const DrawFields& d, const QString& code)
{
    const auto span = [](const int* values, int count) { return QList<int>(values, values + count); };
    if (code == u"el")
        return {span(d.MiniNumbers, 5), {}};
    if (code == u"dl")
        return {span(d.LottoNumbers, 6), {}};
    if (code == u"lp")
        return {span(d.LottoPlusNumbers, 6), {}};
    if (code == u"ep")
        return {span(d.PensjaNumbers, 5), {d.PensjaExtra}};
    if (code == u"epep")
        return {span(d.PremiaNumbers, 5), {d.PremiaExtra}};
    if (code == u"ej")
        return {span(d.EuroNumbers, 5), span(d.EuroExtra, 2)};
    return {span(d.MultiNumbers, 20), {d.MultiPlus}};
}

// A file of tests/data/draws.
inline QByteArray DrawFixture(const char* name)
{
    QFile file(QStringLiteral(SW_TEST_DATA_DIR "/draws/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}
