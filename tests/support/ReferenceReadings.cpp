/*
 * Implements the reference readings with small scanners over string_view: helpers find C-locale
 * blanks and digit runs, and a tokenizer splits text into digit runs and single bytes for
 * ordering. floatValue rebuilds only the accepted prefix into a string and lets strtof round it.
 * No state is kept between calls.
 */
#include "tests/support/ReferenceReadings.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The white space of the C locale.
bool blank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Index of the first non-blank byte; text.size() when the text is empty or all blank.
std::size_t skipBlanks(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && blank(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

// Number of consecutive digits from `at`; 0 when `at` is at the end or not on a digit.
std::size_t digitRun(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && digit(static_cast<unsigned char>(text[end])))
        ++end;
    return end - at;
}

// One token of the numeric ordering: a maximal digit run, or one other byte.
struct Token {
    bool number = false;
    std::string text;  // the run without leading zeros ("0" for zeros only), or the byte
    // The run's first digit, possibly '0', or the (folded) byte; compare reads it whenever either
    // token is not a number.
    unsigned char first = 0;
};

// Without `numeric`, every byte, digits included, becomes its own one-byte token.
std::vector<Token> tokens(std::string_view text, bool numeric, bool caseless)
{
    std::vector<Token> list;
    for (std::size_t at = 0; at < text.size();) {
        auto const c = static_cast<unsigned char>(text[at]);
        if (numeric && digit(c)) {
            std::size_t const length = digitRun(text, at);
            std::string_view run = text.substr(at, length);
            // Strips leading zeros but keeps one: "007" becomes "7" and "000" becomes "0", so
            // equal values have equal text and a longer run is a larger value.
            while (run.size() > 1 && run.front() == '0')
                run.remove_prefix(1);
            list.push_back({ true, std::string(run), c });
            at += length;
            continue;
        }
        // Only ASCII A to Z are folded; bytes above 127 stay as they are.
        unsigned char const folded = caseless && c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
        list.push_back({ false, std::string(1, static_cast<char>(folded)), folded });
        ++at;
    }
    return list;
}

// std::string::compare may return any magnitude; this reduces it to -1, 0 or 1.
int sign(int value) { return (value > 0) - (value < 0); }

} // namespace

// For "  -0007" the blanks are skipped, '-' is taken as the sign, the zeros are skipped and '7'
// gives true. Empty, all-blank or all-zero text gives false.
bool ReferenceReadings::boolValue(std::string_view text)
{
    enum class Stage { sign, zeros } stage = Stage::sign;
    for (std::size_t at = skipBlanks(text); at < text.size(); ++at) {
        char const c = text[at];
        if (stage == Stage::sign && (c == '+' || c == '-')) {
            stage = Stage::zeros;
            continue;
        }
        // Any other byte ends the sign stage, so in "+-1" or "0-1" the '-' is the deciding byte
        // and gives false.
        stage = Stage::zeros;
        if (c == '0')
            continue;
        return std::string_view("YyTt123456789").find(c) != std::string_view::npos;
    }
    return false;
}

// For "  -1.5e3x" the number "-1.5e3" is built and read as -1500; the trailing 'x' is ignored.
float ReferenceReadings::floatValue(std::string_view text)
{
    std::size_t at = skipBlanks(text);
    std::string number;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        number += text[at++];
    std::size_t const integer = digitRun(text, at);
    number.append(text.substr(at, integer));
    at += integer;
    std::size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = digitRun(text, at + 1);
        number += '.';
        number.append(text.substr(at + 1, fraction));
        at += 1 + fraction;
    }
    // A sign or a point without any digit, such as "-" or ".", is not a number and reads as 0.
    if (integer + fraction == 0)
        return 0.0f;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t next = at + 1;
        std::string exponent = "e";
        if (next < text.size() && (text[next] == '+' || text[next] == '-'))
            exponent += text[next++];
        std::size_t const digits = digitRun(text, next);
        // The exponent is kept only with at least one digit, so "2e" and "2e+" both read as 2.
        if (digits > 0)
            number += exponent + std::string(text.substr(next, digits));
    }
    // Only a plain decimal number reaches strtof, so neither hexadecimal nor
    // "inf" nor "nan" can be read; the C library rounds correctly, also out of range.
    errno = 0;
    return std::strtof(number.c_str(), nullptr);
}

// For "a9" and "a10" with numeric search, the tokens "9" and "10" differ in length, so the result
// is -1; "a01" and "a1" compare equal.
int ReferenceReadings::compare(std::string_view text, std::string_view other, bool numeric, bool caseless)
{
    std::vector<Token> const left = tokens(text, numeric, caseless);
    std::vector<Token> const right = tokens(other, numeric, caseless);
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        Token const& a = left[i];
        Token const& b = right[i];
        if (a.number && b.number) {
            if (a.text.size() != b.text.size())
                return a.text.size() < b.text.size() ? -1 : 1;
            if (int const order = sign(a.text.compare(b.text)))
                return order;
            continue;
        }
        // A digit run compared with a single byte is ordered by the run's first digit.
        if (a.first != b.first)
            return a.first < b.first ? -1 : 1;
    }
    // When every shared token is equal, the text with fewer tokens sorts first: "a" before "ab".
    if (left.size() == right.size())
        return 0;
    return left.size() < right.size() ? -1 : 1;
}
