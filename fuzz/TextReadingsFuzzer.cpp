// Fuzz target: Foundation's text readings against independent readings of their
// rules (tests/support/ReferenceReadings, tests/support/UriReferenceGrammar). The input is one
// options byte and up to three texts separated by NUL bytes. Every text is read
// as a boolean, a number and a URL; the texts are ordered pairwise with the
// options that the byte selects. Any difference aborts with the texts.

#include "platform/Foundation/NSString.h"
#include "platform/Foundation/NSURL.h"
#include "tests/support/ReferenceReadings.h"
#include "tests/support/UriReferenceGrammar.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Escapes each byte outside printable ASCII, and the backslash itself, as \xHH, so a reported text
// can be read back byte for byte; a newline, for example, becomes "\x0A", and four characters plus
// the terminator fit the eight-byte buffer.
std::string printable(std::string_view text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out;
}

// Prints which reading differed, on which text and how, then aborts so that the fuzzer keeps the
// input as a crash.
[[noreturn]] void mismatch(char const* what, std::string_view text, std::string const& detail)
{
    std::fprintf(stderr, "text readings: %s of \"%s\": %s\n", what, printable(text).c_str(), detail.c_str());
    std::abort();
}

// Nine significant digits are enough to tell any two floats apart; the bit pattern beside them
// also tells negative from positive zero and one NaN from another.
std::string describe(float value)
{
    char text[64];
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::snprintf(text, sizeof text, "%.9g (0x%08X)", static_cast<double>(value), bits);
    return text;
}

void checkSingle(std::string_view text)
{
    // Each text must give the same boolean as the reference rule and bit for bit the same float,
    // so 0 and -0 count as different and a NaN matches only a NaN with the same bits.
    if (NSString::boolValue(text) != ReferenceReadings::boolValue(text))
        mismatch("boolValue", text, std::string("gives ") + (NSString::boolValue(text) ? "true" : "false"));

    float const read = NSString::floatValue(text);
    float const expected = ReferenceReadings::floatValue(text);
    if (std::memcmp(&read, &expected, sizeof read) != 0)
        mismatch("floatValue", text, "gives " + describe(read) + ", the rule gives " + describe(expected));

    // A URL must exist exactly when the grammar accepts the text, must keep the text unchanged as
    // its absolute string, and must report the grammar's scheme.
    auto const url = NSURL::URLWithString(text);
    auto const reading = UriReferenceGrammar::read(text);
    if (static_cast<bool>(url) != reading.has_value())
        mismatch("URLWithString", text, url ? "gives a URL, the grammar none" : "gives none, the grammar a URL");
    if (url && url->absoluteString() != text)
        mismatch("URLWithString", text, "keeps \"" + printable(url->absoluteString()) + "\"");
    if (url && url->scheme() != reading->scheme)
        mismatch("URLWithString", text, "scheme \"" + printable(url->scheme()) + "\", the grammar \"" + reading->scheme + "\"");
}

int compare(std::string_view a, std::string_view b, NSStringCompareOptions options)
{
    return static_cast<int>(NSString::compare(a, b, options));
}

// Over every ordered pair and triple of texts, the order must be reflexive, match the reference,
// be antisymmetric and be transitive. The reference gets only the numeric and caseless flags, so
// the literal flag must not change any result.
void checkOrdering(std::vector<std::string_view> const& texts, NSStringCompareOptions options)
{
    bool const numeric = (options & NSNumericSearch) != 0;
    bool const caseless = (options & NSCaseInsensitiveSearch) != 0;
    std::string const name = std::string("compare") + (numeric ? " numeric" : "") + (caseless ? " caseless" : "");
    for (std::string_view a : texts) {
        if (compare(a, a, options) != 0)
            mismatch(name.c_str(), a, "not the same as itself");
        for (std::string_view b : texts) {
            int const order = compare(a, b, options);
            int const expected = ReferenceReadings::compare(a, b, numeric, caseless);
            if (order != expected)
                mismatch(name.c_str(), a, "against \"" + printable(b) + "\" gives " + std::to_string(order) + ", the rule " + std::to_string(expected));
            if (compare(b, a, options) != -order)
                mismatch(name.c_str(), a, "against \"" + printable(b) + "\" is not antisymmetric");
            for (std::string_view c : texts) {
                // With a ≤ b and b ≤ c, a must not come after c.
                if (order <= 0 && compare(b, c, options) <= 0 && compare(a, c, options) > 0)
                    mismatch(name.c_str(), a, "not transitive through \"" + printable(b) + "\" and \"" + printable(c) + "\"");
            }
        }
    }
}

} // namespace

// Empty input has no options byte and is skipped. Bits 1, 2 and 4 of the first byte select
// numeric, caseless and literal comparison. The rest splits at its first two NULs, and the last
// text keeps any further NULs: options 0 then "x\0y\0z\0w" gives "x", "y" and "z\0w"; with no NUL,
// the whole rest is one text, which may be empty.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    NSStringCompareOptions options = 0;
    if (data[0] & 1)
        options |= NSNumericSearch;
    if (data[0] & 2)
        options |= NSCaseInsensitiveSearch;
    if (data[0] & 4)
        options |= NSLiteralSearch;

    std::string_view rest(reinterpret_cast<char const*>(data + 1), size - 1);
    std::vector<std::string_view> texts;
    while (texts.size() < 2) {
        std::size_t const end = rest.find('\0');
        if (end == std::string_view::npos)
            break;
        texts.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    texts.push_back(rest);

    for (std::string_view text : texts)
        checkSingle(text);
    checkOrdering(texts, options);
    return 0;
}
