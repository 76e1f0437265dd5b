/*
 * Replaces the program's global operator new and delete to find the largest block requested while
 * a call runs. LargestAllocationDuring clears the maximum, switches watching on and runs the call,
 * while Note raises the maximum. Requests from other threads count too, and calls must not overlap
 * because they share both variables.
 */
#include "platform/LargestAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_watching{false};
std::atomic<std::size_t> g_largest{0};

void Note(std::size_t size)
{
    if (!g_watching.load(std::memory_order_relaxed))
        return;
    std::size_t seen = g_largest.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once the stored value is at least size.
    while (size > seen && !g_largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}

}  // namespace

// The replacements only watch; they allocate as the standard ones do.
void* operator new(std::size_t size)
{
    Note(size);
    // malloc(0) may return null, which would look like a failure.
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace test {

std::size_t LargestAllocationDuring(const std::function<void()>& call)
{
    g_largest = 0;
    g_watching = true;
    try {
        call();
    } catch (...) {
        g_watching = false;
        throw;
    }
    g_watching = false;
    return g_largest;
}

}  // namespace test
