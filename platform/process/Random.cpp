/*
 * Seeds and steps the 31-word additive generator. seed fills the state from the seed by a
 * multiplicative recurrence and then advances it. next adds the word at front_ to the one at
 * rear_, stores the sum back and returns it halved.
 */
#include "platform/process/Random.h"

void Random::seed(uint32_t seed)
{
    // A zero seed would leave every word zero and the output stuck at zero, so it is treated as 1.
    int32_t word = seed == 0 ? 1 : static_cast<int32_t>(seed);
    state_[0] = word;
    for (int i = 1; i < 31; ++i) {
        // 16807 * word % 2147483647 without overflow (Schrage's method).
        int32_t const hi = word / 127773;
        int32_t const lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0)
            word += 2147483647;
        state_[i] = word;
    }
    front_ = 3;
    rear_ = 0;
    for (int i = 0; i < 310; ++i)
        next();
}

long Random::next()
{
    // Unsigned addition wraps instead of overflowing a signed int.
    uint32_t const sum = static_cast<uint32_t>(state_[front_]) + static_cast<uint32_t>(state_[rear_]);
    state_[front_] = static_cast<int32_t>(sum);
    long const result = static_cast<long>(sum >> 1);
    // front_ starts 3 ahead of rear_, and both advance together, so the gap stays 3 modulo 31.
    front_ = (front_ + 1) % 31;
    rear_ = (rear_ + 1) % 31;
    return result;
}
