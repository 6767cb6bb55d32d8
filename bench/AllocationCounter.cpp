/*
 * Replaces every global new and delete form: each new counts once, then allocates with malloc, and
 * each delete frees without counting.
 */
#include "bench/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

// Unsynchronised and never reset, so callers measure by subtracting two readings.
std::uint64_t g_allocations = 0;

void* allocate(std::size_t size)
{
    ++g_allocations;
    // malloc(0) may give null; operator new must give a unique pointer.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

// Counts even when malloc fails, so a failed no-throw allocation still adds one and returns null.
void* allocateNoThrow(std::size_t size) noexcept
{
    ++g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

std::uint64_t AllocationCounter::count()
{
    return g_allocations;
}

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::nothrow_t const&) noexcept { return allocateNoThrow(size); }
void* operator new[](std::size_t size, std::nothrow_t const&) noexcept { return allocateNoThrow(size); }

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
// The sized forms ignore the size, since free needs none.
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::nothrow_t const&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::nothrow_t const&) noexcept { std::free(memory); }
