#include "sim/PageArguments.h"

#include "sim/Utf8.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <string>
#include <system_error>

namespace sim::pageArguments {

namespace {

constexpr std::size_t kUnitEscapeLength = 6;  // \uXXXX

// The UTF-16 code unit of the escape \uXXXX at `at`, or none.
std::optional<unsigned> unitEscapeAt(std::string_view text, std::size_t at)
{
    if (at > text.size() || text.size() - at < kUnitEscapeLength || text.compare(at, 2, "\\u") != 0)
        return std::nullopt;
    std::string_view const digits = text.substr(at + 2, kUnitEscapeLength - 2);
    unsigned unit = 0;
    auto const [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), unit, 16);
    if (error != std::errc {} || end != digits.data() + digits.size())
        return std::nullopt;
    return unit;
}

bool isHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// `text` with each string escape of a surrogate that is not half of a pair
// replaced by the escape of U+FFFD, which the JSON grammar allows as well; and
// whether a string holds the escape `\#`.
struct Checked {
    std::string text;
    bool backslashHash = false;
};

Checked withLoneSurrogatesReplaced(std::string_view text)
{
    Checked checked;
    checked.text.reserve(text.size());
    bool inString = false;
    for (std::size_t at = 0; at < text.size();) {
        char const c = text[at];
        if (!inString || c != '\\' || at + 1 == text.size()) {
            if (c == '"')
                inString = !inString;
            checked.text += c;
            ++at;
            continue;
        }
        std::optional<unsigned> const unit = unitEscapeAt(text, at);
        if (!unit) {
            checked.backslashHash = checked.backslashHash || text[at + 1] == '#';
            checked.text.append(text.substr(at, 2));
            at += 2;
            continue;
        }
        std::optional<unsigned> const next = unitEscapeAt(text, at + kUnitEscapeLength);
        if (isHighSurrogate(*unit) && next && isLowSurrogate(*next)) {
            checked.text.append(text.substr(at, 2 * kUnitEscapeLength));
            at += 2 * kUnitEscapeLength;
        } else {
            checked.text.append(isHighSurrogate(*unit) || isLowSurrogate(*unit) ? "\\uFFFD" : text.substr(at, kUnitEscapeLength));
            at += kUnitEscapeLength;
        }
    }
    return checked;
}

} // namespace

std::optional<std::size_t> arrayExtent(std::string_view text, bool& tooDeep)
{
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                tooDeep = true;
                return std::nullopt;
            }
        } else if (c == ']' || c == '}') {
            if (--depth == 0)
                return i + 1;
        }
    }
    return std::nullopt;
}

std::optional<Problem> problem(std::string_view array)
{
    if (auto const bad = utf8::firstInvalidByte(array))
        return Problem { Problem::Kind::notUtf8, *bad };
    Checked const checked = withLoneSurrogatesReplaced(array);
    if (nlohmann::json::accept(checked.text))
        return std::nullopt;
    if (checked.backslashHash)
        return Problem { Problem::Kind::backslashHash, 0 };
    return Problem { Problem::Kind::notJson, 0 };
}

} // namespace sim::pageArguments
