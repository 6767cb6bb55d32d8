#include "sim/EscapedText.h"

#include <cstdint>
#include <cstdio>

namespace sim {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text` (2 to 4
// bytes) and its code point, or 0 when none starts there.
std::size_t multiByteSequence(std::string_view text, std::uint32_t& codePoint)
{
    auto const byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char const lead = byte(0);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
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
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate)
        return 0;
    return length;
}

void appendHex(std::string& out, char const* format, std::uint32_t value)
{
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned>(value));
    out += buffer;
}

} // namespace

std::string escapedText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        unsigned char const c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++at;
            continue;
        }
        if (c < 0x80) {
            switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: appendHex(out, "\\x%02x", c); break;
            }
            ++at;
            continue;
        }
        std::uint32_t codePoint = 0;
        std::size_t const length = multiByteSequence(text.substr(at), codePoint);
        if (length == 0) {
            appendHex(out, "\\x%02x", c);
            ++at;
            continue;
        }
        bool const c1Control = codePoint >= 0x80 && codePoint <= 0x9F;
        bool const lineSeparator = codePoint == 0x2028 || codePoint == 0x2029;
        if (c1Control || lineSeparator)
            appendHex(out, "\\u%04x", codePoint);
        else
            out += text.substr(at, length);
        at += length;
    }
    return out;
}

} // namespace sim
