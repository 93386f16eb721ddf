#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace dg::test {

// Prints a measured figure when DG_MEASURE is set (the figures of a run can then be reported).
inline void Measure(const char* format, ...) {
    if (!std::getenv("DG_MEASURE")) return;
    std::va_list args;
    va_start(args, format);
    std::fputs("MEASURE ", stdout);
    std::vfprintf(stdout, format, args);
    va_end(args);
}

}  // namespace dg::test
