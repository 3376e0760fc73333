// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WinMain.h"
#include "base/CommandLine.h"

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (const std::optional<int> status = RunInfoOptions(arguments))
        return *status;
    return WinMain(argc, argv);
}
