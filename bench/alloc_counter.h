// The benchmarks' heap allocation counter: a replaced operator new that counts every C++
// allocation of the process (Mesa's own C allocations are not in it). Include it in one file of a
// benchmark. `g_on_allocation`, when set, is called with each counted size.
#pragma once
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_allocations{0};
inline void (*g_on_allocation)(std::size_t) = nullptr;

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_on_allocation) g_on_allocation(n);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
// NOTE: GCC 12 cannot see that these frees pair with the malloc above (fails -Werror builds).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
