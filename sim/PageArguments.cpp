#include "sim/PageArguments.h"

#include "platform/Foundation/UnicodeText.h"

#include <nlohmann/json.hpp>

#include <string>

namespace sim::pageArguments {

namespace {

using unicode::kUnitEscapeLength;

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
        std::optional<unsigned> const unit = unicode::unitEscapeAt(text, at);
        if (!unit) {
            checked.backslashHash = checked.backslashHash || text[at + 1] == '#';
            checked.text.append(text.substr(at, 2));
            at += 2;
            continue;
        }
        std::size_t const whole = unicode::wholeUnitEscapes(text, at, *unit);
        checked.text.append(whole == 0 ? unicode::kReplacementEscape : text.substr(at, whole));
        at += whole == 0 ? kUnitEscapeLength : whole;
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
    if (auto const bad = unicode::firstInvalidByte(array))
        return Problem { Problem::Kind::notUtf8, *bad };
    Checked const checked = withLoneSurrogatesReplaced(array);
    if (nlohmann::json::accept(checked.text))
        return std::nullopt;
    if (checked.backslashHash)
        return Problem { Problem::Kind::backslashHash, 0 };
    return Problem { Problem::Kind::notJson, 0 };
}

} // namespace sim::pageArguments
