// The process's allocations are counted by replacing the global operator new.
#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/support/bench_support.h"

namespace {
// Atomic because any thread may allocate; relaxed order is enough, as the number guards no other
// data.
std::atomic<std::uint64_t> allocations{0};
}

namespace bench {
std::uint64_t Allocations() { return allocations.load(std::memory_order_relaxed); }
}  // namespace bench

// Asks for at least one byte, since malloc may answer a size of 0 with null, which would be taken
// here for a failure.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Forwards to the single form, which does the counting, so an array counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// Every form of new above gets its memory from malloc, so every delete must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
