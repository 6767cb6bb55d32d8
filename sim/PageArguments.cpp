#include "sim/PageArguments.h"

#include "platform/Foundation/UnicodeText.h"
#include "sim/EscapedText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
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

// Reads JSON without building it, keeping where and why the reader stopped.
class ErrorReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::optional<std::size_t> position;  // 1-based, in bytes: the last byte read
    std::string reason;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, string_t const&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }

    bool parse_error(std::size_t at, std::string const& lastRead, nlohmann::detail::exception const& error) override
    {
        position = at;
        // "[json.exception.parse_error.101] parse error at line 1, column 5: REASON"
        std::string_view text = error.what();
        if (auto const colon = text.find(": "); colon != std::string_view::npos)
            text.remove_prefix(colon + 2);
        reason = text;
        // What it last read can be as long as the text: quoted as messages quote.
        std::string const verbatim = "last read: '" + lastRead + "'";
        if (auto const place = reason.find(verbatim); place != std::string::npos)
            reason.replace(place, verbatim.size(), "last read: " + sim::quoted(lastRead));
        return false;
    }
};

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
        return Problem { Problem::Kind::notUtf8, *bad, {} };
    // The replacement keeps every length, so the reader's place is the array's.
    Checked const checked = withLoneSurrogatesReplaced(array);
    ErrorReader reader;
    if (nlohmann::json::sax_parse(checked.text, &reader) && !reader.position)
        return std::nullopt;
    std::size_t const offset = std::min(reader.position.value_or(1) - 1, array.size());
    if (checked.backslashHash)
        return Problem { Problem::Kind::backslashHash, offset, {} };
    return Problem { Problem::Kind::notJson, offset, std::move(reader.reason) };
}

} // namespace sim::pageArguments
