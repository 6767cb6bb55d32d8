#pragma once

#include <array>
#include <cstdint>

// The C library's `random()` sequence: the additive feedback generator with a
// 31-word state that `srandom()` seeds. Unseeded it behaves as after
// `srandom(1)`, as the system library does, so a run is reproducible.
class Random {
public:
    Random() { seed(1); }

    void seed(uint32_t seed);

    // The next value, in [0, 2^31 - 1].
    long next();

private:
    std::array<int32_t, 31> state_ {};
    int front_ = 3;
    int rear_ = 0;
};
