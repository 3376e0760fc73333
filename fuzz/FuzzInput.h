#pragma once

#include "core/base/Errors.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

// The bytes as a page or reply would reach a reader: decoded as UTF-8 (bad bytes replaced, as the
// network layer's decoder does).
inline QString FuzzText(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Runs a reader; its documented failures (AppError) are fine, anything else reaches the fuzzer.
template <class F> void FuzzRun(F&& reader)
{
    try {
        reader();
    } catch (const AppError&) {
    }
}
