#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

// Readings of the scenario language's small values: numbers, sizes, durations,
// integers and switches. Each answers none when the text is not well formed; the
// parser words the error. Used by ScenarioParser on the main thread.
namespace sim::readings {

struct Size {
    double width = 0;
    double height = 0;
};

// A decimal number: optional minus sign, digits, optional fraction ("20", "-3", "1.5").
// No exponent, no "inf" or "nan".
std::optional<double> number(std::string_view text);

// A number greater than zero that is a normal double (not so small that it
// loses precision: "0.<320 zeros>1" is none).
std::optional<double> positiveNumber(std::string_view text);

// `WxH` with two positive numbers ("320x568", "1024X768").
std::optional<Size> size(std::string_view text);

// `WxH` with two numbers that are positive or 0 ("0x400"), as a view may be.
std::optional<Size> nonNegativeSize(std::string_view text);

// A signed integer that fits a long.
std::optional<long> integer(std::string_view text);

// Whether `text` is written as an integer (optional minus sign, digits), whatever its size.
bool looksLikeInteger(std::string_view text);

// An unsigned integer that fits 32 bits.
std::optional<std::uint32_t> unsigned32(std::string_view text);

// A duration: a non-negative decimal number followed by `s` or `ms` ("3s", "250ms",
// "1.5s"), exact to the nanosecond and at most `maxDuration` long.
inline constexpr std::chrono::seconds maxDuration { 1'000'000 };
struct Duration {
    enum class Problem { none, malformed, noUnit, negative, finerThanNanosecond, tooLong };
    std::chrono::nanoseconds value {};
    Problem problem = Problem::none;
};
Duration duration(std::string_view text);

// `on`/`off`, `yes`/`no`.
std::optional<bool> onOff(std::string_view text);
std::optional<bool> yesNo(std::string_view text);

// A URL scheme: a letter followed by letters, digits, "+", "-" or ".".
bool isScheme(std::string_view text);

} // namespace sim::readings
