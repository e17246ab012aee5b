/*
 * Tracks the heap in use and its highest value in atomics, which the sanitizer's hooks update from
 * whichever thread allocates. The constructor resets these process-wide counters, so only one
 * measurement can run at a time. Without hooks, two readings of the peak resident size are
 * compared.
 */
#include "heap_peak.h"

#include <sys/resource.h>

#include <atomic>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WB_HEAP_HOOKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WB_HEAP_HOOKS 1
#endif

#ifdef WB_HEAP_HOOKS
#include <sanitizer/allocator_interface.h>
#endif

namespace {
std::atomic<long long> inUse{0}, highest{0};
std::atomic<bool> counting{false};
long long startRss = 0;

#ifdef WB_HEAP_HOOKS
void onMalloc(const volatile void*, size_t size) {
    if (!counting) return;
    const long long now = inUse += static_cast<long long>(size);
    // A failed exchange reloads h, so the loop ends once this value is stored or another thread's
    // is at least as high.
    for (long long h = highest; now > h && !highest.compare_exchange_weak(h, now);) {
    }
}
void onFree(const volatile void* p) {
    if (counting && p) inUse -= static_cast<long long>(__sanitizer_get_allocated_size(const_cast<const void*>(p)));
}
bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
#endif

long long peakRss() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<long long>(u.ru_maxrss) * 1024;
}
}  // namespace

HeapPeak::HeapPeak() {
    inUse = 0;
    highest = 0;
    startRss = peakRss();
    counting = true;
}

HeapPeak::~HeapPeak() { counting = false; }

bool HeapPeak::exact() {
#ifdef WB_HEAP_HOOKS
    return hooksInstalled;
#else
    return false;
#endif
}

// The resident peak never falls, so the fallback gives 0 for a stretch that stays below an earlier
// peak.
long long HeapPeak::peakBytes() const { return exact() ? highest.load() : peakRss() - startRss; }
