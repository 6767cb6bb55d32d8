#pragma once

#include <string>

// Numbers as the simulator writes them: decimal, never with an exponent. Used by
// the transcript and the directive writer on the main thread.
namespace sim {

// The shortest decimal form that reads back as `value`, without an exponent
// (1e300 is a 1 and 300 zeros); "nan", "inf" or "-inf" for those.
std::string plainNumber(double value);

} // namespace sim
