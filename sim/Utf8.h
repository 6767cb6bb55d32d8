#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Well-formed UTF-8 (RFC 3629: no overlong forms, no surrogates, nothing past
// U+10FFFF), as the simulator checks and escapes scenario and page text. Main
// thread.
namespace sim::utf8 {

// The length of the well-formed sequence of 2 to 4 bytes at the start of `text`,
// with its code point in `codePoint`; 0 when none starts there (also for ASCII).
std::size_t multiByteSequence(std::string_view text, std::uint32_t& codePoint);

// Where the first byte that is not part of well-formed UTF-8 stands, or none.
std::optional<std::size_t> firstInvalidByte(std::string_view text);

} // namespace sim::utf8
