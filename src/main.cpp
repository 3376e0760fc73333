// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLineCheck.h"
#include "cli/DrawArchiveCommands.h"
#include "core/base/CommandLine.h"
#include "gui/app/WinMain.h"

int main(int argc, char** argv)
{
    // A check from the command line, --help and --version are decided before any window or display
    // is touched.
    if (const std::optional<int> status = RunCommandLineCheck(argc, argv))
        return *status;
    if (const std::optional<int> status = RunDrawArchiveCommand(argc, argv))
        return *status;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (const std::optional<int> status = RunInfoOptions(arguments))
        return *status;
    return WinMain(argc, argv);
}
