#pragma once

// The process's memory as the kernel counts it, for checks that a large input stays within a few
// times its size. Linux only: read from /proc/self.
#include <fstream>
#include <string>

// A "VmRSS:" or "VmHWM:" figure of /proc/self/status, in KB.
inline long PeakKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long value = 0;
        if (key == field && status >> value)
            return value;
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

// Restarts the peak (VmHWM) from the present resident size.
inline void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
