#pragma once

#include <atomic>
#include <cstddef>

namespace dg::test {

// Counts heap allocations made by the process (the test binary replaces operator new).
std::size_t AllocationCount();

}  // namespace dg::test
