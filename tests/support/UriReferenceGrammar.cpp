/*
 * Recognizes RFC 3986 URI references with direct checks of the grammar. read strips the fragment
 * and then the query, reads an optional scheme and lowercases it into the Reading, then checks
 * either an authority and path after "//" or a path alone. Each part's characters pass through
 * allOf, which also accepts percent-encoded octets; the public IPv4 and IPv6 checks also serve the
 * bracketed host of an authority. Only the scheme is reported, and nothing is kept between calls.
 */
#include "tests/support/UriReferenceGrammar.h"

#include <vector>

namespace {

bool alpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool hexdig(char c) { return digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool unreserved(char c) { return alpha(c) || digit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool subDelim(char c) { return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos; }

// Every character of `text` is `allowed` or starts a percent-encoded octet.
template <typename Allowed>
bool allOf(std::string_view text, Allowed allowed)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '%') {
            // A '%' needs two hex digits after it, so "%4" at the end or a trailing "%" fails; in
            // "a%2F" the '%' at index 1 has both.
            if (at + 2 >= text.size() || !hexdig(text[at + 1]) || !hexdig(text[at + 2]))
                return false;
            // Skips the two hex digits; the loop's own increment then moves past the octet.
            at += 2;
            continue;
        }
        if (!allowed(text[at]))
            return false;
    }
    return true;
}

bool pchar(char c) { return unreserved(c) || subDelim(c) || c == ':' || c == '@'; }

// Empty parts are kept: "a::b" gives "a", "" and "b", and "" gives one empty part.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t const end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// One to four hex digits.
bool h16(std::string_view text)
{
    if (text.empty() || text.size() > 4)
        return false;
    for (char c : text) {
        if (!hexdig(c))
            return false;
    }
    return true;
}

// Leading zeros are refused ("01"), "0" alone is accepted, and the value is computed only after
// the length check, so "256" fails without any overflow.
bool decOctet(std::string_view text)
{
    if (text.empty() || text.size() > 3)
        return false;
    for (char c : text) {
        if (!digit(c))
            return false;
    }
    if (text.size() > 1 && text.front() == '0')
        return false;
    int value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return value <= 255;
}

// The 16-bit groups of one side of "::" (or of a whole address without one):
// h16 groups, and an IPv4 address as the last group when `lastMayBeIPv4`.
// Gives the number of 16-bit units, or -1.
int units(std::string_view side, bool lastMayBeIPv4)
{
    // An empty side stands for no units, so "::" alone gives 0 on both sides.
    if (side.empty())
        return 0;
    // An empty group from a doubled or trailing ':' fails h16 and gives -1.
    std::vector<std::string_view> const groups = split(side, ':');
    int count = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (h16(groups[i]))
            count += 1;
        else if (i + 1 == groups.size() && lastMayBeIPv4 && UriReferenceGrammar::isIPv4Address(groups[i]))
            count += 2;
        else
            return -1;
    }
    return count;
}

bool ipvFuture(std::string_view text)
{
    // The shortest future literal, such as "v1.x", is four characters long.
    if (text.size() < 4 || (text[0] != 'v' && text[0] != 'V'))
        return false;
    std::size_t const dot = text.find('.', 1);
    // Rejects a dot right after the 'v' (no version digits) and a dot at the end (nothing after
    // it).
    if (dot == std::string_view::npos || dot == 1 || dot + 1 == text.size())
        return false;
    for (std::size_t at = 1; at < dot; ++at) {
        if (!hexdig(text[at]))
            return false;
    }
    for (std::size_t at = dot + 1; at < text.size(); ++at) {
        char const c = text[at];
        if (!unreserved(c) && !subDelim(c) && c != ':')
            return false;
    }
    return true;
}

bool authority(std::string_view text)
{
    std::string_view hostPort = text;
    // Userinfo runs to the first '@'; a second '@' then fails the host check, since '@' is not
    // allowed there.
    if (std::size_t const at = text.find('@'); at != std::string_view::npos) {
        std::string_view const userinfo = text.substr(0, at);
        if (!allOf(userinfo, [](char c) { return unreserved(c) || subDelim(c) || c == ':'; }))
            return false;
        hostPort = text.substr(at + 1);
    }
    std::string_view port;
    if (!hostPort.empty() && hostPort.front() == '[') {
        std::size_t const close = hostPort.find(']');
        if (close == std::string_view::npos)
            return false;
        std::string_view const literal = hostPort.substr(1, close - 1);
        if (!UriReferenceGrammar::isIPv6Address(literal) && !ipvFuture(literal))
            return false;
        std::string_view const rest = hostPort.substr(close + 1);
        // After the closing bracket only a port, introduced by ':', may follow.
        if (!rest.empty() && rest.front() != ':')
            return false;
        port = rest.empty() ? rest : rest.substr(1);
    } else {
        std::size_t const colon = hostPort.find(':');
        std::string_view const regName = hostPort.substr(0, colon);
        if (!allOf(regName, [](char c) { return unreserved(c) || subDelim(c); }))
            return false;
        // An empty port, as in "host:", is accepted.
        port = colon == std::string_view::npos ? std::string_view {} : hostPort.substr(colon + 1);
    }
    // The port may be any number of digits, with no range check.
    for (char c : port) {
        if (!digit(c))
            return false;
    }
    return true;
}

bool pathChars(std::string_view path)
{
    // '/' is allowed, so a whole path is checked in one pass; an empty path passes.
    return allOf(path, [](char c) { return pchar(c) || c == '/'; });
}

} // namespace

bool UriReferenceGrammar::isIPv4Address(std::string_view text)
{
    std::vector<std::string_view> const octets = split(text, '.');
    // Exactly four dotted parts: "1.2.3" and "1.2.3.4." both fail.
    if (octets.size() != 4)
        return false;
    for (std::string_view octet : octets) {
        if (!decOctet(octet))
            return false;
    }
    return true;
}

bool UriReferenceGrammar::isIPv6Address(std::string_view text)
{
    std::size_t const elided = text.find("::");
    // Without "::" there must be exactly eight units, such as six groups and an IPv4 address.
    if (elided == std::string_view::npos)
        return units(text, true) == 8;
    // Searching from elided + 1 also rejects ":::".
    if (text.find("::", elided + 1) != std::string_view::npos)
        return false;
    int const left = units(text.substr(0, elided), false);
    int const right = units(text.substr(elided + 2), true);
    // "::" stands for at least one unit, so the sides hold at most seven; "fe80::1" gives 1 + 1.
    // The left side may not end in an IPv4 address.
    return left >= 0 && right >= 0 && left + right <= 7;
}

std::optional<UriReferenceGrammar::Reading> UriReferenceGrammar::read(std::string_view text)
{
    // An empty reference gives no reading.
    if (text.empty())
        return std::nullopt;

    // fragment, then query
    std::string_view rest = text;
    // The fragment starts at the first '#', so any later '#' fails the fragment's characters; '?'
    // is allowed within it.
    if (std::size_t const hash = rest.find('#'); hash != std::string_view::npos) {
        if (!allOf(rest.substr(hash + 1), [](char c) { return pchar(c) || c == '/' || c == '?'; }))
            return std::nullopt;
        rest = rest.substr(0, hash);
    }
    // The query starts at the first '?' left after the fragment is removed.
    if (std::size_t const question = rest.find('?'); question != std::string_view::npos) {
        if (!allOf(rest.substr(question + 1), [](char c) { return pchar(c) || c == '/' || c == '?'; }))
            return std::nullopt;
        rest = rest.substr(0, question);
    }

    // scheme ":" hier-part, or relative-part
    Reading reading;
    bool relative = true;
    if (!rest.empty() && alpha(rest.front())) {
        std::size_t at = 1;
        while (at < rest.size() && (alpha(rest[at]) || digit(rest[at]) || rest[at] == '+' || rest[at] == '-' || rest[at] == '.'))
            ++at;
        if (at < rest.size() && rest[at] == ':') {
            relative = false;
            for (std::size_t i = 0; i < at; ++i)
                reading.scheme += rest[i] >= 'A' && rest[i] <= 'Z' ? static_cast<char>(rest[i] - 'A' + 'a') : rest[i];
            rest = rest.substr(at + 1);
        }
    }

    if (rest.starts_with("//")) {
        std::string_view const afterSlashes = rest.substr(2);
        // The authority runs to the next '/', which starts the path if there is one.
        std::size_t const pathStart = afterSlashes.find('/');
        if (!authority(afterSlashes.substr(0, pathStart)))
            return std::nullopt;
        if (pathStart != std::string_view::npos && !pathChars(afterSlashes.substr(pathStart)))
            return std::nullopt;
        return reading;
    }
    if (!pathChars(rest))
        return std::nullopt;
    // path-noscheme: a relative path's first segment holds no ':'.
    if (relative && !rest.starts_with("/") && rest.substr(0, rest.find('/')).find(':') != std::string_view::npos)
        return std::nullopt;
    // A successful reading carries only the scheme, which stays empty for a relative reference.
    return reading;
}
