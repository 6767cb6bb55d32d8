#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Unicode in the texts the platform and the simulator read: well-formed UTF-8
// (RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF), and the
// JSON string escapes `\uXXXX` of UTF-16 code units, where a surrogate stands
// for a character only as half of a pair. The container's batch decoder and the
// simulator's text checks and escapes share these readings. Main thread.
namespace unicode {

// The length of the well-formed UTF-8 sequence at `at` (1 for ASCII, 2 to 4
// otherwise), with its code point in `codePoint` when given; 0 when none
// starts there.
std::size_t sequenceAt(std::string_view text, std::size_t at, std::uint32_t* codePoint = nullptr);

// Where the first byte that is not part of well-formed UTF-8 stands, or none.
std::optional<std::size_t> firstInvalidByte(std::string_view text);

// The length in bytes of the first `count` characters of `text` (all of it when
// it has no more), each well-formed UTF-8 sequence counting as one character and
// each byte that is not part of one as one: a prefix that never ends inside a
// character.
std::size_t prefixOfCharacters(std::string_view text, std::size_t count);

// The most characters of its input that a message quotes.
inline constexpr std::size_t kQuotedCharacters = 200;

// `text` quoted for a message, between `open` and `close`, as it stands. A text
// of more than kQuotedCharacters characters (see `prefixOfCharacters`) is cut
// after that many, and the quote says so and gives its whole length:
// 'abc…' (10485760 bytes). So no message is longer than a bounded prefix of
// what it quotes. The container's messages and the simulator's (which also
// escapes the quote) quote input with this.
std::string boundedQuote(std::string_view text, std::string_view open, std::string_view close);

// The same cut for a quote that `quote` writes (a JSON string, say): `quote` is
// given the text, or its first kQuotedCharacters characters followed by `…`,
// and returns it quoted; a cut quote is followed by " (N bytes)".
template <class Quote>
std::string boundedQuote(std::string_view text, Quote const& quote)
{
    std::size_t const kept = prefixOfCharacters(text, kQuotedCharacters);
    if (kept == text.size())
        return quote(text);
    return quote(std::string(text.substr(0, kept)).append("\xE2\x80\xA6")) + " (" + std::to_string(text.size()) + " bytes)";
}

inline constexpr std::size_t kUnitEscapeLength = 6;  // \uXXXX
inline constexpr std::string_view kReplacementEscape = "\\uFFFD";

// The code unit of the escape \uXXXX at `at`, or none when no such escape stands there.
std::optional<unsigned> unitEscapeAt(std::string_view text, std::size_t at);

inline bool isHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool isLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// How many bytes of escapes at `at` spell whole characters: 6 for an escape
// that is no surrogate, 12 for a high surrogate followed by the escape of a low
// one, and 0 for a surrogate escape without its partner. REQUIRES: the escape
// of `unit` at `at`.
std::size_t wholeUnitEscapes(std::string_view text, std::size_t at, unsigned unit);

} // namespace unicode
