#pragma once

#include <optional>
#include <string>
#include <string_view>

// Readings of text written straight from their rules, independently of
// Foundation's own code, for the text-readings fuzz target to compare against:
//  - boolean: after leading white space, an optional sign and any zeros, true
//    when the next character is Y, y, T, t or a digit 1 to 9;
//  - number: the leading decimal number (optional sign, digits with an optional
//    point, optional exponent) read as a 32-bit float, correctly rounded; 0 when
//    the text does not begin with one;
//  - ordering: byte by byte (ASCII letters folded when caseless); with numeric
//    search, maximal runs of digits compare by their value as whole tokens.
// Single-threaded; no state.
struct ReferenceReadings {
    static bool boolValue(std::string_view text);
    static float floatValue(std::string_view text);
    // -1, 0 or 1.
    static int compare(std::string_view text, std::string_view other, bool numeric, bool caseless);
};
