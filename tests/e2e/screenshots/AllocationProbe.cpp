/*
 * Replaces the global operator new and delete so that each allocation adds one to a process-wide
 * counter before it goes to malloc or aligned_alloc. The throwing forms wrap the shared helpers in
 * OrThrow, the nothrow forms hand back their null, and the delete forms all end in free.
 * AllocationCount reads the counter.
 */
#include "AllocationProbe.h"

#include <cstdlib>
#include <new>

// Every form of operator new and delete is replaced, so all memory the program news and deletes goes
// through malloc and free alike (a sanitizer build checks that pairs match).
namespace {
// Constant-initialised, so it is ready even for allocations made while other globals are being
// constructed. Relaxed order is enough, as the number guards no other data.
std::atomic<std::size_t> gAllocations{0};

// malloc(0) may return null, which OrThrow would take for a lack of memory, so a request for zero
// bytes becomes one byte.
void* Allocate(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}

void* AllocateAligned(std::size_t n, std::align_val_t alignment) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = ((n ? n : 1) + a - 1) / a * a;
    return std::aligned_alloc(a, rounded);
}

template <class F>
void* OrThrow(F allocate) {
    if (void* p = allocate()) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
    return OrThrow([&] { return Allocate(n); });
}
void* operator new[](std::size_t n) {
    return OrThrow([&] { return Allocate(n); });
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return OrThrow([&] { return AllocateAligned(n, a); });
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return OrThrow([&] { return AllocateAligned(n, a); });
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(n, a);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The size and alignment passed to the forms below are not needed: free finds the block by its
// pointer, and also takes memory from aligned_alloc.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace dg::test {
// Counts calls, not bytes, and never falls on delete, so the difference between two readings is
// the number of allocations made in between, by any thread.
std::size_t AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}
}  // namespace dg::test
