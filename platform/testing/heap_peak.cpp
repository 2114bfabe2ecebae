/*
 * Replaces every global operator new and delete. On allocation, each block's usable size is added
 * to a live counter, with a running maximum kept beside it; on release, the same size is
 * subtracted. Because both sides use malloc_usable_size, a block removes exactly what it added.
 * The throwing forms also refuse any single request larger than the limit an AllocationLimit has
 * set. The nothrow forms go straight to Allocate and skip that check.
 */
#include "platform/testing/heap_peak.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};
std::atomic<std::size_t> g_limit{0}; // 0: none

void Count(void* p) {
    // fetch_add returns the value from before the add, so the block's size is added once more to
    // get the new total. For example, 1000 live bytes plus a 48-byte block gives 1048.
    const std::size_t live = g_live.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t peak = g_peak.load(std::memory_order_relaxed);
    // When it fails, compare_exchange_weak reloads peak. The loop therefore ends once this store
    // succeeds or another thread has already stored a peak at least as high.
    while (live > peak && !g_peak.compare_exchange_weak(peak, live))
        ;
}

void* Allocate(std::size_t n, std::size_t alignment) {
    // malloc(0) may return null, which the throwing forms would report as bad_alloc. Asking for
    // one byte keeps zero-size new working.
    if (n == 0)
        n = 1;
    // Plain new passes an alignment of 0, so it takes the malloc branch.
    void* p = alignment <= alignof(std::max_align_t)
                  ? std::malloc(n)
                  : std::aligned_alloc(alignment, (n + alignment - 1) / alignment * alignment);
    if (p != nullptr)
        Count(p);
    return p;
}

void Release(void* p) {
    if (p == nullptr)
        return;
    g_live.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

void* AllocateOrThrow(std::size_t n, std::size_t alignment) {
    const std::size_t limit = g_limit.load(std::memory_order_relaxed);
    // A limit of zero means none. A request exactly equal to the limit still passes.
    if (limit != 0 && n > limit)
        throw std::bad_alloc();
    void* p = Allocate(n, alignment);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

} // namespace

void* operator new(std::size_t n) {
    return AllocateOrThrow(n, 0);
}
void* operator new[](std::size_t n) {
    return AllocateOrThrow(n, 0);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return AllocateOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return AllocateOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n, 0);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n, 0);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}

namespace varokin::testing_support {

std::size_t HeapLiveBytes() {
    return g_live.load();
}

std::size_t HeapPeakBytes() {
    return g_peak.load();
}

void ResetHeapPeak() {
    // The peak falls to the bytes live now, not to zero, so blocks still held count toward the
    // next peak.
    g_peak.store(g_live.load());
}

// exchange returns the limit in force at that moment, so nested limits restore in the reverse
// order of their creation.
AllocationLimit::AllocationLimit(std::size_t bytes) : m_previous(g_limit.exchange(bytes)) {}

AllocationLimit::~AllocationLimit() {
    g_limit.store(m_previous);
}

} // namespace varokin::testing_support
