// Replaces the whole family of plain operator new/delete of this test program with malloc/free plus a
// count (the sanitizer still sees every block through malloc).
#include "allocation_cap.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Sends the operator new forms through Allocate, which calls malloc and, while g_bWatching is set,
// records the requested size in the two counters. An AllocationWatch holds no state of its own:
// opening one zeroes these globals and closing it stops the recording, so overlapping watches
// would disturb each other. Freed blocks are not subtracted from the total.
std::atomic<bool> g_bWatching{false};
std::atomic<size_t> g_uLargest{0};
std::atomic<size_t> g_uTotal{0};

void* Allocate(size_t uSize) {
    if (g_bWatching.load(std::memory_order_relaxed)) {
        g_uTotal.fetch_add(uSize, std::memory_order_relaxed);
        size_t uSeen = g_uLargest.load(std::memory_order_relaxed);
        // A failed exchange reloads uSeen, so the loop ends as soon as another thread has stored a
        // size at least as large.
        while (uSize > uSeen && !g_uLargest.compare_exchange_weak(uSeen, uSize)) {
        }
    }
    // A zero-byte request still takes one byte, because malloc(0) may return null and that would
    // look like a failure.
    return std::malloc(uSize == 0 ? 1 : uSize);
}

} // namespace

namespace gfxtest {

AllocationWatch::AllocationWatch() {
    g_uLargest = 0;
    g_uTotal = 0;
    g_bWatching = true;
}

AllocationWatch::~AllocationWatch() {
    g_bWatching = false;
}

size_t AllocationWatch::Largest() const {
    return g_uLargest.load();
}

size_t AllocationWatch::Total() const {
    return g_uTotal.load();
}

} // namespace gfxtest

void* operator new(size_t uSize) {
    void* p = Allocate(uSize);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

void* operator new[](size_t uSize) {
    return operator new(uSize);
}

void* operator new(size_t uSize, const std::nothrow_t&) noexcept {
    return Allocate(uSize);
}

void* operator new[](size_t uSize, const std::nothrow_t&) noexcept {
    return Allocate(uSize);
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete[](void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
