#include "core/base/Memory.h"

#include <cstdint>
#include <sys/mman.h>

void AdviseLargeBuffer(void* data, size_t bytes) noexcept
{
    // Fresh memory is mapped page by page on first touch; for buffers of many megabytes, asking for
    // huge pages turns thousands of page faults into a handful. Only whole aligned huge pages inside
    // the buffer are advised, so nothing outside it is touched.
    constexpr uintptr_t huge = uintptr_t(2) << 20;
    if (bytes < 2 * huge)
        return;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + huge - 1) & ~(huge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(huge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
