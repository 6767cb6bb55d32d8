#include "sim/EscapedText.h"

#include "platform/Foundation/UnicodeText.h"

#include <array>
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

// clang-format off
constexpr std::array kSpaceLike {
    SpaceLike { 0x00A0, "no-break space" },
    SpaceLike { 0x1680, "Ogham space mark" },
    SpaceLike { 0x2000, "en quad" },
    SpaceLike { 0x2001, "em quad" },
    SpaceLike { 0x2002, "en space" },
    SpaceLike { 0x2003, "em space" },
    SpaceLike { 0x2004, "three-per-em space" },
    SpaceLike { 0x2005, "four-per-em space" },
    SpaceLike { 0x2006, "six-per-em space" },
    SpaceLike { 0x2007, "figure space" },
    SpaceLike { 0x2008, "punctuation space" },
    SpaceLike { 0x2009, "thin space" },
    SpaceLike { 0x200A, "hair space" },
    SpaceLike { 0x202F, "narrow no-break space" },
    SpaceLike { 0x205F, "medium mathematical space" },
    SpaceLike { 0x3000, "ideographic space" },
};
// clang-format on

std::optional<SpaceLike> spaceLike(std::uint32_t codePoint)
{
    for (SpaceLike const& space : kSpaceLike) {
        if (space.codePoint == codePoint)
            return space;
    }
    return std::nullopt;
}

enum class Reader { transcript, message };

std::string escaped(std::string_view text, Reader reader)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        unsigned char const c = static_cast<unsigned char>(text[at]);
        // Only 0x20 to 0x7E is copied as it is; DEL (0x7F) falls through to the hex escape "\x7f".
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
            // Any other ASCII control is written in hex: ESC becomes "\x1b".
            default: appendHex(out, "\\x%02x", c); break;
            }
            ++at;
            continue;
        }
        std::uint32_t codePoint = 0;
        // A length of 0 means no well-formed sequence starts at this byte. Only that one byte is
        // escaped and scanning resumes at the next byte, so each stray byte gets its own `\xHH`.
        std::size_t const length = unicode::sequenceAt(text, at, &codePoint);
        if (length == 0) {
            appendHex(out, "\\x%02x", c);
            ++at;
            continue;
        }
        bool const c1Control = codePoint >= 0x80 && codePoint <= 0x9F;
        bool const lineSeparator = codePoint == 0x2028 || codePoint == 0x2029;
        bool const hidden = reader == Reader::message && (isInvisibleFormat(codePoint) || spaceLike(codePoint));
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

std::string quoted(std::string_view text) { return escapedMessage(unicode::boundedQuote(text, "'", "'")); }

std::string unquoted(std::string_view text) { return escapedMessage(unicode::boundedQuote(text, "", "")); }

std::optional<SpaceLike> firstSpaceLike(std::string_view text)
{
    // Malformed bytes are skipped one at a time, so they never stop the search for a space-like
    // character later in the text.
    for (std::size_t at = 0; at < text.size();) {
        std::uint32_t codePoint = 0;
        std::size_t const length = unicode::sequenceAt(text, at, &codePoint);
        if (length == 0) {
            ++at;
            continue;
        }
        if (auto const space = spaceLike(codePoint))
            return space;
        at += length;
    }
    return std::nullopt;
}

std::string describe(SpaceLike const& space)
{
    char codePoint[12];
    std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(space.codePoint));
    // The article follows the name's first letter: "an em space (U+2003)", "an Ogham space mark
    // (U+1680)", "a no-break space (U+00A0)". The code point is in uppercase hex here, unlike the
    // lowercase escapes.
    bool const vowel = std::string_view("aeiouAEIOU").find(space.name.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(space.name) + " (" + codePoint + ")";
}

} // namespace sim
