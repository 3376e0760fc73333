// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <optional>

// The draw archive from the command line, without any window:
//   sprawdz-wyniki --import-draws PLIK
//   sprawdz-wyniki --draws GRA [--format text|csv|json] [--since DATA] [--until DATA]
// Returns the exit status (0 done, 2 an error) when the arguments ask for one of them; nothing
// otherwise.
std::optional<int> RunDrawArchiveCommand(int argc, char** argv);

// One row of a CSV file (RFC 4180: fields separated by commas, a field in double quotes may hold
// commas, line ends and "" for a quote), read one at a time so that a large file is never held
// whole. `line` is the line the row starts on, from 1.
class CsvRows
{
public:
    explicit CsvRows(QIODevice& device) : m_device(device) {}
    // False at the end of the file; `error` says why when a row is broken (a quote left open).
    bool next(QStringList& fields, qint64& line, QString& error);

private:
    QIODevice& m_device;
    qint64 m_line = 0;
    bool m_first = true;
};

// The usage of the two commands, Polish, ending with a line break.
QString DrawArchiveUsage();
