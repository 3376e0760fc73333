// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The options that are answered before any window exists: "--help" prints the usage text and
// "--version" the version to standard output. arguments is the whole command line, the program's
// name first. Returns the exit status when one of them was given; otherwise nothing, and the
// program starts as usual (the words p, p2 and help are the window's).
std::optional<int> RunInfoOptions(const QStringList& arguments);

// The usage text of "--help": the words, the options, the settings and where bets files are looked for.
QString UsageText();
QString VersionText();
