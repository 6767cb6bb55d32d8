#include "platform/Foundation/UnicodeText.h"

#include <algorithm>

namespace unicode {

std::size_t sequenceAt(std::string_view text, std::size_t at, std::uint32_t* codePoint)
{
    // Positions past the end read as 0x100, outside every byte range below, so a sequence cut
    // short by the end of the text gets length 0 instead of reading past it.
    auto byte = [&](std::size_t k) -> unsigned { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0x100u; };
    auto in = [](unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
    unsigned const lead = byte(at);
    std::size_t length = 0;
    std::uint32_t value = 0;
    // Leads 0x80 to 0xC1 (continuation bytes and overlong two-byte starts) and 0xF5 to 0xFF match
    // no branch and leave length 0.
    if (lead < 0x80) {
        length = 1;
        value = lead;
    } else if (in(lead, 0xC2, 0xDF)) {
        length = in(byte(at + 1), 0x80, 0xBF) ? 2 : 0;
        value = lead & 0x1Fu;
    } else if (in(lead, 0xE0, 0xEF)) {
        unsigned const lo = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong form
        unsigned const hi = lead == 0xED ? 0x9F : 0xBF;  // no surrogate
        length = in(byte(at + 1), lo, hi) && in(byte(at + 2), 0x80, 0xBF) ? 3 : 0;
        value = lead & 0x0Fu;
    } else if (in(lead, 0xF0, 0xF4)) {
        unsigned const lo = lead == 0xF0 ? 0x90 : 0x80;  // no overlong form
        unsigned const hi = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
        length = in(byte(at + 1), lo, hi) && in(byte(at + 2), 0x80, 0xBF) && in(byte(at + 3), 0x80, 0xBF) ? 4 : 0;
        value = lead & 0x07u;
    }
    if (length != 0 && codePoint) {
        // Each continuation byte adds its low six bits: C3 A9 starts from 0x03, then (0x03 << 6) |
        // 0x29 gives 0xE9.
        for (std::size_t k = 1; k < length; ++k)
            value = (value << 6) | (byte(at + k) & 0x3Fu);
        *codePoint = value;
    }
    return length;
}

std::optional<std::size_t> firstInvalidByte(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        std::size_t const length = sequenceAt(text, at);
        if (length == 0)
            return at;
        at += length;
    }
    return std::nullopt;
}

std::size_t prefixOfCharacters(std::string_view text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t characters = 0; characters < count && at < text.size(); ++characters)
        at += std::max<std::size_t>(1, sequenceAt(text, at));
    return at;
}

std::string boundedQuote(std::string_view text, std::string_view open, std::string_view close)
{
    return boundedQuote(text, [&](std::string_view kept) { return std::string(open).append(kept).append(close); });
}

namespace {

std::optional<unsigned> hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

} // namespace

std::optional<unsigned> unitEscapeAt(std::string_view text, std::size_t at)
{
    // Testing at > size first keeps size - at from wrapping below zero.
    if (at > text.size() || text.size() - at < kUnitEscapeLength || text[at] != '\\' || text[at + 1] != 'u')
        return std::nullopt;
    unsigned unit = 0;
    for (std::size_t k = at + 2; k < at + kUnitEscapeLength; ++k) {
        std::optional<unsigned> const digit = hexDigitValue(text[k]);
        if (!digit)
            return std::nullopt;
        unit = unit * 16 + *digit;
    }
    return unit;
}

std::size_t wholeUnitEscapes(std::string_view text, std::size_t at, unsigned unit)
{
    // A lone low surrogate spells nothing; any unit outside the surrogate ranges is a whole
    // character on its own.
    if (!isHighSurrogate(unit))
        return isLowSurrogate(unit) ? 0 : kUnitEscapeLength;
    std::optional<unsigned> const next = unitEscapeAt(text, at + kUnitEscapeLength);
    // With fewer than six bytes after the high surrogate's escape, or no low surrogate there, the
    // answer is 0.
    return next && isLowSurrogate(*next) ? 2 * kUnitEscapeLength : 0;
}

} // namespace unicode
