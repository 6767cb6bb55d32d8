#include "sim/EscapedText.h"

#include "platform/Foundation/UnicodeText.h"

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

// Characters of no width that change how the text around them reads: the
// byte-order mark, the zero-width spaces and joiners, the direction marks,
// embeddings, overrides and isolates, the invisible operators, the soft hyphen
// and the Arabic letter mark.
bool isInvisibleFormat(std::uint32_t codePoint)
{
    return codePoint == 0xFEFF || codePoint == 0x00AD || codePoint == 0x061C || (codePoint >= 0x200B && codePoint <= 0x200F)
        || (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2060 && codePoint <= 0x2064)
        || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

enum class Reader { transcript, message };

std::string escaped(std::string_view text, Reader reader)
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
        std::size_t const length = unicode::sequenceAt(text, at, &codePoint);
        if (length == 0) {
            appendHex(out, "\\x%02x", c);
            ++at;
            continue;
        }
        bool const c1Control = codePoint >= 0x80 && codePoint <= 0x9F;
        bool const lineSeparator = codePoint == 0x2028 || codePoint == 0x2029;
        bool const hidden = reader == Reader::message && isInvisibleFormat(codePoint);
        if (c1Control || lineSeparator || hidden)
            appendHex(out, "\\u%04x", codePoint);
        else
            out += text.substr(at, length);
        at += length;
    }
    return out;
}

} // namespace

std::string escapedText(std::string_view text) { return escaped(text, Reader::transcript); }

std::string escapedMessage(std::string_view text) { return escaped(text, Reader::message); }

} // namespace sim
