#include "app/WinMain.h"
#include "cli/CommandLineCheck.h"

int main(int argc, char** argv)
{
    // A check from the command line is decided before any window or display is touched.
    if (const std::optional<int> status = RunCommandLineCheck(argc, argv))
        return *status;
    return WinMain(argc, argv);
}
