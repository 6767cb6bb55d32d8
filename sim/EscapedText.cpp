#include "sim/EscapedText.h"

#include "sim/Utf8.h"

#include <cstdint>
#include <cstdio>

namespace sim {

namespace {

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
        std::size_t const length = utf8::multiByteSequence(text.substr(at), codePoint);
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
