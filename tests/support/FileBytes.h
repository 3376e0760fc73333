#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// A file's exact bytes, for tests that compare what was written byte for byte.

// Replaces the file's content with `bytes`; fails the test when it cannot.
inline void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The file's bytes, or a text no bets file holds when it cannot be read.
inline QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
