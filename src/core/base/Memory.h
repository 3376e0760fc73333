#pragma once

#include <cstddef>

// A hint that a buffer of many megabytes, not yet touched, should be backed by huge pages.
void AdviseLargeBuffer(void* data, size_t bytes) noexcept;
