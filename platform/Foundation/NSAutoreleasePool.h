#pragma once

// A pool of deferred releases for the main thread (`@autoreleasepool`). Handles
// here are reference-counted and released as they go out of scope, so the pool
// has nothing to hold: it only marks the scope, and `drain` does nothing. `main`
// opens one around the application's run, on the main thread.
class NSAutoreleasePool {
public:
    NSAutoreleasePool() = default;
    NSAutoreleasePool(NSAutoreleasePool const&) = delete;
    NSAutoreleasePool& operator=(NSAutoreleasePool const&) = delete;
    ~NSAutoreleasePool() { drain(); }

    void drain() { }
};
