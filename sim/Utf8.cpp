/*
 * Checks UTF-8 well-formedness byte by byte. firstInvalidByte steps over ASCII one byte at a time
 * and hands any other lead byte to multiByteSequence. That call decodes one sequence, rejecting
 * overlong forms, surrogates and values past U+10FFFF; a result of 0 marks the invalid byte.
 */
#include "sim/Utf8.h"

namespace sim::utf8 {

std::size_t multiByteSequence(std::string_view text, std::uint32_t& codePoint)
{
    if (text.empty())
        return 0;
    auto const byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char const lead = byte(0);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    // 0xC0 and 0xC1 are not accepted as leads because they can only start overlong two-byte forms,
    // and leads from 0xF5 up would exceed U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u)
            return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    bool const surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // For example, E0 80 80 decodes to 0, below the 0x800 minimum, so it is overlong, and ED A0 80
    // decodes to 0xD800, a surrogate.
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate)
        return 0;
    return length;
}

std::optional<std::size_t> firstInvalidByte(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        std::uint32_t codePoint = 0;
        std::size_t const length = multiByteSequence(text.substr(at), codePoint);
        // The lead byte's position is reported even when a later byte of the sequence is the bad
        // one.
        if (length == 0)
            return at;
        at += length;
    }
    return std::nullopt;
}

} // namespace sim::utf8
