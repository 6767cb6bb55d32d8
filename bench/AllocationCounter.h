#pragma once

#include <cstdint>

// Counts the heap allocations made through the global `operator new` of a
// benchmark program. AllocationCounter.cpp replaces the global operator new
// and delete (plain, array and no-throw forms) with malloc and free that also
// count; it is linked into the benchmark programs only, never into the shell,
// the simulator or the tests. Allocations that C libraries make with malloc
// directly (the URL parser's) are not seen.
//
// The count is the one piece of mutable state outside a simulated process:
// operator new runs before, between and after processes. The benchmarks run on
// one thread, the main thread; the counter is not synchronised.
//
//     std::uint64_t const before = AllocationCounter::count();
//     ... work ...
//     std::uint64_t const made = AllocationCounter::count() - before;
namespace AllocationCounter {

// Allocations made through the global operator new since the program started.
std::uint64_t count();

} // namespace AllocationCounter
