#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

// Readings of the scenario language's small values: numbers, sizes, durations
// and integers. Each answers none when the text is not well formed; the
// parser words the error. Used by ScenarioParser on the main thread.
namespace sim::readings {

struct Size {
    double width = 0;
    double height = 0;
};

// Why a number is not taken; `none` when it is.
enum class NumberProblem {
    none,
    malformed,    // not a decimal number as the language writes one
    negative,     // below 0 where it may not be
    zero,         // 0 where it must be positive
    belowNormal,  // not 0, and below the smallest normal double (about 2.2e-308): it loses precision
    tooLarge,     // beyond the largest double (about 1.8e308)
};

struct Number {
    double value = 0;
    NumberProblem problem = NumberProblem::none;
};

// A decimal number: optional minus sign, digits, optional fraction ("20", "-3", "1.5").
// No exponent, no "inf" or "nan". Any sign; a subnormal value is taken, a value
// that is lost to 0 is `belowNormal`. Never a negative zero.
Number number(std::string_view text);

// A number greater than zero that is a normal double (not so small that it
// loses precision: "0.<320 zeros>1" is `belowNormal`).
Number positiveNumber(std::string_view text);

// A number that is 0 or a positive normal double.
Number positiveOrZero(std::string_view text);

// `WxH` ("320x568", "1024X768"): two numbers, each read by `positiveNumber`
// (`size`) or by `positiveOrZero` (`nonNegativeSize`, as a view may be: "0x400").
// The problem is the first side's; `malformed` without the `x`.
struct SizeReading {
    Size size;
    NumberProblem problem = NumberProblem::none;
};
SizeReading size(std::string_view text);
SizeReading nonNegativeSize(std::string_view text);

// A signed integer that fits a long.
std::optional<long> integer(std::string_view text);

// Whether `text` is written as an integer (optional minus sign, digits), whatever its size.
bool looksLikeInteger(std::string_view text);

// An unsigned integer that fits 32 bits.
std::optional<std::uint32_t> unsigned32(std::string_view text);

// A duration: a non-negative decimal number followed by `s` or `ms` ("3s", "250ms",
// "1.5s"; "-0s" is zero), exact to the nanosecond and at most `maxDuration` long.
inline constexpr std::chrono::seconds maxDuration { 1'000'000 };
struct Duration {
    enum class Problem { none, malformed, noUnit, negative, finerThanNanosecond, tooLong };
    std::chrono::nanoseconds value {};
    Problem problem = Problem::none;
};
Duration duration(std::string_view text);

// A URL scheme: a letter followed by letters, digits, "+", "-" or ".".
bool isScheme(std::string_view text);

} // namespace sim::readings
