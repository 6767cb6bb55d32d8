#pragma once

#include <cstdint>
#include <functional>

// Grand Central Dispatch, as far as the application uses it: delayed work on the
// main queue of the current simulated process, timed on its virtual monotonic clock.

using dispatch_time_t = std::uint64_t;  // ns on the process's monotonic clock
using dispatch_block_t = std::function<void()>;

struct dispatch_queue_s;
using dispatch_queue_t = dispatch_queue_s*;

inline constexpr dispatch_time_t DISPATCH_TIME_NOW = 0;
inline constexpr std::int64_t NSEC_PER_SEC = 1'000'000'000;

// `when` plus `delta` ns; `when` DISPATCH_TIME_NOW means the current virtual time.
// A sum past the clock's end is its end (work due then never falls due in a
// run), and one before its start is 0.
dispatch_time_t dispatch_time(dispatch_time_t when, std::int64_t delta);

dispatch_queue_t dispatch_get_main_queue();

// Queues `block` on `queue` (the main queue) to run at `when` (a time past the
// clock's end at that end); never inside this call.
void dispatch_after(dispatch_time_t when, dispatch_queue_t queue, dispatch_block_t block);

// Queues `block` on `queue` (the main queue) for a later turn.
void dispatch_async(dispatch_queue_t queue, dispatch_block_t block);
